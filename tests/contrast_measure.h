// Contrast measured from pixels: how well a text, a cue or a piece of small art stands out
// from what is drawn behind it on the stage as it is now.
//
// The stage is drawn twice over the node's box, once as it stands and once with the node
// hidden; the node's own ink is where it draws when drawn alone. The ratio of a pixel is the
// contrast (relative luminance, (L1 + 0.05) / (L2 + 0.05)) between the pixel as drawn and the
// same pixel without the node, so whatever lies over the node (a dimming layer, a fade) and
// whatever lies behind it (a band of paint, a counter, a plate) counts as the player sees it.
//
// A text's ratio is the one that 90 % of its ink pixels reach (the solid inside of its
// glyphs, not their smoothed edges): a text of which one line or a few letters sit on a
// background of their own colour scores that low part. Ink that does not lie in the open is
// left out: clipped away, under an opaque node, or showing less than 90 % of its own colour
// (under a dimming layer, a passing overlay, or fading in or out); a text of which less than
// a fifth lies in the open is not listed.
// A cue's or small art's ratio is taken along its edge, where it meets the background: at
// each pixel of the edge, the strongest contrast that the art shows within four pixels of it
// (a dark outline, a pale halo and the body inside it) against what lies behind the edge; the
// ratio is the one that `share` of the edge reaches (half, by default). A red arrow in a thin
// white halo on cream reads by its red; a salmon arrow without an outline does not. Art under
// another node there is left out, and art of which less than a fifth lies in the open is not
// measured.
//
// Limits: the node's box is its content bounds, so ink outside them is not seen; the ink of
// a text is taken from its own colour, so a text node drawn over by its own children is
// measured against them; art is measured as it stands, so a pulsing cue counts at the phase
// it shows.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geom.h"
#include "runtime/node.h"

namespace contrast {

constexpr double kTextMinimum = 4.5;  // every text
constexpr double kCueMinimum = 3.0;   // cues and small art

// Relative luminance of an 0xRRGGBB colour (0 black ... 1 white).
double luminance(uint32_t rgb);
// Contrast ratio of two colours, 1 ... 21.
double ratio(uint32_t a, uint32_t b);

struct Reading {
    const rt::Node* node = nullptr;
    std::string text;    // a text node's text; empty for art
    std::string module;  // the module the node belongs to ("" outside modules)
    rt::Rect box;        // stage pixels
    double ratio = 0;
    int pixels = 0;  // pixels measured
};

// Every text shown on the stage (visible with all its containers, not empty), with its ratio.
std::vector<Reading> texts(rt::Stage& stage);
// One text node's reading; nothing when none of its ink shows.
std::optional<Reading> text(rt::Stage& stage, rt::TextNode& node);
// A drawn node (a cue, small art) against what lies next to it: the ratio that `share` of its
// edge reaches; nothing when it has no solid pixel on the stage.
std::optional<Reading> art(rt::Stage& stage, rt::Node& node, double share = 0.5);

}  // namespace contrast
