#include "kit/gesture_cue.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kit {

namespace {

constexpr uint32_t kAccent = GestureCue::kAccent;  // the arrow, the ring, the touch
constexpr uint32_t kEdge = GestureCue::kEdge;      // around them, so that they show on dark art too
constexpr uint32_t kInk = 0x3A2A1A;                // the hand's outline
constexpr uint32_t kSkin = 0xFFFFFF;               // the hand

constexpr double kHandTilt = -25;   // degrees: the hand comes from the lower right
constexpr rt::Point kLift{18, 28};  // the finger tip above the spot, between presses
// The hand's other ways in, turned from the lower right about the spot (degrees).
constexpr double kTurnFromRight = -65, kTurnFromAbove = -130;
// fitHand: a spot below this share of the area's height is at its foot.
constexpr double kLowShare = 0.85;
constexpr double kRingRadius = 54;
constexpr double kTouchRadius = 15;
constexpr double kTrailCore = 14, kTrailEdge = 22;
constexpr double kHeadLength = 58, kHeadHalfWidth = 40;

// Tap: press, hold, lift, rest. Glide: appear and press, glide, lift, rest. Both press on
// GestureCue::kPressedFrame.
constexpr int kTapDown = 5, kTapUp = 14, kTapLifted = 24;
constexpr int kRingFrom = 6, kRingTo = 28;
constexpr int kGlidePressed = GestureCue::kPressedFrame, kGlideArrived = 26, kGlideGone = 32;
static_assert(kTapDown == GestureCue::kPressedFrame);
// A circling cue starts at the left and goes three quarters round, clockwise on the screen.
constexpr double kCircleStart = M_PI, kCircleSweep = 1.5 * M_PI;
constexpr int kCircleSteps = 20;

double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double ramp(int frame, int from, int to) {
    return to <= from ? 1.0 : std::clamp(double(frame - from) / (to - from), 0.0, 1.0);
}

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
        g.drawRoundRect(-16, 0, 32, 104, 16);  // the finger
        g.drawRoundRect(-24, 62, 88, 86, 28);  // the fist
        g.drawRoundRect(-42, 86, 36, 46, 17);  // the thumb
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

std::shared_ptr<GestureCue> GestureCue::circle(double radiusX, double radiusY) {
    auto c = rt::make<GestureCue>(Kind::Circle, rt::Point{}, rt::Point{});
    c->radiusX_ = radiusX;
    c->radiusY_ = radiusY;
    c->from_ = c->round(0);
    c->to_ = c->round(1);
    c->drawPath();
    c->pose(c->currentFrame());
    return c;
}

rt::Point GestureCue::round(double t) const {
    const double a = kCircleStart + kCircleSweep * t;
    return {std::cos(a) * radiusX_, std::sin(a) * radiusY_};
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
    handTilt_ = kHandTilt;
    lift_ = kLift;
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
    if (kind_ == Kind::Circle) return;  // its way round is its own
    from_ = from;
    to_ = kind_ == Kind::Tap ? from : to;
    drawPath();
    pose(currentFrame());
}

void GestureCue::setHand(Hand hand) {
    hand_side_ = hand;
    const double turn = hand == Hand::Right ? kTurnFromRight : hand == Hand::Above ? kTurnFromAbove : 0;
    const double a = turn * M_PI / 180, c = std::cos(a), s = std::sin(a);
    handTilt_ = kHandTilt + turn;
    lift_ = {kLift.x * c - kLift.y * s, kLift.x * s + kLift.y * c};
    hand_->rotation = handTilt_;
    pose(currentFrame());
}

rt::Rect GestureCue::handReach() {
    // The hand is furthest out lifted at the start and at the end of its way, and pressed
    // along it; a circle's way round is sampled.
    std::optional<rt::Rect> reach;
    for (int f : {1, kTapDown, kTapUp, kGlideArrived - 6, kGlideArrived - 3, kGlideArrived, kGlideGone - 1}) {
        pose(f);
        if (!hand_->visible) continue;
        rt::Rect b = hand_->getBounds(nullptr);
        reach = reach ? reach->united(b) : b;
    }
    pose(currentFrame());
    return reach.value_or(rt::Rect{});
}

void GestureCue::fitHand(const rt::Rect& area) {
    // Near the foot of the area (a strip of cards, a row of bottles) the hand comes in from
    // above (a tap) or the right (a glide) first: from the lower right it would lie over the
    // label under the spot.
    const Hand turned = kind_ == Kind::Tap ? Hand::Above : Hand::Right;
    const Hand other = kind_ == Kind::Tap ? Hand::Right : Hand::Above;
    const bool low = localToGlobal(from_).y > area.y + area.height * kLowShare;
    const Hand order[3] = {low ? turned : Hand::LowerRight, low ? other : turned, low ? Hand::LowerRight : other};
    for (Hand h : order) {
        setHand(h);
        rt::Rect r = handReach();
        if (r.x >= area.x && r.y >= area.y && r.right() <= area.right() && r.bottom() <= area.bottom()) return;
    }
    setHand(Hand::LowerRight);
}

void GestureCue::drawPath() {
    rt::Graphics& g = trail_->graphics;
    g.clear();
    if (kind_ == Kind::Tap) return;
    if (kind_ == Kind::Circle) {
        // The arc, its last part taken by the head; the head along the way round at its end.
        const double headShare =
            std::min(0.2, kHeadLength * 0.6 / std::max(1.0, (radiusX_ + radiusY_) * kCircleSweep / 2));
        std::vector<rt::Point> arc;
        for (int i = 0; i <= kCircleSteps; ++i) arc.push_back(round((1 - headShare) * i / kCircleSteps));
        const rt::Point tip = round(1), back = round(1 - 2 * headShare);
        const double tx = tip.x - back.x, ty = tip.y - back.y, tl = std::max(1e-6, std::hypot(tx, ty));
        const double ux = tx / tl, uy = ty / tl;
        const std::vector<rt::Point> head = {{tip.x + ux * kHeadLength * 0.4, tip.y + uy * kHeadLength * 0.4},
                                             {tip.x - ux * kHeadLength * 0.6 - uy * kHeadHalfWidth,
                                              tip.y - uy * kHeadLength * 0.6 + ux * kHeadHalfWidth},
                                             {tip.x - ux * kHeadLength * 0.6 + uy * kHeadHalfWidth,
                                              tip.y - uy * kHeadLength * 0.6 - ux * kHeadHalfWidth}};
        // One stroke without the white edge: it goes round over what is being stirred, on
        // which the accent reads by itself, and it turns with every stirring move.
        g.lineStyle(kTrailCore, kAccent);
        g.moveTo(arc.front().x, arc.front().y);
        for (size_t i = 1; i < arc.size(); ++i) g.lineTo(arc[i].x, arc[i].y);
        g.noLine();
        g.beginFill(kAccent);
        g.drawPolygon(head);
        g.endFill();
        return;
    }
    const double dx = to_.x - from_.x, dy = to_.y - from_.y;
    const double len = std::hypot(dx, dy);
    if (len < 1) return;
    const double ux = dx / len, uy = dy / len;
    // The shaft stops inside the head, so that the head's point is clean.
    const double shaft = std::max(0.0, len - kHeadLength * 0.6);
    const rt::Point end{from_.x + ux * shaft, from_.y + uy * shaft};
    const std::vector<rt::Point> head = {
        {to_.x, to_.y},
        {to_.x - ux * kHeadLength - uy * kHeadHalfWidth, to_.y - uy * kHeadLength + ux * kHeadHalfWidth},
        {to_.x - ux * kHeadLength + uy * kHeadHalfWidth, to_.y - uy * kHeadLength - ux * kHeadHalfWidth}};
    g.lineStyle(kTrailEdge, kEdge, 0.9);
    g.moveTo(from_.x, from_.y);
    g.lineTo(end.x, end.y);
    g.lineStyle(8, kEdge, 0.9);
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
    const rt::Point lift = lift_;
    auto lifted = [lift](rt::Point at, double by) { return rt::Point{at.x + lift.x * by, at.y + lift.y * by}; };
    if (kind_ == Kind::Tap) {
        double up = frame <= kTapDown     ? 1 - smooth(ramp(frame, 1, kTapDown))
                    : frame <= kTapUp     ? 0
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
    // Glide, or the way round.
    double along = smooth(ramp(frame, kGlidePressed, kGlideArrived));
    rt::Point at = kind_ == Kind::Circle
                       ? round(along)
                       : rt::Point{from_.x + (to_.x - from_.x) * along, from_.y + (to_.y - from_.y) * along};
    double up = frame <= kGlidePressed   ? 1 - ramp(frame, 1, kGlidePressed)
                : frame <= kGlideArrived ? 0
                                         : ramp(frame, kGlideArrived, kGlideGone);
    // The hand shows whole or not at all (a translucent hand would show its inner lines).
    place(*hand_, lifted(at, up), frame < kGlideGone ? 1 : 0);
    place(*touch_, at, frame >= kGlidePressed && frame <= kGlideArrived ? 1 : 0);
    place(*ring_, from_, 0);  // the touch shows the press; the ring is the tap's
}

}  // namespace kit
