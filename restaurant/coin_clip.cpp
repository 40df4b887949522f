/*
 * Draws a coin whose timeline holds two separate runs, one that brings it in and one that carries
 * it off, with a stop after each. The clip definition is built once and shared by all coins, while
 * the frame scripts are added to each instance. A run begins when other code sends the coin to
 * that run's first frame and lets it play.
 */
#include "restaurant/coin_clip.h"

#include "restaurant/art.h"

namespace game::eat {

CoinClip::CoinClip()
    : rt::Clip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kCollectEnd);
              d->place("face", factory([] {
                  auto n = rt::make<rt::Container>();
                  n->graphics.lineStyle(6, 0xB8860B);
                  n->graphics.beginFill(0xFFD54F);
                  n->graphics.drawCircle(0, 0, 60);
                  n->graphics.endFill();
                  n->addChild(makeLabel("$", 0, 0, 100, 64, 0xB8860B));
                  return n;
              }), kAppearStart, kCollectEnd, rt::Keyframe{kAppearStart, 0, 40, 0.1, 0.1, 0, 0.3});
              d->key(rt::Keyframe{kAppearEnd, 0, 0, 1, 1, 0, 1});
              d->key(rt::Keyframe{kCollectStart, 0, 0, 1.1, 1.1, 0, 1});
              d->key(rt::Keyframe{kCollectEnd, 0, -220, 0.6, 0.6, 0, 0});
              return d;
          }();
          return def;
      }()) {
    stop();
    addFrameScript(1, [this] {
        stop();
        mouseChildren = false;
    });
    // Without this stop the appearing run would carry straight on into the collecting frames.
    addFrameScript(kAppearEnd, [this] { stop(); });
    addFrameScript(kCollectEnd, [this] { stop(); });
    mouseChildren = false;
}

}  // namespace game::eat
