#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "runtime/life.h"

namespace rt {

inline constexpr int kFrameRate = 30;

// Time driven by the frame loop only: a frame counter, a millisecond clock, per-frame ticks
// and one-shot delays. Nothing here reads the wall clock. A frame's ticks and due delays cost
// time in proportion to their number; cancel and pending search all entries.
class Clock {
public:
    using Id = uint64_t;

    uint64_t frame() const { return frame_; }
    double nowMs() const { return static_cast<double>(frame_) * 1000.0 / kFrameRate; }
    // Whole milliseconds since start, as a runtime's getTimer reports them.
    int64_t timer() const { return static_cast<int64_t>(frame_ * 1000 / kFrameRate); }

    Id addTick(const Owner* owner, std::function<void()> fn);
    Id delay(const Owner* owner, double ms, std::function<void()> fn);
    void cancel(Id id);
    bool pending(Id id) const;

    // Runtime use, in the frame's order.
    void advanceFrame() { ++frame_; }
    void runTicks();
    void runDelays();
    void clear();

private:
    struct Entry {
        Id id;
        OwnerRef owner;
        std::function<void()> fn;
        double dueMs = 0;  // delays only
        bool cancelled = false;
    };
    uint64_t frame_ = 0;
    Id next_ = 1;
    std::vector<Entry> ticks_;
    std::vector<Entry> delays_;
    std::vector<Entry> due_;  // delays running now
};

// The seedable random source of the game.
class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    double next();                // [0, 1)
    int between(int lo, int hi);  // inclusive
private:
    std::mt19937_64 gen_;
};

}  // namespace rt
