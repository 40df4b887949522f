#pragma once
#include "runtime/clip.h"

namespace game::eat {

// A coin: frame 1 waits, 2-12 appear (12 stops), 13-27 collect (27 stops).
class CoinClip : public rt::Clip {
public:
    CoinClip();
    const char* className() const override { return "CoinClip"; }
    static constexpr int kAppearStart = 2, kAppearEnd = 12, kCollectStart = 13, kCollectEnd = 27;
};

}  // namespace game::eat
