/*
 * Registers a stopping action on each frame, so that entering a frame halts playback.
 */
#include "restaurant/still_clip.h"

namespace game::eat {

StillClip::StillClip(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    stop();
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this] { stop(); });
}

}  // namespace game::eat
