#pragma once
#include <functional>
#include <memory>

#include "kit/art_pen.h"
#include "runtime/clip.h"

// The timelines that show the sushi drawing (kit/sushi_drawing.h) on screen, for every page
// and clip that shows a piece: a piece with one look per frame, its sauce layer `jiang`
// (frame N: sauce N) and, where its type lays one on, its topping layer `cai` (frame N:
// topping N); the type's garnish with one look per frame; and single art nodes.
//
// Each timeline is made once per type, size and kind and shared; each frame's drawing is
// made once and copied into the nodes that show it, which draw it from images at the scale
// they are shown (kit::ArtImage). Art nodes take no pointer input of their own: a piece clip
// that takes taps as a whole turns its children's input off itself.

namespace kit {

class SushiClips {
public:
    struct PieceTimeline {
        unsigned type = 1;
        double scale = 1;
        int index = 1;   // the piece's place on its plate (chooses the thin rolls' fillings)
        int frames = 1;  // looks on the piece's own frames: frame f shows look f
        // The topping is a layer `cai` of its own (the pages that lay it on); otherwise a
        // type whose look is its topping shows it on the piece's frames.
        bool toppingLayer = false;
        int toppingFrames = 8;        // frames of the topping layer
        bool sauceNoneFirst = false;  // the sauce layer's frame 1 shows no sauce (sauceLayerDef)
    };
    // A piece: frames 1 ... frames, its body on each frame (named "instanceLook"), `cai` when
    // asked for and `jiang` above it, both resting on frame 1 and shown.
    static std::shared_ptr<const rt::ClipDef> pieceDef(const PieceTimeline& piece);

    // The sauce layer of a piece of the type: frame N shows sauce N; with `noneFirst`, frame
    // 1 shows no sauce and frame N + 1 sauce N.
    static std::shared_ptr<const rt::ClipDef> sauceLayerDef(unsigned type, double scale, bool noneFirst = false);
    // The topping layer of a piece of the type, centred on its origin: frame N, topping N.
    static std::shared_ptr<const rt::ClipDef> toppingLayerDef(unsigned type, double scale, int frames);
    // The garnish of the type's tray: frame N shows garnish look N, w x h around the origin.
    static std::shared_ptr<const rt::ClipDef> garnishDef(unsigned type, double w, double h, int frames);

    // A node that draws `draw` (through a pen at its origin) and takes no pointer input.
    static rt::NodePtr art(const std::function<void(ArtPen&)>& draw);
    // The picture of the type (SushiDrawing::picture) at `scale`.
    static rt::NodePtr picture(unsigned type, double scale);
    // Where the topping layer stands on a piece of the type at `scale`.
    static rt::Point toppingPlace(unsigned type, double scale);
};

}  // namespace kit
