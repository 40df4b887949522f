#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/cut_item.h"
#include "kit/language.h"
#include "levels/common/make_page.h"
#include "runtime/clip.h"

// Small building blocks of the common make pages: placeholder art nodes, clips that rest on
// their frame 1, per-frame art, the page's input surface and the variant groups that show the
// look drawn by the rice mixing page.

namespace levels::parts {

using Draw = std::function<void(rt::Graphics&)>;
using FrameDraw = std::function<void(rt::Graphics&, int frame)>;

// A drawn node that takes no pointer input (decoration). Its name contains "instance", so a
// press on it never clicks.
rt::NodePtr deco(const Draw& draw);
// The translucent board that the place-and-slice pages lay their item on: w x h, centred.
rt::NodePtr workBoard(double w, double h);
// The first `cuts` of the pieces - 1 cut lines across a roll of width `w` and height `h`,
// centred, evenly spaced.
void drawCutLines(rt::Graphics& g, int pieces, double w, double h, int cuts);
// A drawn node that takes pointer input (a surface that a named parent reads presses from).
rt::NodePtr surface(const Draw& draw);

// A timeline of `frames` frames whose frame k shows draw(g, k), one decoration per frame.
std::shared_ptr<rt::ClipDef> framesDef(int frames, const FrameDraw& draw);

// A one-shot effect: rests on frame 1, is played from frame 2, wraps to frame 1 and rests.
class EffectClip : public rt::Clip {
public:
    explicit EffectClip(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "EffectClip"; }
};
// A burst of `frames` frames (frame 1 empty) of the given colour.
std::shared_ptr<const rt::ClipDef> burstDef(int frames, double size, uint32_t rgb);

// The page's input surface: a transparent, input-taking rectangle over the whole design canvas
// in page coordinates, so that presses, moves and releases anywhere on the canvas reach the
// page (and bubble on to the display root). Placed first, under everything else.
void addInputSurface(rt::ClipDef& def, int frames);

// Every hint below is the kit's one gesture cue (kit/gesture_cue.h): a tap cue, or a glide
// cue whose arrow points the way to move. They take no pointer input.
//
// The drag hint: a glide cue from kDragHintFrom up to kDragHintTo of its origin; placed
// between the tool row and the work area, it points up from the tools toward the work area.
// A page that knows where the tool goes aims it there (DragOptions::toward).
inline constexpr rt::Point kDragHintFrom{0, 140}, kDragHintTo{0, -140};
rt::NodePtr dragHint();
// The hand hint: a finger that glides from `from` to `to` along an arrow, again and again
// (by default across, as a spreading stroke).
rt::NodePtr handHint(rt::Point from = {-220, 0}, rt::Point to = {220, 0});
// The swipe hint of a cut: the hand hint along the stroke.
rt::NodePtr swipeHint(rt::Point from, rt::Point to);
// The swipe hint of the cutting pages: a stroke down across an ingredient that lies along x.
rt::NodePtr cutHint();
// The tap hint: a finger that presses on the spot with a ring that pulses out of it.
rt::NodePtr tapHint();
// The stroke cue of the cuts after the first (the hand hint shows the first): a glide cue
// down across the widest piece of `pieces` that stands in `within`, reaching `reach` beyond
// the pieces at both ends, so that each cut still due has its cue where it best goes. False
// (the cue unchanged) when no piece stands in `within` or the cue is no glide cue.
bool aimNextCut(rt::Node& cue, const std::vector<kit::CutItemPtr>& pieces, const rt::Node& within, double reach = 100);
// Where a lifted tool lands: a w x h outline around its origin in the cue colours (it goes
// with the drag hint that points there). Decoration.
rt::NodePtr landingMark(double w, double h);

// The caption of one step of a page, centred on `at` (by default the top of the canvas) over
// the page frames [from, to] (named "instanceTitle" + step; picked in the device's language
// when it shows). `words` must outlive the page definition (a table entry).
void stepCaption(rt::ClipDef& def, int step, const kit::Words& words, int from, int to, rt::Point at = {0, kTitleY});
// The cue of one step: `cue` made at `at` (page coordinates) over the page frames [from, to],
// named "instanceCue" + step. Cues take no pointer input.
void stepCue(rt::ClipDef& def, int step, std::function<rt::NodePtr()> cue, rt::Point at, int from, int to);

// Whether the node and all its containers are visible: a parked module (made invisible by
// the host) hears the display root's gestures but must not act on them.
bool shownOnScreen(const rt::Node& n);

// The drop test of a drag: whether `dragged` overlaps `target` when it is asked (false once
// either of them is gone).
std::function<bool()> overlapping(rt::Node& dragged, rt::Node& target);

// Lift-away drag of a tool on `page`: the tool itself is dragged; a release with its page y
// past `line` (see liftTest) hides it and moves the page one frame on; any other release puts
// it back home. Returns the home armToolDrag recorded.
Home armLiftAway(MakePage& page, rt::Node& tool, double line, DragOptions opts, int hintFrame);

// The knife cursor `sb` of the cutting pages: a blade (y -70 ... 70) below its handle (y -150
// ... -70); it follows the finger and takes no input.
rt::NodePtr knife();
// A hit zone of a knife cut, named `name`, at (x, y): a circle of 70 px across that takes no
// input (the stroke test reads its bounds).
rt::NodePtr knifeZone(double x, double y, const std::string& name);

// The zones of one knife cut along the vertical line at x: zones "hit1", "hit2" ... at the
// given y values (top to bottom), the cut line through them and the stroke's swipe cue
// ("instanceCue", a hand gliding down the line). Takes no input.
rt::NodePtr knifeCutZones(double x, const std::vector<double>& ys);

// The cutting board of the swipe cutting pages: 840 x 480 around its origin, decoration.
rt::NodePtr cuttingBoard();

// The OK button of the make pages: 300 x 130, takes presses as a whole.
rt::NodePtr okButton();
// The bottle group `ping` of the sauce pages: the bottles p1, p2, p3 of sauces 1 ... 3 (each a
// whole press target), 250 apart, the group itself taking no presses.
rt::NodePtr sauceBottles();
// One bottle of sauce k, named from the look table, taken as a whole.
rt::NodePtr sauceBottle(int k);

// A label below a tool or a target, for playing by hand.
rt::NodePtr caption(const std::string& text, double y, double size = 30);
// A step caption: the text (centred on x 0 and y `y`, size `size`) on a light plate of its
// own, so that it reads on any art and hides what passes behind it (the pages keep their
// captions above everything else they show). Takes no pointer input.
rt::NodePtr stepCaptionNode(const std::string& text, double y, double size = 44);

}  // namespace levels::parts

