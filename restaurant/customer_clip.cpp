#include "restaurant/customer_clip.h"

#include "restaurant/art.h"
#include "restaurant/customer_art.h"
#include "restaurant/reaction_clip.h"
#include "restaurant/texts.h"

namespace game::eat {

namespace {

// The customer's `mc`, round the head's centre: frame 1 the idle face, frames 2-4 the
// reactions to sauces 1-3. Customer 1's three reactions and every customer's wasabi end by
// themselves; the laugh and the chili of customers 2 to 4 last until the next reaction.
std::shared_ptr<const rt::ClipDef> moodDef(int customer) {
    static std::shared_ptr<const rt::ClipDef> defs[kCustomers + 1];
    if (!defs[customer]) {
        static const char* wasabiClass[kCustomers + 1] = {"", "Customer1WasabiClip", "Customer2WasabiClip",
                                                          "Customer3WasabiClip", "Customer4WasabiClip"};
        static const int wasabiLast[kCustomers + 1] = {0, 53, 51, 50, 46};
        const int c = customer;
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(4);
        d->place("face", factory([c] { return makeIdleFace(c); }), 1, 1);
        if (c == 1) {
            d->place("laugh", factory([] {
                return rt::make<ReactionClip>("Customer1LaughClip", 1, Mood::Laugh, 14, kit::Language::text(texts::kYum));
            }), 2, 2);
            d->place("chili", factory([] {
                return rt::make<ReactionClip>("Customer1ChiliClip", 1, Mood::Chili, 32, kit::Language::text(texts::kHot));
            }), 3, 3);
        } else {
            d->place("happy", factory([c] {
                return rt::make<ReactionClip>("ReactionClip", c, Mood::Laugh, ReactionClip::kLastingFrames,
                                              kit::Language::text(texts::kYum), false);
            }), 2, 2);
            d->place("hot", factory([c] {
                return rt::make<ReactionClip>("ReactionClip", c, Mood::Chili, ReactionClip::kLastingFrames,
                                              kit::Language::text(texts::kHot), false);
            }), 3, 3);
        }
        const char* cls = wasabiClass[c];
        const int last = wasabiLast[c];
        d->place("wasabi", factory([c, cls, last] {
            return rt::make<ReactionClip>(cls, c, Mood::Wasabi, last, kit::Language::text(texts::kWasabi));
        }), 4, 4);
        defs[customer] = d;
    }
    return defs[customer];
}

}  // namespace

CustomerClip::CustomerClip()
    : kit::StillClip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kCustomers);
              for (int c = 1; c <= kCustomers; ++c) {
                  d->place("body", factory([c] { return makeCustomerBody(c); }), c, c);
                  d->place("hit1", factory([] {
                      // An invisible zone: its bounds are the drop test.
                      auto n = rt::make<rt::Node>();
                      n->graphics.beginFill(0xFFFFFF, 0);
                      n->graphics.drawRect(-170, -650, 340, 650);
                      n->graphics.endFill();
                      n->mouseEnabled = false;
                      return n;
                  }), c, c);
                  d->place("mc", factory([c] { return rt::make<kit::StillClip>(moodDef(c)); }), c, c, rt::Keyframe{c, 0, kHeadY});
              }
              return d;
          }();
          return def;
      }()) {
    mouseChildren = false;
    mouseEnabled = false;
}

}  // namespace game::eat
