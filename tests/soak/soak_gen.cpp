// Writes one random-play driver script for the soak (scripts/soak.sh): taps, presses with
// moves and releases, glides, drags, the back key, deactivate and activate, alert answers
// and waits, on a screen, in a language and on a manufacturer chosen by the seed; some end by
// quitting through the back key's dialog. It leans
// towards playing on: agreeing and starting on the cover, taking orders, picking sushi
// types from the menu, the levels' OK buttons, and giving a level up. Commands that name a
// node or an alert are "try" commands, so a script never fails on what is not there now.
//
//   sushi_soak_gen SEED EVENTS
//
// The first lines are "# args: <game options>" and "# events: <pointer events>"; a pointer
// event is one move, press or release. The same seed and count give the same script.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Screen {
    int w, h;
};
constexpr Screen kScreens[] = {{540, 960}, {540, 1200}, {960, 960}, {720, 960},
                               {450, 975}, {600, 800},  {960, 540}, {1080, 1920}};
constexpr const char* kLanguages[] = {"en", "zh-CN"};
constexpr int kLevels = 11;
constexpr int kGlideEvents = 11;  // the driver's glide: move, press, 8 moves, release

// Named things to press, by weight. "%L" stands for a level module ("01" … "11").
struct Named {
    const char* path;
    int weight;
};
constexpr Named kNamed[] = {
    {"Main/**/readBtn", 6},  {"Main/**/startBtn", 6}, {"Main/**/contact_btn", 1}, {"Main/**/closeBtn", 1},
    {"Main/**/moreBtn", 1},  {"eat/**/order_mc", 5},  {"eat/**/cookBtn", 5},      {"eat/**/menuBtn", 4},
    {"eat/**/leftBtn", 1},   {"eat/**/rightBtn", 1},  {"eat/**/closeBtn", 1},     {"eat/**/soundBtn", 1},
    {"eat/**/effectBtn", 1}, {"eat/**/moreBtn", 1},   {"%L/**/okBtn", 8},         {"%L/**/exitBtn", 2},
};

class Generator {
public:
    Generator(uint64_t seed, long events) : rng_(seed), target_(events) {
        screen_ = kScreens[pick(std::size(kScreens))];
        level_ = 1;
    }

