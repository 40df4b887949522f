/*
 * Lets the player spread rice by moving the pointer over a target shape and moves the page on once
 * enough of it is covered. setUp renders the target into matchBmp and starts two lines through the
 * same points: draw_mc, hidden and used for measuring, and the RicePaintLayer that is seen.
 * move_and_draw extends both, and at intervals check_bmp renders the hidden one and compares it
 * with the target. Above the member's threshold, finish removes the lines and steps the page,
 * after the sparkle if there is one.
 */
#include "levels/assembly/rice_spread_clip.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "kit/gesture_cue.h"
#include "kit/still_clip.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/make_page.h"
#include "levels/common/page_parts.h"
#include "runtime/runtime.h"

namespace levels {

// Counts target pixels and those of them also painted, so paint outside the target adds nothing.
// Both images are read at the same x and y, so painted must be the size of target and share its
// origin. The caller sets the number of bands; their old contents are discarded, and with an empty
// vector only the total is counted.
Coverage measureCoverage(const rt::BitmapData& target, const rt::BitmapData& painted, std::vector<Coverage>& bands) {
    Coverage c;
    const int w = target.width(), h = target.height();
    const size_t n = bands.size();
    for (auto& b : bands) b = {};
    for (int y = 0; y < h; ++y) {
        // Rows are shared out from the top: with 200 rows and 5 bands, row 39 gives 195 / 200 = 0
        // and row 40 gives 1. Multiplying before dividing keeps the bands even when the height is
        // no multiple of their number.
        Coverage* band = n ? &bands[std::min(n - 1, static_cast<size_t>(y) * n / static_cast<size_t>(h))] : nullptr;
        for (int x = 0; x < w; ++x) {
            if (!countsAsPainted(target.getPixel32(x, y))) continue;
            ++c.target;
            if (band) ++band->target;
            if (countsAsPainted(painted.getPixel32(x, y))) {
                ++c.covered;
                if (band) ++band->covered;
            }
        }
    }
    return c;
}

Coverage measureCoverage(const rt::BitmapData& target, const rt::BitmapData& painted) {
    Coverage c;
    const int w = target.width(), h = target.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!countsAsPainted(target.getPixel32(x, y))) continue;
            ++c.target;
            if (countsAsPainted(painted.getPixel32(x, y))) ++c.covered;
        }
    }
    return c;
}

namespace {

// The rice surface: one square of grains on the rice colour, repeated. Its grains wrap
// round its edges, so that the repeats join without a seam.
constexpr int kRiceTile = 128;
constexpr int kRiceTileGrains = 26;
// Spread rice lies thinner than a heap: a touch warmer than the rice colour, grains over it.
constexpr uint32_t kSpreadRice = 0xF7F0DF;

// The pattern is made on the first call and kept for the rest of the program; callers borrow it
// and must not destroy it.
cairo_pattern_t* riceSurface() {
    static cairo_pattern_t* pattern = [] {
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kRiceTile, kRiceTile);
        cairo_t* cr = cairo_create(tile);
        cairo_set_source_rgb(cr, ((kSpreadRice >> 16) & 0xFF) / 255.0, ((kSpreadRice >> 8) & 0xFF) / 255.0,
                             (kSpreadRice & 0xFF) / 255.0);
        cairo_paint(cr);
        rt::Graphics grains;
        const double t = kRiceTile;
        // Over an ellipse that holds the whole square, then again a square away on every side.
        art::riceGrains(grains, t * 1.5, t * 1.5, kRiceTileGrains * 2, t / 2, t / 2, 7);
        // A grain cut off at the right edge is drawn again one square to the left, so its missing
        // part appears at the left edge and the repeated tile joins up.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                cairo_save(cr);
                cairo_translate(cr, dx * t, dy * t);
                grains.render(cr);
                cairo_restore(cr);
            }
        cairo_destroy(cr);
        cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
        cairo_surface_destroy(tile);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
        return p;
    }();
    return pattern;
}

