/*
 * Keeps the newest frame times in a fixed ring, overwriting the oldest once full, and reads them
 * back in age order.
 */
#include "platform/devpanel/FrameTimeGraph.h"

#include <algorithm>

namespace devpanel {

void FrameTimeGraph::Add(float milliseconds) {
    ms_[next_] = milliseconds;
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

float FrameTimeGraph::At(size_t i) const {
    // Adding kFrames keeps the unsigned difference from wrapping: with next_ 2 and count_ 240 the
    // oldest is slot 2, with both at 2 it is slot 0.
    const size_t oldest = (next_ + kFrames - count_) % kFrames;
    return ms_[(oldest + i) % kFrames];
}

float FrameTimeGraph::Slowest() const {
    float slowest = 0;
    for (size_t i = 0; i < count_; ++i)
        slowest = std::max(slowest, At(i));
    return slowest;
}

float FrameTimeGraph::Average() const {
    if (!count_) return 0;
    double sum = 0;
    for (size_t i = 0; i < count_; ++i)
        sum += At(i);
    return static_cast<float>(sum / static_cast<double>(count_));
}

size_t FrameTimeGraph::CopyTo(std::array<float, kFrames>& out) const {
    for (size_t i = 0; i < count_; ++i)
        out[i] = At(i);
    return count_;
}

}  // namespace devpanel