namespace levels::parts {

// The shapes a FrameDraw gives for one step (a frame, a count of cuts), kept and made again
// only when the step changes: the art node that draws them reports their version as its
// drawVersion(), so the renderer redraws it only when its step changes.
class StepDrawing {
public:
    explicit StepDrawing(FrameDraw draw) : draw_(std::move(draw)) {}
    const rt::Graphics& at(int step) const {
        if (!made_ || step != step_) {
            shapes_.clear();
            draw_(shapes_, step);
            step_ = step;
            made_ = true;
        }
        return shapes_;
    }

private:
    FrameDraw draw_;
    mutable rt::Graphics shapes_;
    mutable int step_ = 0;
    mutable bool made_ = false;
};

// Decoration whose drawing follows the frame of the make page above it (progress art: the
// rice spread so far, the fillings laid, the roll). Drawn again when that frame changes.
class PageFrameArt : public rt::Node {
public:
    PageFrameArt(FrameDraw draw, rt::Rect bounds) : drawing_(std::move(draw)), bounds_(bounds) { mouseEnabled = false; }
    const char* className() const override { return "PageFrameArt"; }
    // The box it was given and all that the drawing of the current frame reaches beyond it.
    std::optional<rt::Rect> selfBounds() const override;
    bool hitSelf(rt::Point) const override { return false; }
    void drawSelf(cairo_t* cr) const override;
    std::optional<uint64_t> drawVersion() const override;

private:
    const rt::Graphics& current() const;
    StepDrawing drawing_;
    rt::Rect bounds_;
};

}  // namespace levels::parts
