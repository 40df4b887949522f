#pragma once
#include "kit/language.h"

// Every text of level "01" in its two forms: the step captions of its make pages, sauce
// step and serving plate, and the labels of its buttons and items. `tr` picks the device's
// form (the level's language art keeps its own two frames).
namespace levels::l01::texts {

inline const char* tr(const kit::Words& w) { return kit::Language::text(w); }

inline constexpr kit::Words kPickSauce{"Pick a sauce", "选择酱汁"};
inline constexpr kit::Words kSushi{"Sushi", "寿司"};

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
