#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace rt {

// Frame times of a run: per frame the step and the render in milliseconds, and a summary
// (median, 95th percentile and maximum of the step, the render and their sum; the slowest
// frames by their sum). Percentiles are nearest-rank over all frames recorded.
class FrameProfile {
public:
    struct Frame {
        long number;  // the clock's frame number of the step
        double stepMs, renderMs;
        double totalMs() const { return stepMs + renderMs; }
    };
    struct Figures {
        double median = 0, p95 = 0, max = 0;
    };
    struct Summary {
        size_t frames = 0;
        Figures step, render, total;
        std::vector<Frame> slowest;  // by total, slowest first
    };

    void add(long number, double stepMs, double renderMs) { frames_.push_back({number, stepMs, renderMs}); }
    // What each render drew, said on the first line ("1080x1920 in changed parts").
    void setDrawing(std::string what) { drawing_ = std::move(what); }
    const std::vector<Frame>& frames() const { return frames_; }
    Summary summary(size_t slowest = 10) const;
    // "profile frames=N (ms)" (and ", drawn " what setDrawing said), one line each for step, render and frame ("median=
    // p95= max="), then "profile slowest" with "#frame total (step + render)" entries.
    void print(std::ostream& out, const std::string& label = "") const;

    // Milliseconds of a steady clock, for timing.
    static double nowMs();

private:
    std::vector<Frame> frames_;
    std::string drawing_;
};

}  // namespace rt
