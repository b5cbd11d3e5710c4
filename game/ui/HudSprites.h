#pragma once

#include <memory>
#include <string>

namespace render {
class Image;
class SpriteSheet;
}  // namespace render

namespace TavrikBattle {

// The pictures of the screens, drawn by code from simple shapes and the bundled font the
// first time they are drawn (a run that never draws never makes them): icons ("ui/coin",
// "ui/hand", ...) and the sheets that numbers are written with.
//
// The HUD sheet holds four digit sets, 0-9 white on ink, 10-19 gold, 20-29 white on red,
// 30-39 white on blue, and the icons 40 (attack), 41 (defence), 42 and 43 ("MAX" in the
// attack and the defence colours). The level sheet holds white digits at 0-9 and the word
// "LEVEL" at 20. The combo sheet holds the break count's fiery digits at 0-9, the same
// digits as the picture numbers of the first counts (ui/combo1 ..).
class HudSprites {
public:
    static constexpr const char* HudSheet = "HudDigits";
    static constexpr const char* LevelSheet = "LevelDigits";
    static constexpr const char* ComboSheet = "ComboDigits";

    static constexpr const char* Coin = "ui/coin";
    static constexpr const char* Video = "ui/video";
    static constexpr const char* Play = "ui/play";
    static constexpr const char* Hand = "ui/hand";
    static constexpr const char* Arrow = "ui/arrow";
    static constexpr const char* Burst = "ui/burst";
    static constexpr const char* Retry = "ui/retry";
    static constexpr const char* Check = "ui/check";
    static constexpr const char* Skull = "ui/skull";
    static constexpr const char* Warning = "ui/warning";
    static constexpr const char* Lock = "ui/lock";
    static constexpr const char* Sword = "ui/sword";
    static constexpr const char* Shield = "ui/shield";
    static constexpr const char* NoThanks = "ui/nothanks";
    static constexpr const char* Next = "ui/next";
    static constexpr const char* BonusBox = "ui/bonusbox";  // a bonus object without an icon
    // The picture numbers of a bonus flight's first break counts: ui/combo1 .. ui/combo3.
    static constexpr const char* ComboPrefix = "ui/combo";
    static constexpr int ComboSteps = 3;

    // Registers every picture and both sheets by name (nothing is drawn yet). Safe to call
    // again.
    static void Register();

    // Each picture on its own, for tests and tools.
    static std::shared_ptr<render::Image> Draw(const std::string& name);
    static std::shared_ptr<render::SpriteSheet> MakeHudSheet();
    static std::shared_ptr<render::SpriteSheet> MakeLevelSheet();
    static std::shared_ptr<render::SpriteSheet> MakeComboSheet();
};

}  // namespace TavrikBattle
