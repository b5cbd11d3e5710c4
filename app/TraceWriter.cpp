#include "app/TraceWriter.h"

#include <cmath>

#include "app/TraceParams.h"
#include "game/core/GameEventManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace tavrik {

TraceWriter::~TraceWriter() {
    Detach();
    if (out_ && ownsFile_) std::fclose(out_);
}

bool TraceWriter::Open(const std::string& file, std::string* error) {
    if (file == "-") {
        out_ = stdout;
        ownsFile_ = false;
        return true;
    }
    out_ = std::fopen(file.c_str(), "w");
    if (!out_) {
        if (error) *error = file + ": cannot write the trace file";
        return false;
    }
    ownsFile_ = true;
    return true;
}

void TraceWriter::Write(const nlohmann::ordered_json& body) {
    if (!out_) return;
    nlohmann::ordered_json line;
    if (engine::Runtime::HasCurrent()) {
        const auto& clock = engine::Runtime::Current().GetClock();
        line["f"] = clock.frameCount;
        // microseconds are plenty, and keep the lines short
        line["t"] = std::round(clock.time * 1e6) / 1e6;
    } else {
        line["f"] = 0;
        line["t"] = 0.0f;
    }
    for (auto it = body.begin(); it != body.end(); ++it)
        line[it.key()] = it.value();
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), out_);
}

void TraceWriter::Attach() {
    if (attached_ || !out_) return;
    attached_ = true;
    GameLib::GameEventManager::SetObserver([this](const GameLib::GameEvent& e) {
        nlohmann::ordered_json body;
        body["bus"] = std::string(GameLib::GameEventTypeName(e.EventType));
        body["param"] = TraceParams::Format(e.Param);
        Write(body);
    });
    logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        nlohmann::ordered_json body;
        body["log"] = engine::LogLevelName(level);
        body["text"] = std::string(text);
        Write(body);
    });
    sceneListener_ =
        engine::Runtime::Current().AddSceneLoadedListener([this](const std::string& name) {
            nlohmann::ordered_json body;
            body["scene"] = name;
            Write(body);
        });
}

void TraceWriter::Detach() {
    if (!attached_) return;
    attached_ = false;
    GameLib::GameEventManager::SetObserver(nullptr);
    engine::Log::RemoveSink(logSink_);
    if (engine::Runtime::HasCurrent())
        engine::Runtime::Current().RemoveSceneLoadedListener(sceneListener_);
}

}  // namespace tavrik
