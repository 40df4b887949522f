#include "levels/common/ingredient_cutting_page_01.h"

#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

std::shared_ptr<const rt::ClipDef> pageDef(const IngredientCuttingMember01& m) {
    using P = IngredientCuttingPage01;
    auto def = std::make_shared<rt::ClipDef>();
    const int frames = m.frames();
    def->frames(frames);
    parts::addInputSurface(*def, frames);
    parts::stepCaption(*def, 1, texts::kCutFive, 1, frames);
    def->place("instanceBoard", [] { return parts::cuttingBoard(); }, 1, frames, {1, 0, P::kCaiY, 1, 1, 0, 1});
    // Ingredient k over its three frames; its picture stands at page x 0 once the clip has
    // reached its slide-in target.
    for (int k = 1; k <= 3; ++k) {
        const int from = 3 * k - 2 + m.offset;
        const int look = m.looks[static_cast<size_t>(k - 1)];
        const double pictureX = -m.targets[static_cast<size_t>(k - 1)];
        def->place("cai", [look, pictureX] { return makeSwipeCutClip(look, {pictureX, 0}); }, from, from + 2,
                   {1, P::kInX, P::kCaiY, 1, 1, 0, 1});
    }
    def->place("handView", [] { return parts::cutHint(); }, 1, frames, {1, 0, P::kCaiY + 40, 1, 1, 0, 1});
    def->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, frames, {1, 0, P::kCaiY, 1, 1, 0, 1});
    return def;
}

}  // namespace

IngredientCuttingMember01 ingredientCuttingMember01(const std::string& module) {
    if (module == "03") return {0, {-345, -317, -314}, {4, 5, 6}};
    if (module == "05") return {1, {-345, -382, -230}, {8, 2, 7}};
    return {0, {-386, -345, -345}, {1, 2, 3}};
}

IngredientCuttingPage01::IngredientCuttingPage01(IngredientCuttingMember01 member)
    : MakePage(pageDef(member)), member_(member) {
    // Level 05's leading frame has no action: the page plays on to the next one.
    for (int k = 1; k <= 3; ++k) {
        addFrameScript(inFrame(k), [this, k] {
            if (k == 1) stop();
            caiIn(k);
        });
        // The first ingredient's hint plays from the start; the later ones are shown again.
        if (k > 1) addFrameScript(waitFrame(k), [this] { showHint(getChildByName("handView"), 1); });
        addFrameScript(outFrame(k), [this] { caiOut(); });
    }
    addFrameScript(lastFrame(), [this] { stepRoot(); });
}

void IngredientCuttingPage01::caiIn(int k) {
    rt::Node* cai = getChildByName("cai");
    if (!cai) return;
    cai->x = kInX;
    wpMoveFun1(*cai, member_.targets[static_cast<size_t>(k - 1)]);
}

void IngredientCuttingPage01::caiOut() {
    if (rt::Node* cai = getChildByName("cai")) wpMoveFun2(*cai, kOutX);
}

rt::NodePtr makeIngredientCuttingPage01(IngredientCuttingMember01 member) {
    return rt::make<IngredientCuttingPage01>(member);
}

}  // namespace levels
