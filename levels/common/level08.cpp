/*
 * Builds level 08 entirely from the shared page lookup, one factory per name in its table, and
 * registers that builder with the runtime.
 */
#include "levels/common/level08.h"

#include "levels/common/common_pages.h"
#include "runtime/runtime.h"

namespace levels {

std::shared_ptr<LevelRoot> buildLevel08() {
    const LevelTable* table = levelTable(kLevel08);
    if (!table) return nullptr;
    std::vector<PageFactory> pages;
    for (const auto& page : table->pages) {
        PageFactory f = commonPageFactory(kLevel08, page);
        if (!f) {
            rt::debug("level 08: no page " + page);
            return nullptr;
        }
        pages.push_back(std::move(f));
    }
    // The root keeps a copy of the table entry, while the factory list is moved in.
    return buildLevelRoot(*table, std::move(pages));
}

void registerLevel08(rt::Runtime& rt) {
    rt.modules().add(kLevel08, [] { return std::static_pointer_cast<rt::Node>(buildLevel08()); });
}

}  // namespace levels
