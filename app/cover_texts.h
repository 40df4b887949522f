#pragma once
#include "kit/language.h"

// Every text of the cover in its two forms (kit::Language picks one).
namespace game::cover_texts {

inline constexpr kit::Words kTitle{"Sushi Shop", "寿司小店"};
inline constexpr kit::Words kStart{"Start", "开始"};
inline constexpr kit::Words kMore{"More", "更多"};
inline constexpr kit::Words kPrivacyTitle{"Privacy Policy", "隐私政策"};
inline constexpr kit::Words kDisagree{"Disagree", "不同意"};
inline constexpr kit::Words kAgree{"Agree", "同意"};
inline constexpr kit::Words kClose{"×", "×"};
inline constexpr kit::Words kContactTitle{"Contact us", "联系我们"};
// The contact card: the thanks, and the invitation that stands above the contact address when
// the build gives one.
inline constexpr kit::Words kContactThanks{"Thank you for playing!", "感谢您的游玩！"};
inline constexpr kit::Words kContactWrite{"Questions or ideas? Write to us:", "有任何问题或建议，欢迎写信给我们："};
// Stays on view when the policy can't be fetched, so it must read well both during loading and
// after a failure.
inline constexpr kit::Words kPolicyPlaceholder{
    "Welcome to the Sushi Shop!\n\n"
    "Before you play, please read our privacy policy. The full policy is loading; "
    "if it cannot be loaded just now, you may still make your choice.\n\n"
    "We handle device information only as far as the game and its ads need it.",
    "欢迎来到寿司小店！\n\n"
    "在您开始游戏之前，请阅读我们的隐私政策。完整的政策正在载入，"
    "如果暂时无法载入，您也可以先作出选择。\n\n"
    "我们只在提供游戏和广告服务所需的范围内处理设备信息。"};

}  // namespace game::cover_texts
