#include "levels/common/ingredient_cutting_page.h"

#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

// The pictures of the three ingredients of each level (placeholder looks of the swipe-cut
// clip): 05 salmon, avocado, cucumber; 06 cucumber, avocado, crab stick.
constexpr int kLooks05[3] = {5, 6, 1};
constexpr int kLooks06[3] = {1, 6, 3};

std::shared_ptr<const rt::ClipDef> pageDef(const IngredientCuttingMember& m) {
    const int* looks = m.module == "05" ? kLooks05 : kLooks06;
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(IngredientCuttingPage::kFrames);
    const int last = IngredientCuttingPage::kFrames;
    const double y = IngredientCuttingPage::kCaiY;
    parts::addInputSurface(*def, last);
    parts::stepCaption(*def, 1, texts::kCutFive, 1, last);
    def->place("instanceBoard", [] { return parts::cuttingBoard(); }, 1, last, {1, 0, y, 1, 1, 0, 1});
    // A clip of its own for each ingredient: 1 on frames 1 to 4, 2 on 5 to 7, 3 on 8 to 10.
    // Each picture stands at page x 0 once its clip has reached its slide-in target.
    const int from[3] = {1, 5, 8}, to[3] = {4, 7, 10};
    for (int k = 0; k < 3; ++k) {
        const int look = looks[k];
        const rt::Point at{-m.inX[static_cast<size_t>(k)], 0};
        def->place("cai", [look, at] { return makeSwipeCutClip(look, at); }, from[k], to[k],
                   {1, IngredientCuttingPage::kInStartX, y, 1, 1, 0, 1});
    }
    def->place("handView", [] { return parts::cutHint(); }, 1, last, {1, 0, y + 40, 1, 1, 0, 1});
    def->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, last, {1, 0, y, 1, 1, 0, 1});
    return def;
}

}  // namespace

IngredientCuttingMember ingredientCuttingMember(const std::string& module) {
    if (module == "05") return {"05", {-345, -382, -230}};
    return {"06", {-345, -317, -314}};
}

IngredientCuttingPage::IngredientCuttingPage(IngredientCuttingMember member)
    : MakePage(pageDef(member)), member_(std::move(member)) {
    // Frame 1 has no action: the page plays on to frame 2.
    addFrameScript(2, [this] {
        stop();
        slideIn(0);
    });
    addFrameScript(4, [this] { slideOut(); });
    addFrameScript(5, [this] { slideIn(1); });
    addFrameScript(6, [this] { showHint(getChildByName("handView"), 1); });
    addFrameScript(7, [this] { slideOut(); });
    addFrameScript(8, [this] { slideIn(2); });
    addFrameScript(9, [this] { showHint(getChildByName("handView"), 1); });
    addFrameScript(10, [this] { slideOut(); });
    addFrameScript(11, [this] { stepRoot(); });
}

void IngredientCuttingPage::slideIn(int ingredient) {
    rt::Node* cai = getChildByName("cai");
    if (!cai) return;
    cai->x = kInStartX;
    wpMoveFun1(*cai, member_.inX[static_cast<size_t>(ingredient)]);
}

void IngredientCuttingPage::slideOut() {
    if (rt::Node* cai = getChildByName("cai")) wpMoveFun2(*cai, kOutX);
}

rt::NodePtr makeIngredientCuttingPage(IngredientCuttingMember member) {
    return rt::make<IngredientCuttingPage>(std::move(member));
}

}  // namespace levels
