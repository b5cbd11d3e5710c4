#pragma once

// A quick reader for clip files (the format in AnimationClip.h) that builds the clip straight
// from the text, without a JSON tree: the fighters' two dozen clips are read at every start,
// and through a tree that was a good part of it.
//
// It takes only what it is sure of: plain ASCII strings without escapes, numbers as JSON
// writes them, each known member at most once, and values the clip accepts. Anything else
// (an escape, a duplicate member, a negative time, a stray comma, ...) gives nothing, and the
// caller reads the file as JSON instead, which accepts what JSON accepts and names what is
// wrong. What both read gives the same clip, bit for bit.

#include <memory>
#include <string_view>

#include "platform/anim/AnimationClip.h"

namespace anim {

// The clip of a clip file's text, named `fallbackName` when the file names none; nothing when
// the text is not in the plain shape described above or not a valid clip. Never throws.
std::shared_ptr<AnimationClip> ReadPlainClip(std::string_view text, std::string_view fallbackName);

}  // namespace anim
