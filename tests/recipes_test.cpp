// The recipe table: every page of every level's table has its factory, and each makes the page
// of that name.
#include <gtest/gtest.h>

#include "levels/common/level_root.h"
#include "levels/recipes/recipes.h"
#include "runtime/runtime.h"

namespace {

// The tables are walked in full, so a page added to one without a factory stops the test here with
// its module and name.
TEST(Recipes, EveryTablePageMakesThePageOfItsNameAndOtherModulesBuildNothing) {
    rt::Runtime rt({1080, 1920});
    for (const auto& table : levels::levelTables()) {
        for (const auto& name : table.pages) {
            levels::PageFactory f = levels::recipePage(table.module, name);
            // An empty factory ends the test before it would be called.
            ASSERT_TRUE(f) << table.module << " " << name;
            rt::NodePtr page = f();
            ASSERT_TRUE(page) << table.module << " " << name;
            EXPECT_EQ(std::string(page->className()), name) << table.module;
        }
        auto root = levels::buildRecipeLevel(table.module);
        ASSERT_TRUE(root) << table.module;
        // The root is built from the same table, so both lengths must agree.
        EXPECT_EQ(root->totalFrames(), table.frames()) << table.module;
        root->dispose();
    }
    // A lookup that finds nothing gives an empty factory, and a module without recipes a null
    // root.
    EXPECT_FALSE(levels::recipePage("06", "SingleSaucePage"));
    EXPECT_FALSE(levels::recipePage("01", "SaucePage"));
    EXPECT_EQ(levels::buildRecipeLevel("01"), nullptr);
    EXPECT_EQ(levels::buildRecipeLevel("12"), nullptr);
}

}  // namespace
