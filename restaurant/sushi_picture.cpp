#include "restaurant/sushi_picture.h"

#include "restaurant/art.h"
#include "shared/sushi_types.h"

namespace game::eat {

rt::NodePtr sushiPictureArt(unsigned t, double w) {
    auto n = rt::make<rt::Container>();
    auto& g = n->graphics;
    g.lineStyle(4, 0x333333);
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(-w / 2, -w * 0.2, w, w * 0.4, w * 0.15);
    g.noLine();
    g.beginFill(sushiColour(t));
    g.drawRoundRect(-w * 0.46, -w * 0.28, w * 0.92, w * 0.22, w * 0.1);
    g.endFill();
    n->addChild(makeLabel(std::to_string(t), 0, w * 0.32, w, w * 0.22, 0x333333));
    n->mouseEnabled = false;
    n->mouseChildren = false;
    return n;
}

SushiPicture::SushiPicture()
    : kit::StillClip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kSushiTypes);
              for (unsigned t = 1; t <= kSushiTypes; ++t)
                  d->place("pic", factory([t] { return sushiPictureArt(t, 420); }), int(t), int(t));
              return d;
          }();
          return def;
      }()) {
    mouseChildren = false;
}

}  // namespace game::eat
