#pragma once
#include "runtime/geom.h"

namespace rt {

class Node;
class Stage;

// The one hit test of the display tree, used by pointer targeting and by Node::hitTestPoint
// (defined with it, in hit_test.cpp): a stage point hits a node where drawing shows the
// node's content, and nowhere else.
//  - A node that is not visible, or whose transform is degenerate (a scale of 0) or not
//    finite, covers nothing, nor does anything inside it.
//  - A clip rectangle (Node::clipRect) cuts away every point outside it, for the node and
//    everything inside it.
//  - A mask clips its node and everything inside it to the mask's filled shapes: its own and
//    its children's, visible or not; strokes and text of a mask shape nothing.
//  - A node that is the mask of its container or of a sibling is not drawn and covers nothing.
//  - A node covers a point with its own shapes (Node::hitSelf); a container with nothing
//    drawn covers nothing. Fills of alpha 0 and nodes at alpha 0 still count: that is how
//    invisible press areas are made.
// Each node's transform is made once per walk from its container's, so a walk costs time in
// proportion to the nodes it visits.

// Whether `n` or anything inside it covers the stage point (its containers' visibility is
// not asked; their clip rectangles are).
bool hitsShape(const Node& n, Point stagePt);

// Whether the clip rectangle of `n` or of one of its containers cuts the stage point away.
bool clippedAt(const Node& n, Point stagePt);

// The innermost node under a stage point that takes pointer input (mouseEnabled; a container
// with mouseChildren off takes the presses on all of its content itself), or nullptr when
// only the stage is there.
Node* pointerTargetAt(const Stage& stage, Point stagePt);

}  // namespace rt
