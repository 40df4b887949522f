/*
 * Boils recorded frame times down to a few figures and prints them as text. Summaries are computed
 * afresh from copies on each call, so the recorded frames keep their order, and printing only
 * formats the summary's result.
 */
#include "runtime/frame_profile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace rt {

namespace {

FrameProfile::Figures figuresOf(std::vector<double> v) {
    FrameProfile::Figures f;
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    // The 1-based rank is rounded up, then shifted to an index: with 10 values, 0.5 gives rank 5,
    // v[4], and 0.95 gives rank 10, v[9]. The early return for an empty list keeps the clamp's
    // range valid.
    auto rank = [&](double q) {
        size_t i = static_cast<size_t>(std::ceil(q * double(v.size())));
        return v[std::clamp<size_t>(i, 1, v.size()) - 1];
    };
    f.median = rank(0.5);
    f.p95 = rank(0.95);
    f.max = v.back();
    return f;
}

std::string line(const char* what, const FrameProfile::Figures& f) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%-6s median=%.3f p95=%.3f max=%.3f", what, f.median, f.p95, f.max);
    return buf;
}

}  // namespace

double FrameProfile::nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

FrameProfile::Summary FrameProfile::summary(size_t slowest) const {
    Summary s;
    s.frames = frames_.size();
    std::vector<double> step, render, total;
    for (const Frame& f : frames_) {
        step.push_back(f.stepMs);
        render.push_back(f.renderMs);
        total.push_back(f.totalMs());
    }
    s.step = figuresOf(std::move(step));
    s.render = figuresOf(std::move(render));
    // Ranked from per-frame sums, so it need not equal step plus render: frames 1+9, 2+2 and 9+1
    // have medians 2 and 2, but 10 for the total.
    s.total = figuresOf(std::move(total));
    s.slowest = frames_;
    // Stable, so frames with equal totals stay in recorded order.
    std::stable_sort(s.slowest.begin(), s.slowest.end(),
                     [](const Frame& a, const Frame& b) { return a.totalMs() > b.totalMs(); });
    if (s.slowest.size() > slowest) s.slowest.resize(slowest);
    return s;
}

void FrameProfile::print(std::ostream& out, const std::string& label) const {
    Summary s = summary();
    std::string head = "profile" + (label.empty() ? "" : " " + label);
    out << head << " frames=" << s.frames << " (ms)" << (drawing_.empty() ? "" : ", drawn " + drawing_) << "\n";
    out << head << " " << line("step", s.step) << "\n";
    out << head << " " << line("render", s.render) << "\n";
    out << head << " " << line("frame", s.total) << "\n";
    out << head << " slowest";
    for (const Frame& f : s.slowest) {
        char buf[96];
        std::snprintf(buf, sizeof buf, " #%ld %.3f (%.3f + %.3f)", f.number, f.totalMs(), f.stepMs, f.renderMs);
        out << buf;
    }
    out << "\n";
}

}  // namespace rt
