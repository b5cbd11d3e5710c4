// tavrik-make-sounds: renders the sound-effect recipes to 16-bit mono WAV files.
//
//   tavrik-make-sounds [--recipes FILE] [--out DIR] [NAME...]
//
// By default it reads content/sounds/SoundRecipes.json and writes content/sounds/<Name>.wav for
// every recipe (or only the named ones), printing each clip's length and levels.

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundRecipe.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

constexpr int kSampleRate = 44100;

// Level relative to an amplitude of 1.0: 0.5 gives 20 * log10(0.5), about -6.0 dB. Zero has no
// finite logarithm, so silence is reported as -120.
float Decibels(float amplitude) {
    return amplitude > 0 ? 20.0f * std::log10(amplitude) : -120.0f;
}

// Returns code unchanged so that main can print and exit in one statement: help goes to stdout
// with 0, a bad option to stderr with 2.
int Usage(std::FILE* to, int code) {
    std::fputs(
        "usage: tavrik-make-sounds [--recipes FILE] [--out DIR] [NAME...]\n"
        "Renders sound-effect recipes to 44.1 kHz 16-bit mono WAV files.\n"
        "  --recipes FILE  the recipe book (default: content/sounds/SoundRecipes.json)\n"
        "  --out DIR       where the WAV files go (default: the recipe book's folder)\n"
        "  NAME...         only these recipes (default: all)\n",
        to);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    engine::Log::SetConsole(false);
    fs::path recipes, out;
    // A set, so a name given twice is still one entry. Left empty, it selects the whole book.
    std::set<std::string, std::less<>> only;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(stdout, 0);
        // An option that comes last has no value to take, so it fails this test and ends up in the
        // unknown-option branch below.
        if ((arg == "--recipes" || arg == "--out") && i + 1 < argc) {
            (arg == "--recipes" ? recipes : out) = argv[++i];
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "tavrik-make-sounds: unknown option %s\n", argv[i]);
            return Usage(stderr, 2);
        } else {
            only.emplace(arg);
        }
    }
    if (recipes.empty()) {
        auto found = engine::Resources::FindFile("SoundRecipes");
        if (!found) {
            std::fprintf(stderr, "tavrik-make-sounds: no SoundRecipes.json under %s\n",
                         engine::Resources::ContentRoot().c_str());
            return 1;
        }
        recipes = *found;
    }
    // Has to follow the lookup above, because the default folder is taken from the recipe book
    // that was actually found.
    if (out.empty()) out = recipes.parent_path();

    std::vector<audio::SoundRecipe> book;
    try {
        book = audio::SoundRecipe::LoadBook(recipes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavrik-make-sounds: %s\n", e.what());
        return 1;
    }
    // The names are checked against the book before anything is rendered, so one misspelt name
    // ends the run with no WAV file written.
    for (const auto& name : only) {
        bool known = false;
        for (const auto& r : book)
            known = known || r.name == name;
        if (!known) {
            std::fprintf(stderr, "tavrik-make-sounds: no recipe named %s in %s\n", name.c_str(),
                         recipes.c_str());
            return 1;
        }
    }

    std::error_code ec;
    fs::create_directories(out, ec);
    int failures = 0;
    for (const auto& recipe : book) {
        if (!only.empty() && !only.contains(recipe.name)) continue;
        const auto clip = recipe.Render(kSampleRate);
        const fs::path file = out / (recipe.name + ".wav");
        std::string error;
        // A failed write is counted and the loop goes on, so one bad file does not cost the
        // others; the exit code is then 1.
        if (!clip->WriteWav(file, error)) {
            std::fprintf(stderr, "tavrik-make-sounds: %s\n", error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-18s %5.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %s\n", recipe.name.c_str(),
                    clip->Length(), Decibels(clip->Peak()), Decibels(clip->Rms()), file.c_str());
    }
    return failures == 0 ? 0 : 1;
}
