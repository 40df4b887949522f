#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/life.h"

namespace rt {

class Node;

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    StrongIn,
    StrongOut,
    StrongInOut,  // quintic
    SineIn,
    SineOut,
    SineInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};
double applyEase(Ease e, double t);

struct TweenProps {
    std::optional<double> x, y, alpha, scaleX, scaleY, rotation;
};

struct TweenSpec {
    double seconds = 1;
    TweenProps to;
    Ease ease = Ease::QuadOut;
    double delay = 0;  // seconds
    std::function<void()> onComplete;
    const Owner* owner = nullptr;  // besides the node: the tween also ends with this owner
};

// The tween engine. A new tween on a node stops the node's running and delayed tweens where
// they stand, and their completions never run. A tween ends with its node.
class Tweens {
public:
    using Id = uint64_t;
    // A node not held by a shared pointer (not made with make) cannot be tweened: refused
    // with a debug line, returning 0.
    Id to(Node& node, TweenSpec params);
    void killTweensOf(const Node& node);
    bool isTweening(const Node& node) const;
    size_t activeCount() const;
    // Runtime use: advance all tweens by one frame.
    void advance(double seconds);
    void clear() { tweens_.clear(); }

private:
    struct Active {
        Id id;
        std::weak_ptr<Node> node;
        const Node* raw;
        TweenSpec params;
        OwnerRef owner;
        long frames = 0;  // frames advanced, delay included
        bool started = false;
        bool dead = false;
        TweenProps from;
    };
    std::vector<std::shared_ptr<Active>> tweens_;
    Id next_ = 1;
};

}  // namespace rt
