#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/geom.h"
#include "runtime/node.h"

namespace rt {

// Pointer state and dispatch: press, release, tap, move, over and out, drags. The nodes an
// input reaches are held alive while its listeners run, and a listener may move, press or
// release the pointer again: nodes removed meanwhile are released when the outermost input
// call is done.
class Pointer {
public:
    Point position() const { return pos_; }
    bool pressed() const { return pressed_; }
    void move(double x, double y);
    void down();
    void up();
    // A touch moves the pointer to the touch point before it presses.
    void touchDown(double x, double y) {
        move(x, y);
        down();
    }
    void touchUp(double x, double y) {
        move(x, y);
        up();
    }
    // The node that would take a press at a stage point (nullptr: the stage itself).
    Node* targetAt(Point stagePt) const;

    void startDrag(Node& n, bool lockCenter, std::optional<Rect> bounds);
    void stopDrag(const Node* n);
    const Node* dragging() const { return drag_.node.lock().get(); }
    void forget(const Node* n);

private:
    void dispatchAt(Node* target, const char* type);
    NodePtr holdTargetAt(Point stagePt) const;
    static bool reachable(const NodePtr& n);
    struct InputCall;
    void updateDrag();
    void updateOver();
    Point pos_{};
    bool pressed_ = false;
    bool pressedStage_ = false;
    int depth_ = 0;       // input calls under way (listeners may call in again)
    uint64_t moves_ = 0;  // moves so far: tells a move that a listener moved again
    std::weak_ptr<Node> pressTarget_, overTarget_;
    struct Drag {
        std::weak_ptr<Node> node;
        bool lockCenter = false;
        std::optional<Rect> bounds;
        Point grab{};  // pointer minus origin, in container space, at the start
    } drag_;
};

}  // namespace rt
