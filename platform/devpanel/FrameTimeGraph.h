#pragma once

#include <array>
#include <cstddef>

namespace devpanel {

// The times of the last frames, for the panel's graph: how long each frame took in
// milliseconds, oldest first, with the slowest and the average of what it holds.
class FrameTimeGraph {
public:
    static constexpr size_t kFrames = 240;  // four seconds at 60 frames a second

    void Add(float milliseconds);
    size_t Count() const { return count_; }
    // Frame i of the ones held, 0 the oldest.
    float At(size_t i) const;
    float Latest() const { return count_ ? At(count_ - 1) : 0.0f; }
    float Slowest() const;
    float Average() const;
    void Clear() { count_ = next_ = 0; }

    // Values for a plot: `out` gets Count() values, oldest first; returns the count.
    size_t CopyTo(std::array<float, kFrames>& out) const;

private:
    std::array<float, kFrames> ms_{};
    size_t next_ = 0;
    size_t count_ = 0;
};

}  // namespace devpanel
