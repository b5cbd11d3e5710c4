#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace engine {

// Content assets read once by resource name and shared. A missing or malformed asset is
// reported once (a warning naming it) and remembered as missing, so a caller asking every
// frame does not flood the log.
template <class T>
class AssetCache {
public:
    // `parse(json, name)` builds the asset or throws with the reason.
    template <class Parse>
    std::shared_ptr<T> Load(std::string_view name, const char* what, Parse&& parse) {
        return Load(name, what, std::forward<Parse>(parse),
                    [](std::string_view, std::string_view) { return std::shared_ptr<T>(); });
    }
    // The same, `quick(text, name)` tried first: a reader of the asset's usual shape that
    // gives nothing for whatever it is not sure of, which then goes through the JSON parse
    // (and its reasons).
    template <class Parse, class Quick>
    std::shared_ptr<T> Load(std::string_view name, const char* what, Parse&& parse, Quick&& quick) {
        if (auto it = assets_.find(name); it != assets_.end()) return it->second;
        std::shared_ptr<T> asset;
        if (auto text = Resources::LoadText(name)) {  // warns when missing
            asset = quick(*text, name);
            if (!asset) {
                if (auto json = Resources::ParseJson(name, *text)) {  // warns when not JSON
                    try {
                        asset = parse(*json, name);
                    } catch (const std::exception& e) {
                        Log::Warning(std::string(what) + " " + std::string(name) +
                                     " could not be read: " + e.what());
                    }
                }
            }
        }
        assets_.emplace(std::string(name), asset);
        return asset;
    }
    void Clear() { assets_.clear(); }

private:
    std::map<std::string, std::shared_ptr<T>, std::less<>> assets_;
};

}  // namespace engine