    std::string script() {
        std::ostringstream head;
        head << "# args: --screen " << screen_.w << "x" << screen_.h << " --language " << kLanguages[pick(2)];
        if (chance(0.5)) head << " --manufacturer Android";
        if (chance(0.85)) playOn();
        while (events_ < target_) step();
        if (inactive_) line("activate");
        line("seconds 1");
        if (chance(0.3)) {
            line("key back");
            line("frames 1");
            line("try alert 1");
            line("frames 1");
        }
        head << "\n# events: " << events_ << "\n";
        return head.str() + body_.str();
    }

private:
    size_t pick(size_t n) { return static_cast<size_t>(rng_() % n); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    void line(const std::string& s) { body_ << s << "\n"; }

    // A stage point, now and then a little off the stage (portrait: the smaller side across).
    std::string point() {
        double m = chance(0.05) ? 40 : 0;
        const int w = std::min(screen_.w, screen_.h), h = std::max(screen_.w, screen_.h);
        std::ostringstream p;
        p << "@" << static_cast<int>(real(-m, w + m)) << "," << static_cast<int>(real(-m, h + m));
        return p.str();
    }

    std::string levelName(int level) { return (level < 10 ? "0" : "") + std::to_string(level); }

    std::string named() {
        int total = 0;
        for (auto& n : kNamed) total += n.weight;
        int r = static_cast<int>(pick(static_cast<size_t>(total)));
        for (auto& n : kNamed) {
            if ((r -= n.weight) >= 0) continue;
            std::string p = n.path;
            if (auto at = p.find("%L"); at != std::string::npos) {
                int level = chance(0.7) ? level_ : 1 + static_cast<int>(pick(kLevels));
                p.replace(at, 2, levelName(level));
            }
            return p;
        }
        return kNamed[0].path;
    }

    // Agree and start on the cover.
    void playOn() {
        line("seconds 1");
        line("try tap Main/**/readBtn");
        line("seconds 1.5");
        line("try tap Main/**/startBtn");
        line("seconds 3");
        events_ += 6;
    }

    // Take the order or pick a type from the menu, so that a level is loaded and shown.
    void order() {
        if (chance(0.5)) {
            line("try tap eat/**/order_mc");
            line("seconds 0.6");
            line("try tap eat/**/cookBtn");
            ++level_;  // the order is most likely the next type
            if (level_ > kLevels) level_ = 1;
        } else {
            level_ = 1 + static_cast<int>(pick(kLevels));
            line("try tap eat/**/menuBtn");
            line("seconds 0.6");
            // The menu's pages hold two types each; a page turn plays 10 frames.
            for (int page = (level_ - 1) / 2; page > 0; --page) {
                line("try tap eat/**/rightBtn");
                line("frames 12");
                events_ += 3;
            }
            line("try tap eat/**/m" + std::to_string(level_));
        }
        line("seconds 2");
        events_ += 6;
    }

    void giveUp() {
        line("try tap " + levelName(level_) + "/**/exitBtn");
        line("frames 3");
        line("try alert " + std::to_string(chance(0.7) ? 2 : 1));
        line("seconds 2");
        events_ += 3;
    }

    void step() {
        int r = static_cast<int>(pick(100));
        if (r < 22) {
            line("try tap " + named());
            events_ += 3;
        } else if (r < 40) {
            line("tap " + point());
            events_ += 3;
        } else if (r < 48) {
            line("press " + point());
            int moves = 1 + static_cast<int>(pick(6));
            for (int i = 0; i < moves; ++i) line("move " + point());
            line("release " + point());
            events_ += 4 + moves;
        } else if (r < 58) {
            line("swipe " + point() + " " + point());
            events_ += kGlideEvents;
        } else if (r < 62) {
            line("try drag @" + named() + " " + point());
            events_ += kGlideEvents;
        } else if (r < 65) {
            line("try swipe " + named() + (chance(0.5) ? " v" : " h"));
            events_ += kGlideEvents;
        } else if (r < 68) {
            int n = 1 + static_cast<int>(pick(30));
            line("try moves " + named() + " " + std::to_string(n));
            events_ += n;
        } else if (r < 72) {
            order();
        } else if (r < 74) {
            giveUp();
        } else if (r < 76) {
            // On Android the back key opens the quit dialog: stay (button 2), so that the
            // script plays on; quitting is tried at the end.
            line("key back");
            line("frames 1");
            line("try alert 2");
        } else if (r < 78) {
            line(inactive_ ? "activate" : "deactivate");
            inactive_ = !inactive_;
        } else if (r < 82) {
            line("try alert " + std::to_string(1 + pick(2)));
        } else if (r < 92) {
            line("frames " + std::to_string(1 + pick(20)));
        } else {
            std::ostringstream s;
            s << "seconds " << static_cast<int>(real(1, 30)) / 10.0;
            line(s.str());
        }
    }

    std::mt19937_64 rng_;
    long target_;
    long events_ = 0;
    Screen screen_{};
    int level_;
    bool inactive_ = false;
    std::ostringstream body_;
};

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    if (argc != 3) {
        std::cerr << "usage: sushi_soak_gen SEED EVENTS\n";
        return 2;
    }
    uint64_t seed = std::strtoull(argv[1], &end, 10);
    if (*argv[1] == '\0' || *end != '\0') {
        std::cerr << "sushi_soak_gen: bad seed '" << argv[1] << "'\n";
        return 2;
    }
    long events = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || events < 1 || events > 10'000'000) {
        std::cerr << "sushi_soak_gen: bad event count '" << argv[2] << "'\n";
        return 2;
    }
    std::cout << Generator(seed, events).script();
    return 0;
}
