/*
 * Looks up a level's play count and turns the whole record into JSON text and back, reading
 * leniently so that damaged text costs the counts but raises no error.
 */
#include "game/data/PlayData.h"

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

namespace HyperCasualTemplate {

// The first match wins if a level occurs twice. The pointer leads into the vector, so adding a
// detail may invalidate it.
PlayDataDetail* PlayData::Find(int level) {
    for (auto& d : details)
        if (d.Level == level) return &d;
    return nullptr;
}

const PlayDataDetail* PlayData::Find(int level) const {
    // The cast is sound because the other overload changes nothing.
    return const_cast<PlayData*>(this)->Find(level);
}

std::string PlayData::ToJson() const {
    // ordered: the members keep the order they are written in
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& d : details) {
        nlohmann::ordered_json item;
        item["Level"] = d.Level;
        item["PlayCount"] = d.PlayCount;
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json j;
    j["details"] = std::move(list);
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

PlayData PlayData::FromJson(std::string_view json) {
    PlayData data;
    // With exceptions off, bad text yields a discarded value, which fails the object test below.
    engine::Json j = engine::Json::parse(json, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Warning("Saved play counts are not readable, starting from none: " +
                             std::string(json));
        return data;
    }
    auto it = j.find("details");
    // An object without a details array gives an empty record and no warning.
    if (it == j.end() || !it->is_array()) return data;
    for (const auto& item : *it) {
        if (!item.is_object()) continue;
        data.details.emplace_back(engine::JsonValueOr<int>(item, "Level", 0),
                                  engine::JsonValueOr<int>(item, "PlayCount", 0));
    }
    return data;
}

}  // namespace HyperCasualTemplate
