#pragma once
#include "runtime/clip.h"

namespace game::eat {

// The two coins of an eaten plate: the second comes up four frames after the first.
class CoinPairClip : public rt::Clip {
public:
    CoinPairClip();
    const char* className() const override { return "CoinPairClip"; }
};

}  // namespace game::eat
