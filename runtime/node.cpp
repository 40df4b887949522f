/*
 * Implements the display tree: coordinate conversion, bounds, event dispatch, the child list and
 * the end of a node's life. Containers own their children through shared pointers while children
 * point back with a plain parent_, so every change to children_ must keep parent_ in step.
 * Transforms, events and module lookups climb parent_; bounds and disposal go down through
 * children_. Changes to the child list or the mask are first checked against TreeDrawing.
 */
#include "runtime/node.h"

#include <algorithm>
#include <atomic>

#include "runtime/runtime.h"

namespace rt {

namespace {
std::atomic<uint64_t> g_instanceCounter{0};

// A change of the tree asked for while it is drawn: refused, with a debug line.
bool refusedWhileDrawing(const Node& n, const char* what) {
    if (!TreeDrawing::active()) return false;
    if (Runtime::exists())
        debug(std::string(what) + " on " + n.name +
              " refused: the tree is being drawn (a drawing query must not change it)");
    return true;
}
}  // namespace

// A depth per thread rather than a flag, so an inner scope that ends does not lift the refusal of
// the outer one.
thread_local int TreeDrawing::depth_ = 0;

void Node::setMask(NodePtr shape) {
    if (refusedWhileDrawing(*this, "setMask")) return;
    mask_ = std::move(shape);
}

Node::Node() : name("instance" + std::to_string(++g_instanceCounter)) {}

Node::~Node() = default;

Stage* Node::stage() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The outermost node need not be a Stage; in a detached tree the cast gives nullptr.
    return const_cast<Stage*>(dynamic_cast<const Stage*>(n));
}

Node* Node::root() const {
    const Node* n = this;
    const Node* top = this;
    while (n) {
        // Tested before climbing further, so with nested modules the nearest module root wins.
        // Otherwise top trails one step behind and stops just below the stage.
        if (n->moduleContext_) return const_cast<Node*>(n);
        if (dynamic_cast<const Stage*>(n)) break;
        top = n;
        n = n->parent_;
    }
    return const_cast<Node*>(top);
}

bool Node::parentIsStage() const { return parent_ && dynamic_cast<const Stage*>(parent_) != nullptr; }

ModuleContext* Node::moduleContext() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->moduleContext_) return n->moduleContext_.get();
    }
    return nullptr;
}

Matrix Node::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // The node's own transform applies first, then each container's. A node at x 10 in a container
    // at x 100 with scaleX 2 has its origin at stage x 10 * 2 + 100 = 120.
    for (const Node* p = parent_; p; p = p->parent_) m = m.then(p->localMatrix());
    return m;
}

Point Node::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point Node::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

// Carries the matrix down, so each node's own bounds are converted straight to the target space
// and then united. The result is nullopt only if no node in the subtree has bounds.
std::optional<Rect> Node::contentBoundsIn(const Matrix& toSpace) const {
    std::optional<Rect> out;
    if (auto self = selfBounds()) out = toSpace.applyRect(*self);
    if (auto c = dynamic_cast<const Container*>(this)) {
        for (auto& ch : c->children()) {
            if (auto b = ch->contentBoundsIn(ch->localMatrix().then(toSpace))) out = out ? out->united(*b) : *b;
        }
    }
    return out;
}

Rect Node::getBounds(const Node* space) const {
    Matrix toStage = concatenatedMatrix();
    // Goes through stage space and back into the other node's. With this node at x 30 and space at
    // x 10, both unscaled on the stage, the origin lands at 20.
    Matrix m = space ? toStage.then(space->concatenatedMatrix().inverted()) : toStage;
    if (auto b = contentBoundsIn(m)) return *b;
    Point o = m.apply({0, 0});
    return {o.x, o.y, 0, 0};
}

bool Node::hitTestObject(const Node& other) const { return getBounds(nullptr).intersects(other.getBounds(nullptr)); }

double Node::mouseX() const { return globalToLocal(Runtime::current().pointer().position()).x; }
double Node::mouseY() const { return globalToLocal(Runtime::current().pointer().position()).y; }

void Node::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    Runtime::current().pointer().startDrag(*this, lockCenter, bounds);
}

void Node::stopDrag() { Runtime::current().pointer().stopDrag(this); }

void Node::destroy() {
    if (refusedWhileDrawing(*this, "destroy")) return;
    // The container may hold the last reference; the deferred release in removeChild then keeps
    // this object valid for the dispose call below.
    if (parent_) parent_->removeChild(this);
    dispose();
}

void Node::dispose() {
    if (disposed_) return;
    // Set before anything else, so a call that comes back here during the teardown returns at
    // once.
    disposed_ = true;
    endLife();
    removeAllListeners();
    if (Runtime::exists()) {
        auto& r = Runtime::current();
        r.tweens().killTweensOf(*this);
        r.pointer().forget(this);
    }
    // A mask need not be a child of anything, so its owner ends its life as well.
    if (mask_) mask_->dispose();
}

