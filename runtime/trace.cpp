/*
 * Turns events into single text lines and hands each to two independent sinks: a stream, when one
 * is set, and an in-memory list, while keeping is on.
 */
#include "runtime/trace.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace rt {

void Trace::emit(const std::string& kind, const std::vector<std::string>& args) {
    std::string line = std::to_string(frame_ ? frame_() : 0) + " " + kind;
    for (auto& a : args) {
        line += ' ';
        line += a;
    }
    // The flush makes each line readable at once, even if the program stops abruptly. This write
    // must come before the move below empties the line.
    if (out_) *out_ << line << '\n' << std::flush;
    if (keep_) lines_.push_back(std::move(line));
}

void Trace::setKeeping(bool keep) {
    keep_ = keep;
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    if (!keep) std::vector<std::string>().swap(lines_);
}

bool Trace::contains(const std::string& fragment) const {
    for (auto& l : lines_) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::string Trace::num(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Rounding first lets the next line catch tiny negatives: -0.0004 rounds to -0, becomes 0 and
    // prints as "0".
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == 0) r = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The dot stops the zero stripping, so whole numbers keep theirs: "100.000" shrinks to "100."
    // and then "100", while "2.500" ends as "2.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void DebugLog::write(const std::string& line) {
    if (out_) *out_ << "[debug] " << line << '\n' << std::flush;
    if (keep_) lines_.push_back(line);
}

void DebugLog::setKeeping(bool keep) {
    keep_ = keep;
    if (!keep) std::vector<std::string>().swap(lines_);
}

bool DebugLog::contains(const std::string& fragment) const {
    for (auto& l : lines_) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace rt
