#include "runtime/hit_test.h"
#include "runtime/runtime.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

namespace {
Runtime* g_current = nullptr;
thread_local ModuleContext* g_constructing = nullptr;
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

// ---------------------------------------------------------------- pointer

Node* Pointer::targetAt(Point stagePt) const { return pointerTargetAt(Runtime::current().stage(), stagePt); }

void Pointer::dispatchAt(Node* target, const char* type) {
    Runtime& r = Runtime::current();
    Node* n = target ? target : &r.stage();
    Event e(type, true);
    e.stageX = pos_.x;
    e.stageY = pos_.y;
    n->dispatchEvent(e);
}

NodePtr Pointer::holdTargetAt(Point stagePt) const {
    Node* t = targetAt(stagePt);
    return t ? t->weak_from_this().lock() : nullptr;
}

bool Pointer::reachable(const NodePtr& n) { return n && !n->disposed() && n->onStage(); }

// One input call: counts the calls under way and, at the outermost, lets removed nodes go.
struct Pointer::InputCall {
    explicit InputCall(Pointer& p) : p_(p) { ++p_.depth_; }
    ~InputCall() {
        if (--p_.depth_ == 0) Runtime::current().endOfInput();
    }
    Pointer& p_;
};

void Pointer::updateDrag() {
    auto n = drag_.node.lock();
    if (!n) return;
    if (n->disposed()) { drag_.node.reset(); return; }
    Point p = n->parent() ? n->parent()->globalToLocal(pos_) : pos_;
    double nx = drag_.lockCenter ? p.x : p.x - drag_.grab.x;
    double ny = drag_.lockCenter ? p.y : p.y - drag_.grab.y;
    if (drag_.bounds) {
        const Rect& b = *drag_.bounds;
        nx = std::clamp(nx, std::min(b.left(), b.right()), std::max(b.left(), b.right()));
        ny = std::clamp(ny, std::min(b.top(), b.bottom()), std::max(b.top(), b.bottom()));
    }
    n->x = nx;
    n->y = ny;
}

void Pointer::updateOver() {
    NodePtr t = holdTargetAt(pos_);
    auto old = overTarget_.lock();
    if (old == t) return;
    overTarget_.reset();
    const uint64_t moves = moves_;
    if (old && !old->disposed()) dispatchAt(old.get(), ev::MouseOut);
    // An out listener that moved the pointer again has brought over and out up to date.
    if (moves_ != moves) return;
    if (reachable(t)) {
        overTarget_ = t;
        dispatchAt(t.get(), ev::MouseOver);
    }
}

void Pointer::move(double x, double y) {
    InputCall call(*this);
    ++moves_;
    pos_ = {x, y};
    updateDrag();
    const uint64_t moves = moves_;
    NodePtr t = holdTargetAt(pos_);  // kept alive while the move listeners run
    dispatchAt(t.get(), ev::MouseMove);
    if (moves_ == moves) updateOver();
}

void Pointer::down() {
    InputCall call(*this);
    pressed_ = true;
    NodePtr t = holdTargetAt(pos_);
    pressTarget_ = t;
    pressedStage_ = (t == nullptr);
    dispatchAt(t.get(), ev::MouseDown);
}

void Pointer::up() {
    InputCall call(*this);
    pressed_ = false;
    NodePtr t = holdTargetAt(pos_);
    auto pressed = pressTarget_.lock();
    pressTarget_.reset();
    dispatchAt(t.get(), ev::MouseUp);
    if (pressed && pressed == t && reachable(pressed)) {
        bool shown = true;
        for (const Node* n = pressed.get(); n; n = n->parent()) shown = shown && n->visible;
        if (shown) dispatchAt(t.get(), ev::Click);
    } else if (pressedStage_ && !t) {
        dispatchAt(nullptr, ev::Click);
    }
    pressedStage_ = false;
}

void Pointer::startDrag(Node& n, bool lockCenter, std::optional<Rect> bounds) {
    if (n.weak_from_this().expired()) {
        debug("drag refused: " + n.name + " is not held by a shared pointer (make nodes with rt::make)");
        return;
    }
    drag_.node = n.weak_from_this();
    drag_.lockCenter = lockCenter;
    drag_.bounds = bounds;
    Point p = n.parent() ? n.parent()->globalToLocal(pos_) : pos_;
    drag_.grab = {p.x - n.x, p.y - n.y};
    if (lockCenter) updateDrag();
}

void Pointer::stopDrag(const Node* n) {
    auto cur = drag_.node.lock();
    if (!n || cur.get() == n) drag_.node.reset();
}

void Pointer::forget(const Node* n) {
    if (drag_.node.lock().get() == n) drag_.node.reset();
}

// ---------------------------------------------------------------- modules

ModuleContext* moduleOf(const Node& n) {
    if (auto* c = n.moduleContext()) return c;
    return g_constructing;
}

NodePtr ModuleRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    auto ctx = std::make_shared<ModuleContext>(name);
    ModuleContext* saved = g_constructing;
    g_constructing = ctx.get();
    NodePtr root;
    try {
        root = it->second();
    } catch (...) {
        g_constructing = saved;
        throw;
    }
    g_constructing = saved;
    if (root) root->setModuleContext(ctx);
    return root;
}

void ModuleLoader::load(const std::string& name, const Owner* owner, Done done, Fail fail) {
    Runtime& r = Runtime::current();
    r.trace().emit("load", {name});
    r.post(
        [name, done = std::move(done), fail = std::move(fail)] {
            Runtime& rr = Runtime::current();
            NodePtr root;
            std::string why;
            try {
                root = rr.modules().create(name);
                if (!root) why = "no module named \"" + name + "\"";
            } catch (const std::exception& e) {
                why = "module \"" + name + "\" failed to load: " + e.what();
            }
            if (root) {
                rr.trace().emit("loaded", {name});
                if (done) done(root);
            } else {
                rr.trace().emit("loadError", {name});
                rr.log().write(why);
                if (fail) fail(why);
            }
        },
        owner);
}

}  // namespace rt
