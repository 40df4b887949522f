#pragma once
#include <memory>

#include "runtime/clip.h"

namespace game::eat {

// A clip that stands on the frame it is sent to: every frame's action stops it.
class StillClip : public rt::Clip {
public:
    explicit StillClip(std::shared_ptr<const rt::ClipDef> def);
};

}  // namespace game::eat