// The band of rice from its rim in: the share of the full width each pass covers, and how
// opaque it is. The outermost pass is the full width, so that nothing lies outside the line.
struct RicePass {
    double share, alpha;
};
// Painted over one another, the passes build up towards the middle: the rim has opacity 0.4, the
// next ring 1 - 0.6 * 0.3 = 0.82, and the inner 78 percent of the width is opaque.
constexpr RicePass kRicePasses[] = {{1.0, 0.4}, {0.9, 0.7}, {0.78, 1.0}};

}  // namespace

RicePaintLayer::RicePaintLayer(double width) : width_(width) {
    mouseEnabled = false;
    // Made here, outside any drawing, so that no drawing's opacity is baked into it.
    riceSurface();
}

void RicePaintLayer::moveTo(rt::Point p) {
    points_.push_back({p});
    version_ = rt::nextContentVersion();
}

void RicePaintLayer::lineTo(rt::Point p) {
    if (points_.empty()) points_.push_back({});
    points_.back().push_back(p);
    version_ = rt::nextContentVersion();
}

void RicePaintLayer::clear() {
    points_.clear();
    version_ = rt::nextContentVersion();
}

void RicePaintLayer::drawSelf(cairo_t* cr) const {
    graphics.render(cr);
    // A line of one point has no length and is skipped here and in selfBounds, so the pen's start
    // alone leaves no dot.
    bool any = false;
    for (const auto& line : points_) any = any || line.size() > 1;
    if (!any) return;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    for (const auto& line : points_) {
        if (line.size() < 2) continue;
        cairo_move_to(cr, line[0].x, line[0].y);
        for (size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, line[i].x, line[i].y);
    }
    for (const RicePass& pass : kRicePasses) {
        cairo_set_line_width(cr, width_ * pass.share);
        // A cairo stroke takes no opacity of its own, so each pass is stroked opaque into a group
        // that is painted with the pass's alpha. The whole path is one stroke, so places where the
        // line crosses itself do not grow denser, and cairo_stroke_preserve keeps the path for the
        // next pass.
        cairo_push_group(cr);
        cairo_set_source(cr, riceSurface());
        cairo_stroke_preserve(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, pass.alpha * rt::paintAlpha());
    }
    // cairo_restore does not bring back the old path, so it is emptied by hand.
    cairo_new_path(cr);
    cairo_restore(cr);
}

std::optional<rt::Rect> RicePaintLayer::selfBounds() const {
    std::optional<rt::Rect> out = graphics.bounds();
    // Half the width for the round ends, plus a margin of 1. The box around the squares of two
    // neighbouring points also holds the segment between them.
    const double r = width_ / 2 + 1;
    for (const auto& line : points_) {
        if (line.size() < 2) continue;
        for (const rt::Point& p : line) {
            rt::Rect dot{p.x - r, p.y - r, 2 * r, 2 * r};
            out = out ? out->united(dot) : dot;
        }
    }
    return out;
}

std::shared_ptr<const rt::ClipDef> riceSpreadDef(const RiceSpreadMember& m, double cx, double cy, double w, double h) {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(1);
    def->place(
        "mo2_mc",
        [cx, cy, w, h] {
            auto holder = rt::make<rt::Container>();
            // Cuts the holder's drawing to the target's box, so rice painted past it is not seen.
            holder->clipRect = rt::Rect{cx - w / 2, cy - h / 2, w, h};
            // The target shape: where the rice has to go.
            auto match = rt::make<rt::Container>();
            match->name = "match_mc";
            match->graphics.noLine();
            match->graphics.beginFill(0x2E4A2E);
            match->graphics.drawRoundRect(cx - w / 2, cy - h / 2, w, h, 24);
            match->graphics.endFill();
            holder->addChild(match);
            // Its outline stays in view while the target itself is hidden.
            auto outline = parts::deco([cx, cy, w, h](rt::Graphics& g) {
                g.lineStyle(4, 0xE2574C, 0.7);
                g.drawRoundRect(cx - w / 2, cy - h / 2, w, h, 24);
                g.noLine();
            });
            holder->addChild(outline);
            // The rice heap in the middle, shown on frame 1.
            auto rice = parts::framesDef(2, [cx, cy](rt::Graphics& g, int f) {
                double r = f == 1 ? 90 : 60;
                art::riceHeap(g, 2 * r, 1.2 * r, cx, cy);
            });
            auto mo = rt::make<kit::StillClip>(rice);
            mo->name = "mo_mc";
            holder->addChild(mo);
            // The painting layer, on top.
            auto layer = rt::make<rt::Container>();
            layer->name = "draw_mc";
            holder->addChild(layer);
            return holder;
        },
        1, 1);
    if (m.sparkle) def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, 1, {1, cx, cy, 1, 1, 0, 1});
    return def;
}

