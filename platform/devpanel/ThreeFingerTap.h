#pragma once

#include <cstdint>
#include <set>

namespace devpanel {

// Tells when three fingers are on the screen at once: the touch that opens and closes the panel
// on a device without a keyboard. It fires once as the third finger lands and again only after
// every finger has been lifted.
class ThreeFingerTap {
public:
    static constexpr int kFingers = 3;

    // True when this finger makes the tap.
    bool Down(int64_t finger);
    void Up(int64_t finger);
    int FingersDown() const { return static_cast<int>(down_.size()); }

private:
    std::set<int64_t> down_;
    bool fired_ = false;
};

}  // namespace devpanel
