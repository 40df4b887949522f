#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/node.h"

// The tools and foods that the assembly pages (roll, pouch and box pages) share, drawn once
// here: the containers that slide in below the work area, the sheets and mats that are lifted
// into place, the rolling mat under the work area, the cursors that follow the finger and the
// fillings laid on the rice. Fillings are named by their ingredient look (swipe_cut_clip.h),
// so a filling looks the same on its dish, in the hand and on the rice.

namespace levels::assembly_art {

// The three fillings of a roll page, as ingredient looks.
using Fillings = std::array<int, 3>;

// The rice container: a bowl with the rice `mc` (with `mixed`, the mixed rice) heaped in it,
// over a 260 x 200 place (its bounds, taking presses as a whole), its name below. `mc` is hidden while a cursor stands
// in for it.
rt::NodePtr riceTool(bool mixed = false);
// Rice mixed with nori flakes, mushroom and sesame (level 10's mixed rice), heaped over w x h
// around (cx, cy); `riceTool(true)` holds it, and its scoop carries it.
void mixedRiceHeap(rt::Graphics& g, double w, double h, double cx = 0, double cy = 0, uint32_t seed = 23);
// A filling container: a dish with sticks of ingredient `look` (`mc`), like the rice tool.
rt::NodePtr fillingTool(int look);

// The tools lifted whole into the work area, each over its w x h place with its name below:
// the bamboo mat (with `sheet`, a sheet of nori laid on it), a sheet of nori, the cling film
// and the spatula.
rt::NodePtr matTool(double w = 360, double h = 160, bool sheet = false);
rt::NodePtr noriTool(double w = 360, double h = 160);
rt::NodePtr filmTool(double w = 360, double h = 160);
rt::NodePtr spatulaTool(double w = 160, double h = 200);

// The rolling mat that the roll pages build on: a bamboo mat of 760 x 480 around its origin,
// decoration.
rt::NodePtr workMat();

// The filling cursor: three frames, frame k a 300 x 60 stick of fillings[k - 1]; it follows
// the finger and takes no input.
rt::NodePtr fillingCursor(const Fillings& fillings);

// The spatula cursor: frame 1 the spatula; with `pressedFrame` a second frame, pushed down,
// shown while it presses.
rt::NodePtr spatula(bool pressedFrame = false);

// The drop target of the fillings: a faint 500 x 120 outline around its origin.
void drawFillingTarget(rt::Graphics& g);
// The same as a node that takes no input (the named target of a filling drop).
rt::NodePtr fillingTarget();
// A filling laid on the rice: a 460 x 28 stick of ingredient `look`, decoration.
rt::NodePtr laidFilling(int look);
// The same, drawn into `g` centred on (cx, cy), w x h.
void drawFilling(rt::Graphics& g, int look, double w, double h, double cx = 0, double cy = 0);

// What a roll is made of: its wrapper (a look table number), whether the rice is outside it
// (inside-out), and the ingredient looks of its fillings.
struct RollLook {
    int wrapper = 1;
    bool riceOutside = false;
    std::vector<int> fillings;
    // The bamboo mat the rolling is drawn on (none when 0): it covers what lay flat on the
    // mat before, so that only the rolling shows.
    double matW = 0, matH = 0;
};
// The roll lying along x, w x h, centred on (0, cy): a log of its wrapper (or of rice), lit
// along the top, its seam below.
void drawRollLog(rt::Graphics& g, const RollLook& look, double w, double h, double cy = 0);
// Rolling at progress t (0 ... 1): the flat sheet, h0 tall, with its rice and fillings, is
// rolled up from its lower edge into a log that ends h1 thick, centred on the origin.
void drawRolling(rt::Graphics& g, const RollLook& look, double t, double w, double h0, double h1);

}  // namespace levels::assembly_art
