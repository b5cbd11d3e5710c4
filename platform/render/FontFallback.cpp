/*
 * Keeps an ordered list of faces and finds the first that can draw a character, putting off
 * reading its files until a lookup needs them. FaceFor triggers LoadFiles, which goes through
 * AddFile and Add, so faces from files queue behind those added earlier.
 */
#include "platform/render/FontFallback.h"

#include "platform/engine/Log.h"
#include "platform/render/Font.h"

namespace render {

// Defined here, where Font is a complete type, because destroying the unique_ptrs needs it.
FontFallback::~FontFallback() = default;

FontFallback& FontFallback::Shared() {
    static FontFallback* shared = [] {
        auto* set = new FontFallback();  // lives for the process: fonts hold atlases of it
        set->files_ = DefaultFiles();
        return set;
    }();
    return *shared;
}

std::vector<std::filesystem::path> FontFallback::DefaultFiles() {
    return {kJapanesePath};
}

void FontFallback::SetSharedFiles(std::vector<std::filesystem::path> files) {
    FontFallback& set = Shared();
    // Destroys the faces, so pointers FaceFor returned earlier end here.
    set.faces_.clear();
    set.files_ = std::move(files);
}

void FontFallback::Add(std::unique_ptr<Font> face) {
    if (face) faces_.push_back(std::move(face));
}

bool FontFallback::AddFile(const std::filesystem::path& file, std::string* error) {
    auto face = Font::FromFile(file, error);
    if (!face) return false;
    Add(std::move(face));
    return true;
}

void FontFallback::LoadFiles() {
    std::vector<std::filesystem::path> files;
    // Emptying files_ first means a file that fails is reported once, not at every lookup.
    files.swap(files_);
    for (const auto& file : files) {
        std::string error;
        if (!AddFile(file, &error))
            engine::Log::Error("Text that the game's font lacks shows as boxes: " + error +
                               " (scripts/setup installs it)");
    }
}

const Font* FontFallback::FaceFor(char32_t c) {
    if (!files_.empty()) LoadFiles();
    for (const auto& face : faces_)
        if (face->HasGlyph(c)) return face.get();
    return nullptr;
}

}  // namespace render
