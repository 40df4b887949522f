#include "runtime/runtime.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

namespace {
Runtime* g_current = nullptr;
}  // namespace

Runtime::Runtime(RuntimeConfig cfg, Services services) : cfg_(cfg), services_(std::move(services)), random_(cfg.seed) {
    if (g_current) throw std::logic_error("only one runtime at a time");
    g_current = this;
    stage_ = std::make_shared<Stage>(cfg.screenWidth, cfg.screenHeight);
    services_.device.screenWidth = cfg.screenWidth;
    services_.device.screenHeight = cfg.screenHeight;
    trace_.setFrameSource([this] { return clock_.frame(); });
}

Runtime::~Runtime() {
    stage_->dispose();
    tweens_.clear();
    clock_.clear();
    graveyard_.clear();
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.clear();
    }
    stage_.reset();
    services_ = Services{};
    g_current = nullptr;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("no runtime");
    return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

void Runtime::post(std::function<void()> fn, const Owner* owner) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.emplace_back(std::move(fn), OwnerRef(owner));
}

void Runtime::deferRelease(NodePtr n) { graveyard_.push_back(std::move(n)); }

void Runtime::releaseDeferred() {
    while (!graveyard_.empty()) {
        auto g = std::move(graveyard_);
        graveyard_.clear();
        g.clear();  // destructors may defer more
    }
}

void Runtime::drainPosted() {
    std::vector<std::pair<std::function<void()>, OwnerRef>> work;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        work.swap(posted_);
    }
    for (auto& [fn, owner] : work) {
        if (owner.alive()) fn();
    }
}

namespace {
void collectPlaying(Node& n, std::vector<std::weak_ptr<Node>>& out) {
    if (auto* clip = dynamic_cast<Clip*>(&n)) {
        // A clip whose shown frame has not run its action yet (new on the stage) starts
        // advancing on the next step.
        if (clip->isPlaying() && !clip->hasPendingAction()) out.push_back(clip->weak_from_this());
    }
    if (auto* c = dynamic_cast<Container*>(&n)) {
        for (auto& k : c->children()) collectPlaying(*k, out);
    }
}

}  // namespace

void Runtime::step() {
    ++stepDepth_;
    clock_.advanceFrame();
    // 1. posted work and service completions
    drainPosted();
    // 2. timelines
    std::vector<std::weak_ptr<Node>> playing;
    collectPlaying(*stage_, playing);
    for (auto& w : playing) {
        auto n = w.lock();
        if (!n || n->disposed() || !n->onStage()) continue;
        static_cast<Clip*>(n.get())->advanceTick();
    }
    // 3. waiting frame actions
    runWaitingActions(*stage_);
    // 4. ticks
    clock_.runTicks();
    // 5. delays
    clock_.runDelays();
    // 6. tweens
    tweens_.advance(1.0 / kFrameRate);
    // 7. frame actions of clips that ticks, delays and tweens put on the stage
    runWaitingActions(*stage_);
    // 8. release
    --stepDepth_;
    releaseDeferred();
}

}  // namespace rt
