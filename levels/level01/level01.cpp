// Level 01's rice spread clip and the module: building the root and registering "01".
#include "levels/level01/level01.h"

#include <cmath>
#include <exception>

#include "kit/still_clip.h"
#include "levels/common/board_cutting_page.h"
#include "levels/common/page_parts.h"
#include "levels/level01/art01.h"
#include "runtime/bitmap.h"
#include "runtime/module.h"
#include "runtime/runtime.h"

namespace levels::l01 {

// ---------------------------------------------------------------- rice spread clip

namespace {

// Pixels with an alpha byte of 16 or more count (as 32-bit values: above 0x0FFFFFFF).
constexpr uint32_t kCountsAbove = 0x0FFFFFFF;
constexpr uint32_t kClearWhite = 0x00FFFFFF;
constexpr double kLineWidth = 80;

std::shared_ptr<const rt::ClipDef> spreadDef() {
    static auto d = [] {
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(1);
        def->place("mo2_mc", [] {
            auto holder = rt::make<rt::Container>();
            auto rice = rt::make<kit::StillClip>(art01::looks(2, [](int f) -> rt::NodePtr {
                auto n = rt::make<rt::Node>();
                n->graphics.beginFill(f == 1 ? 0x263238 : 0x37474F);
                n->graphics.drawRect(-220, -140, 440, 280);
                n->graphics.endFill();
                return n;
            }));
            rice->name = "mo_mc";
            holder->addChild(rice);
            // The target: the sheet to cover with rice.
            auto match = rt::make<rt::Node>();
            match->name = "match_mc";
            match->graphics.beginFill(0x000000);
            match->graphics.drawRect(-200, -120, 400, 240);
            match->graphics.endFill();
            holder->addChild(match);
            auto draw = rt::make<rt::Node>();
            draw->name = "draw_mc";
            holder->addChild(draw);
            return std::static_pointer_cast<rt::Node>(holder);
        }, 1, 1);
        def->place("hand", [] {
            auto c = art01::item(90, 90, 0xFFE0B0, "☝", 44);
            c->mouseChildren = false;
            return std::static_pointer_cast<rt::Node>(c);
        }, 1, 1, {1, 170, 150, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(def);
    }();
    return d;
}

}  // namespace

RiceSpreadClip01::RiceSpreadClip01() : rt::Clip(spreadDef()) {
    addFrameScript(1, [this] { setUp(); });
}

void RiceSpreadClip01::setUp() {
    stop();
    auto* holder = child<rt::Container>("mo2_mc");
    rt::Node* match = holder ? holder->getChildByName("match_mc") : nullptr;
    rt::Node* draw = holder ? holder->getChildByName("draw_mc") : nullptr;
    if (!holder || !match || !draw) {
        rt::debug("level 01: rice spread clip without its holder, target or painting layer");
        return;
    }
    rt::Rect box = match->getBounds(match);
    int w = static_cast<int>(box.width), h = static_cast<int>(box.height);
    matchBmp_ = std::make_shared<rt::BitmapData>(w, h, true, kClearWhite);
    matchBmp_->draw(*match, rt::Matrix::translation(-box.x, -box.y));
    match->visible = false;
    if (auto* rice = holder->child<rt::Clip>("mo_mc")) rice->gotoAndStop(1);
    drawLayer_ = draw->ptr();
    levels::makeCursor(*holder);
    for (const auto& c : holder->children()) levels::makeCursor(*c);
    lastCheck_ = rt::clock().timer();
    draw->graphics.lineStyle(kLineWidth, 0xFFFFFF, 1);
    pen_ = draw->globalToLocal(rt::runtime().pointer().position());
    draw->graphics.moveTo(pen_.x, pen_.y);
    moveKey_ = levels::displayRoot().addListener(rt::ev::MouseMove, this, "", [this](rt::Event& e) { move_and_draw(e); });
    addEventListener(rt::ev::MouseDown, this, &RiceSpreadClip01::downHandler);
    LevelRoot* r = rootOf(*this);
    rt::Clip* page = r ? r->page() : nullptr;
    if (auto* bar = page ? page->child<rt::Clip>("jdt_mc") : nullptr) bar->gotoAndStop(1);
}

void RiceSpreadClip01::downHandler(rt::Event&) {
    removeEventListener(rt::ev::MouseDown, this, &RiceSpreadClip01::downHandler);
    if (rt::Node* hand = getChildByName("hand")) {
        hand->visible = false;
        hand->x = 2000;
    }
}

void RiceSpreadClip01::move_and_draw(rt::Event&) {
    // A parked level still hears the display root's moves: they are not its painting.
    if (done_ || !levels::parts::shownOnScreen(*this)) return;
    try {
        auto draw = drawLayer_.lock();
        if (!draw) return;
        rt::Point p = draw->globalToLocal(rt::runtime().pointer().position());
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        draw->graphics.moveTo(pen_.x, pen_.y);
        draw->graphics.lineTo(p.x, p.y);
        pen_ = p;
        int64_t now = rt::clock().timer();
        if (now - lastCheck_ >= kScanMs) {
            lastCheck_ = now;
            check_bmp();
        }
    } catch (const std::exception& e) {
        rt::debug(std::string("level 01: rice spreading move dropped: ") + e.what());
    }
}

double RiceSpreadClip01::coverage() const {
    auto draw = drawLayer_.lock();
    auto* holder = child<rt::Container>("mo2_mc");
    rt::Node* match = holder ? holder->getChildByName("match_mc") : nullptr;
    if (!draw || !matchBmp_ || !match) return 0;
    rt::BitmapData painted(matchBmp_->width(), matchBmp_->height(), true, kClearWhite);
    // The target's box in the painting layer's coordinates.
    rt::Rect box = match->getBounds(draw.get());
    painted.draw(*draw, rt::Matrix::translation(-box.x, -box.y));
    long target = 0, covered = 0;
    for (int y = 0; y < matchBmp_->height(); ++y) {
        for (int x = 0; x < matchBmp_->width(); ++x) {
            if (matchBmp_->getPixel32(x, y) <= kCountsAbove) continue;
            ++target;
            if (painted.getPixel32(x, y) > kCountsAbove) ++covered;
        }
    }
    return target == 0 ? 0 : static_cast<double>(covered) / static_cast<double>(target);
}

void RiceSpreadClip01::check_bmp() {
    double fraction = coverage();
    LevelRoot* r = rootOf(*this);
    rt::Clip* page = r ? r->page() : nullptr;
    if (auto* bar = page ? page->child<rt::Clip>("jdt_mc") : nullptr) {
        // Percent, halves rounded up, held between 1 and 100.
        long pct = static_cast<long>(std::floor(fraction * 100 + 0.5));
        bar->gotoAndStop(static_cast<int>(std::clamp<long>(pct, 1, 100)));
    }
    if (!(fraction > kThreshold)) return;
    done_ = true;
    if (auto draw = drawLayer_.lock()) {
        draw->graphics.clear();
        if (auto* holder = draw->parent()) holder->removeChild(draw.get());
    }
    levels::displayRoot().removeListener(rt::ev::MouseMove, this, moveKey_);
    if (page) page->nextFrame();
}

// ---------------------------------------------------------------- the module

levels::PageFactory boardCuttingFactory() {
    return [] {
        return levels::makeBoardCuttingPage(levels::boardCuttingMember01(
            [](levels::BoardCuttingPage& page) {
                if (LevelRoot* r = rootOf(page)) r->soundHandler();
            },
            [](levels::BoardCuttingPage& page) {
                LevelRoot* r = rootOf(page);
                if (rt::Clip* t = r ? r->transition() : nullptr) t->gotoAndPlay(2);
            }));
    };
}

std::shared_ptr<LevelRoot> buildLevel01() {
    auto root = rt::make<LevelRoot>(boardCuttingFactory());
    if (!root->isModuleRoot()) root->setModuleContext(std::make_shared<rt::ModuleContext>(kModule));
    return root;
}

}  // namespace levels::l01

namespace levels {

void registerLevel01(rt::Runtime& rt) {
    rt.modules().add(l01::kModule, [] { return std::static_pointer_cast<rt::Node>(l01::buildLevel01()); });
}

}  // namespace levels
