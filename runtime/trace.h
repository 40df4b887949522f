#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace rt {

// The observable-event trace of a run: one line per event, "<frame> <kind> <args>".
// The format is stable: tests compare it. Each line goes to the output stream when there
// is one, and is kept in memory for lines() and contains() unless the owner turns keeping
// off (a program that runs for hours writes its lines out and keeps none).
class Trace {
public:
    void emit(const std::string& kind, const std::vector<std::string>& args = {});
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // On by default; turning it off also forgets the lines kept so far.
    void setKeeping(bool keep);
    bool keeping() const { return keep_; }
    void setOutput(std::ostream* out) { out_ = out; }
    void setFrameSource(std::function<uint64_t()> f) { frame_ = std::move(f); }
    bool contains(const std::string& fragment) const;

    static std::string num(double v);
    static std::string boolean(bool b) { return b ? "true" : "false"; }
    template <class T>
    static std::string list(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) s += ",";
            if constexpr (std::is_arithmetic_v<T>) s += num(static_cast<double>(v[i]));
            else s += v[i];
        }
        return s + "]";
    }

private:
    std::vector<std::string> lines_;
    bool keep_ = true;
    std::ostream* out_ = nullptr;
    std::function<uint64_t()> frame_;
};

// The debug log: for maintainers, never shown to the player. Kept in memory like the trace,
// unless keeping is off.
class DebugLog {
public:
    void write(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void setOutput(std::ostream* out) { out_ = out; }
    void clear() { lines_.clear(); }
    void setKeeping(bool keep);
    bool keeping() const { return keep_; }

private:
    std::vector<std::string> lines_;
    bool keep_ = true;
    std::ostream* out_ = nullptr;
};

}  // namespace rt
