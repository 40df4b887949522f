#pragma once
#include <string>

#include "runtime/geom.h"
#include "runtime/node.h"

// The restaurant's cues: the game's one gesture cue (kit::GestureCue, a pointing hand with a
// ring where a tap goes and an arrow the way a drag goes) with its words on a light chip with
// a dark outline, readable on the wall, the counter and the plate alike. Each is a container
// that takes no input (presses go to what lies beneath); its owner places it and says when
// it shows.
namespace game::eat {

// A tap cue on the spot (0, 0), its words on one line centred on `wordsAt` (by default below
// the hand). Its hand comes from the lower right, or, `fromLeft`, from the lower left.
inline constexpr rt::Point kTapWordsAt{56, 236};
rt::NodePtr makeTapCue(const std::string& name, const std::string& words, rt::Point wordsAt = kTapWordsAt,
                       bool fromLeft = false);

// A drag cue from `from` to `to` (its owner's coordinates), its words on one line centred on
// `wordsAt`. Its hand and arrow are kDragCueScale of a tap cue's, to fit the pieces on the
// counter, and its hand comes from the lower left (mirrored), so that, pressing on the
// leftmost piece of a row, it covers none of the pieces to its right.
inline constexpr double kDragCueScale = 0.7;
rt::NodePtr makeDragCue(const std::string& name, rt::Point from, rt::Point to, const std::string& words,
                        rt::Point wordsAt);
// Gives a cue made by makeDragCue a new way (its owner's coordinates) and starts its motion
// over; does nothing to another node.
void aimDragCue(rt::Node& cue, rt::Point from, rt::Point to);

// The words chip of a cue: a light rounded box fitted round one line of text, centred on
// (0, 0); takes no input.
rt::NodePtr makeCueWords(const std::string& words);

}  // namespace game::eat
