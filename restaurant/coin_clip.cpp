/*
 * Draws a coin in vector shapes and lays it on a 27-frame timeline that stops at frames 1, 12 and
 * 27. The coin moves on only when something else plays it from a stop. The drawing and its keys
 * are built once and shared, while the stops are added to each coin.
 */
#include "restaurant/coin_clip.h"

#include "restaurant/art.h"

#include <cmath>
#include <vector>

namespace game::eat {

CoinClip::CoinClip()
    : rt::Clip([] {
          // Built by the first coin and kept for later ones; the frame scripts below capture one
          // coin's this, so they stay out of it.
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kCollectEnd);
              d->place("face", factory([] {
                           // A gold coin: a dark outline (it stands out on the counter), a rim, a
                           // raised star and a shine.
                           auto n = rt::make<rt::Container>();
                           auto& g = n->graphics;
                           g.lineStyle(5, 0x3B2418);
                           g.beginFill(0xE0A82E);
                           g.drawCircle(0, 0, 60);
                           g.endFill();
                           g.lineStyle(3, 0xB07A12);
                           g.beginFill(0xFFD54F);
                           g.drawCircle(0, 0, 46);
                           g.endFill();
                           std::vector<rt::Point> star;
                           for (int i = 0; i < 10; ++i) {
                               // Even points lie on radius 30 and odd ones on 13, 36 degrees apart
                               // from the top: with the shift of 2, point 0 is (0, -28) and point
                               // 5 is (0, 15).
                               const double r = i % 2 ? 13 : 30, a = (-90 + i * 36) * 3.14159265358979323846 / 180;
                               star.push_back({r * std::cos(a), r * std::sin(a) + 2});
                           }
                           g.lineStyle(3, 0x8A5A00);
                           g.beginFill(0xF2B01E);
                           g.drawPolygon(star);
                           g.endFill();
                           g.noLine();
                           g.beginFill(0xFFFFFF, 0.6);
                           // A band: along radius 40 one way and back along radius 30 with the
                           // angles reversed, so the outline does not cross itself.
                           g.drawPolygon(
                               joined({arcPoints(0, 0, 40, 40, 200, 250, 8), arcPoints(0, 0, 30, 30, 250, 200, 8)}));
                           g.endFill();
                           n->mouseChildren = false;
                           return n;
                       }),
                       kAppearStart, kCollectEnd, rt::Keyframe{kAppearStart, 0, 40, 0.1, 0.1, 0, 0.3});
              d->key(rt::Keyframe{kAppearEnd, 0, 0, 1, 1, 0, 1});
              // Slightly larger than at frame 12, a small pop before the coin rises by 220 and
              // fades.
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
    // Without this stop the coin would run straight on into the collecting frames.
    addFrameScript(kAppearEnd, [this] { stop(); });
    addFrameScript(kCollectEnd, [this] { stop(); });
    mouseChildren = false;
}

}  // namespace game::eat
