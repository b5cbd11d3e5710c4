#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/AnalyticsEvent.h"

namespace tavrik {

// Writes the simulator's trace: JSON lines, each starting with the frame "f" and the scaled
// game time "t". Attach() hooks it to the bus, the log, scene loads, the events the analytics
// service takes, how ad requests end and the HUD's named elements.
class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // "-" is standard output. False with a message when the file can't be written.
    bool Open(const std::string& file, std::string* error);
    bool IsOpen() const { return out_ != nullptr; }

    void Attach();
    void Detach();

    // Writes {"f":..,"t":..} followed by the members of `body`.
    void Write(const nlohmann::ordered_json& body);

    // {"name":value,...} in the parameters' order, typed as the analytics store keeps them
    // (so as `tavrik analytics --json` prints them).
    static nlohmann::ordered_json ParamsJson(const std::vector<sdk::AnalyticsParameter>& params);

private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    int logSink_ = 0;
    int sceneListener_ = 0;
    int analyticsListener_ = 0;
    bool attached_ = false;
};

}  // namespace tavrik
