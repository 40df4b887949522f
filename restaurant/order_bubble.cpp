/*
 * Shows one sushi type in a white speech bubble: a single cloud spans all the frames, and frame t
 * adds the picture of type t.
 */
#include "restaurant/order_bubble.h"

#include "restaurant/art.h"
#include "restaurant/sushi_picture.h"
#include "shared/sushi_types.h"

namespace game::eat {

OrderBubble::OrderBubble()
    : kit::StillClip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kSushiTypes);
              d->place("cloud", factory([] {
                           auto n = rt::make<rt::Node>();
                           n->graphics.lineStyle(6, 0x5D4037);
                           n->graphics.beginFill(0xFFFFFF);
                           n->graphics.drawEllipse(-170, -130, 340, 260);
                           // The tip at (-170, 170) lies below the ellipse, which ends at y = 130,
                           // so the tail points down to the left.
                           n->graphics.drawPolygon({{-120, 90}, {-170, 170}, {-60, 110}});
                           n->graphics.endFill();
                           return n;
                       }),
                       1, kSushiTypes);
              // t is captured by value because the factory can run after the loop has ended.
              for (unsigned t = 1; t <= kSushiTypes; ++t)
                  d->place("pic", factory([t] { return sushiPictureArt(t, 200, 34); }), int(t), int(t),
                           rt::Keyframe{int(t), 0, -40});
              return d;
          }();
          return def;
      }()) {
    mouseChildren = false;
}

}  // namespace game::eat
