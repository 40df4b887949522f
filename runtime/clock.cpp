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
    for (auto& e : ticks_)
        if (e.id == id) e.cancelled = true;
    for (auto& e : delays_)
        if (e.id == id) e.cancelled = true;
    for (auto& e : due_)
        if (e.id == id) e.cancelled = true;
}

bool Clock::pending(Id id) const {
    for (auto* list : {&ticks_, &delays_, &due_}) {
        for (auto& e : *list)
            if (e.id == id) return !e.cancelled && e.owner.alive();
    }
    return false;
}

void Clock::runTicks() {
    std::erase_if(ticks_, [](const Entry& e) { return e.cancelled || !e.owner.alive(); });
    // Ticks added while these run start on the next frame; the vector may grow meanwhile, so
    // entries are reached by index.
    const size_t n = ticks_.size();
    for (size_t i = 0; i < n; ++i) {
        if (ticks_[i].cancelled || !ticks_[i].owner.alive()) continue;
        auto fn = ticks_[i].fn;  // the tick may add or cancel ticks
        fn();
    }
}

void Clock::runDelays() {
    // A small tolerance keeps whole-millisecond delays on the frame they fall on.
    const double now = nowMs() + 1e-6;
    // The due delays leave the list before any runs, in the order they fall due (ties in the
    // order they were made); one may still cancel a later one.
    std::vector<Entry> waiting;
    waiting.reserve(delays_.size());
    for (auto& e : delays_) {
        if (e.cancelled || !e.owner.alive()) continue;
        (e.dueMs <= now ? due_ : waiting).push_back(std::move(e));
    }
    delays_.swap(waiting);
    std::stable_sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) { return a.dueMs < b.dueMs; });
    for (size_t i = 0; i < due_.size(); ++i) {
        if (due_[i].cancelled || !due_[i].owner.alive()) continue;
        auto fn = std::move(due_[i].fn);
        due_[i].cancelled = true;  // ran: no longer pending
        fn();
    }
    due_.clear();
}

void Clock::clear() {
    ticks_.clear();
    delays_.clear();
    due_.clear();
}

double Random::next() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

int Random::between(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

}  // namespace rt
