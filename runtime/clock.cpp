#include "runtime/clock.h"

#include <algorithm>

namespace rt {

Clock::Id Clock::addTick(const Owner* owner, std::function<void()> fn) {
    Id id = next_++;
    ticks_.push_back({id, OwnerRef(owner), std::move(fn)});
    return id;
}

Clock::Id Clock::delay(const Owner* owner, double ms, std::function<void()> fn) {
    Id id = next_++;
    Entry e{id, OwnerRef(owner), std::move(fn)};
    e.dueMs = nowMs() + std::max(0.0, ms);
    delays_.push_back(std::move(e));
    return id;
}

void Clock::cancel(Id id) {
    for (auto& e : ticks_) if (e.id == id) e.cancelled = true;
    for (auto& e : delays_) if (e.id == id) e.cancelled = true;
}

bool Clock::pending(Id id) const {
    for (auto& e : ticks_) if (e.id == id) return !e.cancelled && e.owner.alive();
    for (auto& e : delays_) if (e.id == id) return !e.cancelled && e.owner.alive();
    return false;
}

void Clock::runTicks() {
    std::erase_if(ticks_, [](const Entry& e) { return e.cancelled || !e.owner.alive(); });
    std::vector<Id> ids;
    ids.reserve(ticks_.size());
    for (auto& e : ticks_) ids.push_back(e.id);
    for (Id id : ids) {
        auto it = std::find_if(ticks_.begin(), ticks_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == ticks_.end() || it->cancelled || !it->owner.alive()) continue;
        auto fn = it->fn;  // the tick may add or cancel ticks
        fn();
    }
}

void Clock::runDelays() {
    // A small tolerance keeps whole-millisecond delays on the frame they fall on.
    const double now = nowMs() + 1e-6;
    std::vector<std::pair<double, Id>> due;
    for (auto& e : delays_) {
        if (!e.cancelled && e.owner.alive() && e.dueMs <= now) due.emplace_back(e.dueMs, e.id);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [when, id] : due) {
        auto it = std::find_if(delays_.begin(), delays_.end(), [id = id](const Entry& e) { return e.id == id; });
        if (it == delays_.end() || it->cancelled || !it->owner.alive()) continue;
        auto fn = std::move(it->fn);
        delays_.erase(it);
        fn();
    }
    std::erase_if(delays_, [](const Entry& e) { return e.cancelled || !e.owner.alive(); });
}

void Clock::clear() {
    ticks_.clear();
    delays_.clear();
}

double Random::next() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

int Random::between(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

}  // namespace rt
