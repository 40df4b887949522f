/*
 * Builds a sushi piece from its settings in two steps: the constructor turns the drawing settings
 * into a kit timeline, and a single frame 1 action then applies the behaviour flags.
 */
#include "levels/common/sushi_piece_clip.h"

#include "kit/sushi_clips.h"
#include "levels/common/level_root.h"
#include "levels/common/make_page.h"

namespace levels {

namespace {

std::shared_ptr<const rt::ClipDef> pieceDef(const PieceSettings& s, int index, double scale) {
    kit::SushiClips::PieceTimeline piece;
    piece.type = s.type;
    piece.scale = scale;
    piece.index = index;
    piece.frames = s.looks;
    piece.toppingLayer = s.toppingLayer;
    piece.toppingFrames = s.toppingLooks;
    piece.sauceNoneFirst = s.sauceNoneFirst;
    return kit::SushiClips::pieceDef(piece);
}

}  // namespace

// The search starts at the parent, so a level root passed as `from` itself is not considered; the
// nearest one above wins.
unsigned levelPiNum(const rt::Node& from) {
    for (rt::Container* p = from.parent(); p; p = p->parent())
        if (auto* root = dynamic_cast<LevelRoot*>(p)) return root->piNum;
    return 1;
}

SushiPieceClip::SushiPieceClip(const PieceSettings& settings, int index, double scale)
    : rt::Clip(pieceDef(settings, index, scale)), settings_(settings) {
    const PieceSettings& s = settings_;
    if (!s.whole && !s.stops && !s.keepsHome && !s.hidesSauce && !s.showsWrapper) return;
    addFrameScript(1, [this] {
        const PieceSettings& s = settings_;
        if (s.whole) mouseChildren = false;
        if (s.stops) stop();
        if (s.keepsHome) {
            // Taken on frame 1 because the constructor runs before the owner can give the piece
            // its place.
            initX = x;
            initY = y;
        }
        if (s.hidesSauce)
            if (rt::Node* j = getChildByName("jiang")) j->visible = false;
        if (s.showsWrapper) levels::showFrame(*this, levelPiNum(*this));
    });
}

}  // namespace levels
