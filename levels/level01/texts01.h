#pragma once
#include "kit/language.h"

// Every text of level "01" in its two forms: the step captions of its make pages, sauce
// step and serving plate, and the labels of its buttons and items. `tr` picks the device's
// form (the level's language art keeps its own two frames).
namespace levels::l01::texts {

using kit::tr;

inline constexpr kit::Words kPickSauce{"Pick a sauce", "选择酱汁"};
inline constexpr kit::Words kSushi{"Sushi", "寿司"};

// Step captions.
inline constexpr kit::Words kStepRinse{"Tap Rinse to wash the rice", "点“淘米”洗米"};
inline constexpr kit::Words kStepSway{"Move your finger the way the arrows point", "跟着箭头的方向移动手指"};
inline constexpr kit::Words kStepRub{"Move your finger over the rice to rub it", "在米上移动手指搓洗"};
inline constexpr kit::Words kStepCatch{"Tap the item that the sign asks for", "点牌子上要的那一样"};
inline constexpr kit::Words kStepPour{"Drag each one into the pot", "把每样拖进锅里"};
inline constexpr kit::Words kStepStir{"Move your finger over the pot to stir", "在锅上移动手指搅拌"};
inline constexpr kit::Words kStepOpen{"Tap the button, then tap the items", "点按钮，再点每一样"};
inline constexpr kit::Words kStepPress{"Tap Press", "点“按下”"};
inline constexpr kit::Words kStepLay{"Drag each one onto the mat", "把每样拖到竹帘上"};
inline constexpr kit::Words kStepSpread{"Spread the rice: move your finger over it", "铺米饭：在海苔上移动手指"};
inline constexpr kit::Words kStepSlice{"Slice: drag the knife down across the roll", "切块：用刀从上往下划过寿司卷"};
inline constexpr kit::Words kStepPieces{"Tap each piece", "点每一块"};
inline constexpr kit::Words kStepSauce{"Pick a sauce, then tap the pieces", "选一瓶酱，点寿司上酱"};
inline constexpr kit::Words kStepGarnish{"Tap the garnish to change it, then press OK", "点装饰换样子，再按 OK"};

inline constexpr kit::Words kRinse{"Rinse", "淘米"};
inline constexpr kit::Words kOpen{"Open", "打开"};
inline constexpr kit::Words kPress{"Press", "按下"};
inline constexpr kit::Words kCatch{"Catch", "抓"};
inline constexpr kit::Words kDone{"done", "完成"};
inline constexpr kit::Words kTap{"tap", "点"};
inline constexpr kit::Words kRice{"rice", "米饭"};
inline constexpr kit::Words kWater{"water", "水"};
inline constexpr kit::Words kVinegar{"vinegar", "醋"};
inline constexpr kit::Words kSalt{"salt", "盐"};
inline constexpr kit::Words kNori{"nori", "海苔"};
inline constexpr kit::Words kFish{"fish", "鱼"};

}  // namespace levels::l01::texts
