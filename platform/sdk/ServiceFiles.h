#pragma once

#include <filesystem>

namespace sdk {

// Where the services keep their own stores: the folder of the preference store, so a run with
// --data-dir keeps its analytics and reminders beside its saved data, and a run whose
// preferences live in memory (tests, tools) keeps them in memory too.
class ServiceFiles {
public:
    // The data folder, or empty when the preference store is in memory.
    static std::filesystem::path DataDir();
    // `name` in the data folder, or empty (in memory).
    static std::filesystem::path PathOf(const char* name);
    // Whether the data folder is deleted when the run ends (the preference store is not made
    // durable there), so the services' stores need not sync either.
    static bool Throwaway();
};

}  // namespace sdk
