/*
 * Applies one swipe to a list of pieces and keeps that list in step with the display tree. Each
 * piece decides for itself whether the line cuts it; on success its view is swapped for two halves
 * in the same container, and the halves replace it in the list. After destroy the object stays
 * inert, since nothing clears the flag.
 */
#include "kit/ex_cutter_controller.h"

#include <nlohmann/json.hpp>

#include "runtime/runtime.h"

namespace kit {

ExCutterController::ExCutterController(std::initializer_list<std::shared_ptr<rt::Container>> views)
    : ExCutterController(std::vector<std::shared_ptr<rt::Container>>(views)) {}

ExCutterController::ExCutterController(const std::vector<std::shared_ptr<rt::Container>>& views) {
    for (const auto& v : views) items_.push_back(CutItem::parseItem(v));
}

void ExCutterController::addItem(CutItemPtr item) {
    if (destroyed_) {
        rt::debug("ExCutterController: addItem after destroy ignored");
        return;
    }
    if (!item) {
        rt::debug("ExCutterController: addItem without a piece ignored");
        return;
    }
    items_.push_back(std::move(item));
}

void ExCutterController::doCut(rt::Point p1, rt::Point p2) {
    if (destroyed_) {
        rt::debug("ExCutterController: doCut after destroy ignored");
        return;
    }
    bool cut = false;
    for (size_t i = 0; i < items_.size(); ++i) {
        // A copy of the pointer, because the slot is overwritten below while the old piece is
        // still in use.
        const CutItemPtr piece = items_[i];
        auto result = piece->doCut(p1, p2);
        if (!result) continue;
        rt::Container* parent = piece->view->parent();  // doCut cuts only pieces in a container
        cut = true;
        parent->removeChild(piece->view.get());
        parent->addChild(result->item1->view);
        parent->addChild(result->item2->view);
        items_[i] = result->item1;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i) + 1, result->item2);
        // With A, B held, cutting A gives A1, A2, B; this and the loop's own step move on to B.
        ++i;  // the halves are not tried again by this swipe
    }
    if (cut) {
        ExEvent e(CUTTER, rt::Json{{"action", VALID_CUT}});
        dispatchEvent(e);
    }
}

void ExCutterController::destroy() {
    items_.clear();
    destroyed_ = true;
}

}  // namespace kit
