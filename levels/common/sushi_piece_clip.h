#pragma once
#include "kit/look_table.h"
#include "runtime/clip.h"

// One sushi piece of a level, as the sauce, garnish and slicing pages and level 01's sauce
// step and serving plate show it: the kit's drawing of the level's sushi type
// (kit::SushiDrawing, through the shared timeline of kit::SushiClips::pieceDef, the timeline
// the restaurant's tray shows too) at a scale, with its sauce layer `jiang` (frame k: sauce k,
// shown; or frame 1 without sauce and frame k + 1 sauce k) and, where the piece lays its
// topping on as a layer of its own, the topping layer `cai` (frame k: topping k). What differs between the levels'
// pieces is in PieceSettings: how many looks it has on its own frames, and what it does on its first frame.
//
// Limits: the piece reads its level root's wrapper number (`showsWrapper`) once, on its first
// frame, and keeps that look; a piece that does not stop plays through its looks.

namespace levels {

struct PieceSettings {
    unsigned type = 8;                      // the sushi type drawn
    int looks = 1;                          // looks on its own frames: frame k shows look k
    bool toppingLayer = false;              // a topping layer `cai` of its own
    int toppingLooks = kit::kToppingLooks;  // frames of `cai`: one per topping a strip offers
    bool sauceNoneFirst = false;            // the sauce layer shows no sauce on frame 1, sauce k on k + 1
    // On its first frame:
    bool whole = true;          // its children take no pointer input: a tap anywhere is on it
    bool stops = true;          // it stops
    bool keepsHome = false;     // it records where it stands in initX, initY
    bool hidesSauce = false;    // it hides its own sauce layer
    bool showsWrapper = false;  // it shows the wrapper `piNum` of its level root (1 without one)
};

class SushiPieceClip : public rt::Clip {
public:
    // `index` is the piece's place on its plate (1 ...), which chooses the filling of the
    // three thin rolls.
    explicit SushiPieceClip(const PieceSettings& settings, int index = 1, double scale = 1);
    const char* className() const override { return "SushiPieceClip"; }
    const PieceSettings& settings() const { return settings_; }
    double initX = 0, initY = 0;

private:
    PieceSettings settings_;
};

// The wrapper number `piNum` of the level root above `from` (level 04), or 1 without one.
unsigned levelPiNum(const rt::Node& from);

}  // namespace levels
