#include "platform/engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}
bool& IndexBuilt() {
    static bool built = false;
    return built;
}
std::map<std::string, Prefab, std::less<>>& Prefabs() {
    static std::map<std::string, Prefab, std::less<>> prefabs;
    return prefabs;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

std::filesystem::path FindDefaultRoot() {
    if (const char* env = std::getenv("TAVRIK_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
#ifdef TAVRIK_CONTENT_DIR
    if (std::filesystem::is_directory(TAVRIK_CONTENT_DIR, ec)) return TAVRIK_CONTENT_DIR;
#endif
    auto installed = ExecutableDir() / ".." / "share" / "tavrik" / "content";
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return "content";
}
}  // namespace

const std::filesystem::path& Resources::ContentRoot() {
    if (Root().empty()) Root() = FindDefaultRoot();
    return Root();
}

void Resources::SetContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
    Index().clear();
    IndexBuilt() = false;
}

std::map<std::string, std::filesystem::path, std::less<>>& Resources::Index() {
    static std::map<std::string, std::filesystem::path, std::less<>> index;
    if (!IndexBuilt()) {
        IndexBuilt() = true;
        std::error_code ec;
        const auto& root = ContentRoot();
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            const auto& p = it->path();
            std::string key = p.stem().string() + p.extension().string();
            if (!index.emplace(key, p).second)
                Log::Warning("Resource name " + key + " appears twice under " + root.string());
        }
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
    auto path = FindFile(name);
    if (!path) {
        Log::Warning("Resource " + std::string(name) + " not found under " +
                     ContentRoot().string());
        return std::nullopt;
    }
    std::ifstream in(*path);
    if (!in) {
        Log::Warning("Resource " + std::string(name) + " could not be opened: " + path->string());
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto json = nlohmann::json::parse(ss.str(), nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("Resource " + std::string(name) + " is not valid JSON: " + path->string());
        return std::nullopt;
    }
    return json;
}

void Resources::RegisterPrefab(const std::string& name, Prefab::Builder builder) {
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
