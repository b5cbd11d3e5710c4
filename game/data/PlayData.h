#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/PlayDataDetail.h"

namespace HyperCasualTemplate {

// Play counts per level, saved under "DUV.PlayData" (see StaticValues). Its keeper adds at most
// one detail per level.
class PlayData {
public:
    std::vector<PlayDataDetail> details;

    // The detail of `level`, or nullptr.
    PlayDataDetail* Find(int level);
    const PlayDataDetail* Find(int level) const;

    // Compact JSON: {"details":[{"Level":1,"PlayCount":2},...]}.
    std::string ToJson() const;
    // Text that is not such a record gives an empty record and a warning; a detail member that
    // is missing or not a number reads as 0.
    static PlayData FromJson(std::string_view json);
    // The same without the warning: none when the text is not a JSON object.
    static std::optional<PlayData> TryFromJson(std::string_view json);
};

}  // namespace HyperCasualTemplate
