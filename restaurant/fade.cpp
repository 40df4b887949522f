#include "restaurant/fade.h"

#include "runtime/module.h"
#include "runtime/runtime.h"

namespace game::eat {

namespace {

// Stand-in for the kit's fade overlay until it is part of the build: one black rectangle
// on top of the stage, fully black for two frames, then five steps of 0.2 back to clear.
class LocalDarkScene : public rt::Node {
public:
    const char* className() const override { return "DarkScene"; }

    void dark(rt::Stage& stage) {
        stage.addChild(ptr());  // on top, also when it is already there
        level_ = 5;
        rising_ = true;
        graphics.clear();
        alpha = 1;
        graphics.beginFill(0x000000, 1);
        graphics.drawRect(-300, 0, 3000, 4000);
        graphics.endFill();
        if (!tick_) tick_ = rt::clock().addTick(this, [this] { onE(); });
    }

private:
    void onE() {
        if (rising_) {
            rising_ = false;
            if (!latch_) {
                latch_ = true;
                dispatch("dark over");
            }
            return;
        }
        --level_;
        alpha = level_ / 5.0;
        if (level_ <= 0) {
            rt::clock().cancel(tick_);
            tick_ = 0;
            dispatch("light over");
            if (auto* p = parent()) p->removeChild(this);
            latch_ = false;
        }
    }
    int level_ = 5;
    bool rising_ = true;
    bool latch_ = false;
    rt::Clock::Id tick_ = 0;
};

struct DarkSlot {
    std::shared_ptr<LocalDarkScene> scene;
};

}  // namespace

void darkFlash(rt::Node& root) {
    rt::Stage* stage = root.stage();
    rt::ModuleContext* ctx = root.moduleContext();
    if (!stage || !ctx) {
        rt::debug("restaurant: no stage for the black flash");
        return;
    }
    auto& slot = ctx->singleton<DarkSlot>();
    if (!slot.scene) slot.scene = rt::make<LocalDarkScene>();
    slot.scene->dark(*stage);
}

}  // namespace game::eat