RiceSpreadClip::RiceSpreadClip(std::shared_ptr<const rt::ClipDef> def, RiceSpreadMember member)
    : rt::Clip(std::move(def)), member_(member) {
    addFrameScript(1, [this] { setUp(); });
}

rt::Node* RiceSpreadClip::matchShape() const {
    auto* holder = dynamic_cast<rt::Container*>(getChildByName("mo2_mc"));
    return holder ? holder->getChildByName("match_mc") : nullptr;
}

void RiceSpreadClip::setUp() {
    stop();
    // If frame 1 is entered again, the flag keeps the painting from being started twice, with a
    // second set of listeners and lines. It is set before the parts are looked up, so a clip
    // lacking them is not tried again.
    if (setUp_) return;
    setUp_ = true;
    auto* holder = dynamic_cast<rt::Container*>(getChildByName("mo2_mc"));
    rt::Node* match = matchShape();
    rt::Node* layer = holder ? holder->getChildByName("draw_mc") : nullptr;
    if (!holder || !match || !layer) {
        rt::debug("levels: rice spread clip " + name + " lacks its target or painting layer");
        return;
    }
    // The target image: the shape's box, its top-left corner on the image's origin.
    rt::Rect box = match->getBounds(match);
    const int w = std::max(1, static_cast<int>(box.width));
    const int h = std::max(1, static_cast<int>(box.height));
    if (member_.moveCursor)
        if (rt::Container* page = parent())
            if (rt::Node* c = page->getChildByName("chanzi")) chanzi = c->ptr();
    matchBmp = std::make_shared<rt::BitmapData>(w, h, true, 0x00FFFFFF);
    matchBmp->draw(*match, rt::Matrix::translation(-box.x, -box.y));
    match->visible = false;
    if (auto* mo = dynamic_cast<rt::Clip*>(holder->getChildByName("mo_mc"))) mo->gotoAndStop(1);
    drawLayer = layer->ptr();
    holder->mouseEnabled = false;
    holder->mouseChildren = false;
    for (const auto& child : holder->children()) child->mouseEnabled = false;
    if (member_.progressBar)
        if (rt::Container* page = parent())
            if (auto* bar = dynamic_cast<rt::Clip*>(page->getChildByName("jdt_mc"))) bar->gotoAndStop(1);
    if (member_.ownHand) addEventListener(rt::ev::MouseDown, this, &RiceSpreadClip::downHandler);
    lastCheck = static_cast<int32_t>(rt::clock().timer());
    layer->graphics.lineStyle(kLineThickness, 0xFFFFFF, 1.0);
    // Both lines start at the pointer's present place, so the first move does not drag a stroke in
    // from the layer's origin.
    rt::Point pen = layer->globalToLocal(rt::runtime().pointer().position());
    layer->graphics.moveTo(pen.x, pen.y);
    // The measured line is not shown (an image drawn of the layer still holds it); the rice
    // over it, in the same place, is.
    layer->visible = false;
    // The look copies the layer's placement because both get the same local points; a difference
    // would show rice where none is measured.
    auto look = rt::make<RicePaintLayer>(kLineThickness);
    look->name = "rice_paint";
    look->x = layer->x;
    look->y = layer->y;
    look->scaleX = layer->scaleX;
    look->scaleY = layer->scaleY;
    look->rotation = layer->rotation;
    look->moveTo(pen);
    holder->addChildAt(look, holder->getChildIndex(layer).value_or(holder->children().size() - 1) + 1);
    riceLook = look;
    painting_ = true;
    // Listening on the display root catches moves outside the clip too. No button is asked for:
    // moving alone paints.
    displayRoot().addEventListener(rt::ev::MouseMove, this, &RiceSpreadClip::move_and_draw);
    if (member_.spreadCue) {
        auto cue = parts::handHint();
        cue->name = "instanceSpreadCue";
        cue->visible = false;
        addChild(cue);
        spreadCue_ = cue;
        rt::clock().addTick(this, [this] { showSpreadCue(); });
    }
}

