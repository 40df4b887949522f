/*
 * Builds level 11 from its table, mixing two pages of its own with those of the shared lookup, and
 * registers the builder.
 */
#include "levels/common/level11.h"

#include "levels/assembly/box_press_page.h"
#include "levels/assembly/piece_topping_page.h"
#include "levels/common/common_pages.h"
#include "runtime/runtime.h"

namespace levels {

std::shared_ptr<LevelRoot> buildLevel11() {
    const LevelTable* table = levelTable(kLevel11);
    if (!table) return nullptr;
    std::vector<PageFactory> pages;
    for (const auto& page : table->pages) {
        PageFactory f;
        // In this level's table these two names stand on frames 1 and 3; frames 2 and 4 take the
        // shared lookup.
        if (page == "BoxPressPage") f = [] { return makeBoxPressPage(); };
        else if (page == "PieceToppingPage") f = [] { return makePieceToppingPage(); };
        else f = commonPageFactory(kLevel11, page);
        if (!f) {
            // The root is made only after the loop, so a failure here leaves nothing but factories
            // to discard.
            rt::debug("level 11: no page " + page);
            return nullptr;
        }
        pages.push_back(std::move(f));
    }
    return buildLevelRoot(*table, std::move(pages));
}

void registerLevel11(rt::Runtime& rt) {
    rt.modules().add(kLevel11, [] { return std::static_pointer_cast<rt::Node>(buildLevel11()); });
}

}  // namespace levels
