#pragma once
#include <string>

#include "runtime/node.h"

namespace kit {

// A text of the game in its two languages. Every module keeps its texts in one table of
// these; pages pick the form with Language::text.
struct Words {
    const char* en;
    const char* zh;
};

// The device's language and the one rule that turns it into the game's language: Chinese
// when the code is exactly "zh-CN" or "zh_Hans", English for every other code (other Chinese
// codes and codes that differ only in the separator included).
//
// The code is read from the runtime services' device info once per module, on the module's
// first question, and kept in its context; a node outside every module (a part still being
// built, before it is added) reads the device info as it stands, which is the same code.
class Language {
public:
    // The device's language code for the module of `anyNode`.
    static const std::string& language(const rt::Node& anyNode);
    // The device's language code as the runtime services give it now.
    static const std::string& language();

    static bool chinese(const std::string& code) { return code == "zh-CN" || code == "zh_Hans"; }
    static bool chinese(const rt::Node& anyNode) { return chinese(language(anyNode)); }
    static bool chinese() { return chinese(language()); }

    // The form of a text in the device's language.
    static const char* text(const Words& w) { return chinese() ? w.zh : w.en; }
    static const char* text(const rt::Node& anyNode, const Words& w) { return chinese(anyNode) ? w.zh : w.en; }
    // The name of a look of the look table (kit/look_table.h: a sauce, topping, wrapper or
    // garnish, each named in both languages there) in the device's language.
    template <class Look>
    static const char* name(const Look& look) {
        return chinese() ? look.nameZh : look.nameEn;
    }

    std::string code;
};

// The form of a text in the device's language (Language::text, for the text tables).
inline const char* tr(const Words& w) { return Language::text(w); }

}  // namespace kit
