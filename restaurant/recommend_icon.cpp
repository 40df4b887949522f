/*
 * Draws the recommend icon as a clip of numbered looks, picks one at random in run() and opens a
 * store link when the icon is tapped. The picked look is kept in num, which the tap handler reads
 * to find the link, so run() has to come before a tap for the link to match the look on show.
 */
#include "restaurant/recommend_icon.h"

#include <cmath>

#include "restaurant/art.h"
#include "restaurant/texts.h"
#include "runtime/runtime.h"
#include "shared/server_settings.h"

namespace game::eat {

RecommendIcon::RecommendIcon()
    : rt::Clip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kRecommendLooks);
              // Entry 0 is a filler, so that frame numbers, which start at 1, index the colours
              // directly.
              const uint32_t colours[kRecommendLooks + 1] = {0, 0xFF7043, 0x42A5F5, 0x66BB6A, 0xAB47BC};
              for (int f = 1; f <= kRecommendLooks; ++f) {
                  d->place(
                      "look", factory([c = colours[f], f] {
                          auto n = rt::make<rt::Container>();
                          n->graphics.lineStyle(5, 0xFFFFFF);
                          n->graphics.beginFill(c);
                          n->graphics.drawRoundRect(-75, -75, 150, 150, 36);
                          n->graphics.endFill();
                          n->addChild(makeLabel(std::string(kit::Language::text(texts::kApp)) + " " + std::to_string(f),
                                                0, 0, 150, 34, 0xFFFFFF));
                          return n;
                      }),
                      f, f);
              }
              return d;
          }();
          return def;
      }()) {
    stop();
    mouseChildren = false;
    addFrameScript(1, [this] {
        stop();
        addEventListener(rt::ev::Click, this, &RecommendIcon::reHandler);
    });
    for (int f = 2; f <= kRecommendLooks; ++f) addFrameScript(f, [this] { stop(); });
    // Armed at once as well, so that a tap works before the first frame has run.
    addEventListener(rt::ev::Click, this, &RecommendIcon::reHandler);
}

void RecommendIcon::run() {
    // A draw of 0.6 gives floor(2.4) + 1 = look 3; the result stays within 1 to 4 as long as the
    // draw is below 1.
    num = static_cast<unsigned>(std::floor(rt::runtime().random().next() * kRecommendLooks)) + 1;
    gotoAndStop(static_cast<int>(num));
}

void RecommendIcon::reHandler(rt::Event&) {
    rt::Node* r = root();
    if (r && r->isModuleRoot()) r->dispatch("recommend");
    const auto& links = serverSettings().storeLinks;
    // Looks 1 to 3 take links 0 to 2; look 4, or the 0 held before run(), takes link 3.
    size_t index = (num >= 1 && num <= 3) ? num - 1 : 3;
    if (index >= links.size() || links[index].empty()) {
        rt::debug("restaurant: no store link " + std::to_string(index + 1) + " for the recommend icon");
        return;
    }
    rt::services().links->open(links[index]);
}

}  // namespace game::eat
