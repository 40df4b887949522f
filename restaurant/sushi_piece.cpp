/*
 * Makes one tray piece from a kit clip definition, its children closed to the mouse.
 */
#include "restaurant/sushi_piece.h"

#include "kit/sushi_clips.h"

namespace game::eat {

SushiPiece::SushiPiece(unsigned type, int index, double scale)
    : kit::StillClip(kit::SushiClips::pieceDef({type, scale, index, kPieceLooks, false})) {
    mouseChildren = false;
}

}  // namespace game::eat
