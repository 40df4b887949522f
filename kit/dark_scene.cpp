#include "kit/dark_scene.h"

#include <cmath>

#include "runtime/module.h"
#include "runtime/runtime.h"

namespace kit {

namespace {

std::weak_ptr<rt::Stage> stageRef(rt::Node& displayRoot) {
    rt::Stage* s = dynamic_cast<rt::Stage*>(&displayRoot);
    if (!s) s = displayRoot.stage();
    if (!s) return rt::runtime().stagePtr();
    return std::static_pointer_cast<rt::Stage>(s->weak_from_this().lock());
}

// Alpha is kept on a grid of thousandths, so that five steps of 0.2 down from 1 reach 0
// exactly instead of leaving a tiny positive remainder (which would add a tick).
double onGrid(double a) { return std::round(a * 1000.0) / 1000.0; }

}  // namespace

DarkScene::DarkScene(std::weak_ptr<rt::Stage> stage, std::weak_ptr<rt::Node> module, std::string moduleName)
    : _stage(std::move(stage)),
      module_(std::move(module)),
      hasModule_(!module_.expired()),
      moduleName_(std::move(moduleName)) {
    name = "DarkScene";
}

DarkScene& DarkScene::getInstanse(rt::Node& displayRoot, rt::Node& moduleNode) {
    if (rt::ModuleContext* ctx = rt::moduleOf(moduleNode)) {
        if (auto* existing = ctx->find<DarkScene>()) return *existing;
        rt::Node* root = moduleNode.root();
        std::weak_ptr<rt::Node> module = root ? root->weak_from_this() : std::weak_ptr<rt::Node>();
        return ctx->singleton<DarkScene>(stageRef(displayRoot), module, ctx->name());
    }
    // No module: one overlay per stage, kept alive by the stage itself.
    static std::weak_ptr<rt::Stage> fallbackStage;
    static std::weak_ptr<DarkScene> fallback;
    auto stage = stageRef(displayRoot).lock();
    auto overlay = fallback.lock();
    if (!overlay || fallbackStage.lock() != stage) {
        rt::debug("DarkScene: no module found for the overlay; using the stage's own overlay");
        overlay = std::make_shared<DarkScene>(stage, std::weak_ptr<rt::Node>(), std::string());
        if (stage) stage->addListener("kit.darkScene.keep", nullptr, "kit.darkScene", [overlay](rt::Event&) {});
        fallback = overlay;
        fallbackStage = stage;
    }
    return *overlay;
}

DarkScene& DarkScene::getInstanse(rt::Node& displayRoot) { return getInstanse(displayRoot, displayRoot); }

void DarkScene::dark(double /*speed*/, std::function<void()> /*callback*/) {
    if (hasModule_) {
        auto module = module_.lock();
        if (!module || !module->onStage()) {
            rt::debug("DarkScene: dark ignored, module \"" + moduleName_ + "\" is not on the stage");
            return;
        }
    }
    auto stage = _stage.lock();
    if (!stage) {
        rt::debug("DarkScene: dark ignored, the overlay's stage is gone");
        return;
    }
    // 1. Topmost child of the stage.
    if (parent() == stage.get()) {
        stage->setChildIndex(this, stage->numChildren() - 1);
    } else {
        stage->addChild(ptr());
    }
    // 2 to 4. Fully black, stepping up.
    _speed = kStep;
    graphics.clear();
    alpha = 1;
    graphics.beginFill(0x000000, 1.0);
    graphics.drawRect(kLeft, kTop, kWidth, kHeight);
    graphics.endFill();
    // 5. One tick at most. Tick 1 is the first frame after this one, also when the call comes
    // from work that runs before the ticks of a frame (a frame action, a load completion).
    calledFrame_ = rt::clock().frame();
    if (tick_ == 0) tick_ = rt::clock().addTick(this, [this] { onE(); });
}

void DarkScene::onE() {
    if (rt::clock().frame() == calledFrame_) return;
    alpha = onGrid(alpha + _speed);
    if (alpha >= 1) {
        alpha = 1;
        if (!alreadyDisPathed) {
            DarkEvent e(DarkEvent::DARK_OVER);
            dispatchEvent(e);
            alreadyDisPathed = true;
        }
        _speed = -_speed;
    }
    if (alpha <= 0) {
        if (tick_ != 0) rt::clock().cancel(tick_);
        tick_ = 0;
        DarkEvent e(DarkEvent::LIGHT_OVER);
        dispatchEvent(e);
        if (rt::Container* p = parent()) p->removeChild(this);
        alreadyDisPathed = false;
    }
}

}  // namespace kit
