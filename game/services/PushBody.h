#pragma once

#include <chrono>
#include <string>

namespace ThirdParty {

// A prepared reminder.
struct PushBody {
    std::string title;
    std::string message;
    int badgeCount = 0;
    std::chrono::system_clock::time_point fireDateTime;
};

}  // namespace ThirdParty
