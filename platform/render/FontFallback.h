#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace render {

class Font;

// Faces that lend their glyphs to a font that has none for a character. The game's text face
// has no Japanese, so a Japanese caption takes its kana and kanji from the Japanese face: Font
// asks the shared set for every character it lacks, measures it with the lending face's advance
// and draws it into its own atlas, so a line mixing both faces is still one run of one atlas.
// A character that no face has is drawn as the text face's empty box.
class FontFallback {
public:
    // Kana, kanji and full-width forms; installed by scripts/setup (Debian's fonts-vlgothic).
    static constexpr const char* kJapanesePath =
        "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";

    // The set every Font asks. Its faces load the first time a character is missing, so text
    // that the text face covers never reads the larger file; a face that cannot be read is
    // reported with one error line and skipped.
    static FontFallback& Shared();

    FontFallback() = default;
    ~FontFallback();
    FontFallback(const FontFallback&) = delete;
    FontFallback& operator=(const FontFallback&) = delete;

    // Faces are asked in the order they were added.
    void Add(std::unique_ptr<Font> face);
    // False with the reason when the file is not a font that can be read.
    bool AddFile(const std::filesystem::path& file, std::string* error = nullptr);
    // The first face with a glyph for `c`, or none.
    const Font* FaceFor(char32_t c);
    size_t FaceCount() const { return faces_.size(); }

    // The files the shared set loads on first need, in order; for tests and tools. Setting them
    // drops the faces loaded so far.
    static void SetSharedFiles(std::vector<std::filesystem::path> files);
    static std::vector<std::filesystem::path> DefaultFiles();

private:
    void LoadFiles();

    std::vector<std::unique_ptr<Font>> faces_;
    std::vector<std::filesystem::path> files_;  // still to load on first need
};

}  // namespace render
