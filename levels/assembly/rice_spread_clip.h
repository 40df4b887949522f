#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/clip.h"
#include "runtime/graphics.h"
#include "runtime/node.h"

// The rice painting step (instance on a waiting frame of the wrapper and inside-out roll
// pages, and level 01's spread rice page). Every pointer move anywhere, pressed or not,
// draws a white line 80 wide with round ends into the painting layer `draw_mc` (a move to a
// point that is not finite draws nothing). That layer is what is measured and is not shown:
// the player sees the same line drawn as rice by `RicePaintLayer` (`rice_paint`, just above
// it), which lies wholly inside the measured line. At most once every 800 ms a move scans the target
// shape `match_mc` (drawn once into an offscreen image at the set-up) against the painted
// layer over the target's box. When the covered share of the target pixels passes the
// member's threshold the line goes and the step ends: with the clip's own big sparkle `shan`
// (its "shanOver" moves the page on), or at once, after showing the share on the page's
// progress bar `jdt_mc`. What differs between the pages is the member: `kRollRiceSpread` for
// the roll pages, level 01's own (`levels/level01/`) for its rice sheet.
//
// Children: `mo2_mc` (takes no pointer input) holding `match_mc`, `draw_mc` and `mo_mc` (the
// rice art, frame 1); `shan` (the sparkle member) or `hand` (the own-hand member); with the
// spread cue, `instanceSpreadCue`.
// The page is the clip's container.

namespace levels {

struct RiceSpreadMember {
    double threshold = 0.95;   // the step ends when the covered share is greater than this
    bool moveCursor = true;    // the page's spatula `chanzi` follows the pointer
    bool sparkle = true;       // ends with `shan`; otherwise the page moves on at once
    bool progressBar = false;  // the page's `jdt_mc` (frames 1 ... 100) shows the share
    bool ownHand = false;      // the first press on the clip hides its `hand`
    // Once the hint hand is gone (hidden by the first press), a stroke cue across the band
    // of the target that the latest scan found least covered, while the painting lasts.
    bool spreadCue = false;
};
// The member of the wrapper and inside-out roll pages (levels 04 and 06): the spatula follows
// the pointer, the step ends with the sparkle once 95 % is covered, and the spread cue shows
// where rice is still missing.
inline constexpr RiceSpreadMember kRollRiceSpread{0.95, true, true, false, false, true};

// A target pixel, and a painted pixel that covers one: alpha 16 or more.
inline bool countsAsPainted(uint32_t argb) { return argb > 0x0FFFFFFFu; }

// The covered share of the target's pixels in `painted` (the same size); nothing when the
// target has no pixel that counts.
struct Coverage {
    long target = 0, covered = 0;
    double fraction() const { return target > 0 ? double(covered) / double(target) : 0.0; }
};
Coverage measureCoverage(const rt::BitmapData& target, const rt::BitmapData& painted);
// The same in one pass, also for each of `bands.size()` horizontal bands of equal height, top
// to bottom.
Coverage measureCoverage(const rt::BitmapData& target, const rt::BitmapData& painted, std::vector<Coverage>& bands);

// The painted rice as the player sees it: a polyline drawn with round ends and joins as a
// band of rice `width` wide (a warm off-white with grains, its outer rim fading), every pixel
// of it inside the plain line of that width along the same points. Takes no pointer input.
class RicePaintLayer : public rt::Node {
public:
    explicit RicePaintLayer(double width);
    const char* className() const override { return "RicePaintLayer"; }
    void moveTo(rt::Point p);
    void lineTo(rt::Point p);
    void clear();
    size_t strokes() const { return points_.size(); }

    void drawSelf(cairo_t* cr) const override;
    std::optional<rt::Rect> selfBounds() const override;
    bool hitSelf(rt::Point) const override { return false; }
    std::optional<uint64_t> drawVersion() const override { return version_; }

private:
    double width_;
    std::vector<std::vector<rt::Point>> points_;  // one polyline per moveTo
    uint64_t version_ = rt::nextContentVersion();
};

// Placeholder art of the roll pages: the target shape is a w x h rounded rectangle around
// (cx, cy) of the clip, with the sparkle when the member ends with it. The painting is drawn
// only within the target's box: rice spread past the sheet's edges does not show.
std::shared_ptr<const rt::ClipDef> riceSpreadDef(const RiceSpreadMember& m, double cx, double cy, double w, double h);

class RiceSpreadClip : public rt::Clip {
public:
    static constexpr double kLineThickness = 80;
    static constexpr int64_t kScanGapMs = 800;
    static constexpr int kSpreadBands = 4;  // the spread cue's bands of the target

    RiceSpreadClip(std::shared_ptr<const rt::ClipDef> def, RiceSpreadMember member);
    const char* className() const override { return "RiceSpreadClip"; }

    std::shared_ptr<rt::BitmapData> matchBmp;
    int32_t lastCheck = 0;
    std::weak_ptr<rt::Node> drawLayer, chanzi;
    std::weak_ptr<RicePaintLayer> riceLook;  // `rice_paint`, the painting as shown

    const RiceSpreadMember& member() const { return member_; }
    // The covered share now (what a scan measures); 0 before the set-up and after the end.
    double coverage() const { return measure().fraction(); }
    // The share found by the latest scan.
    double lastCoverage() const { return lastCoverage_; }
    int scans() const { return scans_; }
    bool painting() const { return painting_; }
    bool done() const { return done_; }

    void move_and_draw(rt::Event& e);
    void check_bmp();
    void shanOver(rt::Event& e);
    void downHandler(rt::Event& e);

private:
    void setUp();
    void finish();
    void showSpreadCue();
    rt::Node* matchShape() const;
    Coverage measure(std::vector<Coverage>* bands = nullptr) const;
    std::weak_ptr<rt::Node> spreadCue_;
    int leastBand_ = -1;  // the band the cue crosses (-1 until a scan has found one)
    RiceSpreadMember member_;
    bool setUp_ = false, painting_ = false, done_ = false, handHidden_ = false;
    double lastCoverage_ = 0;
    int scans_ = 0;
    bool warnedEmpty_ = false;
};

}  // namespace levels
