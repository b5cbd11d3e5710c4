#pragma once

namespace HyperCasualTemplate {

// How often one level has been played to its end.
class PlayDataDetail {
public:
    PlayDataDetail() = default;
    PlayDataDetail(int level, int playCount = 0) : Level(level), PlayCount(playCount) {}

    int Level = 0;
    int PlayCount = 0;

    bool operator==(const PlayDataDetail&) const = default;
};

}  // namespace HyperCasualTemplate
