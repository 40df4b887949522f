#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/sushi_form.h"
#include "runtime/node.h"

// A level's recipe: everything its root is made of. The records of the recipe levels are in
// levels/recipes/, one Recipe each; the level root (level_root.h) builds itself from one and
// reads nothing else about its level, and the pages get their settings from the factories
// the recipe holds.

namespace levels {

// Makes one page, with the settings of its level.
using PageFactory = std::function<rt::NodePtr()>;

// A page of the recipe: its role name (the page's className(), as dumps and tests name it)
// and its factory.
struct RecipePage {
    std::string name;
    PageFactory make;
};

// What a level sends as its sauce list and its look list.
enum class SauceSent {
    JiangNumArray,  // the list the pages wrote
    WrapJiangNum,   // one entry: the single sauce `jiangNum`
};
enum class LooksSent {
    PiArr,        // the list the pages wrote
    NewOnes,      // a new list of look 1 on every piece
    PiNumCopies,  // a new list of `piNum` on every piece
};

struct Recipe {
    std::string module;             // the module name the host loads the level by
    unsigned type = 1;              // the sushi type the level makes
    std::vector<RecipePage> pages;  // the page on each frame, frame 1 first
    // Frame-1 values of the level data; each list is empty (the level has none) or holds one
    // entry per piece.
    std::vector<int> jiangNumArray;
    std::vector<int> piArr;
    unsigned jiangNum = 1;  // the single sauce of a one-piece level that sends WrapJiangNum
    unsigned piNum = 2;     // the look of every piece of a level that sends PiNumCopies
    SauceSent sauceSent = SauceSent::JiangNumArray;
    LooksSent looksSent = LooksSent::PiArr;
    std::vector<int> addAdFrames;  // frames whose action dispatches "addAd" on the root
    std::vector<int> stopFrames;   // frames whose action stops the root (no visible effect)
    bool fadeOnRestart = false;    // restart first flashes the screen black

    int frames() const { return static_cast<int>(pages.size()); }
    // The pieces of the finished sushi, as the kit's sushi forms have them for the type.
    int pieces() const { return kit::sushiForm(type).pieces; }
    // A list of `value` on every piece.
    std::vector<int> everyPiece(int value) const { return std::vector<int>(static_cast<size_t>(pieces()), value); }
};

}  // namespace levels
