#include "runtime/bitmap.h"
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

void runPendingTree(Node& n) {
    if (auto* clip = dynamic_cast<Clip*>(&n)) {
        clip->runPendingActions();
        return;
    }
    if (auto* c = dynamic_cast<Container*>(&n)) {
        auto kids = c->children();
        for (auto& k : kids) {
            if (!k->disposed() && k->parent() == c) runPendingTree(*k);
        }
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
    runPendingTree(*stage_);
    // 4. ticks
    clock_.runTicks();
    // 5. delays
    clock_.runDelays();
    // 6. tweens
    tweens_.advance(1.0 / kFrameRate);
    // 7. release
    --stepDepth_;
    releaseDeferred();
}

// ---------------------------------------------------------------- pointer

namespace {
// The innermost node under a stage point that takes pointer input, or nullptr.
bool anyShapeHit(const Node& n, Point p);

Node* findTarget(Node& n, Point p) {
    if (!n.visible) return nullptr;
    // A node squashed to nothing (scale 0) covers no point.
    if (n.concatenatedMatrix().determinant() == 0) return nullptr;
    Point local = n.globalToLocal(p);
    if (n.clippedOut(local)) return nullptr;  // its clip rectangle cuts the point away
    if (n.mask() && !n.mask()->hitSelf(maskPlacement(n, *n.mask()).inverted().apply(local))) return nullptr;
    auto* c = dynamic_cast<Container*>(&n);
    if (c && !c->mouseChildren) {
        if (!n.mouseEnabled) return nullptr;
        return anyShapeHit(n, p) ? &n : nullptr;
    }
    if (c) {
        const auto& kids = c->children();
        for (size_t i = kids.size(); i-- > 0;) {
            if (Node* t = findTarget(*kids[i], p)) return t;
        }
    }
    if (n.mouseEnabled && n.hitSelf(local)) return &n;
    return nullptr;
}

bool anyShapeHit(const Node& n, Point p) { return n.hitTestPoint(p.x, p.y, true); }
}  // namespace

Node* Pointer::targetAt(Point stagePt) const {
    Stage& s = Runtime::current().stage();
    const auto& kids = s.children();
    for (size_t i = kids.size(); i-- > 0;) {
        if (Node* t = findTarget(*kids[i], stagePt)) return t;
    }
    return nullptr;
}

void Pointer::dispatchAt(Node* target, const char* type) {
    Runtime& r = Runtime::current();
    Node* n = target ? target : &r.stage();
    Event e(type, true);
    e.stageX = pos_.x;
    e.stageY = pos_.y;
    n->dispatchEvent(e);
}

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
    Node* t = targetAt(pos_);
    auto old = overTarget_.lock();
    if (old.get() == t) return;
    if (old && !old->disposed()) dispatchAt(old.get(), ev::MouseOut);
    overTarget_.reset();
    if (t) {
        overTarget_ = t->weak_from_this();
        dispatchAt(t, ev::MouseOver);
    }
}

void Pointer::move(double x, double y) {
    pos_ = {x, y};
    updateDrag();
    dispatchAt(targetAt(pos_), ev::MouseMove);
    updateOver();
    Runtime::current().endOfInput();
}

void Pointer::down() {
    pressed_ = true;
    Node* t = targetAt(pos_);
    pressTarget_.reset();
    if (t) pressTarget_ = t->weak_from_this();
    pressedStage_ = (t == nullptr);
    dispatchAt(t, ev::MouseDown);
    Runtime::current().endOfInput();
}

void Pointer::up() {
    pressed_ = false;
    Node* t = targetAt(pos_);
    auto pressed = pressTarget_.lock();
    pressTarget_.reset();
    dispatchAt(t, ev::MouseUp);
    if (pressed && pressed.get() == t && !pressed->disposed() && pressed->onStage()) {
        bool shown = true;
        for (const Node* n = pressed.get(); n; n = n->parent()) shown = shown && n->visible;
        if (shown) dispatchAt(t, ev::Click);
    } else if (pressedStage_ && !t) {
        dispatchAt(nullptr, ev::Click);
    }
    pressedStage_ = false;
    Runtime::current().endOfInput();
}

void Pointer::startDrag(Node& n, bool lockCenter, std::optional<Rect> bounds) {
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
