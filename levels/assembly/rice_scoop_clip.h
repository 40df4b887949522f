#pragma once
#include <functional>
#include <string>

#include "runtime/clip.h"

// The rice scoop cursor `shaozi`: it waits on its frame 1; played from frame 2 at the spot
// where the rice lands, it runs one scoop and, on its stop frame (its last frame), stops and
// moves its page one frame on. It rests on its stop frame, which shows nothing, so no spoon
// is left over what the page builds next. A stop frame below 3 is taken as 3.

namespace levels {

// The usual stop frame: a scoop of 13 frames, a little under half a second. Pages used by
// several levels take theirs from the level's record (some levels scoop faster or slower).
inline constexpr int kRiceScoopStopFrame = 14;

// The drop of the scoop: it moves to its fixed `spot` and plays from frame 2 (its stop frame
// moves the page on). Nothing once the scoop is gone.
std::function<void()> playScoopAt(rt::Clip& scoop, rt::Point spot);

class RiceScoopClip : public rt::Clip {
public:
    // `mixed`: the scoop carries level 10's mixed rice instead of plain rice.
    explicit RiceScoopClip(int stopFrame, bool mixed = false);
    const char* className() const override { return "RiceScoopClip"; }
    int stopFrame() const { return totalFrames(); }
};

}  // namespace levels
