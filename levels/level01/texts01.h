#pragma once
#include "kit/language.h"

// Every text of level "01" in its two forms: the step captions of its make pages, sauce
// step and serving plate, and the labels of its buttons and items. `tr` picks the device's
// form (the level's language art keeps its own two frames). The foods of the belt and the
// cutting board are named by the shared ingredient looks (levels/common/texts.h).
namespace levels::l01::texts {

using kit::tr;

inline constexpr kit::Words kPickSauce{"Pick a sauce", "选择酱汁"};
inline constexpr kit::Words kSushi{"Sushi", "寿司"};

// Step captions, page by page. A page that waits before its first step (a tray coming in)
// shows its own name meanwhile.
inline constexpr kit::Words kStepWash{"Wash the rice", "洗米"};
inline constexpr kit::Words kStepRinse{"Tap Rinse to wash the rice", "点“淘米”洗米"};
inline constexpr kit::Words kStepSway{"Move your finger the way the arrow points", "跟着箭头的方向移动手指"};
inline constexpr kit::Words kStepRub{"Move your finger over the rice to rub it", "在米上移动手指搓洗"};
inline constexpr kit::Words kStepCatch{"Tap the food that the sign shows", "点牌子上画的那样食材"};
inline constexpr kit::Words kStepPour{"Drag each one into the pot", "把每样拖进锅里"};
inline constexpr kit::Words kStepStir{"Move your finger over the pot to stir", "在锅上移动手指搅拌"};
inline constexpr kit::Words kStepSeason{"Season the rice", "给米饭调味"};
inline constexpr kit::Words kStepOpenLid{"Tap Open to lift the lid", "点“打开”掀开锅盖"};
inline constexpr kit::Words kStepAddEach{"Tap each one to add it to the pot", "点每一样，加进锅里"};
inline constexpr kit::Words kStepStirButton{"Tap Stir", "点“搅拌”"};
inline constexpr kit::Words kStepMat{"Get the mat ready", "准备竹帘"};
inline constexpr kit::Words kStepFilm{"Tap the film to pull it out", "点保鲜膜，把它拉出来"};
inline constexpr kit::Words kStepCutFilm{"Tap the film again to cut it", "再点保鲜膜，把它剪下"};
inline constexpr kit::Words kStepSmooth{"Tap the film six times to smooth it", "点保鲜膜六下，把它抹平"};
inline constexpr kit::Words kStepLay{"Drag each one onto the mat", "把每样拖到竹帘上"};
inline constexpr kit::Words kStepSpread{"Spread the rice: move your finger over it", "铺米饭：在海苔上移动手指"};
inline constexpr kit::Words kStepSliceRoll{"Slice the roll", "切寿司卷"};
inline constexpr kit::Words kStepSlice{"Slice: drag the knife down across the roll", "切块：用刀从上往下划过寿司卷"};
inline constexpr kit::Words kStepPieces{"Tap each piece to put it on the plate", "点每一块，放到盘子上"};
inline constexpr kit::Words kStepSauce{"Pick a sauce, then tap the pieces", "选一瓶酱，点寿司上酱"};
inline constexpr kit::Words kStepGarnish{"Tap the garnish to change it, then press OK", "点装饰换样子，再按 OK"};

// Buttons.
inline constexpr kit::Words kRinse{"Rinse", "淘米"};
inline constexpr kit::Words kOpen{"Open", "打开"};
inline constexpr kit::Words kStir{"Stir", "搅拌"};

// The containers and foods of the make pages.
inline constexpr kit::Words kRice{"Rice", "大米"};
inline constexpr kit::Words kWater{"Water", "水"};
inline constexpr kit::Words kVinegar{"Vinegar", "醋"};
inline constexpr kit::Words kSalt{"Salt", "盐"};
inline constexpr kit::Words kSugar{"Sugar", "糖"};
inline constexpr kit::Words kSesame{"Sesame", "芝麻"};
inline constexpr kit::Words kKelp{"Kelp", "海带"};
inline constexpr kit::Words kMirin{"Mirin", "味醂"};
inline constexpr kit::Words kFilm{"Film", "保鲜膜"};
inline constexpr kit::Words kNori{"Nori", "海苔"};
inline constexpr kit::Words kCookedRice{"Rice", "米饭"};

}  // namespace levels::l01::texts
