/*
 * Keeps one process-wide session record: GetInstance stores the key it is given over any earlier
 * one, and Connect counts a session per call.
 */
#include "platform/sdk/Attribution.h"

#include "platform/engine/Log.h"

namespace sdk {

namespace {
Attribution& Instance() {
    static Attribution a;
    return a;
}
}  // namespace

Attribution& Attribution::GetInstance(const std::string& apiKey) {
    Attribution& a = Instance();
    a.apiKey_ = apiKey;
    return a;
}

void Attribution::Connect() {
    connected_ = true;
    ++sessions_;
    engine::Log::Info(std::string("Attribution session ") + std::to_string(sessions_) +
                      " started (local, API key " + (HasApiKey() ? "set" : "not set") + ")");
}

void Attribution::Reset() {
    // Assigns in place, so references handed out earlier stay valid.
    Instance() = Attribution();
}

}  // namespace sdk
