/*
 * Builds the display nodes for tools, cursors and fillings by wrapping drawing calls in
 * containers, still clips or plain decorations. Each tool starts in `placedTool`, which supplies
 * the footprint, shadow and name tag, and its factory then slips the artwork in beneath the tag.
 * Filling looks are turned into a drawing kind through the ingredient table, so dish, cursor, laid
 * stick and rolling picture agree. The rolling is recomputed from its progress value on each call
 * and keeps no state between calls.
 */
#include "levels/assembly/roll_parts.h"

#include <algorithm>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/food_art.h"
#include "levels/common/make_page.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/common/texts.h"
#include "levels/common/tool_art.h"
#include "runtime/runtime.h"

namespace levels::assembly_art {

namespace {

constexpr double kToolW = 260, kToolH = 200;
// A sheet of nori on a mat covers this share of it each way.
constexpr double kSheetOnMat = 0.88;

// A tool over its w x h place: its drawing, its name on a tag below, taking presses whole.
std::shared_ptr<rt::Container> placedTool(double w, double h, const std::string& name, double tagY) {
    // The tag is the only child when this returns, so callers insert their art from index 0 up to
    // keep it under the name. With `mouseChildren` off, a press on the art or the tag counts as a
    // press on the container.
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    art::footprint(c->graphics, w, h);
    art::shadow(c->graphics, 0, h / 2 - 16, w * 0.8, 26);
    c->addChild(art::nameTag(name, tagY));
    return c;
}

}  // namespace

void mixedRiceHeap(rt::Graphics& g, double w, double h, double cx, double cy, uint32_t seed) {
    art::riceHeap(g, w, h, cx, cy, seed);
    const double fw = w * 0.86, fh = h * 0.74;
    // The counts grow with the width but have floors, so a small heap still looks mixed. At w =
    // 180 there are 3 nori flakes, 2 bits of mushroom and 6 sesame seeds; at w = 400 there are 8,
    // 6 and 16.
    const int n = std::max(3, static_cast<int>(w / 50));
    art::noriFlakes(g, fw, fh, n, cx, cy - h * 0.02, seed + 58);
    art::mushroomBits(g, fw, fh, std::max(2, n * 4 / 5), cx, cy - h * 0.02, seed + 59);
    art::sesameSeeds(g, fw, fh, n * 2, cx, cy - h * 0.02, seed + 60);
}

rt::NodePtr riceTool(bool mixed) {
    auto c = placedTool(kToolW, kToolH, texts::tr(texts::kRice), 124);
    c->addChildAt(parts::deco([](rt::Graphics& g) { art::sideBowl(g, 220, 140, 0x3F6E9E); }), 0);
    auto mc = parts::deco([mixed](rt::Graphics& g) {
        if (mixed) mixedRiceHeap(g, 180, 86, 0, -58, 4);
        else art::riceHeap(g, 180, 86, 0, -58, 4);
    });
    // Pages find the rice by this name to show or hide it without touching the bowl. Inserted at
    // index 1, it lies over the bowl and under the tag.
    mc->name = "mc";
    c->addChildAt(mc, 1);
    return c;
}

rt::NodePtr fillingTool(int look) {
    const IngredientLook& l = ingredientLook(look);
    auto c = placedTool(kToolW, kToolH, texts::tr(l.label), 124);
    c->addChildAt(parts::deco([](rt::Graphics& g) { art::dish(g, 240, 150); }), 0);
    const int kind = l.kind;
    auto mc = parts::deco([kind](rt::Graphics& g) { art::ingredientSticks(g, kind, 170, 96, 0, -4); });
    mc->name = "mc";
    c->addChildAt(mc, 1);
    return c;
}

rt::NodePtr matTool(double w, double h, bool sheet) {
    auto c = placedTool(w, h, texts::tr(texts::kBambooMat), h / 2 + 34);
    c->addChildAt(parts::deco([w, h, sheet](rt::Graphics& g) {
                      art::bambooMat(g, w, h);
                      if (sheet) art::wrapperSheet(g, 1, w * kSheetOnMat, h * kSheetOnMat, 8);
                  }),
                  0);
    return c;
}

// A sheet to lift is drawn with its rounded, outlined edge (a flat sheet on the mat has none).
constexpr double kSheetCorner = 16;

rt::NodePtr noriTool(double w, double h) {
    auto c = placedTool(w, h, texts::tr(texts::kNori), h / 2 + 34);
    c->addChildAt(parts::deco([w, h](rt::Graphics& g) { art::wrapperSheet(g, 1, w, h, kSheetCorner); }), 0);
    return c;
}

rt::NodePtr filmTool(double w, double h) {
    auto c = placedTool(w, h, texts::tr(texts::kFilm), h / 2 + 34);
    c->addChildAt(parts::deco([w, h](rt::Graphics& g) { art::filmBox(g, w, h * 0.8); }), 0);
    return c;
}

rt::NodePtr spatulaTool(double w, double h) {
    auto c = placedTool(w, h, texts::tr(texts::kSpatula), h / 2 + 34);
    // The spatula lies on the worktop, turned a little.
    auto s = parts::deco([](rt::Graphics& g) { art::spatula(g); });
    s->y = 40;
    s->rotation = 20;
    s->scaleX = s->scaleY = 0.9;
    c->addChildAt(s, 0);
    return c;
}

rt::NodePtr workMat() {
    return parts::deco([](rt::Graphics& g) { art::bambooMat(g, 760, 480); });
}

void drawFilling(rt::Graphics& g, int look, double w, double h, double cx, double cy) {
    art::ingredient(g, ingredientLook(look).kind, w, h, cx, cy);
}

rt::NodePtr fillingCursor(const Fillings& fillings) {
    // Frames count from 1 and the array from 0, so frame 1 shows `fillings[0]` and frame 3
    // `fillings[2]`. The array is captured by value, so the drawing does not depend on the
    // caller's copy staying alive.
    auto def = parts::framesDef(
        3, [fillings](rt::Graphics& g, int f) { drawFilling(g, fillings[static_cast<size_t>((f - 1) % 3)], 300, 60); });
    auto c = rt::make<kit::StillClip>(def);
    makeCursor(*c);
    return c;
}

rt::NodePtr spatula(bool pressedFrame) {
    auto def = parts::framesDef(pressedFrame ? 2 : 1, [](rt::Graphics& g, int f) { art::spatula(g, f == 2); });
    auto c = rt::make<kit::StillClip>(def);
    makeCursor(*c);
    return c;
}

void drawFillingTarget(rt::Graphics& g) {
    g.lineStyle(3, 0xE2574C, 0.6);
    g.beginFill(0xFFFFFF, 0.15);
    g.drawRoundRect(-250, -60, 500, 120, 30);
    g.endFill();
    g.noLine();
}

rt::NodePtr fillingTarget() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    drawFillingTarget(c->graphics);
    return c;
}

