/*
 * Staggers two coins on a six-frame timeline. The pair rests on frame 1 with both hidden; once it
 * is played, frame 2 starts the left coin and frame 6 the right one, and each coin then runs on
 * its own timeline.
 */
#include "restaurant/coin_pair_clip.h"

#include "restaurant/art.h"
#include "restaurant/coin_clip.h"

namespace game::eat {

CoinPairClip::CoinPairClip()
    : rt::Clip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(6);
              d->place("coin1", factory([] { return rt::make<CoinClip>(); }), 1, 6, rt::Keyframe{1, -95, 0});
              d->place("coin2", factory([] { return rt::make<CoinClip>(); }), 1, 6, rt::Keyframe{1, 95, 0});
              return d;
          }();
          return def;
      }()) {
    stop();
    auto coin = [this](const char* n) { return child<rt::Clip>(n); };
    addFrameScript(1, [this, coin] {
        stop();
        if (auto* c = coin("coin1")) c->visible = false;
        if (auto* c = coin("coin2")) c->visible = false;
    });
    addFrameScript(2, [coin] {
        if (auto* c = coin("coin1")) {
            c->visible = true;
            c->gotoAndPlay(CoinClip::kAppearStart);
        }
        if (auto* c = coin("coin2")) c->visible = false;
    });
    addFrameScript(6, [this, coin] {
        // Stopping here keeps the pair from wrapping to frame 1, whose script would hide both
        // coins again.
        stop();
        if (auto* c = coin("coin2")) {
            c->visible = true;
            c->gotoAndPlay(CoinClip::kAppearStart);
        }
    });
}

}  // namespace game::eat
