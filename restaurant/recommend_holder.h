#pragma once
#include "runtime/clip.h"

namespace game::eat {

// The holder of the recommend icon `re`; run() shows a look picked at random.
class RecommendHolder : public rt::Clip {
public:
    RecommendHolder();
    const char* className() const override { return "RecommendHolder"; }
    void run();
};

}  // namespace game::eat
