#pragma once

#include <string>

namespace sdk {

// The attribution SDK on the desktop: a local stand-in. An instance is asked for by API key
// (kept, never logged); connecting starts an attribution session and says so in the log.
class Attribution {
public:
    static Attribution& GetInstance(const std::string& apiKey);
    void Connect();
    bool Connected() const { return connected_; }
    int Sessions() const { return sessions_; }
    bool HasApiKey() const { return !apiKey_.empty(); }
    static void Reset();

private:
    std::string apiKey_;
    bool connected_ = false;
    int sessions_ = 0;
};

}  // namespace sdk
