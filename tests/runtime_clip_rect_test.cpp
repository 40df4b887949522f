// A node's clip rectangle cuts its subtree away outside it: from the picture, from pointer
// targeting and from hitTestPoint alike, whatever the transforms on the way.
#include <gtest/gtest.h>

#include "runtime/bitmap.h"
#include "runtime/runtime.h"

namespace {

TEST(RuntimeClipRect, WhatTheClipCutsAwayIsNeitherDrawnNorHit) {
    rt::Runtime rt({200, 200});
    // A scaled, moved holder clipped to its own 0..100 square (stage 50..100 on both axes);
    // its child, a red square in a container, overhangs the clip on every side.
    auto holder = rt::make<rt::Container>();
    holder->x = 50;
    holder->y = 50;
    holder->scaleX = holder->scaleY = 0.5;
    holder->clipRect = rt::Rect{0, 0, 100, 100};
    auto inner = rt::make<rt::Container>();
    auto red = rt::make<rt::Node>();
    red->graphics.beginFill(0xFF0000);
    red->graphics.drawRect(-100, -100, 300, 300);
    red->graphics.endFill();
    inner->addChild(red);
    holder->addChild(inner);
    rt.stage().addChild(holder);

    auto img = rt::renderStage(rt.stage(), 200, 200);
    struct Probe {
        rt::Point at;
        bool inside;
    };
    const Probe probes[] = {{{75, 75}, true},  {{51, 51}, true},   {{99, 99}, true},    {{49, 75}, false},
                            {{75, 40}, false}, {{101, 75}, false}, {{75, 101}, false}, {{10, 10}, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.at.x) + "," + std::to_string(p.at.y));
        uint32_t px = img->getPixel32(static_cast<int>(p.at.x), static_cast<int>(p.at.y));
        EXPECT_EQ(px, p.inside ? 0xFFFF0000u : 0xFFFFFFFFu);
        EXPECT_EQ(rt.pointer().targetAt(p.at), p.inside ? red.get() : nullptr);
        for (const rt::Node* n : {static_cast<rt::Node*>(holder.get()), static_cast<rt::Node*>(inner.get()),
                                  red.get()}) {
            EXPECT_EQ(n->hitTestPoint(p.at.x, p.at.y, true), p.inside) << n->className();
            EXPECT_EQ(n->hitTestPoint(p.at.x, p.at.y, false), p.inside) << n->className();
        }
    }
    // Without the clip the overhang shows and takes presses again.
    holder->clipRect.reset();
    EXPECT_EQ(rt.pointer().targetAt({10, 10}), red.get());
    EXPECT_EQ(rt::renderStage(rt.stage(), 200, 200)->getPixel32(10, 10), 0xFFFF0000u);
}

}  // namespace
