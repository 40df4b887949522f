/*
 * Turns the page names of a level table into page factories for levels 02 to 05 and builds the
 * level root from them. The names are resolved in frame order, and a single unresolved name drops
 * the whole level. Registration hands over a builder, so this work waits until that builder runs.
 */
#include "levels/common/level0205.h"

#include "levels/assembly/rice_spread_clip.h"
#include "levels/assembly/wrapper_roll_page.h"
#include "levels/common/first_form_pages.h"
#include "levels/common/mixing_cutting_pages.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

// The rice painting of level 04's wrapper roll page: the rice spread over the sheet, a
// 600 x 340 target around page (0, -300), where the page draws its sheet and its rice.
rt::NodePtr wrapperRollPainting() {
    // Built on the first call and shared by every later painting clip.
    static const auto def = riceSpreadDef(riceSpreadMember("04"), 0, -300, 600, 340);
    return rt::make<RiceSpreadClip>(def, riceSpreadMember("04"));
}

PageFactory pageOf(const std::string& module, const std::string& page) {
    if (page == "WrapperRollPage" && module == "04") return [] { return makeWrapperRollPage(wrapperRollPainting); };
    // An empty factory means the name was not found there, so the search goes on to the last
    // lookup.
    if (PageFactory f = mixingCuttingPageFactory(module, page)) return f;
    return firstFormPageFactory(module, page);
}

void add(rt::Runtime& rt, const std::string& module) {
    // The lambda holds its own copy of the name, because the reference may not outlive this call.
    rt.modules().add(module, [module] { return std::static_pointer_cast<rt::Node>(buildLevel0205(module)); });
}

}  // namespace

std::shared_ptr<LevelRoot> buildLevel0205(const std::string& module) {
    // levelTable also knows 06 to 11, so without this check those names would go on to the page
    // lookups here.
    if (module != "02" && module != "03" && module != "04" && module != "05") {
        rt::debug("levels: " + module + " is not one of the levels 02 to 05");
        return nullptr;
    }
    const LevelTable* table = levelTable(module);
    if (!table) return nullptr;
    std::vector<PageFactory> pages;
    for (const auto& page : table->pages) {
        PageFactory f = pageOf(module, page);
        if (!f) {
            rt::debug("level " + module + ": no page " + page);
            return nullptr;
        }
        pages.push_back(std::move(f));
    }
    return buildLevelRoot(*table, std::move(pages));
}

void registerLevel02(rt::Runtime& rt) { add(rt, "02"); }
void registerLevel03(rt::Runtime& rt) { add(rt, "03"); }
void registerLevel04(rt::Runtime& rt) { add(rt, "04"); }
void registerLevel05(rt::Runtime& rt) { add(rt, "05"); }

}  // namespace levels
