/*
 * Records what happens in the running game as one JSON object per line. Open chooses the output,
 * Attach then installs callbacks on the event sources, and each callback builds a small body and
 * passes it to Write, which stamps it with frame and time and appends it. Other code can call
 * Write directly for lines of its own. The callbacks hold a pointer to the writer, so Detach must
 * take them out before it goes away, which the destructor sees to.
 */
#include "app/TraceWriter.h"

#include <cmath>
#include <variant>

#include "app/TraceParams.h"
#include "game/core/GameEventManager.h"
#include "game/services/AdTrace.h"
#include "game/ui/SkinSelectWindow.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/Analytics.h"

namespace tavrik {

// Detaches before closing, so that no callback can write to a closed file. Standard output is left
// open for the rest of the program.
TraceWriter::~TraceWriter() {
    Detach();
    if (out_ && ownsFile_) std::fclose(out_);
}

// An existing file is emptied. On failure out_ stays null, which turns Attach and Write into
// no-ops.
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

// Without a current runtime there is no clock, and the line is stamped with frame 0 and time 0.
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
    // Copied after the stamp so that "f" and "t" lead the line. A body with a member of either
    // name would overwrite the stamp in its place.
    for (auto it = body.begin(); it != body.end(); ++it)
        line[it.key()] = it.value();
    // Invalid UTF-8 is replaced, since the default handler would throw and a stray byte in a log
    // text would end the run. The indent of -1 keeps the object on one line.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), out_);
}

// Needs an open output and a current runtime. Called before Open it does nothing and leaves
// attached_ false, so a later call can still succeed; a second call while attached changes
// nothing.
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
    analyticsListener_ = sdk::Analytics::AddListener([this](const sdk::AnalyticsEvent& e) {
        nlohmann::ordered_json body;
        body["analytics"] = e.name;
        body["params"] = ParamsJson(e.params);
        Write(body);
    });
    ThirdParty::AdTrace::SetObserver([this](const ThirdParty::AdTrace::Outcome& o) {
        nlohmann::ordered_json body;
        body["ad"] = sdk::AdFormatName(o.format);
        body["placement"] = o.placement;
        body["answer"] = sdk::AdEndingName(o.answer);
        if (!o.reason.empty()) body["reason"] = o.reason;
        Write(body);
    });
    TavrikBattle::SkinSelectWindow::SetObserver(
        [this](const TavrikBattle::SkinSelectWindow::Report& r) {
            nlohmann::ordered_json body;
            body["shop"] = r.action;
            body["window"] = r.window;
            body["page"] = r.page;
            if (!r.id.empty()) body["id"] = r.id;
            // The report's price field has two meanings: the cost for "buy", the coins gained for
            // "ad_coin". They get different member names here, and other actions leave it out.
            if (r.action == "buy") {
                body["price"] = r.price;
                body["owned"] = r.owned;
            } else if (r.action == "ad_coin") {
                body["coins"] = r.price;
            }
            body["coin"] = r.coin;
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

// Integers and doubles are kept apart, so 5 is written as 5 and 5.0 as 5.0. Whatever is neither is
// taken to be a string.
nlohmann::ordered_json TraceWriter::ParamsJson(const std::vector<sdk::AnalyticsParameter>& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& p : params) {
        if (const auto* n = std::get_if<int64_t>(&p.value))
            out[p.name] = *n;
        else if (const auto* d = std::get_if<double>(&p.value))
            out[p.name] = *d;
        else
            out[p.name] = std::get<std::string>(p.value);
    }
    return out;
}

// Can be called again at any time, as the flag makes repeats harmless. A source hooked in Attach
// needs its counterpart here, or it would keep calling a destroyed writer.
void TraceWriter::Detach() {
    if (!attached_) return;
    attached_ = false;
    GameLib::GameEventManager::SetObserver(nullptr);
    engine::Log::RemoveSink(logSink_);
    sdk::Analytics::RemoveListener(analyticsListener_);
    ThirdParty::AdTrace::SetObserver(nullptr);
    TavrikBattle::UiTrace::SetObserver(nullptr);
    TavrikBattle::SkinSelectWindow::SetObserver(nullptr);
    // The runtime may be gone before the writer is, and Current() can only be asked for while
    // there is one.
    if (engine::Runtime::HasCurrent())
        engine::Runtime::Current().RemoveSceneLoadedListener(sceneListener_);
}

}  // namespace tavrik
