#pragma once
#include "runtime/clip.h"

namespace game::eat {

inline constexpr int kRecommendLooks = 4;

// The recommend icon: frames 1-4 are its looks; a tap opens the store link of the look.
class RecommendIcon : public rt::Clip {
public:
    RecommendIcon();
    const char* className() const override { return "RecommendIcon"; }
    void run();
    unsigned num = 0;

private:
    void reHandler(rt::Event& e);
};

}  // namespace game::eat
