#pragma once
#include "kit/look_table.h"
#include "kit/still_clip.h"

namespace game::eat {

inline constexpr int kPieceLooks = kit::kToppingLooks;  // frames of a tray piece

// One piece on the tray ("ss" + number): frames are its looks, drawn as the type's piece
// (kit::SushiDrawing: the slice, the nigiri with its topping, the pouch or the block the
// level made), child `jiang` its sauce layer (frames 1-3: sauces 1-3). `index` is the
// piece's number on the tray (the thin rolls of type 9 each have their own filling). Takes
// presses as a whole.
class SushiPiece : public kit::StillClip {
public:
    SushiPiece(unsigned type, int index, double scale);
    const char* className() const override { return "SushiPiece"; }
    double initX = 0, initY = 0;  // home position on the tray
};

}  // namespace game::eat
