/*
 * Builds the customers as two nested timelines: the outer frame chooses who is standing there, and
 * the inner `mc` frame chooses that customer's mood. Both kinds of definition are built on first
 * use and then shared. The inner timeline holds either reaction animations or plain faces,
 * depending on the customer.
 */
#include "restaurant/customer_clip.h"

#include "restaurant/art.h"
#include "restaurant/reaction_clip.h"
#include "restaurant/texts.h"

namespace game::eat {

namespace {

const uint32_t kCustomerColours[kCustomers + 1] = {0, 0xF4C27A, 0x9AD0EC, 0xC7E59A, 0xF2A1C0};

rt::NodePtr stillFace(const std::string& word, uint32_t rgb) {
    auto n = reactionFace(word, rgb);
    n->y = -150;
    return n;
}

// The customer's `mc`: frame 1 idle, 2-4 the reactions to sauces 1-3.
std::shared_ptr<const rt::ClipDef> moodDef(int customer) {
    // One cached definition per customer, filled on demand. Index 0 stays empty, and there is no
    // range check, so `customer` must be 1 to 4.
    static std::shared_ptr<const rt::ClipDef> defs[kCustomers + 1];
    if (!defs[customer]) {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(4);
        if (customer == 1) {
            d->place("laugh", factory([] { return rt::make<ReactionClip>("Customer1LaughClip", 14, kit::Language::text(texts::kYum), 0xF9A825); }), 2, 2);
            d->place("chili", factory([] { return rt::make<ReactionClip>("Customer1ChiliClip", 32, kit::Language::text(texts::kHot), 0xD84315); }), 3, 3);
            d->place("wasabi", factory([] { return rt::make<ReactionClip>("Customer1WasabiClip", 53, kit::Language::text(texts::kWasabi), 0x558B2F); }), 4, 4);
        } else {
            static const char* wasabiClass[kCustomers + 1] = {"", "", "Customer2WasabiClip", "Customer3WasabiClip",
                                                              "Customer4WasabiClip"};
            static const int wasabiLast[kCustomers + 1] = {0, 0, 51, 50, 46};
            const char* cls = wasabiClass[customer];
            int last = wasabiLast[customer];
            // Customers 2 to 4 get plain faces for the first two sauces; only wasabi plays a
            // ReactionClip, with its own last frame per customer, for example 50 for customer 3.
            d->place("happy", factory([] { return stillFace(kit::Language::text(texts::kYum), 0xF9A825); }), 2, 2);
            d->place("hot", factory([] { return stillFace(kit::Language::text(texts::kHot), 0xD84315); }), 3, 3);
            d->place("wasabi", factory([cls, last] { return rt::make<ReactionClip>(cls, last, kit::Language::text(texts::kWasabi), 0x558B2F); }), 4, 4);
        }
        defs[customer] = d;
    }
    return defs[customer];
}

rt::NodePtr makeCustomerBody(int c) {
    auto n = rt::make<rt::Container>();
    auto& g = n->graphics;
    g.lineStyle(5, 0x4E342E);
    g.beginFill(kCustomerColours[c]);
    g.drawRoundRect(-150, -400, 300, 400, 60);  // body
    g.beginFill(0xFFE0BD);
    g.drawCircle(0, -520, 115);                  // head
    g.noLine();
    g.beginFill(0x3E2723);
    g.drawCircle(-40, -540, 12);
    g.drawCircle(40, -540, 12);
    g.beginFill(0xC62828);
    g.drawEllipse(-25, -485, 50, 22);            // mouth
    g.endFill();
    n->addChild(makeLabel(std::to_string(c), 0, -220, 200, 90, 0x4E342E));
    n->mouseEnabled = false;
    n->mouseChildren = false;
    return n;
}

}  // namespace

CustomerClip::CustomerClip()
    : kit::StillClip([] {
          static auto def = [] {
              auto d = std::make_shared<rt::ClipDef>();
              d->frames(kCustomers);
              // Each customer's three children sit on that customer's frame alone but share their
              // names, so a pointer got by name belongs to one frame and must be fetched again
              // after a change of customer.
              for (int c = 1; c <= kCustomers; ++c) {
                  d->place("body", factory([c] { return makeCustomerBody(c); }), c, c);
                  d->place("hit1", factory([] {
                      // An invisible zone: its bounds are the drop test.
                      auto n = rt::make<rt::Node>();
                      n->graphics.beginFill(0xFFFFFF, 0);
                      // The origin is at the feet. The zone reaches up to y = -650 and so just
                      // encloses the figure, whose head ends at -520 - 115 = -635.
                      n->graphics.drawRect(-170, -650, 340, 650);
                      n->graphics.endFill();
                      n->mouseEnabled = false;
                      return n;
                  }), c, c);
                  d->place("mc", factory([c] { return rt::make<kit::StillClip>(moodDef(c)); }), c, c, rt::Keyframe{c, 0, -640});
              }
              return d;
          }();
          return def;
      }()) {
    // The customer takes no pointer input at all; `hit1` serves through its bounds, not through
    // mouse events.
    mouseChildren = false;
    mouseEnabled = false;
}

}  // namespace game::eat
