#pragma once
#include <cstdint>
#include <memory>

#include "runtime/clip.h"

namespace kit {

// The one look of every gesture cue in the game: a pointing hand (white, dark outline) whose
// finger tip marks the spot, in one accent colour with a white edge so that it stands out on
// light and dark art alike.
//
// - A tap cue: the finger presses on the cue's origin again and again, and at each press a
//   ring grows out of the spot and fades. Put the cue on what is to be tapped.
// - A glide cue (a drag or a swipe): an arrow from `from` to `to` (the cue's own
//   coordinates) points the way to move; the finger presses at `from`, glides along the
//   arrow to `to` and lifts, again and again. Put `from` on what is to be moved (or where a
//   stroke starts) and `to` on where it goes.
// - A circling cue (a stir): an arrow three quarters round an ellipse about the cue's origin,
//   clockwise, and the finger going round it, again and again.
//
// It is a clip of kFrames frames that loops while it plays and rests where it is stopped;
// its children are positioned by its frames, so gotoAndPlay(1) starts the motion over. It
// takes no pointer input. aim() gives a glide cue a new way (a tap cue a new spot); the
// drawing is made again then, not on every frame.
//
// Limits: only the cue's origin, `from` and `to` are given; its owner places it and says when
// it shows. Labels ("Tap!") are the owner's children.
class GestureCue : public rt::Clip {
public:
    enum class Kind { Tap, Glide, Circle };
    // One motion and a rest (nothing moves then, so nothing is drawn again): two seconds.
    static constexpr int kFrames = 60;
    // The frame on which the finger presses at `from` (a glide) or on the spot (a tap): a cue
    // stopped there shows the gesture without moving, where redrawing what lies under the
    // finger on every frame would cost too much (cut pieces, the rice being spread).
    static constexpr int kPressedFrame = 5;
    // The last frame: a glide or circling cue stopped there shows its arrow alone.
    static constexpr int kArrowFrame = kFrames;
    // The cue colours, for marks that belong with a cue (where a dragged thing lands).
    static constexpr uint32_t kAccent = 0xCC3A2A;
    static constexpr uint32_t kEdge = 0xFFFFFF;

    static std::shared_ptr<GestureCue> tap();
    static std::shared_ptr<GestureCue> glide(rt::Point from, rt::Point to);
    static std::shared_ptr<GestureCue> circle(double radiusX, double radiusY);

    GestureCue(Kind kind, rt::Point from, rt::Point to);
    const char* className() const override { return "GestureCue"; }

    Kind kind() const { return kind_; }
    // Where the finger presses first and where it lifts, in the cue's own coordinates (a tap
    // cue: both are its spot; a circling cue: the ends of its arrow).
    rt::Point from() const { return from_; }
    rt::Point to() const { return to_; }
    // A new way for a glide cue (a tap cue takes `from` as its spot; a circling cue keeps its
    // own way).
    void aim(rt::Point from, rt::Point to);

    // Where the hand comes from: the lower right (as made), the right (finger pointing left)
    // or above (finger pointing down). Only the hand and its lift turn; the spot, the arrow
    // and the ring stay.
    enum class Hand { LowerRight, Right, Above };
    void setHand(Hand hand);
    Hand hand() const { return hand_side_; }
    // The hand's drawn bounds over its whole motion, in stage coordinates.
    rt::Rect handReach();
    // Gives the hand the first way in whose hand stays inside `area` (stage coordinates) in
    // every pose, so that a cue near an edge of the canvas shows its whole hand: the lower
    // right, then (a tap) above or (a glide, a circle) the right, then the other. A spot at
    // the foot of the area (its lowest 15%: a strip of cards, a row of bottles) tries above
    // (a tap) or the right (a glide) first, so that the hand leaves the label under the spot
    // readable. Keeps the lower right when none fits. Call it again when the cue moves.
    void fitHand(const rt::Rect& area);

private:
    void drawPath();
    void pose(int frame);
    // A circling cue's point at the share `t` (0 ... 1) of its way round.
    rt::Point round(double t) const;

    Kind kind_;
    rt::Point from_, to_;
    Hand hand_side_ = Hand::LowerRight;
    double handTilt_ = 0;
    rt::Point lift_;
    double radiusX_ = 0, radiusY_ = 0;
    std::shared_ptr<rt::Node> trail_, ring_, touch_, hand_;
};

}  // namespace kit
