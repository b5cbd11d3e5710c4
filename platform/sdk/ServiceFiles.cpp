/*
 * Derives the services' store paths from the preference file's path; an empty path means in memory
 * and passes from DataDir through PathOf.
 */
#include "platform/sdk/ServiceFiles.h"

#include "platform/prefs/PreferenceStore.h"

namespace sdk {

std::filesystem::path ServiceFiles::DataDir() {
    const std::filesystem::path& prefsFile = prefs::PlayerPrefs::Store().File();
    if (prefsFile.empty()) return {};
    // A bare file name has no parent; "." keeps it from reading as in memory.
    return prefsFile.parent_path().empty() ? std::filesystem::path(".") : prefsFile.parent_path();
}

bool ServiceFiles::Throwaway() {
    return !DataDir().empty() && !prefs::PlayerPrefs::Store().Durable();
}

std::filesystem::path ServiceFiles::PathOf(const char* name) {
    std::filesystem::path dir = DataDir();
    return dir.empty() ? dir : dir / name;
}

}  // namespace sdk