void RiceSpreadClip::showSpreadCue() {
    auto cue = spreadCue_.lock();
    if (!cue) return;
    auto gone = [](rt::Node* hand) { return !hand || !hand->visible; };
    rt::Container* page = parent();
    // A hand on the clip or on the page goes first; this cue waits until both are missing or
    // hidden.
    const bool handGone = gone(getChildByName("hand")) && gone(page ? page->getChildByName("hand") : nullptr);
    rt::Node* match = matchShape();
    if (!painting_ || !handGone || !match) {
        cue->visible = false;
        return;
    }
    // Across the band least covered (the middle one before the first scan).
    const int band = leastBand_ >= 0 ? leastBand_ : kSpreadBands / 2;
    rt::Rect box = match->getBounds(this);
    // The middle of the band: in a box 200 high with 5 bands, band 2 gives 200 * 2.5 / 5 = 100
    // below the top. The bands number from the top, as in measureCoverage.
    const double y = box.y + box.height * (band + 0.5) / kSpreadBands;
    const double inset = std::min(60.0, box.width / 4);
    if (auto* glide = dynamic_cast<kit::GestureCue*>(cue.get())) {
        rt::Point from{box.x + inset, y}, to{box.right() - inset, y};
        if (!cue->visible || glide->from().y != y) {
            glide->aim(from, to);
            // Still: a moving hand over the painting would have it drawn again on every frame.
            glide->gotoAndStop(kit::GestureCue::kPressedFrame);
        }
    }
    cue->visible = true;
}

void RiceSpreadClip::downHandler(rt::Event&) {
    if (handHidden_) return;
    handHidden_ = true;
    if (rt::Node* hand = getChildByName("hand")) {
        hand->visible = false;
        hand->x = kCursorParkX;
    }
}

void RiceSpreadClip::move_and_draw(rt::Event&) {
    // A parked level still hears the display root's moves: they are not its painting.
    if (!painting_ || !parts::shownOnScreen(*this)) return;
    auto layer = drawLayer.lock();
    if (!layer) return;
    try {
        const rt::Point screen = rt::runtime().pointer().position();
        if (auto c = chanzi.lock()) {
            // The spatula stands under the pointer, in its own container's space.
            rt::Point p = c->parent() ? c->parent()->globalToLocal(screen) : screen;
            c->x = p.x;
            c->y = p.y;
        }
        rt::Point p = layer->globalToLocal(screen);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        layer->graphics.lineTo(p.x, p.y);
        if (auto look = riceLook.lock()) look->lineTo(p);
        const int32_t now = static_cast<int32_t>(rt::clock().timer());
        // Scans are tied to moves and held at least kScanGapMs apart, because each renders the
        // line and reads the target's pixels one by one.
        if (now - lastCheck >= kScanGapMs) {
            lastCheck = now;
            // This may end in finish, which takes the layer out of its holder; the locked pointer
            // keeps the node alive until this call returns.
            check_bmp();
        }
    } catch (const std::exception& e) {
        // A move that fails is dropped; the next one tries again.
        rt::debug(std::string("levels: rice painting move dropped: ") + e.what());
    }
}

