/*
 * Turns the words of the command line into an AppOptions, starting from the build's settings and
 * letting each option overwrite them. One table drives both the parser and the help text: a row
 * holds the option's name, its value's placeholder, its help and the function that checks and
 * stores the value. Parsing stops at the first error and hands it back as text in the result.
 * Rules that tie two options together are checked after the last word, so the order of options
 * does not matter to them.
 */
#include "platform/options.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <sstream>

#include "platform/url.h"

#ifndef SUSHI_PRIVACY_SERVER
// The guards let the build define each setting itself. Such a definition must expand to a string
// literal, quotes included, because defaultOptions() assigns it to a string.
#define SUSHI_PRIVACY_SERVER ""
#endif
#ifndef SUSHI_GAMELIST_SERVER
#define SUSHI_GAMELIST_SERVER ""
#endif
#ifndef SUSHI_ADS_SERVER
#define SUSHI_ADS_SERVER ""
#endif
#ifndef SUSHI_CONTACT_ADDRESS
#define SUSHI_CONTACT_ADDRESS ""
#endif
#ifndef SUSHI_STORE_LINKS
#define SUSHI_STORE_LINKS ""
#endif

namespace platform {

namespace {

// The sides of a device screen, in pixels: from small phones (240 × 320) to the largest
// pads and 4K phones. A larger stage costs memory and time in every frame's drawing.
constexpr int kMinScreenSide = 240;
constexpr int kMaxScreenSide = 4096;

// Accepts digits only: a sign, a space, trailing text or a number above 64 bits fails. "12x"
// returns false although out already holds 12, so use out only after a true result.
bool parseUnsigned(const std::string& s, uint64_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The limits are tested on the 64-bit value, before the cast. Cast first, 4294967536 could wrap to
// 240 and pass. On failure out keeps its old value.
bool parseSide(const std::string& s, int& out) {
    uint64_t v = 0;
    if (!parseUnsigned(s, v) || v < kMinScreenSide || v > kMaxScreenSide) return false;
    out = static_cast<int>(v);
    return true;
}

// Bytes from 0x80 up pass, so UTF-8 names are accepted; line breaks, tabs and other control
// characters are not.
bool printable(const std::string& s) {
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// A null arg makes the parser refuse a value; otherwise arg is the placeholder shown in the help
// and in the "needs a value" message. The forTests flag only chooses the help section, the parser
// ignores it.
struct Option {
    const char* name;
    const char* arg;  // nullptr: a switch
    std::string help;
    bool forTests;
    // Applies the value; returns an error text, empty when good.
    std::function<std::string(AppOptions&, const std::string&)> apply;
};

// An empty value is accepted, so "--ads-server=" removes an address set by the build. A refused
// value leaves the field as it was.
std::string serverValue(std::string& field, const std::string& v) {
    if (!v.empty() && !isHttpUrl(v)) return "not an http or https address: '" + v + "'";
    field = v;
    return {};
}

// Built once and kept for the whole run, so the parser can hold a pointer to a row. A new option
// needs just a row here to be parsed and listed in the help.
const std::vector<Option>& optionTable() {
    static const std::vector<Option> table = {
        {"--help", nullptr, "show this help and exit", false,
         [](AppOptions& o, const std::string&) {
             // Only a flag: the remaining words are still parsed, and a bad one after --help is
             // still an error.
             o.help = true;
             return std::string();
         }},
        {"--headless", nullptr, "run without a window and without sound", false,
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--script", "FILE", "play a command script and print the trace (with --headless: no window)", false,
         [](AppOptions& o, const std::string& v) {
             // An empty name is refused because an empty script field means that no script was
             // given.
             if (v.empty()) return std::string("empty script file name");
             o.script = v;
             return std::string();
         }},
        {"--screen", "WxH",
         "size of the simulated device screen in pixels, each side " + std::to_string(kMinScreenSide) + " to " +
             std::to_string(kMaxScreenSide) + " (default 540x960)",
         false,
         [](AppOptions& o, const std::string& v) {
             // "720x1280" splits at index 3 into "720" and "1280". With a second x, as in
             // "720x1280x2", the height part is not a number and fails. Both sides must be good
             // before either is stored.
             size_t x = v.find_first_of("xX");
             int w = 0, h = 0;
             if (x == std::string::npos || !parseSide(v.substr(0, x), w) || !parseSide(v.substr(x + 1), h))
                 return "bad screen size '" + v + "' (expected WxH with sides " + std::to_string(kMinScreenSide) +
                        " to " + std::to_string(kMaxScreenSide) + ", for example 540x960)";
             o.screenWidth = w;
             o.screenHeight = h;
             return std::string();
         }},
        {"--language", "CODE", "language code the device reports (default: from the locale, e.g. en, zh-CN)", false,
         [](AppOptions& o, const std::string& v) {
             if (v.empty() || v.size() > 35) return "bad language code '" + v + "'";
             // The bytes are read as unsigned because isalnum() is undefined for negative values.
             // Both zh-CN and zh_CN pass and are stored as typed.
             for (unsigned char c : v) {
                 if (!std::isalnum(c) && c != '-' && c != '_') return "bad language code '" + v + "'";
             }
             o.language = v;
             return std::string();
         }},
        {"--manufacturer", "NAME", "manufacturer the device reports (default: from the system)", false,
         [](AppOptions& o, const std::string& v) {
             if (v.empty() || v.size() > 200 || !printable(v)) return std::string("bad manufacturer name");
             o.manufacturer = v;
             return std::string();
         }},
        {"--data-dir", "DIR", "folder of the saved records (default: $XDG_DATA_HOME/sushi)", false,
         [](AppOptions& o, const std::string& v) {
             if (v.empty()) return std::string("empty data folder");
             o.dataDir = v;
             return std::string();
         }},
        {"--seed", "N", "seed of the random source (default: 1 with --headless, else a fresh one)", false,
         [](AppOptions& o, const std::string& v) {
             uint64_t s = 0;
             // 0 is a valid seed and differs from no seed at all, which the optional field leaves
             // unset.
             if (!parseUnsigned(v, s)) return "bad seed '" + v + "' (expected a whole number)";
             o.seed = s;
             return std::string();
         }},
        {"--privacy-server", "URL", "base address of the privacy-policy server", false,
         [](AppOptions& o, const std::string& v) { return serverValue(o.privacyServer, v); }},
        {"--gamelist-server", "URL", "base address of the game-list page server", false,
         [](AppOptions& o, const std::string& v) { return serverValue(o.gameListServer, v); }},
        {"--ads-server", "URL", "base address of the ads server", false,
         [](AppOptions& o, const std::string& v) { return serverValue(o.adsServer, v); }},
        {"--profile", nullptr, "with --script: time every frame's step and render, print a summary at the end", false,
         [](AppOptions& o, const std::string&) {
             o.profile = true;
             return std::string();
         }},
        {"--full-redraw", nullptr, "draw every frame whole, not only what changed (to compare)", false,
         [](AppOptions& o, const std::string&) {
             o.fullRedraw = true;
             return std::string();
         }},
        {"--screenshot", "FILE", "render the frames given by --frames in the window, save it as PNG, quit", true,
         [](AppOptions& o, const std::string& v) {
             if (v.empty()) return std::string("empty screenshot file name");
             o.screenshot = v;
             return std::string();
         }},
        {"--frames", "N", "frames to render before --screenshot (default 60)", true,
         [](AppOptions& o, const std::string& v) {
             uint64_t n = 0;
             // The upper limit also makes sure that the number fits the int it is cast to.
             if (!parseUnsigned(v, n) || n == 0 || n > 100000) return "bad frame count '" + v + "'";
             o.frames = static_cast<int>(n);
             return std::string();
         }},
    };
    return table;
}

}  // namespace

// Spaces around a part are kept, and an empty text gives an empty list.
std::vector<std::string> splitList(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) {
        if (!cur.empty()) out.push_back(cur);
    }
    return out;
}

AppOptions defaultOptions() {
    AppOptions o;
    o.privacyServer = SUSHI_PRIVACY_SERVER;
    o.gameListServer = SUSHI_GAMELIST_SERVER;
    o.adsServer = SUSHI_ADS_SERVER;
    o.storeLinks = splitList(SUSHI_STORE_LINKS);
    o.contactAddress = SUSHI_CONTACT_ADDRESS;
    return o;
}

// When an option is repeated, the last one wins. After an error the options hold whatever was
// applied before it, so check ok() first.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    r.options = defaultOptions();
    for (size_t i = 0; i < args.size(); ++i) {
        std::string word = args[i];
        if (word == "-h") word = "--help";
        std::string name = word, value;
        bool inlineValue = false;
        // Only the first '=' separates, so "--data-dir=a=b" gives the value "a=b".
        if (size_t eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
            inlineValue = true;
        }
        const Option* opt = nullptr;
        // Names must match in full, abbreviations are unknown options. The loop does not stop at a
        // match, so names in the table must be unique or the later row wins.
        for (const auto& o : optionTable()) {
            if (name == o.name) opt = &o;
        }
        if (!opt) {
            r.error = word.rfind("-", 0) == 0 ? "unknown option '" + word + "'" : "unexpected argument '" + word + "'";
            return r;
        }
        if (!opt->arg) {
            // Tests for the '=' and not for an empty value, so "--headless=" is refused too.
            if (inlineValue) {
                r.error = "option " + name + " takes no value";
                return r;
            }
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = "option " + name + " needs a value " + opt->arg;
                return r;
            }
            // The next word is taken whatever it looks like: "--seed -5" passes "-5" to the seed's
            // own check, which refuses it.
            value = args[++i];
        }
        std::string err = opt->apply(r.options, value);
        if (!err.empty()) {
            r.error = name + ": " + err;
            return r;
        }
    }
    if (!r.options.screenshot.empty() && r.options.headless)
        r.error = "--screenshot needs the window (drop --headless)";
    else if (r.options.profile && r.options.script.empty()) r.error = "--profile needs --script";
    return r;
}

ParseResult parseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1, since argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

std::string usage(const std::string& program) {
    std::ostringstream out;
    out << "Usage: " << program << " [options]\n"
        << "Plays the sushi restaurant game in a window the size of a phone screen.\n\nOptions:\n";
    auto list = [&](bool forTests) {
        for (const auto& o : optionTable()) {
            if (o.forTests != forTests) continue;
            std::string left = std::string("  ") + o.name + (o.arg ? std::string(" ") + o.arg : "");
            // "  --headless" has 12 characters and is padded to 26, which lines up the help texts.
            // A longer left part gets two spaces instead, so that it never touches its help.
            if (left.size() < 26) left.resize(26, ' ');
            else left += "  ";
            out << left << o.help << "\n";
        }
    };
    list(false);
    out << "\nOptions for testing:\n";
    list(true);
    out << "\nAn option's value may also follow an '=' (--screen=720x1280).\n"
        << "Exit codes: 0 done; 2 bad command line, no display, a failed script command, a trace that\n"
        << "cannot be written, or with --headless a data folder that cannot be written; 128 + N when\n"
        << "a headless run is stopped by signal N (SIGTERM, SIGINT: saved records are written first).\n";
    return out.str();
}

}  // namespace platform
