#include "kit/gesture_cue.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr uint32_t kAccent = 0xCC3A2A;  // the arrow, the ring, the touch
constexpr uint32_t kEdge = 0xFFFFFF;    // around them, so that they show on dark art too
constexpr uint32_t kInk = 0x3A2A1A;     // the hand's outline
constexpr uint32_t kSkin = 0xFFFFFF;    // the hand

constexpr double kHandTilt = -25;            // degrees: the hand comes from the lower right
constexpr rt::Point kLift{18, 28};           // the finger tip above the spot, between presses
constexpr double kRingRadius = 54;
constexpr double kTouchRadius = 15;
constexpr double kTrailCore = 14, kTrailEdge = 30;
constexpr double kHeadLength = 58, kHeadHalfWidth = 40;

// Tap: press, hold, lift, rest. Glide: appear and press, glide, lift and fade, rest.
constexpr int kTapDown = 8, kTapUp = 16, kTapLifted = 26;
constexpr int kRingFrom = 9, kRingTo = 30;
constexpr int kGlidePressed = 5, kGlideArrived = 26, kGlideGone = 32;
constexpr int kPressRingTo = 18;

double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double ramp(int frame, int from, int to) { return to <= from ? 1.0 : std::clamp(double(frame - from) / (to - from), 0.0, 1.0); }

std::shared_ptr<const rt::ClipDef> frames() {
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(GestureCue::kFrames);
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}

std::shared_ptr<rt::Node> part() {
    auto n = rt::make<rt::Node>();
    n->mouseEnabled = false;
    return n;
}

// A pointing hand with the finger tip at the origin, the finger pointing up.
void drawHand(rt::Graphics& g) {
    auto shapes = [&g] {
        g.drawRoundRect(-16, 0, 32, 104, 16);   // the finger
        g.drawRoundRect(-24, 62, 88, 86, 28);   // the fist
        g.drawRoundRect(-42, 86, 36, 46, 17);   // the thumb
    };
    // Outlined shapes, then filled again without lines: only the outline of the whole shows.
    g.lineStyle(10, kInk);
    g.beginFill(kSkin);
    shapes();
    g.endFill();
    g.noLine();
    g.beginFill(kSkin);
    shapes();
    g.endFill();
    // The folded fingers.
    g.lineStyle(4, kInk);
    for (double y : {90.0, 112.0, 132.0}) {
        g.moveTo(18, y);
        g.lineTo(54, y);
    }
    g.noLine();
}

void drawRing(rt::Graphics& g) {
    g.lineStyle(18, kEdge, 0.9);
    g.drawCircle(0, 0, kRingRadius);
    g.lineStyle(9, kAccent);
    g.drawCircle(0, 0, kRingRadius);
    g.noLine();
}

void drawTouch(rt::Graphics& g) {
    g.lineStyle(6, kEdge);
    g.beginFill(kAccent);
    g.drawCircle(0, 0, kTouchRadius);
    g.endFill();
    g.noLine();
}

}  // namespace

std::shared_ptr<GestureCue> GestureCue::tap() { return rt::make<GestureCue>(Kind::Tap, rt::Point{}, rt::Point{}); }

std::shared_ptr<GestureCue> GestureCue::glide(rt::Point from, rt::Point to) {
    return rt::make<GestureCue>(Kind::Glide, from, to);
}

GestureCue::GestureCue(Kind kind, rt::Point from, rt::Point to)
    : rt::Clip(frames()), kind_(kind), from_(from), to_(kind == Kind::Tap ? from : to) {
    mouseEnabled = false;
    mouseChildren = false;
    trail_ = part();
    ring_ = part();
    drawRing(ring_->graphics);
    touch_ = part();
    drawTouch(touch_->graphics);
    hand_ = part();
    hand_->rotation = kHandTilt;
    drawHand(hand_->graphics);
    addChild(trail_);
    addChild(ring_);
    addChild(touch_);
    addChild(hand_);
    drawPath();
    for (int f = 1; f <= kFrames; ++f) addFrameScript(f, [this, f] { pose(f); });
    pose(1);
}

