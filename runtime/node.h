#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/event.h"
#include "runtime/geom.h"
#include "runtime/graphics.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class Container;
class Stage;
class Node;
class BitmapData;
class ModuleContext;
using NodePtr = std::shared_ptr<Node>;

template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

// A display node: transform, visibility, alpha, a name, its own vector drawing, pointer
// input switch, events that bubble up through its containers.
class Node : public EventDispatcher, public std::enable_shared_from_this<Node> {
public:
    Node();
    ~Node() override;

    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::string name;          // instance name; unnamed nodes get "instanceN"
    bool mouseEnabled = true;  // false: never the target of pointer events itself
    Graphics graphics;         // drawn below the children

    virtual const char* className() const { return "Node"; }

    Container* parent() const { return parent_; }
    Stage* stage() const;
    // The module root that contains this node (itself if it is one); without one, the
    // outermost node below the stage.
    Node* root() const;
    bool parentIsStage() const;
    bool onStage() const { return stage() != nullptr; }
    bool disposed() const { return disposed_; }

    bool isModuleRoot() const { return moduleContext_ != nullptr; }
    ModuleContext* moduleContext() const;  // of the module this node belongs to
    void setModuleContext(std::shared_ptr<ModuleContext> ctx) { moduleContext_ = std::move(ctx); }

    // Geometry.
    Matrix localMatrix() const { return Matrix::transform(x, y, scaleX, scaleY, rotation); }
    Matrix concatenatedMatrix() const;  // own space to stage space
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Bounds of this node's content (itself and all descendants, visible or not) in the
    // space of `space` (nullptr: stage space). Zero rectangle at the origin when empty.
    Rect getBounds(const Node* space) const;
    std::optional<Rect> contentBoundsIn(const Matrix& toSpace) const;
    // Hit tests in stage coordinates: against the bounds (nothing drawn: no bounds, no hit),
    // or against the drawn shapes (see hit_test.h).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const Node& other) const;
    // Current pointer position in this node's space.
    double mouseX() const;
    double mouseY() const;

    // Dragging: the node follows the pointer, keeping the grab offset or with its origin on
    // the pointer, optionally confined to a rectangle in its container's space.
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

    // Masking by a filled shape in this node's own coordinates (refused while the tree is
    // drawn, see TreeDrawing).
    void setMask(NodePtr shape);
    const NodePtr& mask() const { return mask_; }

    // Clipping to a rectangle in this node's own coordinates: nothing of the node or its
    // descendants is drawn outside it, and no stage point outside it reaches them (pointer
    // targeting and hitTestPoint alike). Bounds are not clipped. Empty: no clip. Unrotated on
    // the screen, it is drawn at whole pixels: those whose centre it holds.
    std::optional<Rect> clipRect;
    // A point in this node's own coordinates that its clip rectangle cuts away (the right
    // and bottom edges belong outside, as the pixels beyond them do).
    bool clippedOut(Point local) const {
        if (!clipRect) return false;
        const Rect& r = *clipRect;
        return !(local.x >= r.x && local.x < r.right() && local.y >= r.y && local.y < r.bottom());
    }

    // Removes the node from its container and disposes it.
    void destroy();
    // Ends this node's life and its children's: everything registered under them stops.
    virtual void dispose();

    // Events on nodes bubble through the containers when the event says so. Every node on the
    // way is kept alive while its listeners run; a node not held by a shared pointer (not
    // made with make) cannot be kept, and the event is refused with a debug line.
    void dispatchEvent(Event& e) override;
    using EventDispatcher::dispatch;

    // Own drawing (below children). Subclasses with other content override these.
    virtual void drawSelf(cairo_t* cr) const { graphics.render(cr); }
    virtual std::optional<Rect> selfBounds() const { return graphics.bounds(); }
    virtual bool hitSelf(Point local) const { return graphics.hit(local); }
    // For a class that overrides drawSelf: a number that changes whenever what it draws
    // changes (e.g. the version of a Graphics it draws from), so that the frame renderer can
    // leave it be while it stays the same. nullopt (the default): drawn afresh every frame.
    virtual std::optional<uint64_t> drawVersion() const { return std::nullopt; }

    NodePtr ptr() { return shared_from_this(); }

    // Listens on this node with a function that is handed the node: the safe way for a
    // listener to reach its own node (see addListener on capturing nodes).
    template <class T>
    std::string listen(const std::string& type, std::function<void(T&, Event&)> fn, const Owner* owner = nullptr);

protected:
    friend class Container;
    Container* parent_ = nullptr;
    bool disposed_ = false;
    NodePtr mask_;
    std::shared_ptr<ModuleContext> moduleContext_;
};

