/*
 * Wraps a RecommendIcon in a one-frame clip under the name `re` and forwards run() to it; all
 * holders share one definition, built when the first is constructed.
 */
#include "restaurant/recommend_holder.h"

#include "restaurant/art.h"
#include "restaurant/recommend_icon.h"

namespace game::eat {

RecommendHolder::RecommendHolder()
    : rt::Clip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(1);
              d->place("re", factory([] { return rt::make<RecommendIcon>(); }), 1, 1);
              return d;
          }();
          return def;
      }()) {
    stop();
    addFrameScript(1, [this] { stop(); });
}

void RecommendHolder::run() {
    if (auto* icon = child<RecommendIcon>("re")) icon->run();
}

}  // namespace game::eat
