#pragma once
#include <memory>

#include "runtime/clip.h"

// The small clips that every level carries: the two sparkle clips that close a step, the
// pour clip that ends a waiting frame, and the exit button.

namespace levels {

// Event of a BigSparkleClip on its frame 35.
inline constexpr const char* kShanOver = "shanOver";
// Event of the exit button, dispatched on the module root.
inline constexpr const char* kExitCook = "exitCook";

// Rests on frame 1. Played (from frame 1 or 2) it dispatches "shanOver" on itself when it
// shows frame 35, plays on to its last frame, wraps to frame 1 and rests again.
class BigSparkleClip : public rt::Clip {
public:
    static constexpr int kFrames = 40;
    static constexpr int kAnnounceFrame = 35;
    BigSparkleClip();
    const char* className() const override { return "BigSparkleClip"; }
};

// Rests on frame 1. Played, it moves its page one frame on when it shows frame 27, plays on,
// wraps to frame 1 and rests again. It sends no event.
class SmallSparkleClip : public rt::Clip {
public:
    static constexpr int kFrames = 30;
    static constexpr int kStepFrame = 27;
    SmallSparkleClip();
    const char* className() const override { return "SmallSparkleClip"; }
};

// A one-shot animation on a waiting frame: it plays from its frame 1 when its frame shows,
// and on its last frame it stops and moves the nearest make page above it one frame on
// (directly on the page, or inside a variant group on it).
class PourClip : public rt::Clip {
public:
    explicit PourClip(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "PourClip"; }
};

// Steps the nearest make page above `from`; without one, the clip that contains `from`.
void stepPageOf(const rt::Node& from);

// The level's back button (instance `exitBtn` of every level root). From its frame 1 it
// listens for clicks on itself; each click dispatches one "exitCook", without data and not
// bubbling, on the module root.
class ExitButton : public rt::Clip {
public:
    ExitButton();
    const char* className() const override { return "ExitButton"; }
    void clickHandler(rt::Event& e);
};

}  // namespace levels
