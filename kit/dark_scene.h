#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/clock.h"
#include "runtime/event.h"
#include "runtime/node.h"

namespace kit {

// The fade overlay's events, sent on the overlay itself, not bubbling, without data.
class DarkEvent : public rt::Event {
public:
    static constexpr const char* DARK_OVER = "dark over";    // the screen is fully black
    static constexpr const char* LIGHT_OVER = "light over";  // the fade has ended

    explicit DarkEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles), cancelable(cancelable) {}
    std::unique_ptr<DarkEvent> clone() const { return std::make_unique<DarkEvent>(type, bubbles, cancelable); }

    bool cancelable;
};

// The full-screen fade overlay: turns the screen black at once and lets the scene show again
// over the next frames. One per module, kept in the module's context.
//
// A run of dark(): the call puts the overlay on top of the stage at alpha 1; tick 1 keeps it
// at 1 and sends "dark over" (at most once per stay on the stage); ticks 2 to 5 show 0.8, 0.6,
// 0.4 and 0.2; tick 6 reaches 0, sends "light over" and takes the overlay off the stage.
// While it stands it lies over everything and takes every touch that falls on it.
class DarkScene : public rt::Node {
public:
    // The overlay of the module that `moduleNode` belongs to (any node of it, its root
    // included), on the stage of `displayRoot` (the stage, or any node on it). Made on the
    // first call of the module; later calls return it and ignore their arguments.
    static DarkScene& getInstanse(rt::Node& displayRoot, rt::Node& moduleNode);
    // As above, when `displayRoot` is a node of the module (its root, say). Given the stage
    // itself the module is unknown: the call returns one overlay kept for that stage alone,
    // and says so in the debug log.
    static DarkScene& getInstanse(rt::Node& displayRoot);

    // Starts a run and returns at once. Neither argument changes anything; the callback is
    // never called. When the module is not on the stage, nothing happens but a debug line.
    void dark(double speed = 0, std::function<void()> callback = {});

    const char* className() const override { return "DarkScene"; }

    // Frames and geometry of a run.
    static constexpr double kStep = 0.2;
    static constexpr double kLeft = -300, kTop = 0, kWidth = 3000, kHeight = 4000;

    // State, for inspection.
    double speed() const { return _speed; }
    bool ticking() const { return tick_ != 0; }
    bool alreadyDispatched() const { return alreadyDisPathed; }
    rt::Stage* stageOf() const { return _stage.lock().get(); }

    // Made by getInstanse (public for the module context's factory).
    DarkScene(std::weak_ptr<rt::Stage> stage, std::weak_ptr<rt::Node> module, std::string moduleName);

private:
    void onE();

    std::weak_ptr<rt::Stage> _stage;
    std::weak_ptr<rt::Node> module_;  // the module root; empty for a stage-only overlay
    bool hasModule_;
    std::string moduleName_;
    double _speed = kStep;
    bool alreadyDisPathed = false;
    rt::Clock::Id tick_ = 0;
    uint64_t calledFrame_ = 0;  // the frame of the latest dark(): its ticks come after it
};

}  // namespace kit
