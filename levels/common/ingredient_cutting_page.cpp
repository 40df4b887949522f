#include "levels/common/ingredient_cutting_page.h"

#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

std::shared_ptr<const rt::ClipDef> pageDef(const IngredientCuttingMember& m) {
    using P = IngredientCuttingPage;
    auto def = std::make_shared<rt::ClipDef>();
    const int frames = m.frames();
    def->frames(frames);
    parts::addInputSurface(*def, frames);
    parts::stepCaption(*def, 1, texts::kCutFive, 1, frames);
    const double y = m.caiY;
    def->place("instanceBoard", [] { return parts::cuttingBoard(); }, 1, frames, {1, 0, y, 1, 1, 0, 1});
    // Ingredient k over its three frames; its picture stands at page x 0 once the clip has
    // reached its slide-in target.
    for (int k = 1; k <= 3; ++k) {
        const int from = k == 1 && m.firstOnLeadingFrame ? 1 : 3 * k - 2 + m.offset;
        const int to = 3 * k + m.offset;
        const int look = m.looks[static_cast<size_t>(k - 1)];
        const double pictureX = -m.targets[static_cast<size_t>(k - 1)];
        def->place("cai",
                   [look, pictureX] {
                       return makeSwipeCutClip(look, {pictureX, 0});
                   },
                   from, to, {1, P::kInX, y, 1, 1, 0, 1});
    }
    def->place("handView", [] { return parts::cutHint(); }, 1, frames, {1, 0, y + 40, 1, 1, 0, 1});
    def->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, frames, {1, 0, y, 1, 1, 0, 1});
    return def;
}

}  // namespace

IngredientCuttingPage::IngredientCuttingPage(IngredientCuttingMember member)
    : MakePage(pageDef(member)), member_(member) {
    // The leading frame of levels 05 and 06 has no action: the page plays on to the next one.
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

void IngredientCuttingPage::caiIn(int k) {
    rt::Node* cai = getChildByName("cai");
    if (!cai) return;
    cai->x = kInX;
    wpMoveFun1(*cai, member_.targets[static_cast<size_t>(k - 1)]);
}

void IngredientCuttingPage::caiOut() {
    if (rt::Node* cai = getChildByName("cai")) wpMoveFun2(*cai, kOutX);
}

rt::NodePtr makeIngredientCuttingPage(IngredientCuttingMember member) {
    return rt::make<IngredientCuttingPage>(member);
}

}  // namespace levels
