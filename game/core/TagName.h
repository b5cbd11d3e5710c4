/*
 * Tag texts are compile-time constants, so a mistyped member name fails to build where a mistyped
 * literal would compile.
 */
#pragma once

namespace GameLib {

// Object tags used by gameplay code.
struct TagName {
    // These are plain char pointers: compare them by content, for instance through
    // std::string_view, because == between two pointers tests addresses.
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* GameController = "GameController";
    static constexpr const char* Collide = "Collide";
    static constexpr const char* Attack = "Attack";
    static constexpr const char* Defense = "Defense";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Accessory = "Accessory";
    static constexpr const char* Shield = "Shield";
};

}  // namespace GameLib
