/*
 * Moves a node's numeric properties towards target values over time along an easing curve. to()
 * registers a tween after flagging the node's older ones dead; advance() then counts a frame on
 * each live tween, reads the start values once the delay has passed, and writes interpolated
 * values straight into the node. Stopping a tween only sets its dead flag: the queries skip
 * flagged tweens, and the end of advance() sweeps them out. Completion callbacks can therefore
 * start or stop tweens in the middle of a pass.
 */
#include "runtime/tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/node.h"
#include "runtime/runtime.h"

namespace rt {

namespace {
// Four parabolas joined end to end; each shift centres an arc and the added constant is its lowest
// value. For t = 0.5 the second arc applies: t becomes about -0.045, and the result is 0.765625.
double bounceOut(double t) {
    const double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}
// The first half runs the curve at double speed and half height, the second half is its mirror
// image. With quadIn, 0.75 gives 1 - 0.25 / 2 = 0.875.
double inOut(double t, double (*in)(double)) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
double quadIn(double t) { return t * t; }
double cubicIn(double t) { return t * t * t; }
double quartIn(double t) { return t * t * t * t; }
double quintIn(double t) { return t * t * t * t * t; }
double sineIn(double t) { return 1 - std::cos(t * M_PI / 2); }
// The power alone would give about 0.001 at t = 0, so zero is handled apart to start exactly at
// the origin.
double expoIn(double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }
double circIn(double t) { return 1 - std::sqrt(1 - t * t); }
// Dips below zero before rising: t = 0.5 gives about -0.088, so a tweened value first moves away
// from its target.
double backIn(double t) {
    const double s = 1.70158;
    return t * t * ((s + 1) * t - s);
}
double elasticIn(double t) {
    if (t == 0 || t == 1) return t;
    return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * M_PI / 3));
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
// Mirrors an ease-in curve: quadIn at 0.25 becomes 1 - 0.75 * 0.75 = 0.4375.
double out(double t, double (*in)(double)) { return 1 - in(1 - t); }
}  // namespace

double applyEase(Ease e, double t) {
    // The curves rely on this range; circIn, for one, would take the root of a negative number
    // above 1.
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::QuadIn: return quadIn(t);
        case Ease::QuadOut: return out(t, quadIn);
        case Ease::QuadInOut: return inOut(t, quadIn);
        case Ease::CubicIn: return cubicIn(t);
        case Ease::CubicOut: return out(t, cubicIn);
        case Ease::CubicInOut: return inOut(t, cubicIn);
        case Ease::QuartIn: return quartIn(t);
        case Ease::QuartOut: return out(t, quartIn);
        case Ease::QuartInOut: return inOut(t, quartIn);
        case Ease::StrongIn: return quintIn(t);
        case Ease::StrongOut: return out(t, quintIn);
        case Ease::StrongInOut: return inOut(t, quintIn);
        case Ease::SineIn: return sineIn(t);
        case Ease::SineOut: return out(t, sineIn);
        case Ease::SineInOut: return inOut(t, sineIn);
        case Ease::ExpoIn: return expoIn(t);
        case Ease::ExpoOut: return out(t, expoIn);
        case Ease::ExpoInOut: return inOut(t, expoIn);
        case Ease::CircIn: return circIn(t);
        case Ease::CircOut: return out(t, circIn);
        case Ease::CircInOut: return inOut(t, circIn);
        case Ease::BackIn: return backIn(t);
        case Ease::BackOut: return out(t, backIn);
        case Ease::BackInOut: return inOut(t, backIn);
        case Ease::ElasticIn: return elasticIn(t);
        case Ease::ElasticOut: return out(t, elasticIn);
        case Ease::ElasticInOut: return inOut(t, elasticIn);
        case Ease::BounceIn: return bounceIn(t);
        case Ease::BounceOut: return bounceOut(t);
        case Ease::BounceInOut: return inOut(t, bounceIn);
    }
    return t;
}

Tweens::Id Tweens::to(Node& node, TweenSpec params) {
    if (node.weak_from_this().expired()) {
        // Its end could not be seen: the tween would write into freed memory.
        if (Runtime::exists())
            debug("tween refused: " + node.name + " is not held by a shared pointer (make nodes with rt::make)");
        return 0;
    }
    killTweensOf(node);
    auto a = std::make_shared<Active>();
    a->id = next_++;
    a->node = node.weak_from_this();
    // Used for identity only and never dereferenced; access to the node goes through the weak
    // pointer.
    a->raw = &node;
    a->owner = OwnerRef(params.owner);
    a->params = std::move(params);
    tweens_.push_back(a);
    return a->id;
}

void Tweens::killTweensOf(const Node& node) {
    for (auto& t : tweens_) {
        if (t->raw == &node) t->dead = true;
    }
}

bool Tweens::isTweening(const Node& node) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->dead && t->raw == &node; });
}

size_t Tweens::activeCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; });
}

void Tweens::advance(double dt) {
    // A callback may add to tweens_ during the loop, so the loop walks a copy. A tween added this
    // way first advances in the next pass.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        // An earlier callback in this same pass may have stopped this tween.
        if (t->dead) continue;
        auto node = t->node.lock();
        if (!node || node->disposed() || !t->owner.alive()) {
            t->dead = true;
            continue;
        }
        ++t->frames;
        // Multiplying avoids the rounding drift of a running sum, but assumes the same dt on every
        // call: a changed dt would rescale the frames already counted.
        double elapsed = t->frames * dt;
        const auto& s = t->params;
        if (elapsed + 1e-9 < s.delay) continue;
        if (!t->started) {
            t->started = true;
            // Read when the delay ends, not in to(), so changes made during the delay become the
            // starting point. All six are filled because lerp dereferences the start of any
            // property that has a target.
            t->from = {node->x, node->y, node->alpha, node->scaleX, node->scaleY, node->rotation};
        }
        // With delay 0.25, seconds 0.5 and dt 0.25, frame 2 gives u = 0.5; QuadOut turns that into
        // k = 0.75, so x going from 0 to 100 stands at 75. A duration of zero or less finishes in
        // one step.
        double u = s.seconds > 0 ? (elapsed - s.delay) / s.seconds : 1.0;
        if (u >= 1 - 1e-9) u = 1;
        double k = u >= 1 ? 1.0 : applyEase(s.ease, u);
        auto lerp = [k](const std::optional<double>& from, const std::optional<double>& to, double& v) {
            if (to) v = *from + (*to - *from) * k;
        };
        lerp(t->from.x, s.to.x, node->x);
        lerp(t->from.y, s.to.y, node->y);
        lerp(t->from.alpha, s.to.alpha, node->alpha);
        lerp(t->from.scaleX, s.to.scaleX, node->scaleX);
        lerp(t->from.scaleY, s.to.scaleY, node->scaleY);
        lerp(t->from.rotation, s.to.rotation, node->rotation);
        if (u >= 1) {
            // Flagged before the callback runs, so isTweening() no longer reports this tween from
            // inside it.
            t->dead = true;
            if (s.onComplete) {
                auto fn = s.onComplete;
                fn();
            }
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

}  // namespace rt