void Node::dispatchEvent(Event& e) {
    if (disposed_) return;
    // Keep every node on the way alive while its listeners run.
    std::vector<NodePtr> chain;
    // The route is fixed before any listener runs: moving a node during dispatch does not change
    // who receives the event. Without bubbling it holds this node alone.
    for (Node* p = this; p; p = e.bubbles ? p->parent_ : nullptr) {
        NodePtr held = p->weak_from_this().lock();
        if (!held) {
            if (Runtime::exists())
                debug("event \"" + e.type + "\" not sent: " + p->name +
                      " is not held by a shared pointer (make nodes with rt::make)");
            return;
        }
        chain.push_back(std::move(held));
    }
    if (!e.target) e.target = this;
    for (auto& n : chain) {
        // An earlier listener may have disposed a node further up the route.
        if (n->disposed_) continue;
        e.currentTarget = n.get();
        n->invokeListeners(e);
        if (e.propagationStopped) break;
    }
}

// ---------------------------------------------------------------- Container

Node* Container::addChild(NodePtr child) { return addChildAt(std::move(child), children_.size()); }

Container::~Container() {
    // Children that outlive their container (held by code, used as a mask elsewhere) are
    // left without one rather than pointing at freed memory.
    for (auto& c : children_) {
        if (c->parent_ == this) c->parent_ = nullptr;
    }
}

Node* Container::addChildAt(NodePtr child, size_t index) {
    if (!child || refusedWhileDrawing(*this, "addChild")) return nullptr;
    if (dynamic_cast<Stage*>(child.get())) {
        if (Runtime::exists()) debug("addChild refused: the stage is the outermost node and goes in no container");
        return nullptr;
    }
    // contains counts the container itself, so this also refuses adding a node to itself.
    if (auto* c = dynamic_cast<Container*>(child.get()); c && c->contains(this)) {
        if (Runtime::exists())
            debug("addChild refused: " + child->name + " contains " + name + " (a node cannot hold its own container)");
        return nullptr;
    }
    if (child->parent_) {
        // Detached directly rather than through removeChild: the child argument already holds a
        // reference, so no deferred release is needed.
        Container* old = child->parent_;
        auto it = std::find(old->children_.begin(), old->children_.end(), child);
        if (it != old->children_.end()) {
            size_t oldIndex = static_cast<size_t>(it - old->children_.begin());
            old->children_.erase(it);
            // Erasing an earlier entry shifts the rest down. With A, B, C, moving A to index 2
            // becomes index 1 and gives B, A, C: A lands before the node that was at 2.
            if (old == this && oldIndex < index) --index;
        }
        child->parent_ = nullptr;
    }
    index = std::min(index, children_.size());
    child->parent_ = this;
    Node* raw = child.get();
    children_.insert(children_.begin() + static_cast<long>(index), std::move(child));
    return raw;
}

NodePtr Container::removeChild(Node* child) {
    if (refusedWhileDrawing(*this, "removeChild")) return nullptr;
    auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    // Taken before the erase, which could otherwise free the node while it is still in use here.
    NodePtr keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
    if (Runtime::exists()) Runtime::current().deferRelease(keep);
    return keep;
}

NodePtr Container::removeChildAt(size_t index) {
    if (index >= children_.size()) return nullptr;
    return removeChild(children_[index].get());
}

void Container::removeChildren() {
    // Needed here as well: removeChild would refuse each time, the list would never shrink and the
    // loop below would not end.
    if (refusedWhileDrawing(*this, "removeChildren")) return;
    while (!children_.empty()) removeChild(children_.back().get());
}

Node* Container::getChildByName(const std::string& n) const {
    for (auto& c : children_) {
        if (c->name == n) return c.get();
    }
    return nullptr;
}

std::optional<size_t> Container::getChildIndex(const Node* c) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == c) return i;
    }
    return std::nullopt;
}

void Container::setChildIndex(Node* c, size_t index) {
    if (refusedWhileDrawing(*this, "setChildIndex")) return;
    auto i = getChildIndex(c);
    if (!i) return;
    NodePtr keep = children_[*i];
    children_.erase(children_.begin() + static_cast<long>(*i));
    // Here the index is the final position, counted after the removal: with A, B, C, moving A to 2
    // gives B, C, A. Larger values put the node last.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), keep);
}

bool Container::contains(const Node* n) const {
    for (const Node* p = n; p; p = p->parent()) {
        if (p == this) return true;
    }
    return false;
}

void Container::dispose() {
    // Node::dispose has the same guard but returns silently, so without this one a second call
    // would walk the children again.
    if (disposed_) return;
    Node::dispose();
    // The copy keeps the loop valid and the children alive if a dispose changes children_.
    auto kids = children_;
    for (auto& c : kids) c->dispose();
}

}  // namespace rt