// Marks the time a tree is walked or drawn: the renderer's drawing queries (selfBounds,
// drawVersion, drawSelf, text layout) run then, and they must leave the tree as it is. While
// one is alive, adding, removing or reordering children and setting a mask are refused with a
// debug line (the walk holds references into the children and masks it reads).
class TreeDrawing {
public:
    TreeDrawing() { ++depth_; }
    ~TreeDrawing() { --depth_; }
    TreeDrawing(const TreeDrawing&) = delete;
    TreeDrawing& operator=(const TreeDrawing&) = delete;
    static bool active() { return depth_ > 0; }

private:
    static thread_local int depth_;
};

class Container : public Node {
public:
    ~Container() override;
    bool mouseChildren = true;  // false: presses on children make this node the target

    const char* className() const override { return "Container"; }

    // Adding a node moves it from its old container. A node cannot hold itself, one of its
    // own containers (that would make a loop) or the stage: such an add is refused with a
    // debug line and returns nullptr.
    Node* addChild(NodePtr child);
    Node* addChildAt(NodePtr child, size_t index);
    // Removes without disposing; the node may be added again. Its memory stays valid until
    // the end of the current frame step, whoever held it. Refused (nullptr) while the tree
    // is drawn, as adding and setChildIndex are (see TreeDrawing).
    NodePtr removeChild(Node* child);
    NodePtr removeChildAt(size_t index);
    void removeChildren();
    size_t numChildren() const { return children_.size(); }
    Node* getChildAt(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    Node* getChildByName(const std::string& n) const;
    template <class T>
    T* child(const std::string& n) const {
        return dynamic_cast<T*>(getChildByName(n));
    }
    std::optional<size_t> getChildIndex(const Node* c) const;
    void setChildIndex(Node* c, size_t index);
    bool contains(const Node* n) const;
    const std::vector<NodePtr>& children() const { return children_; }

    void dispose() override;

protected:
    std::vector<NodePtr> children_;
};

template <class T>
std::string Node::listen(const std::string& type, std::function<void(T&, Event&)> fn, const Owner* owner) {
    // The listener is kept by this node and never runs after it, so a plain pointer is safe
    // and keeps nothing alive.
    T* self = static_cast<T*>(this);
    return addListener(type, owner ? owner : this, "", [self, fn = std::move(fn)](Event& e) { fn(*self, e); });
}

// The outermost node; in screen pixels, never scaled.
class Stage : public Container {
public:
    Stage(int w, int h) : stageWidth(w), stageHeight(h) { name = "stage"; }
    const char* className() const override { return "Stage"; }
    int stageWidth, stageHeight;
};

// A text label drawn with Pango.
class TextNode : public Node {
public:
    TextNode() = default;
    explicit TextNode(std::string t, double size = 36, uint32_t rgb = 0x000000)
        : text(std::move(t)), fontSize(size), color(rgb) {}
    const char* className() const override { return "TextNode"; }
    std::string text;
    double fontSize = 36;  // pixels
    uint32_t color = 0x000000;
    bool bold = false;
    // 0: one line per paragraph, no wrapping. Alignment without a wrap width: Left starts at
    // x 0, Center is centred on x 0, Right ends at x 0. With one: lines are aligned in the
    // box from x 0 to wrapWidth.
    double wrapWidth = 0;
    double letterSpacing = 0;  // extra space between characters, pixels
    double leading = 0;        // extra space between lines, pixels
    enum class Align { Left, Center, Right } align = Align::Left;
    std::string fontFamily = "DejaVu Sans, WenQuanYi Micro Hei";

    void drawSelf(cairo_t* cr) const override;
    std::optional<Rect> selfBounds() const override;
    bool hitSelf(Point local) const override;
};

// Shows a bitmap at its origin, with or without smoothing.
class BitmapNode : public Node {
public:
    BitmapNode() = default;
    explicit BitmapNode(std::shared_ptr<BitmapData> d, bool smooth = true) : data(std::move(d)), smoothing(smooth) {}
    const char* className() const override { return "BitmapNode"; }
    std::shared_ptr<BitmapData> data;
    bool smoothing = true;

    void drawSelf(cairo_t* cr) const override;
    std::optional<Rect> selfBounds() const override;
    bool hitSelf(Point local) const override;

private:
    static constexpr long kMaxResampledPixels = 32L << 20;  // larger: drawn directly
    bool paintResampled(cairo_t* cr, cairo_surface_t* src) const;
};

}  // namespace rt
