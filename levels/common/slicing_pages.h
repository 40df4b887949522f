#pragma once
#include <functional>
#include <memory>
#include <string>

#include "kit/sushi_drawing.h"
#include "levels/common/make_page.h"
#include "levels/common/page_parts.h"

// The knife stroke and the two slicing pages built on it. The player draws the knife `sb`
// through the two hit zones `hit1` and `hit2` of the holder `hit_mc1` that the page's frame
// shows; the release after the press that touched the last of the two makes one cut, which
// moves the page one frame on (each frame shows one more cut).
//
//   SlicingPage: the sushi slides in and takes the cuts of the level's member.
//   PlaceAndSlicePage: the item is lifted into place, then takes two cuts.

namespace levels {

// What a slicing page cuts (kit::SushiDrawing::sliced of the page's sushi type), as the page's
// frame has it: `cutAt` gives the cuts to draw on each page frame. Drawn again only when the
// page's frame changes; its bounds hold it at every frame up to `frames`.
class SlicedArt : public rt::Node {
public:
    SlicedArt(unsigned type, int look, double scale, int frames,
              std::function<kit::SushiDrawing::Cut(int frame)> cutAt);
    // One cut more on each page frame from `firstCutFrame` on, `pieces` pieces in all.
    static std::shared_ptr<SlicedArt> cutFromFrame(unsigned type, int look, int pieces, int firstCutFrame,
                                                   double scale);
    const char* className() const override { return "SlicedArt"; }
    std::optional<rt::Rect> selfBounds() const override { return bounds_; }
    bool hitSelf(rt::Point) const override { return false; }
    void drawSelf(cairo_t* cr) const override;
    std::optional<uint64_t> drawVersion() const override;

private:
    const rt::Graphics& current() const;
    parts::StepDrawing drawing_;
    rt::Rect bounds_;
};

// A make page that cuts with knife strokes.
class KnifeStrokePage : public MakePage {
public:
    // `zones`: 2 (hit1, hit2) or 3 (also hit3); every zone must be touched for a cut.
    explicit KnifeStrokePage(std::shared_ptr<const rt::ClipDef> def, int lastCutFrame, int zones = 2);
    const char* className() const override { return "KnifeStrokePage"; }

    bool isDown1 = false;
    bool hbFlag1_1 = false, hbFlag1_2 = false, hbFlag1_3 = false;

    void onDown1(rt::Event& e);
    void onMove1(rt::Event& e);
    void onUp1(rt::Event& e);
    bool strokeArmed() const { return armed_; }
    int lastCutFrame() const { return lastCutFrame_; }
    int zones() const { return zones_; }

protected:
    void armStroke();
    void disarmStroke();
    // After each cut: at the last-cut frame the stroke is disarmed and the close begins.
    virtual void closeAfterLastCut() = 0;
    // The big sparkle's close: its "shanOver" moves the level root on.
    void playBigSparkle();
    // The roll `sushi` slides in from x `startX` to where it stands (1 s, back-out), then
    // `done`.
    void slideRollIn(double startX, std::function<void()> done);
    // The place-and-slice pages' item `tool1`: lifted past `liftLine` it is placed, with the
    // drag hint `tip_drag` shown until the press (on hint frame `hintFrame`). Where it was
    // picked up from goes into `homeX`, `homeY`; nothing happens when there is no item.
    void armItemLift(double liftLine, int hintFrame, double& homeX, double& homeY);

public:
    void shanOverHandler(rt::Event& e);

private:
    int lastCutFrame_;
    int zones_ = 2;
    bool armed_ = false;
};

struct SlicingMember {
    int cuts = 4;
    bool smallSparkle = false;  // the sparkle moves the page to its frame after the last cut
    unsigned type = 8;          // the sushi type whose roll or block is cut
};

class SlicingPage : public KnifeStrokePage {
public:
    static constexpr double kStartX = 1200;
    explicit SlicingPage(SlicingMember member);
    const char* className() const override { return "SlicingPage"; }
    void comFun();
    const SlicingMember& member() const { return member_; }

protected:
    void closeAfterLastCut() override;

private:
    void showSheetShown();
    SlicingMember member_;
};

class PlaceAndSlicePage : public KnifeStrokePage {
public:
    static constexpr double kLiftLine = 320;
    // `type`: the sushi type whose roll is cut (its SlicedForm's roll, before the pieces).
    explicit PlaceAndSlicePage(unsigned type);
    const char* className() const override { return "PlaceAndSlicePage"; }
    double tool1_x = 0, tool1_y = 0;

protected:
    void closeAfterLastCut() override;
};

rt::NodePtr makeSlicingPage(SlicingMember member);
rt::NodePtr makePlaceAndSlicePage(unsigned type);

}  // namespace levels
