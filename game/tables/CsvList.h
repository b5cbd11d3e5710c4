#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Config.h"

namespace TavrikBattle {

// The per-level number lists held by the settings whose names end in _CSV: the text is split at
// every comma (nothing else separates values, and an empty piece still counts), each piece is
// one number, and piece k (from 1) belongs to level k. Numbers are read the same way whatever
// the process locale: integers as signed decimals, decimals with "." as the point; white space
// around a number is allowed.
class CsvList {
public:
    // The values of the text, or nothing when a piece is not a number (including an empty
    // piece, a number out of range, or a non-finite decimal). `badPiece` then names the piece
    // and what is wrong with it: its position from 1, its text and why
    // ("3 (\"x\") is not a number").
    static std::optional<std::vector<int>> ParseInts(std::string_view csv,
                                                     std::string* badPiece = nullptr);
    static std::optional<std::vector<float>> ParseFloats(std::string_view csv,
                                                         std::string* badPiece = nullptr);

    // The list a setting holds, read through the settings store, each value also held to the
    // setting's rule (ConfigValueRule: a price is never negative, a decimal stays finite and
    // within bounds). Nothing when the setting is empty: the table keeps what it has. A list
    // that cannot be read gives way to the setting's built-in list, with one warning naming
    // the setting and the bad piece; nothing when that list is empty.
    static std::optional<std::vector<int>> ReadInts(ThirdParty::Config key);
    static std::optional<std::vector<float>> ReadFloats(ThirdParty::Config key);
};

}  // namespace TavrikBattle
