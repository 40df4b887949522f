#pragma once
#include "runtime/clip.h"

namespace game {

// The cover module "Main": the cover page with its start and more buttons, the contact
// button and panel, and the privacy consent panel. It talks to the host only by events on
// its module root.
inline constexpr const char* kCoverModule = "Main";

// The module root: a plain clip with the cover's clips placed in it.
class CoverRoot : public rt::Clip {
public:
    CoverRoot();
    const char* className() const override { return "CoverRoot"; }
};

}  // namespace game