rt::NodePtr laidFilling(int look) {
    return parts::deco([look](rt::Graphics& g) { drawFilling(g, look, 460, 28); });
}

void drawRollLog(rt::Graphics& g, const RollLook& look, double w, double h, double cy) {
    // A corner radius of half the height gives the log round ends. For h = 100 and cy = 0 the
    // light band runs from y -34 to -20 and the dark one from 18 to 28, both inset from the ends.
    const double r = h / 2;
    if (look.riceOutside) {
        art::riceBed(g, w, h, r, 0, cy, 3);
    } else {
        art::wrapperSheet(g, look.wrapper, w, h, r, 0, cy);
    }
    g.noLine();
    g.beginFill(0xFFFFFF, 0.16);
    g.drawRoundRect(-w / 2 + r * 0.6, cy - h * 0.34, w - r * 1.2, h * 0.14, h * 0.07);
    g.endFill();
    g.beginFill(0x000000, 0.14);
    g.drawRoundRect(-w / 2 + r * 0.4, cy + h * 0.18, w - r * 0.8, h * 0.1, h * 0.05);
    g.endFill();
}

void drawRolling(rt::Graphics& g, const RollLook& look, double t, double w, double h0, double h1) {
    t = std::clamp(t, 0.0, 1.0);
    if (look.matW > 0 && look.matH > 0) art::bambooMat(g, look.matW, look.matH);
    // The log grows from 30% of its final thickness while its centre climbs to the origin. For h0
    // = 400 and h1 = 100, t = 0 gives a log 30 thick at y 185, its lower edge on the sheet's edge
    // at 200; t = 0.5 gives 65 thick at 83.75 with the sheet's top at -125; t = 1 gives 100 thick
    // at 0.
    const double lh = h1 * (0.3 + 0.7 * t);
    const double logC = (h0 / 2 - lh / 2) * (1 - t);
    const double top = -h0 / 2 + (h0 / 2 - h1 / 2) * t, bottom = logC;
    // The part still flat, above the log.
    if (bottom - top > 8) {
        const double fh = bottom - top, fc = (top + bottom) / 2;
        if (look.riceOutside) {
            art::riceBed(g, w, fh, 14, 0, fc, 5);
        } else {
            art::wrapperSheet(g, look.wrapper, w, fh, 10, 0, fc);
            // The bed is 36 shorter than the sheet, so the limit of 40 keeps its height positive.
            if (fh > 40) art::riceBed(g, w - 60, fh - 36, 14, 0, fc, 5);
        }
        for (size_t i = 0; i < look.fillings.size(); ++i) {
            const double y = -30 + 30.0 * static_cast<double>(i);
            // Fillings lie in rows 30 apart, starting at y -30, and one is drawn only while its
            // whole row is on the flat part. With h0 = 400, h1 = 100 and t = 0.8 the flat part
            // runs from -80 to 31.4, so rows -30 and 0 still show and row 30 has gone into the
            // roll.
            if (y + 14 < top + (bottom - top) - 6 && y - 14 > top) drawFilling(g, look.fillings[i], w - 220, 24, 0, y);
        }
    }
    // Drawn last, because the flat part reaches down to the log's centre and the log has to cover
    // that edge.
    drawRollLog(g, look, w, lh, logC);
}

}  // namespace levels::assembly_art
