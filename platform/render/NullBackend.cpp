/*
 * Answers a request for pixels by emptying the caller's image, giving the reason when an error
 * string is supplied, and returning false.
 */
#include "platform/render/NullBackend.h"

namespace render {

bool NullBackend::ReadPixels(Image& out, std::string* error) {
    out = Image();
    if (error)
        *error =
            "the headless renderer keeps no pixels; run with a display (or under xvfb-run) "
            "to take screenshots";
    return false;
}

}  // namespace render
