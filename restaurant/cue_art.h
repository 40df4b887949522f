#pragma once
#include <string>

#include "runtime/geom.h"
#include "runtime/node.h"

// The restaurant's cues, all made here so that they share one look: a white hand with a dark
// outline that shows the gesture, a dark red ring or arrow for where it goes, and the words
// on a light chip with a dark outline (readable on the wall, the counter and the plate
// alike). Cues loop their animation and take no input: presses go to what lies beneath.
namespace game::eat {

// A tap cue: the finger tip at (0, 0), pointing up, the hand below it pressing again and
// again, a ring pulsing round the tip, and the words on one line below the hand.
rt::NodePtr makeTapCue(const std::string& name, const std::string& words);

// A drag cue: an arrow from `from` to `to` with the hand gliding along its last two thirds,
// and the words on one line centred on `wordsAt`.
rt::NodePtr makeDragCue(const std::string& name, rt::Point from, rt::Point to, const std::string& words, rt::Point wordsAt);

// The words chip of a cue: a light rounded box fitted round one line of text, centred on
// (0, 0); takes no input.
rt::NodePtr makeCueWords(const std::string& words);

}  // namespace game::eat
