#include "restaurant/customer_clip.h"

#include "kit/sauce_table.h"
#include "restaurant/art.h"
#include "restaurant/customer_art.h"
#include "restaurant/reaction_clip.h"

namespace game::eat {

namespace {

// How customer c plays the reaction to sauce s: the instance and class name of its clip, its
// length in frames and whether it ends by itself.
struct Reaction {
    const char* name;
    const char* cls;
    int last;
    bool ends;
};
const Reaction& reactionOf(int customer, int sauce) {
    static const Reaction first[kit::kSauceLooks] = {
        {"laugh", "Customer1LaughClip", 14, true},
        {"chili", "Customer1ChiliClip", 32, true},
        {"wasabi", "Customer1WasabiClip", 53, true},
    };
    static const Reaction others[kCustomers - 1][kit::kSauceLooks] = {
        {{"happy", "ReactionClip", ReactionClip::kLastingFrames, false},
         {"hot", "ReactionClip", ReactionClip::kLastingFrames, false},
         {"wasabi", "Customer2WasabiClip", 51, true}},
        {{"happy", "ReactionClip", ReactionClip::kLastingFrames, false},
         {"hot", "ReactionClip", ReactionClip::kLastingFrames, false},
         {"wasabi", "Customer3WasabiClip", 50, true}},
        {{"happy", "ReactionClip", ReactionClip::kLastingFrames, false},
         {"hot", "ReactionClip", ReactionClip::kLastingFrames, false},
         {"wasabi", "Customer4WasabiClip", 46, true}},
    };
    return customer == 1 ? first[sauce - 1] : others[customer - 2][sauce - 1];
}

// The customer's `mc`, round the head's centre: frame 1 the idle face, frame s + 1 the
// reaction to sauce s, with the face and the word the sauce table gives it. Customer 1's
// reactions and every customer's wasabi end by themselves; the laugh and the chili of
// customers 2 to 4 last until the next reaction.
std::shared_ptr<const rt::ClipDef> moodDef(int customer) {
    static std::shared_ptr<const rt::ClipDef> defs[kCustomers + 1];
    if (!defs[customer]) {
        const int c = customer;
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1 + kit::kSauceLooks);
        d->place("face", factory([c] { return makeIdleFace(c); }), 1, 1);
        for (int s = 1; s <= kit::kSauceLooks; ++s) {
            const Reaction& r = reactionOf(c, s);
            const kit::SauceLook& sauce = kit::sauceLook(s);
            d->place(r.name, factory([c, r, &sauce] {
                         return rt::make<ReactionClip>(r.cls, c, sauce.face, r.last, kit::Language::text(sauce.word),
                                                       r.ends);
                     }),
                     s + 1, s + 1);
        }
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
                           }),
                           c, c);
                  d->place("mc", factory([c] { return rt::make<kit::StillClip>(moodDef(c)); }), c, c,
                           rt::Keyframe{c, 0, kHeadY});
              }
              return d;
          }();
          return def;
      }()) {
    mouseChildren = false;
    mouseEnabled = false;
}

}  // namespace game::eat
