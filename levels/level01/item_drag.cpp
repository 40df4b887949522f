// The drag of an item into its target (item_drag.h).
#include "levels/level01/item_drag.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/still_clip.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/level01_page_parts.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

// Arming notes the item's home and attaches the listeners; a press starts the drag and adds a
// release listener for that drag alone. The listeners capture this object, so it must outlive
// them. With hoverLooks the second look follows the pointer; without it, it shows only during a
// drag.
void ItemDrag::arm(levels::MakePage& pg, bool hoverLooks) {
    page = &pg;
    auto* item = pg.child<DragItem>("xm_mc");
    if (auto* jt = pg.child<rt::Clip>("jt_mc")) jt->gotoAndStop(1);
    if (!item) return;
    item->x1 = item->x;
    item->y1 = item->y;
    item->gotoAndStop(1);
    std::weak_ptr<rt::Node> w = item->ptr();
    if (hoverLooks) {
        item->addListener(rt::ev::MouseOver, &pg, "over", [w](rt::Event&) {
            if (auto i = std::dynamic_pointer_cast<rt::Clip>(w.lock())) i->gotoAndStop(2);
        });
        item->addListener(rt::ev::MouseOut, &pg, "out", [w](rt::Event&) {
            if (auto i = std::dynamic_pointer_cast<rt::Clip>(w.lock())) i->gotoAndStop(1);
        });
    }
    item->addListener(rt::ev::MouseDown, &pg, "pick", [this, w, hoverLooks](rt::Event&) {
        auto i = std::dynamic_pointer_cast<DragItem>(w.lock());
        levels::MakePage* p = page;
        Level01Root* r = p ? rootOf(*p) : nullptr;
        // A key in upKey means a drag is running, so a further press is ignored until the release
        // clears it.
        if (!i || !r || !upKey.empty()) return;
        r->soundHandler();
        i->startDrag(false);
        i->gotoAndStop(2);
        if (auto* jt = p->child<rt::Clip>("jt_mc")) jt->gotoAndStop(2);
        // The item's place among the page's children is kept on the root, since the drag raises it
        // above all others and the release has to put it back.
        if (auto idx = p->getChildIndex(i.get())) r->tempSwapDepth1 = static_cast<int>(*idx);
        p->setChildIndex(i.get(), p->numChildren() - 1);
        upKey = i->addListener(rt::ev::MouseUp, p, "", [this, w, hoverLooks](rt::Event&) {
            auto i = std::dynamic_pointer_cast<DragItem>(w.lock());
            levels::MakePage* p = page;
            Level01Root* r = p ? rootOf(*p) : nullptr;
            if (!i || !r) return;
            i->stopDrag();
            // A negative index would turn into a huge one when converted to size_t, so it is held
            // at 0.
            p->setChildIndex(i.get(), static_cast<size_t>(std::max(0, r->tempSwapDepth1)));
            i->removeListener(rt::ev::MouseUp, p, upKey);
            upKey.clear();
            rt::Node* target = p->getChildByName("hit_mc");
            if (target && levels::overlapTest(*i, *target)) {
                // The item is reset and hidden before the page moves on, so a later frame that
                // shows it again finds it at home.
                i->x = i->x1;
                i->y = i->y1;
                i->visible = false;
                if (rt::Node* jt = p->getChildByName("jt_mc")) jt->visible = false;
                if (!hoverLooks) i->gotoAndStop(1);
                p->nextFrame();
                return;
            }
            // A miss: home again; the player may grab it once more.
            i->x = i->x1;
            i->y = i->y1;
            if (!hoverLooks) i->gotoAndStop(1);
            if (auto* jt = p->child<rt::Clip>("jt_mc")) jt->gotoAndStop(1);
        });
    });
}

}  // namespace levels::l01
