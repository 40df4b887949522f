// The recipes: every page of every level has its factory and makes the page of its name, the
// start lists fit the pieces the kit gives the level's type, and other modules build nothing.
#include <gtest/gtest.h>

#include <cstdio>

#include "kit/sushi_form.h"
#include "levels/common/level_root.h"
#include "levels/recipes/recipes.h"
#include "runtime/runtime.h"

namespace {

TEST(Recipes, EveryPageMakesThePageOfItsNameAndOtherModulesBuildNothing) {
    rt::Runtime rt({1080, 1920});
    for (const auto& recipe : levels::recipes()) {
        for (const auto& p : recipe.pages) {
            levels::PageFactory f = levels::recipePage(recipe.module, p.name);
            ASSERT_TRUE(f) << recipe.module << " " << p.name;
            rt::NodePtr page = f();
            ASSERT_TRUE(page) << recipe.module << " " << p.name;
            EXPECT_EQ(std::string(page->className()), p.name) << recipe.module;
        }
        auto root = levels::buildRecipeLevel(recipe.module);
        ASSERT_TRUE(root) << recipe.module;
        EXPECT_EQ(root->totalFrames(), recipe.frames()) << recipe.module;
        root->dispose();
    }
    EXPECT_FALSE(levels::recipePage("06", "SingleSaucePage"));
    EXPECT_FALSE(levels::recipePage("01", "SaucePage"));
    EXPECT_EQ(levels::buildRecipeLevel("01"), nullptr);
    EXPECT_EQ(levels::buildRecipeLevel("12"), nullptr);
}

TEST(Recipes, EachLevelMakesItsModulesTypeAndItsListsFitThePiecesOfThatType) {
    for (const auto& recipe : levels::recipes()) {
        char module[8];
        std::snprintf(module, sizeof module, "%02u", recipe.type);
        EXPECT_EQ(recipe.module, module);
        const size_t pieces = static_cast<size_t>(kit::sushiForm(recipe.type).pieces);
        EXPECT_EQ(static_cast<size_t>(recipe.pieces()), pieces) << recipe.module;
        for (const auto* list : {&recipe.jiangNumArray, &recipe.piArr})
            EXPECT_TRUE(list->empty() || list->size() == pieces) << recipe.module;
        // A level that keeps no sauce list sends its single sauce, one that keeps no look list
        // makes one.
        EXPECT_EQ(recipe.jiangNumArray.empty(), recipe.sauceSent == levels::SauceSent::WrapJiangNum) << recipe.module;
        EXPECT_EQ(recipe.piArr.empty(), recipe.looksSent != levels::LooksSent::PiArr) << recipe.module;
    }
}

}  // namespace
