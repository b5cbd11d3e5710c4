#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"

namespace engine {

// Designer content by resource name. A resource name is a file's name without its extension,
// anywhere under the content root ("StageSetting" is content/settings/StageSetting.json).
// Object templates are registered by name from code (they are C++ factories fed by data).
class Resources {
public:
    // The content root: $TAVRIK_CONTENT when set, else <executable>/../share/tavrik/content (an
    // install), else the checkout's content/ for programs run from the build tree.
    static const std::filesystem::path& ContentRoot();
    static void SetContentRoot(std::filesystem::path root);

    static std::optional<std::filesystem::path> FindFile(std::string_view name,
                                                         std::string_view extension = ".json");
    // The parsed JSON of a resource; nothing (with a warning naming it) when it is missing or
    // not valid JSON.
    static std::optional<nlohmann::json> LoadJson(std::string_view name);
    // LoadJson in its two halves: the resource's text (nothing, with a warning naming it, when
    // it is missing or cannot be read), and that text of the resource `name` parsed (nothing,
    // with a warning, when it is not valid JSON).
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<nlohmann::json> ParseJson(std::string_view name, std::string_view text);

    // A settings asset: T::FromJson(const nlohmann::json&) -> std::shared_ptr<T>.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        auto json = LoadJson(name);
        if (!json) return nullptr;
        try {
            return T::FromJson(*json);
        } catch (const std::exception& e) {
            Log::Warning("Resource " + std::string(name) + " could not be read: " + e.what());
            return nullptr;
        }
    }

    static void RegisterPrefab(const std::string& name, Prefab::Builder builder);
    // The template of that name; an empty template (with a warning) when none is registered.
    static Prefab LoadPrefab(std::string_view name);
    static bool HasPrefab(std::string_view name);

private:
    static std::map<std::string, std::filesystem::path, std::less<>>& Index();
};

}  // namespace engine
