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

// Written by hand rather than through a JSON tree: the record is saved at every level's start
// and end, and its shape is fixed (the same text the JSON library writes for it).
std::string PlayData::ToJson() const {
    std::string out = R"({"details":[)";
    out.reserve(out.size() + details.size() * 28 + 2);
    for (size_t i = 0; i < details.size(); ++i) {
        if (i > 0) out += ',';
        out += R"({"Level":)";
        out += std::to_string(details[i].Level);
        out += R"(,"PlayCount":)";
        out += std::to_string(details[i].PlayCount);
        out += '}';
    }
    out += "]}";
    return out;
}

std::optional<PlayData> PlayData::TryFromJson(std::string_view json) {
    engine::Json j = engine::Json::parse(json, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    PlayData data;
    auto it = j.find("details");
    if (it == j.end() || !it->is_array()) return data;
    for (const auto& item : *it) {
        if (!item.is_object()) continue;
        data.details.emplace_back(engine::JsonValueOr<int>(item, "Level", 0),
                                  engine::JsonValueOr<int>(item, "PlayCount", 0));
    }
    return data;
}

PlayData PlayData::FromJson(std::string_view json) {
    if (std::optional<PlayData> data = TryFromJson(json)) return std::move(*data);
    engine::Log::Warning("Saved play counts are not readable, starting from none: " +
                         std::string(json));
    return {};
}

}  // namespace HyperCasualTemplate
