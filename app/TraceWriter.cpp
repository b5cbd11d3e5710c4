#include "app/TraceWriter.h"

#include <cmath>

#include "app/TraceParams.h"
#include "game/core/GameEventManager.h"
#include "game/services/AdStandIn.h"
#include "game/services/SendEvent.h"
#include "game/ui/UiTrace.h"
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
    ThirdParty::SendEvent::SetSink(
        [this](const std::string& name, const ThirdParty::SendEvent::Parameters& params) {
            nlohmann::ordered_json body;
            body["analytics"] = name;
            body["params"] = ParamsJson(params);
            Write(body);
        });
    ThirdParty::AdStandIn::Current().SetObserver([this](ThirdParty::AdStandIn::Format format,
                                                        const std::string& placement,
                                                        ThirdParty::AdStandIn::Answer answer) {
        nlohmann::ordered_json body;
        body["ad"] = ThirdParty::AdStandIn::ToString(format);
        body["placement"] = placement;
        body["answer"] = ThirdParty::AdStandIn::ToString(answer);
        Write(body);
    });
    TavrikBattle::UiTrace::SetObserver([this](const TavrikBattle::UiTrace::Change& c) {
        nlohmann::ordered_json body;
        body["ui"] = c.name;
        switch (c.kind) {
            case TavrikBattle::UiTrace::Kind::Active:
                body["active"] = c.flag;
                break;
            case TavrikBattle::UiTrace::Kind::Text:
                body["text"] = c.text;
                break;
            case TavrikBattle::UiTrace::Kind::Interactable:
                body["interactable"] = c.flag;
                break;
        }
        Write(body);
    });
}

nlohmann::ordered_json TraceWriter::ParamsJson(const ThirdParty::SendEvent::Parameters& params) {
    using ThirdParty::BoxedValue;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, value] : params) {
        switch (value.GetType()) {
            case BoxedValue::Type::Bool:
                out[name] = value.As<bool>();
                break;
            case BoxedValue::Type::Int:
            case BoxedValue::Type::Long:
                out[name] = value.As<int64_t>();
                break;
            case BoxedValue::Type::Float:
            case BoxedValue::Type::Double:
                out[name] = value.As<double>();
                break;
            case BoxedValue::Type::String:
                out[name] = value.As<std::string>();
                break;
            case BoxedValue::Type::None:
                out[name] = nullptr;
                break;
        }
    }
    return out;
}

void TraceWriter::Detach() {
    if (!attached_) return;
    attached_ = false;
    GameLib::GameEventManager::SetObserver(nullptr);
    engine::Log::RemoveSink(logSink_);
    ThirdParty::SendEvent::SetSink(nullptr);
    TavrikBattle::UiTrace::SetObserver(nullptr);
    if (engine::Runtime::HasCurrent()) {
        engine::Runtime::Current().RemoveSceneLoadedListener(sceneListener_);
        if (auto* ads = engine::Runtime::Current().GetSystem<ThirdParty::AdStandIn>())
            ads->SetObserver(nullptr);
    }
}

}  // namespace tavrik
