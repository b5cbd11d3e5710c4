/*
 * Keeps a process-wide table of named sprite sheets and builds a sheet from its registered maker
 * on the first Find, handing the same shared sheet to later callers.
 */
#include "platform/render/SpriteSheet.h"

#include <map>

#include "platform/engine/Log.h"

namespace render {

namespace {
struct Entry {
    SpriteSheet::Maker make;
    std::shared_ptr<const SpriteSheet> sheet;
    bool tried = false;
};
std::map<std::string, Entry, std::less<>>& Sheets() {
    static std::map<std::string, Entry, std::less<>> sheets;
    return sheets;
}
}  // namespace

const SpriteSheet::Sprite* SpriteSheet::Get(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    const Sprite& s = sprites_[static_cast<size_t>(index)];
    // An aspect of 0 marks a gap in the numbering, so callers get null just as for an index out of
    // range.
    return s.aspect > 0 ? &s : nullptr;
}

void SpriteSheet::Register(const std::string& name, Maker make) {
    Sheets()[name] = Entry{std::move(make), nullptr, false};
}

std::shared_ptr<const SpriteSheet> SpriteSheet::Find(std::string_view name) {
    auto& sheets = Sheets();
    auto it = sheets.find(name);
    if (it == sheets.end()) {
        // warn once per name
        sheets.emplace(std::string(name), Entry{nullptr, nullptr, true});
        engine::Log::Warning("No sprite sheet " + std::string(name));
        return nullptr;
    }
    Entry& e = it->second;
    if (!e.tried) {
        // Set before the maker runs, so a maker that fails is not run again until the name is
        // registered anew.
        e.tried = true;
        e.sheet = e.make ? e.make() : nullptr;
        if (!e.sheet) engine::Log::Warning("Sprite sheet " + std::string(name) + " was not made");
    }
    return e.sheet;
}

}  // namespace render