void GestureCue::aim(rt::Point from, rt::Point to) {
    from_ = from;
    to_ = kind_ == Kind::Tap ? from : to;
    drawPath();
    pose(currentFrame());
}

void GestureCue::drawPath() {
    rt::Graphics& g = trail_->graphics;
    g.clear();
    if (kind_ != Kind::Glide) return;
    const double dx = to_.x - from_.x, dy = to_.y - from_.y;
    const double len = std::hypot(dx, dy);
    if (len < 1) return;
    const double ux = dx / len, uy = dy / len;
    // The shaft stops inside the head, so that the head's point is clean.
    const double shaft = std::max(0.0, len - kHeadLength * 0.6);
    const rt::Point end{from_.x + ux * shaft, from_.y + uy * shaft};
    const std::vector<rt::Point> head = {{to_.x, to_.y},
                                         {to_.x - ux * kHeadLength - uy * kHeadHalfWidth, to_.y - uy * kHeadLength + ux * kHeadHalfWidth},
                                         {to_.x - ux * kHeadLength + uy * kHeadHalfWidth, to_.y - uy * kHeadLength - ux * kHeadHalfWidth}};
    g.lineStyle(kTrailEdge, kEdge, 0.9);
    g.moveTo(from_.x, from_.y);
    g.lineTo(end.x, end.y);
    g.lineStyle(10, kEdge, 0.9);
    g.beginFill(kEdge, 0.9);
    g.drawPolygon(head);
    g.endFill();
    g.lineStyle(kTrailCore, kAccent);
    g.moveTo(from_.x, from_.y);
    g.lineTo(end.x, end.y);
    g.noLine();
    g.beginFill(kAccent);
    g.drawPolygon(head);
    g.endFill();
}

void GestureCue::pose(int frame) {
    auto place = [](rt::Node& n, rt::Point at, double alpha) {
        n.x = at.x;
        n.y = at.y;
        n.alpha = alpha;
        n.visible = alpha > 0;
    };
    auto lifted = [](rt::Point at, double by) { return rt::Point{at.x + kLift.x * by, at.y + kLift.y * by}; };
    if (kind_ == Kind::Tap) {
        double up = frame <= kTapDown   ? 1 - smooth(ramp(frame, 1, kTapDown))
                    : frame <= kTapUp   ? 0
                    : frame <= kTapLifted ? smooth(ramp(frame, kTapUp, kTapLifted))
                                          : 1;
        place(*hand_, lifted(from_, up), 1);
        place(*touch_, from_, up == 0 ? 1 : 0);
        bool ringOn = frame >= kRingFrom && frame <= kRingTo;
        double t = ramp(frame, kRingFrom, kRingTo);
        place(*ring_, from_, ringOn ? 1 - t : 0);
        ring_->scaleX = ring_->scaleY = 0.35 + t;
        return;
    }
    // Glide.
    double along = smooth(ramp(frame, kGlidePressed, kGlideArrived));
    rt::Point at{from_.x + (to_.x - from_.x) * along, from_.y + (to_.y - from_.y) * along};
    double up = frame <= kGlidePressed ? 1 - ramp(frame, 1, kGlidePressed) : frame <= kGlideArrived ? 0 : ramp(frame, kGlideArrived, kGlideGone);
    // The hand shows whole or not at all (a translucent hand would show its inner lines).
    place(*hand_, lifted(at, up), frame < kGlideGone ? 1 : 0);
    place(*touch_, at, frame >= kGlidePressed && frame <= kGlideArrived ? 1 : 0);
    bool ringOn = frame >= kGlidePressed && frame <= kPressRingTo;
    double t = ramp(frame, kGlidePressed, kPressRingTo);
    place(*ring_, from_, ringOn ? 1 - t : 0);
    ring_->scaleX = ring_->scaleY = 0.35 + 0.8 * t;
}

}  // namespace kit
