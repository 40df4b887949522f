#pragma once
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
    enum class Kind { Tap, Glide };
    static constexpr int kFrames = 36;

    static std::shared_ptr<GestureCue> tap();
    static std::shared_ptr<GestureCue> glide(rt::Point from, rt::Point to);

    GestureCue(Kind kind, rt::Point from, rt::Point to);
    const char* className() const override { return "GestureCue"; }

    Kind kind() const { return kind_; }
    // Where the finger presses first and where it lifts, in the cue's own coordinates (a tap
    // cue: both are its spot).
    rt::Point from() const { return from_; }
    rt::Point to() const { return to_; }
    // A new way for a glide cue (a tap cue takes `from` as its spot); the motion starts over.
    void aim(rt::Point from, rt::Point to);

private:
    void drawPath();
    void pose(int frame);

    Kind kind_;
    rt::Point from_, to_;
    std::shared_ptr<rt::Node> trail_, ring_, touch_, hand_;
};

}  // namespace kit
