/*
 * Builds level 09 from its table, adding one page of its own to those of the shared lookup, and
 * registers the builder.
 */
#include "levels/common/level09.h"

#include "levels/assembly/triple_roll_page.h"
#include "levels/common/common_pages.h"
#include "runtime/runtime.h"

namespace levels {

std::shared_ptr<LevelRoot> buildLevel09() {
    const LevelTable* table = levelTable(kLevel09);
    if (!table) return nullptr;
    std::vector<PageFactory> pages;
    for (const auto& page : table->pages) {
        // With this level's table, frame 4 gets the factory made here, and frames 1, 2, 3 and 5 go
        // through the shared lookup.
        PageFactory f = page == "TripleRollPage" ? PageFactory([] { return makeTripleRollPage(); }) : commonPageFactory(kLevel09, page);
        if (!f) {
            rt::debug("level 09: no page " + page);
            return nullptr;
        }
        pages.push_back(std::move(f));
    }
    return buildLevelRoot(*table, std::move(pages));
}

void registerLevel09(rt::Runtime& rt) {
    rt.modules().add(kLevel09, [] { return std::static_pointer_cast<rt::Node>(buildLevel09()); });
}

}  // namespace levels
