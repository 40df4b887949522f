#pragma once
#include <cstdint>
#include <string>

#include "runtime/clip.h"

namespace game::eat {

// A reaction animation that ends by itself: on its last frame it sends its container (the
// customer's `mc`) back to frame 1.
class ReactionClip : public rt::Clip {
public:
    ReactionClip(const char* cls, int lastFrame, const std::string& word, uint32_t rgb);
    const char* className() const override { return cls_; }

private:
    const char* cls_;
};

// A reaction's face: a coloured bubble with its word, centred on (0, 0), taking input as a
// whole. Customers 2 to 4 show it still for the milder reactions.
rt::NodePtr reactionFace(const std::string& word, uint32_t rgb);

}  // namespace game::eat
