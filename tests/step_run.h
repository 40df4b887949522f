// Playing a driver script through the real host in this process one command at a time, with
// a look at the stage after every frame and before every gesture.
#pragma once
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/alert_overlay.h"
#include "runtime/driver.h"
#include "runtime/module.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"

namespace steprun {

// Every driver script that plays whole turns, from the cover to the next order.
inline const std::vector<std::string>& turnScripts() {
    static const std::vector<std::string> s = {"restaurant_order.txt", "level01_turn.txt", "level02_turn.txt",
                                               "level03_turn.txt",     "level04_turn.txt", "level05_turn.txt",
                                               "level06_turn.txt",     "level07_turn.txt", "level08_turn.txt",
                                               "level09_turn.txt",     "level10_turn.txt", "level11_turn.txt"};
    return s;
}

// Calls fn on every node under `n` that is shown.
inline void eachShown(rt::Node& n, const std::function<void(rt::Node&)>& fn) {
    if (!n.visible || n.alpha <= 0) return;
    fn(n);
    if (auto* c = dynamic_cast<rt::Container*>(&n))
        for (size_t i = 0; i < c->numChildren(); ++i) eachShown(*c->getChildAt(i), fn);
}

// Whether the node shows: on the stage, with itself and all its containers visible and not
// transparent.
inline bool shownOnStage(const rt::Node& n) {
    if (!n.onStage()) return false;
    for (const rt::Node* p = &n; p; p = p->parent())
        if (!p->visible || p->alpha <= 0) return false;
    return true;
}

// The name of the module a node belongs to ("" outside modules).
inline std::string moduleName(const rt::Node& n) {
    const rt::ModuleContext* m = rt::moduleOf(n);
    return m ? m->name() : "";
}

// The code points of a UTF-8 text.
inline std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}
inline bool hanzi(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
inline bool cjk(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }
inline bool latinLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether a text reads in the language: English has no CJK characters; Chinese has Chinese
// characters, or no letters at all (numbers, signs, "OK").
inline bool inScript(const std::string& text, bool chinese) {
    auto cps = codePoints(text);
    if (!chinese) {
        for (char32_t c : cps)
            if (cjk(c)) return false;
        return true;
    }
    if (text == "OK") return true;
    bool letters = false;
    for (char32_t c : cps) {
        if (hanzi(c)) return true;
        letters = letters || latinLetter(c);
    }
    return !letters;
}

struct Hooks {
    std::function<void(rt::Runtime&)> afterFrame;
    // Before a command that presses or moves (tap, drag, swipe, press, moves, move): the line, its number and
    // whether it is the first gesture after a wait for the page (`until`).
    std::function<void(rt::Runtime&, const std::string& line, int number, bool afterWait)> beforeGesture;
    // Before an answer to an open alert (`alert N`): the dialog waits for the player too.
    std::function<void(rt::Runtime&, const std::string& line, int number)> beforeAlertAnswer;
};

inline bool gesture(const std::string& line) {
    for (const char* g : {"tap ", "drag ", "swipe ", "press ", "moves ", "move "})
        if (line.rfind(g, 0) == 0) return true;
    return false;
}

// Boots the game on a stage of the given size with the device language and plays the
// script; returns the driver's code of the first failed command (0: all passed).
inline int play(const std::string& script, const std::string& language, const Hooks& hooks, int width = 540,
                int height = 960) {
    rt::Services services = rt::Services::inMemory();
    services.device.language = language;
    services.device.screenWidth = width;
    services.device.screenHeight = height;
    services.alert = std::make_shared<platform::OverlayAlertService>();  // drawn, as the game shows it
    rt::Runtime rt({width, height, 1}, services);
    game::bootGame(rt);
    std::ostringstream out;
    rt::ScriptDriver driver(rt, out);
    if (hooks.afterFrame) driver.afterFrame = [&] { hooks.afterFrame(rt); };
    std::ifstream in(gamerun::scriptPath(script));
    if (!in.good()) return -1;
    std::string line;
    int number = 0;
    bool waited = false;
    while (std::getline(in, line)) {
        ++number;
        if (gesture(line)) {
            if (hooks.beforeGesture) hooks.beforeGesture(rt, line, number, waited);
            waited = false;
        } else if (line.rfind("until ", 0) == 0) {
            waited = true;
        } else if (line.rfind("alert ", 0) == 0 && hooks.beforeAlertAnswer) {
            hooks.beforeAlertAnswer(rt, line, number);
        }
        std::istringstream one(line + "\n");
        int code = driver.run(one);
        if (code != 0) return code;
    }
    return 0;
}

}  // namespace steprun
