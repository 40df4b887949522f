#pragma once
#include <memory>

#include "runtime/clip.h"

namespace levels::l01 {

// Art with several looks: it rests on whatever frame it is shown (frame 1 at first).
class StillClip : public rt::Clip {
public:
    explicit StillClip(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) { stop(); }
    const char* className() const override { return "StillClip"; }
};

}  // namespace levels::l01
