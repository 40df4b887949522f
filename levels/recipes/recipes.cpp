/*
 * Gathers the recipes of levels 02 to 11 in one table and serves lookups, level building and
 * module registration from it. Each lookup scans the table for an exact module name, so "4" does
 * not find "04".
 */
#include "levels/recipes/recipes.h"

#include <string>

#include "levels/recipes/level_recipes.h"
#include "runtime/runtime.h"

namespace levels {

const std::vector<Recipe>& recipes() {
    // Built on the first call and kept until exit, so the pointers recipe() hands out stay valid.
    static const std::vector<Recipe> table = {
        recipe02(), recipe03(), recipe04(), recipe05(), recipe06(),
        recipe07(), recipe08(), recipe09(), recipe10(), recipe11(),
    };
    return table;
}

const Recipe* recipe(std::string_view module) {
    for (const Recipe& r : recipes())
        if (r.module == module) return &r;
    return nullptr;
}

PageFactory recipePage(std::string_view module, std::string_view name) {
    if (const Recipe* r = recipe(module))
        for (const RecipePage& p : r->pages)
            if (p.name == name) return p.make;
    return {};
}

std::shared_ptr<LevelRoot> buildRecipeLevel(std::string_view module) {
    const Recipe* r = recipe(module);
    if (!r) {
        rt::debug("levels: " + std::string(module) + " is not one of the levels 02 to 11");
        return nullptr;
    }
    return buildLevelRoot(*r);
}

void registerRecipeLevels(rt::Runtime& rt) {
    for (const Recipe& r : recipes()) {
        const std::string module = r.module;
        // The lambda keeps its own copy of the name and builds a level only when called.
        rt.modules().add(module, [module] { return std::static_pointer_cast<rt::Node>(buildRecipeLevel(module)); });
    }
}

}  // namespace levels
