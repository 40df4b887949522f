#pragma once
#include <memory>

#include "runtime/clip.h"

namespace kit {

// A clip that rests on the frame it is shown: art with one look per frame, and animations
// that wait until code plays them. It is stopped when made, so it shows frame 1 until code
// sends it to another frame (gotoAndStop, nextFrame, prevFrame), where it stays.
//
// Limits: it stops once, when made. A clip that code plays (play, gotoAndPlay) plays on and
// loops like any clip; one that should rest again after playing says so with a frame action
// of its own (a subclass stops itself on its last frame), or is a one-shot effect clip.
// Its parent's timeline never plays it: every clip advances on its own.
class StillClip : public rt::Clip {
public:
    explicit StillClip(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "StillClip"; }
};

}  // namespace kit
