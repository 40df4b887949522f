#pragma once
#include "runtime/node.h"

// The level module's sound effects and fade overlay, as the level framework and the make
// pages use them. Every call names a node of the level module, so that the module's own
// instances serve it.

namespace levels {

// Effect numbers of the level sound table: 1 click, 8 cut, 9 knife cut.
inline constexpr int kEffectClick = 1;
inline constexpr int kEffectCut = 8;
inline constexpr int kEffectKnifeCut = 9;

// Plays one effect once through the level's sound-effect singleton; other numbers play
// nothing.
void playEffect(rt::Node& moduleNode, int effect);

// The level's black flash: the screen turns black at once and fades back in.
void flashDark(rt::Node& moduleNode);

}  // namespace levels