Coverage RiceSpreadClip::measure(std::vector<Coverage>* bands) const {
    auto layer = drawLayer.lock();
    rt::Node* match = matchShape();
    if (!layer || !match || !matchBmp) return {};
    rt::BitmapData painted(matchBmp->width(), matchBmp->height(), true, 0x00FFFFFF);
    // The target's box in the painting layer's coordinates.
    rt::Rect box = match->getBounds(layer.get());
    // The target's top-left corner goes to the image's origin, as in setUp, so equal pixels in the
    // two images mean the same place.
    painted.draw(*layer, rt::Matrix::translation(-box.x, -box.y));
    return bands ? measureCoverage(*matchBmp, painted, *bands) : measureCoverage(*matchBmp, painted);
}

void RiceSpreadClip::check_bmp() {
    rt::Node* match = matchShape();
    if (!painting_ || drawLayer.expired() || !match || !matchBmp) return;
    std::vector<Coverage> bands(member_.spreadCue ? kSpreadBands : 0);
    Coverage c = measure(&bands);
    ++scans_;
    // Above the highest possible fraction of 1, so the first band holding target pixels is taken.
    // On a tie the upper band stays.
    double least = 2;
    for (size_t i = 0; i < bands.size(); ++i)
        if (bands[i].target > 0 && bands[i].fraction() < least) {
            least = bands[i].fraction();
            leastBand_ = static_cast<int>(i);
        }
    if (c.target == 0) {
        if (!warnedEmpty_) rt::debug("levels: rice spread target " + match->name + " has no pixel to cover");
        warnedEmpty_ = true;
        return;
    }
    lastCoverage_ = c.fraction();
    if (member_.progressBar)
        if (rt::Container* page = parent())
            if (auto* bar = dynamic_cast<rt::Clip*>(page->getChildByName("jdt_mc"))) {
                // Rounded to the nearest percent, 0.737 giving 74, then held in 1 to 100 because
                // frames count from 1: a coverage of 0.003 rounds to 0 and shows frame 1.
                long long percent = static_cast<long long>(std::floor(lastCoverage_ * 100 + 0.5));
                bar->gotoAndStop(static_cast<int>(std::clamp<long long>(percent, 1, 100)));
            }
    if (lastCoverage_ > member_.threshold) finish();
}

void RiceSpreadClip::finish() {
    // Cleared first: it stops move_and_draw and check_bmp, and keeps the cue hidden on later
    // ticks, which go on after the painting.
    painting_ = false;
    if (auto cue = spreadCue_.lock()) cue->visible = false;
    displayRoot().removeEventListener(rt::ev::MouseMove, this, &RiceSpreadClip::move_and_draw);
    removeEventListener(rt::ev::MouseDown, this, &RiceSpreadClip::downHandler);
    matchBmp.reset();
    if (auto layer = drawLayer.lock()) {
        layer->graphics.clear();
        if (rt::Container* holder = layer->parent()) holder->removeChild(layer.get());
    }
    drawLayer.reset();
    if (auto look = riceLook.lock()) {
        look->clear();
        if (rt::Container* holder = look->parent()) holder->removeChild(look.get());
    }
    riceLook.reset();
    if (member_.sparkle) {
        auto* shan = dynamic_cast<rt::Clip*>(getChildByName("shan"));
        if (shan) {
            shan->visible = true;
            // The page waits for the sparkle's end here; shanOver then sets done_ and steps it.
            shan->addEventListener(kShanOver, this, &RiceSpreadClip::shanOver);
            shan->gotoAndPlay(2);
            return;
        }
        rt::debug("levels: rice spread clip " + name + " has no sparkle; the page goes on at once");
    }
    done_ = true;
    if (auto* page = dynamic_cast<rt::Clip*>(parent())) page->nextFrame();
}

void RiceSpreadClip::shanOver(rt::Event&) {
    if (rt::Node* shan = getChildByName("shan")) shan->removeEventListener(kShanOver, this, &RiceSpreadClip::shanOver);
    // done_ lets the page be stepped once, even if the sparkle reports its end again.
    if (done_) return;
    done_ = true;
    if (auto* page = dynamic_cast<rt::Clip*>(parent())) page->nextFrame();
}

}  // namespace levels
