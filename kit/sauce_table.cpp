/*
 * Holds the fixed table of sauces and the lookup that wraps a number into it.
 */
#include "kit/sauce_table.h"

namespace kit {

namespace {

constexpr SauceLook kSauces[kSauceLooks] = {
    {"蛋黄酱", "Mayo", 0xF6D743, false, Mood::Laugh, {"Yum!", "好吃！"}, 6},
    {"辣酱", "Chili", 0xD7301F, false, Mood::Chili, {"Hot!", "好辣！"}, 5},
    {"芥末", "Wasabi", 0x7CC142, true, Mood::Wasabi, {"Wasabi!", "芥末！"}, 7},
};

}  // namespace

const SauceLook& sauceLook(int n) {
    // Sauce 4 gives index 0; sauce 0 gives -1, lifted to 2.
    int i = (n - 1) % kSauceLooks;
    if (i < 0) i += kSauceLooks;
    return kSauces[i];
}

}  // namespace kit
