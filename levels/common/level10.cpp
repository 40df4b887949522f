/*
 * Builds level 10 from its table, with two pages of its own between those of the shared lookup,
 * and registers the builder.
 */
#include "levels/common/level10.h"

#include "levels/assembly/mixed_rice_page.h"
#include "levels/assembly/pouch_filling_page.h"
#include "levels/common/common_pages.h"
#include "runtime/runtime.h"

namespace levels {

std::shared_ptr<LevelRoot> buildLevel10() {
    const LevelTable* table = levelTable(kLevel10);
    if (!table) return nullptr;
    std::vector<PageFactory> pages;
    for (const auto& page : table->pages) {
        PageFactory f;
        // In this level's table these two names stand on frames 3 and 4; frames 1, 2 and 5 take
        // the shared lookup.
        if (page == "MixedRicePage") f = [] { return makeMixedRicePage(); };
        else if (page == "PouchFillingPage") f = [] { return makePouchFillingPage(); };
        else f = commonPageFactory(kLevel10, page);
        if (!f) {
            rt::debug("level 10: no page " + page);
            return nullptr;
        }
        pages.push_back(std::move(f));
    }
    return buildLevelRoot(*table, std::move(pages));
}

void registerLevel10(rt::Runtime& rt) {
    // The cast to the node base keeps shared ownership, and a failed build stays a null pointer.
    rt.modules().add(kLevel10, [] { return std::static_pointer_cast<rt::Node>(buildLevel10()); });
}

}  // namespace levels
