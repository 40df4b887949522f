#pragma once
#include "kit/language.h"

// Every text of the restaurant and its menu in its two forms (kit::Language picks one).
namespace game::eat::texts {

// The sushi types 1 ... 11 by name (entry 0 stands for an unknown type).
inline constexpr kit::Words kSushiNames[12] = {
    {"Sushi", "寿司"},           {"Maki roll", "寿司卷"},    {"Big roll", "太卷"},
    {"Nigiri", "握寿司"},        {"Wrapped roll", "彩皮卷"}, {"Fish nigiri", "鱼片握寿司"},
    {"Inside-out roll", "里卷"}, {"Layered roll", "千层卷"}, {"Bamboo roll", "竹帘卷"},
    {"Triple roll", "三色小卷"}, {"Tofu pouch", "豆皮寿司"}, {"Pressed sushi", "压箱寿司"},
};

inline constexpr kit::Words kMenu{"MENU", "菜单"};
inline constexpr kit::Words kMore{"MORE", "更多"};
inline constexpr kit::Words kClose{"×", "×"};
inline constexpr kit::Words kApp{"App", "游戏"};
inline constexpr kit::Words kTapHint{"Tap!", "点一下！"};
inline constexpr kit::Words kDragHint{"Drag to the customer", "拖给客人"};

// The menu.
inline constexpr kit::Words kTodaysOrder{"Today's order", "今日点单"};
inline constexpr kit::Words kCook{"Cook!", "开始做！"};
inline constexpr kit::Words kMenuPage{"Menu", "菜单"};

}  // namespace game::eat::texts
