/*
 * Shows and hides a veil with a turning spinner, shared by the whole run. getInstance() hands out
 * the overlay and remembers it only weakly, so the caller has to hold the pointer it gets. show()
 * and hide() then attach it to a container and detach it again, with a flag that makes a second
 * hide() do nothing.
 */
#include "app/loading_mc.h"

#include <cmath>

#include "runtime/runtime.h"

namespace game {

namespace {
std::shared_ptr<const rt::ClipDef> loadingDef() {
    static std::shared_ptr<const rt::ClipDef> def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(12);
        d->place(
            "spinner",
            [] {
                auto n = rt::make<rt::Node>();
                for (int i = 0; i < 8; ++i) {
                    // Eight dots stand 45 degrees apart on a circle of radius 40, each more opaque
                    // than the one before: dot 0 has alpha 0.3, dot 7 has 1.
                    double a = i * M_PI / 4;
                    n->graphics.beginFill(0xFFFFFF, 0.3 + 0.7 * i / 7.0);
                    n->graphics.drawCircle(std::cos(a) * 40, std::sin(a) * 40, 9);
                    n->graphics.endFill();
                }
                return n;
            },
            1, 12, rt::Keyframe{1, 0, 0, 1, 1, 0, 1});
        // Ends at 330 and not 360 degrees: the jump back to frame 1 is then one more step of 30,
        // while 360 would show the same pose twice.
        d->key(rt::Keyframe{12, 0, 0, 1, 1, 330, 1});
        return d;
    }();
    return def;
}

struct Instance {
    std::weak_ptr<rt::Stage> stage;  // the run it was made for
    std::weak_ptr<LoadingMc> mc;     // kept alive by whoever asked for it (the host)
};
Instance& instance() {
    static Instance i;
    return i;
}
}  // namespace

Loading::Loading() : rt::Clip(loadingDef()) {}

LoadingMc::LoadingMc(double width, double height, double alpha) {
    graphics.beginFill(0x000000, alpha);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
    auto anim = rt::make<Loading>();
    anim->x = width / 2;
    anim->y = height / 2;
    addChild(anim);
}

std::shared_ptr<LoadingMc> LoadingMc::getInstance(double width, double height, double alpha) {
    auto& inst = instance();
    auto stage = rt::Runtime::exists() ? rt::runtime().stagePtr() : nullptr;
    // A new runtime (a new run) gets its own overlay.
    auto mc = inst.mc.lock();
    // Makes a new overlay when the old one has been released or belongs to another stage. Without
    // a runtime the stage is null.
    if (!mc || inst.stage.lock() != stage) {
        mc = rt::make<LoadingMc>(width, height, alpha);
        inst.mc = mc;
        inst.stage = stage;
    }
    return mc;
}

void LoadingMc::show(rt::Container& stage) {
    stage.addChild(ptr());
    _isShow = true;
}

void LoadingMc::hide(rt::Container& stage) {
    if (!_isShow) return;
    // The parent check keeps removeChild from being called for a node that is not a child of this
    // container.
    if (parent() == &stage) stage.removeChild(this);
    _isShow = false;
}

}  // namespace game
