/*
 * Builds level 07 from its table, with the layered roll's factory chosen here and the other pages'
 * taken from the shared lookup, and registers the builder.
 */
#include "levels/common/level07.h"

#include "levels/assembly/layered_roll_page.h"
#include "levels/common/common_pages.h"
#include "runtime/runtime.h"

namespace levels {

std::shared_ptr<LevelRoot> buildLevel07() {
    const LevelTable* table = levelTable(kLevel07);
    if (!table) return nullptr;
    std::vector<PageFactory> pages;
    for (const auto& page : table->pages) {
        PageFactory f = page == "LayeredRollPage" ? PageFactory([] { return makeLayeredRollPage(); }) : commonPageFactory(kLevel07, page);
        // Entry k - 1 of the list belongs to frame k, so an unknown name cannot be skipped: the
        // pages after it would move one frame forward.
        if (!f) {
            rt::debug("level 07: no page " + page);
            return nullptr;
        }
        pages.push_back(std::move(f));
    }
    return buildLevelRoot(*table, std::move(pages));
}

void registerLevel07(rt::Runtime& rt) {
    rt.modules().add(kLevel07, [] { return std::static_pointer_cast<rt::Node>(buildLevel07()); });
}

}  // namespace levels
