/*
 * Finds content files by bare name, reads and parses them, and keeps the registry of object
 * templates. The first lookup settles the content root and scans it into a name-to-path index,
 * which later lookups reuse until SetContentRoot discards it. LoadJson chains LoadText and
 * ParseJson; missing or malformed resources are logged and come back as an empty optional or
 * template. The root, index and registry are process-wide state with no lock, so calls must not
 * overlap across threads.
 */
#include "platform/engine/Resources.h"

#include <cstdlib>
#include <fstream>

namespace engine {

namespace {
// Empty until the root is set or first asked for.
std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}
bool& IndexBuilt() {
    static bool built = false;
    return built;
}
// Built on first use, so registration works even from another file's static initialiser.
std::map<std::string, Prefab, std::less<>>& Prefabs() {
    static std::map<std::string, Prefab, std::less<>> prefabs;
    return prefabs;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

// Programs built in the build tree read the checkout's content/, so a designer's edit shows on
// the next run without an install. Only programs that still live in that build tree do: an
// installed copy never reaches back into the source tree, even on the machine that built it.
std::optional<std::filesystem::path> BuildTreeContent(const std::filesystem::path& exeDir) {
#if defined(TAVRIK_BUILD_DIR) && defined(TAVRIK_SOURCE_CONTENT_DIR)
    std::error_code ec;
    // Symlinks are resolved here because the executable's path from /proc is already a resolved
    // one.
    const auto build = std::filesystem::weakly_canonical(TAVRIK_BUILD_DIR, ec);
    if (ec || build.empty() || exeDir.empty()) return std::nullopt;
    const auto inside = exeDir.lexically_relative(build);
    // With a build folder /b, /b/bin gives "bin" and passes, while /opt/bin gives "../opt/bin" and
    // is refused.
    if (inside.empty() || *inside.begin() == "..") return std::nullopt;
    return std::filesystem::path(TAVRIK_SOURCE_CONTENT_DIR);
#else
    (void)exeDir;
    return std::nullopt;
#endif
}

std::filesystem::path FindDefaultRoot() {
    // A variable set to an empty string counts as unset; any other value wins without a check that
    // the folder exists.
    if (const char* env = std::getenv("TAVRIK_CONTENT"); env && *env) return env;
    const auto exeDir = ExecutableDir();
    auto installed = (exeDir / ".." / "share" / "tavrik" / "content").lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
    if (auto source = BuildTreeContent(exeDir)) return *source;
    // Nothing there: the warnings about missing resources name where an install keeps it.
    return installed;
}
}  // namespace

const std::filesystem::path& Resources::ContentRoot() {
    if (Root().empty()) Root() = FindDefaultRoot();
    return Root();
}

void Resources::SetContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
    Index().clear();
    // Lowered last because the Index() call above raises the flag when it is down; lowering it
    // earlier would leave an emptied index marked as built.
    IndexBuilt() = false;
}

std::map<std::string, std::filesystem::path, std::less<>>& Resources::Index() {
    static std::map<std::string, std::filesystem::path, std::less<>> index;
    // One scan per root: a file added later stays unknown until SetContentRoot is called.
    if (!IndexBuilt()) {
        IndexBuilt() = true;
        std::error_code ec;
        const auto& root = ContentRoot();
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            const auto& p = it->path();
            std::string key = p.stem().string() + p.extension().string();
            // emplace keeps the first file found, and directory order is unspecified, so which of
            // two same-named files wins can differ between machines.
            if (!index.emplace(key, p).second)
                Log::Warning("Resource name " + key + " appears twice under " + root.string());
        }
        // Files indexed before the error stay usable.
        if (ec)
            Log::Warning("Content folder " + root.string() + " could not be read: " + ec.message());
    }
    return index;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view name,
                                                         std::string_view extension) {
    auto& index = Index();
    auto it = index.find(std::string(name) + std::string(extension));
    if (it == index.end()) return std::nullopt;
    return it->second;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    return ParseJson(name, *text);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    // Takes FindFile's default extension, so only .json files are found.
    auto path = FindFile(name);
    if (!path) {
        Log::Warning("Resource " + std::string(name) + " not found under " +
                     ContentRoot().string());
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Warning("Resource " + std::string(name) + " could not be opened: " + path->string());
        return std::nullopt;
    }
    std::string text;
    char chunk[16384];
    // The last read comes up short and fails, yet its bytes count: 20000 bytes arrive as 16384,
    // then 3616, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    // End of file sets eof and fail but not bad, so this singles out real read errors.
    if (in.bad()) {
        Log::Warning("Resource " + std::string(name) + " could not be read: " + path->string());
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> Resources::ParseJson(std::string_view name, std::string_view text) {
    // The false turns off parse exceptions; malformed text comes back as a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        // This lookup only serves the warning; the text is the caller's, so the name stands in
        // when no file matches.
        const auto path = FindFile(name);
        Log::Warning("Resource " + std::string(name) +
                     " is not valid JSON: " + (path ? path->string() : std::string(name)));
        return std::nullopt;
    }
    return json;
}

void Resources::RegisterPrefab(const std::string& name, Prefab::Builder builder) {
    // A repeated name replaces the template; copies LoadPrefab handed out earlier keep their old
    // builder through the shared pointer.
    Prefabs()[name] = Prefab(name, std::move(builder));
}

Prefab Resources::LoadPrefab(std::string_view name) {
    auto it = Prefabs().find(name);
    if (it == Prefabs().end()) {
        Log::Warning("Object template " + std::string(name) + " is not registered");
        return {};
    }
    return it->second;
}

bool Resources::HasPrefab(std::string_view name) {
    return Prefabs().find(name) != Prefabs().end();
}

}  // namespace engine
