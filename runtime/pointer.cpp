/*
 * Turns pointer moves, presses and releases into mouse events on the node under the pointer, or on
 * the stage when nothing is hit. Each input call stores its state first, finds its target at the
 * last position set by move, then dispatches. The pressed, hovered and dragged nodes are
 * remembered only weakly, so they must be locked before use and may be gone by then.
 */
#include "runtime/pointer.h"

#include <algorithm>

#include "runtime/hit_test.h"
#include "runtime/runtime.h"

namespace rt {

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
    // A node that no shared pointer owns yields null here, so its event goes to the stage instead.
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
    if (n->disposed()) {
        drag_.node.reset();
        return;
    }
    Point p = n->parent() ? n->parent()->globalToLocal(pos_) : pos_;
    // The grab offset keeps the node from jumping: grabbed at 110 with x at 100, the offset is 10,
    // so a pointer at 130 gives x = 120.
    double nx = drag_.lockCenter ? p.x : p.x - drag_.grab.x;
    double ny = drag_.lockCenter ? p.y : p.y - drag_.grab.y;
    if (drag_.bounds) {
        const Rect& b = *drag_.bounds;
        // std::clamp needs its low limit first, hence the min and max for bounds whose edges are
        // swapped.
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
    // Cleared before dispatching, so a move made by an out listener does not send MouseOut to the
    // old node again.
    overTarget_.reset();
    const uint64_t moves = moves_;
    if (old && !old->disposed()) dispatchAt(old.get(), ev::MouseOut);
    // An out listener that moved the pointer again has brought over and out up to date.
    if (moves_ != moves) return;
    // The out listener may have disposed the new target or taken it off the stage.
    if (reachable(t)) {
        overTarget_ = t;
        dispatchAt(t.get(), ev::MouseOver);
    }
}

void Pointer::move(double x, double y) {
    InputCall call(*this);
    ++moves_;
    pos_ = {x, y};
    // Runs before the hit test, which then sees the dragged node at its new place.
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
        // A MouseUp listener may have hidden the node or an ancestor, which reachable does not
        // check; that drops the click.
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
    // A centred drag snaps to the pointer at once; otherwise the node stays put until the next
    // move.
    if (lockCenter) updateDrag();
}

void Pointer::stopDrag(const Node* n) {
    auto cur = drag_.node.lock();
    // Null ends whichever drag is under way; a given node ends only its own.
    if (!n || cur.get() == n) drag_.node.reset();
}

void Pointer::forget(const Node* n) {
    if (drag_.node.lock().get() == n) drag_.node.reset();
}

}  // namespace rt
