/*
 * Makes a clip that is stopped as soon as it is constructed.
 */
#include "kit/still_clip.h"

namespace kit {

StillClip::StillClip(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) { stop(); }

}  // namespace kit
