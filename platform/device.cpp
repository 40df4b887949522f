/*
 * Collects the facts about the machine that the game is given: screen size, maker, language and
 * system name. A maker or language set in the options wins; otherwise the firmware file and the
 * locale variables are read, with "Desktop" and "en" as fallbacks.
 */
#include "platform/device.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace platform {

// Cuts off encoding and modifier, then splits language from region: "pt_BR.UTF-8" becomes "pt" and
// "BR", and the result is "pt". A language part that is empty, longer than three characters or not
// purely letters gives "en".
std::string languageFromLocale(const std::string& locale) {
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "en";
    size_t sep = name.find_first_of("_-");
    std::string lang = name.substr(0, sep), rest = sep == std::string::npos ? "" : name.substr(sep + 1);
    for (auto& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lang.empty() || lang.size() > 3) return "en";
    for (unsigned char c : lang) {
        if (!std::isalpha(c)) return "en";
    }
    // Chinese keeps its script region, as phones report it; other languages are the bare code.
    if (lang == "zh") {
        if (rest == "TW" || rest == "HK" || rest == "MO" || rest == "HANT") return "zh-TW";
        return "zh-CN";
    }
    return lang;
}

std::string systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is not empty decides, even when it holds "C" and so gives "en".
        if (v && *v) return languageFromLocale(v);
    }
    return "en";
}

std::string systemManufacturer(const std::string& vendorFile) {
    std::ifstream in(vendorFile);
    std::string line;
    if (in && std::getline(in, line)) {
        std::string clean;
        for (unsigned char c : line) {
            if (c >= 0x20 && c != 0x7F) clean += static_cast<char>(c);
        }
        // Control characters are already gone, so only outer spaces are trimmed; a line with
        // nothing else falls through to "Desktop".
        size_t b = clean.find_first_not_of(' '), e = clean.find_last_not_of(' ');
        if (b != std::string::npos) return clean.substr(b, e - b + 1);
    }
    return "Desktop";
}

rt::DeviceInfo deviceInfo(const AppOptions& options) {
    rt::DeviceInfo d;
    d.screenWidth = options.screenWidth;
    d.screenHeight = options.screenHeight;
    d.manufacturer = options.manufacturer ? *options.manufacturer : systemManufacturer();
    d.language = options.language ? *options.language : systemLanguage();
    d.os = "Linux";
    return d;
}

}  // namespace platform
