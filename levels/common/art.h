#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/node.h"

// The drawing basics of the level pages, all drawn in code: the palette that every make page
// of the levels 02 ... 11 shares, the worktop the pages stand on, plain shapes, labels and
// the name tags of tools and foods. The tools are in tool_art.h, the foods in food_art.h.

namespace levels::art {

// One palette for the make pages.
namespace palette {
inline constexpr uint32_t kInk = 0x4A3526;   // outlines of tools and food
inline constexpr uint32_t kText = 0x3A2A1A;  // labels
inline constexpr uint32_t kTag = 0xFFF8EA;   // the paper tag behind a name
inline constexpr uint32_t kTagEdge = 0xB89A70;
// The worktop: pale hinoki, light enough that dark labels and the red of the cues both read
// on it (every plank and grain shade keeps a relative luminance of 0.58 or more).
inline constexpr uint32_t kWood = 0xE9CFA5;  // the worktop's planks
inline constexpr uint32_t kWoodGrain = 0xE2C69C;
inline constexpr uint32_t kWoodLight = 0xF2DDB8;
inline constexpr uint32_t kWoodSeam = 0xCFAE80;
inline constexpr uint32_t kTile = 0xF4ECDD;  // the wall tiles behind the worktop
inline constexpr uint32_t kGrout = 0xE2D5C0;
inline constexpr uint32_t kEdge = 0xC29A68;  // the worktop's back edge
inline constexpr uint32_t kSteel = 0xDCE2E6;
inline constexpr uint32_t kSteelShade = 0x9EA8B0;
inline constexpr uint32_t kHandle = 0x6E4A2C;
inline constexpr uint32_t kPaleWood = 0xE8CB98;  // paddles, scoops, boards
inline constexpr uint32_t kPaleWoodShade = 0xCFAE78;
inline constexpr uint32_t kHeld = 0xE2574C;  // the outline of a tool in hand
}  // namespace palette

// The worktop behind the make pages, over the design canvas (0, 0) ... (w, h) of the level
// root: wall tiles along the top (behind the exit button and the step caption), the
// worktop's back edge, then wooden planks down to the bottom. Plain rectangles only, so a
// changed area cuts it anywhere.
void worktop(rt::Graphics& g, double w, double h);
// Where the planks begin (root y): everything below stands on wood.
inline constexpr double kWorktopTop = 272;

// A filled rectangle centred on the node's origin.
void box(rt::Graphics& g, double w, double h, uint32_t rgb, double alpha = 1.0);
// A filled rounded rectangle centred on the node's origin, with an outline.
void panel(rt::Graphics& g, double w, double h, uint32_t rgb, uint32_t outline = 0x333333);
// A text label centred on its origin that never takes pointer input.
std::shared_ptr<rt::TextNode> label(const std::string& text, double size = 36, uint32_t rgb = 0x222222);
// A star of `points` tips centred on the origin.
void star(rt::Graphics& g, double outer, double inner, uint32_t rgb, int points = 5);

// An invisible rectangle of w x h centred on the origin: it gives a tool drawn smaller than
// its place the bounds its drop test expects, and takes presses over all of it.
void footprint(rt::Graphics& g, double w, double h);
// A soft shadow under a thing that stands on the worktop: an ellipse of w x h centred on
// (cx, cy).
void shadow(rt::Graphics& g, double cx, double cy, double w, double h);
// Points of a rounded outline: the superellipse of w x h centred on (cx, cy) (exponent 2 an
// ellipse, higher values squarer), `n` points.
std::vector<rt::Point> roundedOutline(double cx, double cy, double w, double h, double exponent, int n = 48);

// The name of a tool or a food on a pale paper tag, centred on (0, y) of a holder that takes
// no pointer input: dark text on a light tag, readable on any background. Its text is
// kTagSize, large enough to read on a phone; kCardTagSize on the narrow cards of a choice
// strip, where a larger one would run past the card.
inline constexpr double kTagSize = 38;
inline constexpr double kCardTagSize = 32;
rt::NodePtr nameTag(const std::string& text, double y, double size = kTagSize);

// An outline of thickness t drawn as four filled rectangles just inside the box (x, y, w, h):
// art made of plain rectangles only is cut anywhere by a changed area, so large flat art
// (mats, boards, sheets, shelves) draws its edges this way.
void rectOutline(rt::Graphics& g, double x, double y, double w, double h, double t, uint32_t rgb);
// A picking card of w x h centred on the origin: a pale card with an outline, on which a
// choice (a topping, a wrapper) is drawn with its name.
void card(rt::Graphics& g, double w, double h);
// A shelf that a strip of cards stands on: a light wooden board over `r`, with a lip (plain
// rectangles only).
void shelf(rt::Graphics& g, const rt::Rect& r);

// A small deterministic sequence of numbers in [0, 1), for scattered details (grains, seeds)
// that must look the same at every drawing.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1013904223u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

}  // namespace levels::art
