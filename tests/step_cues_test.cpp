// Every gesture of a level shows what to do. Before each gesture of the whole-turn scripts
// (each tap of a run, each finger move), in both languages and on two screens:
//  - exactly one caption, in the device's language, drawn whole: its pixels drawn with the
//    scene are its pixels drawn alone, so nothing covers it;
//  - a cue (the kit's gesture cue) on what the gesture acts on: a tap cue on what is tapped,
//    a drag cue that starts on what is dragged or ends on where it goes and points the way
//    of the drag, a stroke cue across what the stroke cuts and along it, for finger moves a
//    cue over what the finger moves on;
// and on every frame no cue stands on a node that no longer takes the press it asks for.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "kit/design_canvas.h"
#include "kit/gesture_cue.h"
#include "kit/language.h"
#include "levels/assembly/rice_spread_clip.h"
#include "levels/common/make_page.h"
#include "levels/common/texts.h"
#include "runtime/bitmap.h"
#include "runtime/driver.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"
#include "tests/step_run.h"

namespace {

bool isLevel(const std::string& module) { return module.size() == 2 && module >= "01" && module <= "11"; }

bool under(const rt::Node& n, const char* prefix) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (p->name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool isCaption(const rt::Node& n) { return under(n, "instanceTitle") || under(n, "instanceTapCaption"); }

// The circling and swaying arrows of the stirring and swaying steps: cues over an area.
bool areaCueName(const std::string& name) { return name == "zhuan" || name == "jt_mc" || name == "pp2"; }

const kit::GestureCue* cueAbove(const rt::Node& n) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (auto* c = dynamic_cast<const kit::GestureCue*>(p)) return c;
    return nullptr;
}

// The cursor clips that follow the finger (ingredient, scoop, spatula, sauce, knife, paddle):
// what the finger carries, not what it acts on.
bool inCursor(const rt::Node& n) {
    static const std::set<std::string> names = {"cai_mouse", "shaozi", "chanzi", "jiang", "sb", "dao5"};
    for (const rt::Node* p = &n; p; p = p->parent())
        if (names.count(p->name) && dynamic_cast<const levels::MakePage*>(p->parent())) return true;
    return false;
}

bool inCue(const rt::Node& n) {
    if (cueAbove(n)) return true;
    for (const rt::Node* p = &n; p; p = p->parent())
        if (areaCueName(p->name)) return true;
    return false;
}

rt::Rect inflate(rt::Rect r, double by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }
bool holds(const rt::Rect& r, rt::Point p) { return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom(); }

// Whether the segment a-b meets the rectangle.
bool crosses(rt::Point a, rt::Point b, const rt::Rect& r) {
    for (int i = 0; i <= 32; ++i) {
        double t = i / 32.0;
        if (holds(r, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) return true;
    }
    return false;
}

double cosine(rt::Point a0, rt::Point a1, rt::Point b0, rt::Point b1) {
    double ax = a1.x - a0.x, ay = a1.y - a0.y, bx = b1.x - b0.x, by = b1.y - b0.y;
    double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la < 1e-6 || lb < 1e-6) return 0;
    return (ax * bx + ay * by) / (la * lb);
}

// Pixels a caption keeps clear of each side of the screen.
constexpr double kCaptionMargin = 4;
// The share of a cue's pixels that must show (a cursor may pass over a little of it).
constexpr double kCueShowing = 0.85;

struct Cue {
    enum Kind { Tap, Glide, Area } kind = Tap;
    rt::Point from, to;  // on the stage
    rt::Rect bounds;     // on the stage
    std::string name;
    const rt::Node* node = nullptr;
};

struct Look {
    std::vector<rt::TextNode*> captions;
    std::vector<Cue> cues;
    std::vector<rt::Rect> buttons;  // the exit buttons shown, on the stage
    bool inLevel = false;
};

Look lookAtLevel(rt::Runtime& rt) {
    Look look;
    steprun::eachShown(rt.stage(), [&](rt::Node& n) {
        if (!isLevel(steprun::moduleName(n))) return;
        look.inLevel = true;
        if (auto* c = dynamic_cast<kit::GestureCue*>(&n)) {
            Cue cue;
            cue.kind = c->kind() == kit::GestureCue::Kind::Tap     ? Cue::Tap
                       : c->kind() == kit::GestureCue::Kind::Glide ? Cue::Glide
                                                                   : Cue::Area;
            cue.from = c->localToGlobal(c->from());
            cue.to = c->localToGlobal(c->to());
            cue.bounds = c->getBounds(&rt.stage());
            cue.name = c->parent() ? c->parent()->name + "/" + c->name : c->name;
            cue.node = c;
            look.cues.push_back(cue);
        } else if (areaCueName(n.name)) {
            Cue cue;
            cue.kind = Cue::Area;
            cue.bounds = n.getBounds(&rt.stage());
            cue.from = cue.to = cue.bounds.center();
            cue.name = n.name;
            look.cues.push_back(cue);
        }
        auto* t = dynamic_cast<rt::TextNode*>(&n);
        if (t && isCaption(n)) look.captions.push_back(t);
        if (n.name == "exitBtn") look.buttons.push_back(n.getBounds(&rt.stage()));
    });
    return look;
}

// The box a caption takes on the stage: its text with the plate around it.
rt::Rect captionBox(rt::Runtime& rt, const rt::TextNode& t) {
    const rt::Node* holder = t.parent() ? static_cast<const rt::Node*>(t.parent()) : &t;
    return holder->getBounds(&rt.stage());
}

// The make page a node stands on (nullptr: none).
rt::Node* pageOf(rt::Node* n) {
    for (rt::Node* p = n; p; p = p->parent())
        if (dynamic_cast<levels::MakePage*>(p)) return p;
    return nullptr;
}

// The node and its containers below its make page (empty when it stands on none, or when
// it is the page's input surface: a press there is a press anywhere on the page).
std::vector<rt::Node*> chainBelowPage(rt::Node* n) {
    std::vector<rt::Node*> out;
    rt::Node* page = pageOf(n);
    if (!page || !n || n == page || n->name == "instanceSurface") return out;
    for (rt::Node* p = n; p && p != page; p = p->parent()) out.push_back(p);
    return out;
}

// A readable name of a node on its page: the names from the page's child down to it, an
// unnamed node by its class.
std::string label(const std::vector<rt::Node*>& chain) {
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const std::string& n = (*it)->name;
        bool unnamed = n.rfind("instance", 0) == 0 && n.size() > 8 && std::isdigit(static_cast<unsigned char>(n[8]));
        out += (out.empty() ? "" : "/") + (unnamed ? std::string(":") + (*it)->className() : n);
    }
    return out;
}

// The topmost drawn node of a level at a stage point that is art the player acts on: not a
// cue, a caption, the input surface or a backdrop as large as the screen.
rt::Node* drawnAt(rt::Runtime& rt, rt::Point p) {
    rt::Node* found = nullptr;
    const double screen = double(rt.stage().stageWidth) * rt.stage().stageHeight;
    steprun::eachShown(rt.stage(), [&](rt::Node& n) {
        if (!isLevel(steprun::moduleName(n)) || !pageOf(&n) || dynamic_cast<levels::MakePage*>(&n)) return;
        if (inCue(n) || inCursor(n) || isCaption(n) || n.name == "instanceSurface") return;
        if (!n.selfBounds()) return;  // draws nothing itself
        rt::Rect b = n.getBounds(&rt.stage());
        if (b.width * b.height >= 0.8 * screen || !holds(b, p)) return;
        found = &n;
    });
    return found;
}

// A gesture of a script line, with what it acts on.
struct Gesture {
    enum Kind { None, Tap, Drag, Stroke, Move } kind = None;
    rt::Point from, to;
    rt::Node* pressed = nullptr;  // the node named at the start, or the one a press there reaches
    rt::Node* target = nullptr;   // the node named at the end
    bool ownCue = false;          // an OK or exit button: the button is its own cue
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// A point as the driver reads it, and the node it names (nullptr for a bare stage point).
bool pointOf(rt::Runtime& rt, const std::string& what, rt::Point& p, rt::Node** named) {
    *named = nullptr;
    size_t at = what.rfind('@');
    auto parseXY = [](const std::string& s, rt::Point& q) {
        return std::sscanf(s.c_str(), "%lf,%lf", &q.x, &q.y) == 2;
    };
    if (at == std::string::npos) {
        rt::Node* n = rt::findPath(rt.stage(), what);
        if (!n) return false;
        *named = n;
        p = n->getBounds(nullptr).center();
        if (rt::Node* t = rt.pointer().targetAt(p);
            !t || (t != n && !(dynamic_cast<rt::Container*>(n) && dynamic_cast<rt::Container*>(n)->contains(t)))) {
            // The driver presses the point of the node nearest its centre that reaches it.
            rt::Rect b = n->getBounds(nullptr);
            double best = INFINITY;
            for (int i = 0; i <= 24; ++i)
                for (int j = 0; j <= 24; ++j) {
                    rt::Point q{b.x + b.width * i / 24, b.y + b.height * j / 24};
                    rt::Node* h = rt.pointer().targetAt(q);
                    auto* c = dynamic_cast<rt::Container*>(n);
                    if (!h || !(h == n || (c && c->contains(h)))) continue;
                    double d = std::hypot(q.x - b.center().x, q.y - b.center().y);
                    if (d < best) best = d, p = q;
                }
        }
        return true;
    }
    if (at == 0) {
        if (parseXY(what.substr(1), p)) return true;
        rt::Node* n = rt::findPath(rt.stage(), what.substr(1));
        if (!n) return false;
        *named = n;
        p = n->getBounds(nullptr).center();
        return true;
    }
    rt::Node* n = rt::findPath(rt.stage(), what.substr(0, at));
    if (!n || !parseXY(what.substr(at + 1), p)) return false;
    p = n->localToGlobal(p);
    return true;
}

Gesture gestureOf(rt::Runtime& rt, const std::vector<std::string>& lines, int number) {
    Gesture g;
    const auto w = words(lines[number - 1]);
    if (w.empty()) return g;
    const std::string& c = w[0];
    g.ownCue =
        lines[number - 1].find("okBtn") != std::string::npos || lines[number - 1].find("exitBtn") != std::string::npos;
    rt::Node* named = nullptr;
    auto pressedAt = [&](rt::Point p, rt::Node* n) { return n ? n : rt.pointer().targetAt(p); };
    if ((c == "tap" || c == "press") && w.size() > 1) {
        if (!pointOf(rt, w[1], g.from, &named)) return g;
        g.pressed = pressedAt(g.from, named);
        g.kind = Gesture::Tap;
        if (c == "press") {
            // A press and its release are one drag.
            for (size_t k = number; k < lines.size(); ++k) {
                auto r = words(lines[k]);
                if (r.size() > 1 && r[0] == "release") {
                    rt::Node* end = nullptr;
                    if (pointOf(rt, r[1], g.to, &end)) {
                        g.target = end;
                        g.kind = Gesture::Drag;
                    }
                    break;
                }
            }
        }
    } else if ((c == "drag" || c == "swipe") && w.size() > 2) {
        if (!pointOf(rt, w[1], g.from, &named)) return g;
        rt::Node* end = nullptr;
        if (!pointOf(rt, w[2], g.to, &end)) return g;
        g.target = end;
        g.pressed = named;
        g.kind = named ? Gesture::Drag : Gesture::Stroke;
        if (!named) {
            // A drag from a point presses what lies there: a tool, or the page (a stroke).
            rt::Node* hit = rt.pointer().targetAt(g.from);
            if (c == "drag" && !chainBelowPage(hit).empty()) {
                g.pressed = hit;
                g.kind = Gesture::Drag;
            }
        }
    } else if ((c == "move" || c == "moves") && w.size() > 1) {
        if (c == "move" && !pointOf(rt, w[1], g.from, &named)) return g;
        if (c == "moves") {
            named = rt::findPath(rt.stage(), w[1]);
            if (!named) return g;
            g.from = named->getBounds(nullptr).center();
        }
        g.to = g.from;
        g.target = named;
        g.kind = Gesture::Move;
    }
    return g;
}

// Whether one of the cues shows the gesture; otherwise why not.
bool cued(rt::Runtime& rt, const Gesture& g, const Look& look, std::string& why, const Cue** matched) {
    auto hit = [&](const Cue& c) {
        *matched = &c;
        return true;
    };
    auto boundsOf = [&](const std::vector<rt::Node*>& chain) {
        std::vector<rt::Rect> out;
        for (rt::Node* n : chain) out.push_back(inflate(n->getBounds(&rt.stage()), 6));
        return out;
    };
    auto anyHolds = [](const std::vector<rt::Rect>& rs, rt::Point p) {
        for (auto& r : rs)
            if (holds(r, p)) return true;
        return false;
    };
    auto anyCrossed = [](const std::vector<rt::Rect>& rs, rt::Point a, rt::Point b) {
        for (auto& r : rs)
            if (crosses(a, b, r)) return true;
        return false;
    };
    switch (g.kind) {
        case Gesture::Tap: {
            std::vector<rt::Node*> acted = chainBelowPage(g.pressed);
            if (acted.empty()) acted = chainBelowPage(drawnAt(rt, g.from));
            if (acted.empty()) {
                // A tap anywhere: any tap cue of the page says so.
                for (const Cue& c : look.cues)
                    if (c.kind != Cue::Area) return true;
                why = "no tap cue (a tap anywhere)";
                return false;
            }
            auto rs = boundsOf(acted);
            for (const Cue& c : look.cues)
                if (c.kind != Cue::Area && anyHolds(rs, c.from)) return hit(c);
            why = "no tap cue on " + label(acted);
            return false;
        }
        case Gesture::Drag: {
            auto start = boundsOf(chainBelowPage(g.pressed));
            std::vector<rt::Node*> goal = chainBelowPage(g.target);
            if (goal.empty()) goal = chainBelowPage(drawnAt(rt, g.to));
            auto end = boundsOf(goal);
            for (const Cue& c : look.cues) {
                if (c.kind != Cue::Glide) continue;
                bool on = anyHolds(start, c.from) || anyHolds(end, c.to);
                if (on && cosine(c.from, c.to, g.from, g.to) >= 0.7) return hit(c);
            }
            why = "no drag cue from " + label(chainBelowPage(g.pressed)) + " pointing the way of the drag";
            return false;
        }
        case Gesture::Stroke: {
            rt::Point mid{(g.from.x + g.to.x) / 2, (g.from.y + g.to.y) / 2};
            std::vector<rt::Node*> acted = chainBelowPage(drawnAt(rt, mid));
            // A stroke across nothing shown yet (a script may cut ahead of the page) has no cue.
            if (acted.empty()) return true;
            auto rs = boundsOf(acted);
            for (const Cue& c : look.cues)
                if (c.kind == Cue::Glide && anyCrossed(rs, c.from, c.to) && cosine(c.from, c.to, g.from, g.to) >= 0.7)
                    return hit(c);
            why = "no stroke cue across " + label(acted) + " along the stroke";
            return false;
        }
        case Gesture::Move: {
            std::vector<rt::Node*> acted = chainBelowPage(g.target);
            if (acted.empty()) acted = chainBelowPage(drawnAt(rt, g.from));
            if (acted.empty()) {
                if (!look.cues.empty()) return true;
                why = "no cue for the finger's move";
                return false;
            }
            auto rs = boundsOf(acted);
            for (const Cue& c : look.cues) {
                if (c.kind == Cue::Glide && anyCrossed(rs, c.from, c.to)) return hit(c);
                if (c.kind == Cue::Tap && anyHolds(rs, c.from)) return hit(c);
                for (auto& r : rs)
                    if (c.kind == Cue::Area && r.x <= c.bounds.right() && r.right() >= c.bounds.x &&
                        r.y <= c.bounds.bottom() && r.bottom() >= c.bounds.y)
                        return hit(c);
            }
            why = "no cue over " + label(acted);
            return false;
        }
        case Gesture::None: break;
    }
    why = "gesture not understood";
    return false;
}

// Whether a level page waits for the finger to paint (the rice spreading).
bool paintingOpen(rt::Runtime& rt) {
    bool open = false;
    steprun::eachShown(rt.stage(), [&](rt::Node& n) {
        if (auto* c = dynamic_cast<levels::RiceSpreadClip*>(&n); c && isLevel(steprun::moduleName(n)))
            open = open || c->painting();
    });
    return open;
}

// The make page a node stands on; off the make pages (level 01's sauce step and serving plate
// are frames of its root), the nearest container that holds an OK button.
rt::Container* okHolder(rt::Node* n) {
    if (auto* page = dynamic_cast<rt::Container*>(pageOf(n))) return page;
    for (rt::Node* p = n; p; p = p->parent())
        if (auto* c = dynamic_cast<rt::Container*>(p); c && c->getChildByName("okBtn")) return c;
    return nullptr;
}

// Choices the player may change are no steps, and no cue asks for them: anything but OK once
// the page's OK button has come into view, another bottle while a sauce is in hand, another
// sauce on a piece that has one, another topping on a topped piece.
bool changesAChoice(rt::Runtime& rt, const Gesture& g) {
    if (auto* page = okHolder(g.pressed ? g.pressed : rt.pointer().targetAt(g.from)))
        if (rt::Node* ok = page->getChildByName("okBtn"); ok && steprun::shownOnStage(*ok)) {
            rt::Rect b = ok->getBounds(&rt.stage());
            if (b.bottom() > 0 && b.y < rt.stage().stageHeight) return true;
        }
    auto shown = [](rt::Node* holder, const char* child) {
        auto* c = dynamic_cast<rt::Container*>(holder);
        rt::Node* n = c ? c->getChildByName(child) : nullptr;
        return n && n->visible;
    };
    auto piece = [](const std::vector<rt::Node*>& chain) -> rt::Node* {
        for (rt::Node* n : chain)
            if (n->name.size() > 2 && n->name.rfind("ss", 0) == 0 &&
                std::isdigit(static_cast<unsigned char>(n->name[2])))
                return n;
        return nullptr;
    };
    std::vector<rt::Node*> pressed = chainBelowPage(g.pressed);
    if (g.kind == Gesture::Tap && !pressed.empty()) {
        if (pressed.back()->name == "ping" && shown(pageOf(g.pressed), "jiang")) return true;
        if (rt::Node* p = piece(pressed); p && shown(p, "jiang")) return true;
    }
    if (g.kind == Gesture::Drag) {
        std::vector<rt::Node*> goal = chainBelowPage(g.target);
        if (goal.empty()) goal = chainBelowPage(drawnAt(rt, g.to));
        if (rt::Node* p = piece(goal); p && shown(p, "cai")) return true;
    }
    return false;
}

// The product of the node's containers' transforms up to (not with) the stage.
rt::Matrix toScreen(const rt::Node& n) {
    rt::Matrix m;
    for (const rt::Node* p = n.parent(); p && p->parent(); p = p->parent()) m = m.then(p->localMatrix());
    return m;
}

// How much of a node shows: of the pixels where it draws solid ink when drawn alone, how
// many the scene shows exactly so (something drawn over it, or a fade, changes them).
struct Showing {
    int solid = 0, spoilt = 0;
    double share() const { return solid > 0 ? 1.0 - double(spoilt) / solid : 0; }
};
Showing showing(const rt::Node& n, const rt::BitmapData& scene) {
    const int w = scene.width(), h = scene.height();
    cairo_surface_t* alone = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(alone);
    rt::Matrix m = toScreen(n);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
    rt::renderNode(cr, n, true);
    cairo_destroy(cr);
    cairo_surface_flush(alone);
    const unsigned char* data = cairo_image_surface_get_data(alone);
    const int stride = cairo_image_surface_get_stride(alone);
    Showing out;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t a = row[x];
            if ((a >> 24) != 0xFF) continue;
            ++out.solid;
            uint32_t s = scene.getPixel32(x, y);
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 0xFF) - int((s >> shift) & 0xFF)) > 6) {
                    ++out.spoilt;
                    break;
                }
        }
    }
    cairo_surface_destroy(alone);
    return out;
}

// Whether the caption shows whole: every pixel of its solid ink.
bool captionWhole(const rt::TextNode& t, const rt::BitmapData& scene, int& spoilt) {
    Showing s = showing(t, scene);
    spoilt = s.spoilt;
    return s.solid > 0 && s.spoilt == 0;
}

// Whether a node takes a press: it, or a container of it up to its page, listens for one;
// with `moves`, also whether it hears the finger's moves.
bool answers(const rt::Node* n, bool moves = false) {
    for (const rt::Node* p = n; p; p = p->parent()) {
        for (const char* type : {rt::ev::MouseDown, rt::ev::Click, rt::ev::MouseUp})
            if (p->hasEventListener(type)) return true;
        if (moves && p->hasEventListener(rt::ev::MouseMove)) return true;
        if (dynamic_cast<const levels::MakePage*>(p)) break;
    }
    return false;
}

// A circling cue (a stirring) asks for moves over what it stands on, not for a press.
bool asksForMoves(const kit::GestureCue& c) { return c.kind() == kit::GestureCue::Kind::Circle; }

struct Screen {
    int width, height;
};

struct Case {
    std::string script;
    Screen screen;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const std::string& s : steprun::turnScripts())
        for (Screen sc : {Screen{540, 960}, Screen{540, 1200}}) out.push_back({s, sc});
    return out;
}

std::string caseName(const Case& c) {
    return c.script.substr(0, c.script.find('.')) + "_" + std::to_string(c.screen.width) + "x" +
           std::to_string(c.screen.height);
}

void PrintTo(const Case& c, std::ostream* os) { *os << caseName(c); }

std::vector<std::string> scriptLines(const std::string& script) {
    std::ifstream in(gamerun::scriptPath(script));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Collects the faults of one play, each kind once, and reports them at the end.
struct Faults {
    std::map<std::string, std::string> first;  // fault -> where it was first seen
    std::map<std::string, int> count;
    void add(const std::string& fault, const std::string& where) {
        if (!count[fault]++) first[fault] = where;
    }
    void report(const std::string& play) const {
        for (auto& [fault, where] : first)
            ADD_FAILURE() << play << ": " << fault << " (" << count.at(fault) << " times; first at " << where << ")";
    }
};

class StepCues : public ::testing::TestWithParam<Case> {};

TEST_P(StepCues, EveryGestureShowsItsCaptionAndACueOnWhatItActsOn) {
    const Case& tc = GetParam();
    const auto lines = scriptLines(tc.script);
    ASSERT_FALSE(lines.empty()) << tc.script;
    for (const char* language : {"en", "zh-CN"}) {
        const bool chinese = kit::Language::chinese(language);
        Faults faults;
        steprun::Hooks hooks;
        hooks.beforeGesture = [&](rt::Runtime& rt, const std::string& line, int number, bool) {
            Look look = lookAtLevel(rt);
            if (!look.inLevel) return;  // the cover and the restaurant
            const std::string where = "line " + std::to_string(number) + " \"" + line + "\"";
            if (look.captions.size() != 1) {
                std::string texts;
                for (auto* c : look.captions) texts += " \"" + c->text + "\"";
                faults.add(std::to_string(look.captions.size()) + " captions" + texts, where);
            }
            auto scene = rt::renderStage(rt.stage(), rt.stage().stageWidth, rt.stage().stageHeight);
            for (rt::TextNode* c : look.captions) {
                if (c->text.empty() || !steprun::inScript(c->text, chinese))
                    faults.add("caption \"" + c->text + "\" not in the device's language", where);
                rt::Rect b = captionBox(rt, *c);
                if (b.x < kCaptionMargin || b.right() > rt.stage().stageWidth - kCaptionMargin)
                    faults.add("caption \"" + c->text + "\" wider than the screen", where);
                for (const rt::Rect& button : look.buttons)
                    if (b.intersects(button)) faults.add("caption \"" + c->text + "\" under the exit button", where);
                int spoilt = 0;
                if (!captionWhole(*c, *scene, spoilt))
                    faults.add("caption \"" + c->text + "\" covered (" + std::to_string(spoilt) + " pixels)", where);
            }
            Gesture g = gestureOf(rt, lines, number);
            if (g.kind == Gesture::None) {
                faults.add("gesture not understood", where);
                return;
            }
            // A finger that moves while it presses carries on the drag its press began; a
            // single move is a step only while a painting takes it (otherwise the finger
            // just wanders: after the rice is spread, say).
            if (g.kind == Gesture::Move && rt.pointer().pressed()) return;
            if (line.rfind("move ", 0) == 0 && !paintingOpen(rt)) return;
            // What is not shown yet has no cue (a script may press ahead of the page).
            if (g.pressed && !steprun::shownOnStage(*g.pressed)) return;
            std::string why;
            const Cue* cue = nullptr;
            if (!g.ownCue && !changesAChoice(rt, g) && !cued(rt, g, look, why, &cue)) faults.add(why, where);
            // The cue shows: drawn over what it stands on, not under it (some of it may pass
            // under a cursor that follows the finger).
            if (cue && cue->node) {
                std::vector<rt::Node*> cursors;
                steprun::eachShown(rt.stage(), [&](rt::Node& n) {
                    if (isLevel(steprun::moduleName(n)) && inCursor(n) && !inCursor(*n.parent())) cursors.push_back(&n);
                });
                for (rt::Node* c : cursors) c->visible = false;
                auto bare = rt::renderStage(rt.stage(), rt.stage().stageWidth, rt.stage().stageHeight);
                for (rt::Node* c : cursors) c->visible = true;
                const Showing s = showing(*cue->node, *bare);
                if (s.share() < kCueShowing)
                    faults.add("cue " + cue->name + " under other art (" + std::to_string(s.spoilt) + " of " +
                                   std::to_string(s.solid) + " pixels)",
                               where);
            }
            // A cue on the bottom strip (a card, a tool at the foot of the page) keeps its whole
            // hand on the canvas, whichever way the hand comes in.
            if (cue && cue->kind != Cue::Area && cue->node) {
                const double w = rt.stage().stageWidth, h = rt.stage().stageHeight;
                const double scale = std::min(w / kit::kDesignWidth, h / kit::kDesignHeight);
                const rt::Rect canvas{(w - kit::kDesignWidth * scale) / 2, (h - kit::kDesignHeight * scale) / 2,
                                      kit::kDesignWidth * scale, kit::kDesignHeight * scale};
                if (cue->from.y > canvas.y + canvas.height * 0.8) {
                    auto* gesture = const_cast<kit::GestureCue*>(dynamic_cast<const kit::GestureCue*>(cue->node));
                    const rt::Rect r = gesture->handReach();
                    if (r.x < canvas.x || r.y < canvas.y || r.right() > canvas.right() || r.bottom() > canvas.bottom())
                        faults.add("the hand of cue " + cue->name + " leaves the canvas", where);
                }
            }
        };
        int frame = 0;
        hooks.afterFrame = [&](rt::Runtime& rt) {
            ++frame;
            if (Look look = lookAtLevel(rt); look.captions.size() > 1)
                faults.add(std::to_string(look.captions.size()) + " captions at once (\"" + look.captions[0]->text +
                               "\", \"" + look.captions[1]->text + "\")",
                           "frame " + std::to_string(frame));
            steprun::eachShown(rt.stage(), [&](rt::Node& n) {
                auto* c = dynamic_cast<kit::GestureCue*>(&n);
                if (!c || !isLevel(steprun::moduleName(n))) return;
                rt::Node* hit = rt.pointer().targetAt(c->localToGlobal(c->from()));
                std::vector<rt::Node*> chain = chainBelowPage(hit);
                if (chain.empty() || answers(hit, asksForMoves(*c))) return;
                auto* page = dynamic_cast<rt::Clip*>(pageOf(hit));
                faults.add("a cue on " + label(chain) + ", which takes no press",
                           "frame " + std::to_string(frame) + ", page frame " +
                               std::to_string(page ? page->currentFrame() : 0));
            });
        };
        const int code = steprun::play(tc.script, language, hooks, tc.screen.width, tc.screen.height);
        ASSERT_EQ(code, 0) << language;
        faults.report(std::string(language));
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, StepCues, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return caseName(info.param); });

// Rice painted with the finger stays on the sheet: moves over the caption and across the
// table while the rice is spread change no pixel outside the sheet, and the caption stays whole.
TEST(StepCueSteps, PaintedRiceStaysOnTheSheet) {
    for (const char* script : {"level04_turn.txt", "level06_turn.txt"}) {
        bool painted = false;
        steprun::Hooks hooks;
        hooks.beforeGesture = [&](rt::Runtime& rt, const std::string& line, int, bool) {
            if (painted || line.rfind("move ", 0) != 0 || !paintingOpen(rt)) return;
            painted = true;
            levels::RiceSpreadClip* clip = nullptr;
            steprun::eachShown(rt.stage(), [&](rt::Node& n) {
                if (auto* c = dynamic_cast<levels::RiceSpreadClip*>(&n)) clip = c;
            });
            ASSERT_NE(clip, nullptr);
            auto* holder = dynamic_cast<rt::Container*>(clip->getChildByName("mo2_mc"));
            rt::Node* sheet = holder ? holder->getChildByName("match_mc") : nullptr;
            ASSERT_NE(sheet, nullptr);
            const rt::Rect box = inflate(sheet->getBounds(&rt.stage()), 2);
            const int w = rt.stage().stageWidth, h = rt.stage().stageHeight;
            // The finger (and the spatula that follows it) rests on the sheet before and after.
            const rt::Point rest = box.center();
            rt.pointer().move(rest.x, rest.y);
            auto before = rt::renderStage(rt.stage(), w, h);
            // Over the caption, along the sides, across the table, and back.
            for (int x = 10; x <= w - 10; x += 20) rt.pointer().move(x, h * 0.08);
            for (int y = int(h * 0.08); y <= h - 10; y += 20) rt.pointer().move(w - 10, y);
            for (int x = w - 10; x >= 10; x -= 20) rt.pointer().move(x, box.bottom() + 40);
            rt.pointer().move(rest.x, rest.y);
            auto after = rt::renderStage(rt.stage(), w, h);
            int outside = 0;
            rt::Rect where{1e9, 1e9, 0, 0};
            double right = -1, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (!holds(box, {x + 0.5, y + 0.5}) && before->getPixel32(x, y) != after->getPixel32(x, y)) {
                        ++outside;
                        where.x = std::min(where.x, double(x)), where.y = std::min(where.y, double(y));
                        right = std::max(right, double(x)), bottom = std::max(bottom, double(y));
                    }
            EXPECT_EQ(outside, 0) << script << ": pixels changed outside the sheet, within x " << where.x << " ... "
                                  << right << ", y " << where.y << " ... " << bottom;
            Look look = lookAtLevel(rt);
            ASSERT_EQ(look.captions.size(), 1u) << script;
            int spoilt = 0;
            EXPECT_TRUE(captionWhole(*look.captions[0], *after, spoilt))
                << script << ": " << spoilt << " caption pixels";
        };
        ASSERT_EQ(steprun::play(script, "en", hooks), 0) << script;
        EXPECT_TRUE(painted) << script;
    }
}

// Each step names itself: before every gesture of the step (each tap of a run too) its own
// caption shows, not the page's name nor the step before it. A tap step's cue is centred on
// what is to be tapped, and a press there reaches that, not the cue.
TEST(StepCueSteps, EachStepShowsItsOwnCaptionAndTapStepsTheirCueOnTheTarget) {
    namespace tx = levels::texts;
    struct Step {
        const char* script;
        const char* line;  // the gesture, as the script has it (every time it comes)
        const kit::Words* caption;
        const char* target;  // a tap step: what its cue stands on (nullptr: not checked)
        int only = 0;        // only the line's n-th time (0: every time)
    };
    const Step steps[] = {
        {"level02_turn.txt", "tap 02/**/tool5", &tx::kTapPaddle, "02/**/tool5"},
        {"level02_turn.txt", "drag 02/**/tool1 02@540,1200", &tx::kLiftMat, nullptr},
        {"level02_turn.txt", "drag 02/**/tool2 02/**/anban", &tx::kRiceOnMat, nullptr},
        {"level02_turn.txt", "tap 02/**/mi", &tx::kTapSpread, "02/**/mi"},
        {"level02_turn.txt", "drag 02/**/tool4 02/**/mi1", &tx::kAddFillings, nullptr},
        {"level02_turn.txt", "tap 02@540,1400", &tx::kTapToRoll, nullptr},
        {"level03_turn.txt", "drag 03/**/tool1 03/**/anban", &tx::kRiceOnBoard, nullptr},
        {"level03_turn.txt", "tap 03/**/shousi", &tx::kTapShape, "03/**/shousi"},
        {"level03_turn.txt", "press 03/**/tool2/icons/c4", &tx::kPullTopping, nullptr},
        {"level04_turn.txt", "tap 04/**/tool1/icons/t3", &tx::kPickWrapper, nullptr},
        {"level04_turn.txt", "tap 04/**/:WrapperRollPage/okBtn", &tx::kWrapperPressOk, nullptr},
        {"level04_turn.txt", "tap 04/**/tool2", &tx::kTapBowl, "04/**/tool2"},
        {"level04_turn.txt", "move 04@450,810", &tx::kPaintRice, nullptr, 1},
        {"level04_turn.txt", "drag 04/**/tool4 04/**/match_mc", &tx::kAddFillings, nullptr},
        {"level05_turn.txt", "drag 05/**/tool2 05/**/shousi", &tx::kFishOnRice, nullptr},
        {"level05_turn.txt", "press 05/**/tool3/icons/c2", &tx::kPullTopping, nullptr},
        {"level06_turn.txt", "drag 06/**/tool1 06@540,950", &tx::kLiftFilm, nullptr},
        {"level06_turn.txt", "tap 06/**/tool2", &tx::kTapBowl, "06/**/tool2"},
        {"level06_turn.txt", "tap 06/**/tool3/z2", &tx::kPickWrapper, nullptr},
        {"level06_turn.txt", "tap 06/**/okBtn", &tx::kWrapperPressOk, nullptr, 1},
        {"level06_turn.txt", "drag 06/**/tool5 06/**/zicai", &tx::kFillingsOnWrapper, nullptr},
        {"level07_turn.txt", "drag 07/**/tool1 07@540,950", &tx::kLiftNori, nullptr},
        {"level07_turn.txt", "drag 07/**/tool2 07/**/zicai", &tx::kRiceOnNori, nullptr, 1},
        {"level07_turn.txt", "tap 07/**/tool4", &tx::kTapSpatula, "07/**/tool4"},
        {"level07_turn.txt", "tap 07@540,950", &tx::kTapSpread, "07/**/mifan"},
        {"level07_turn.txt", "drag 07/**/tool2 07/**/zicai", &tx::kLayers, nullptr, 2},
        {"level07_turn.txt", "drag 07/**/tool3 07/**/zicai", &tx::kLayers, nullptr},
        {"level07_turn.txt", "tap 07/**/sushi/ss1", &tx::kTapPieces, "07/**/sushi/ss1"},
        {"level07_turn.txt", "tap 07/**/sushi/ss2", &tx::kTapPieces, "07/**/sushi/ss2"},
        {"level08_turn.txt", "drag 08/**/tool1 08@540,950", &tx::kLiftMat, nullptr},
        {"level08_turn.txt", "tap 08@540,950", &tx::kTapSpread, "08/**/mifan"},
        {"level08_turn.txt", "drag 08/**/tool3 08@540,950", &tx::kLiftNori, nullptr},
        {"level08_turn.txt", "tap 08/**/shousi", &tx::kTapRollAgain, "08/**/shousi"},
        {"level08_turn.txt", "tap 08/**/sushi/ss4", &tx::kTapPieces, "08/**/sushi/ss4"},
        {"level09_turn.txt", "drag 09/**/tool1 09/**/mi1", &tx::kNoriSheetUp, nullptr},
        {"level09_turn.txt", "tap 09@540,950", &tx::kTapSpread, "09/**/mifan"},
        {"level10_turn.txt", "drag 10/**/tool1 10/**/cai", &tx::kPouch, nullptr},
        {"level11_turn.txt", "drag 11/**/tool2 11/**/hezi", &tx::kFillingIntoMould, nullptr},
        {"level11_turn.txt", "drag 11/**/tool1 11/**/hezi", &tx::kRiceIntoMould, nullptr},
        {"level11_turn.txt", "tap 11/**/hezi", &tx::kBoxPress, "11/**/hezi"},
        {"level11_turn.txt", "tap 11/**/sushi/ss3", &tx::kTapPieces, "11/**/sushi/ss3"},
    };
    EXPECT_STREQ(tx::kBoxPress.en, "Tap the mould to lift it off");  // the tap lifts the mould off
    std::set<std::string> scripts;
    for (const Step& s : steps) scripts.insert(s.script);
    for (const char* language : {"en", "zh-CN"}) {
        const bool chinese = kit::Language::chinese(language);
        for (const std::string& script : scripts) {
            std::map<const Step*, int> seen;
            steprun::Hooks hooks;
            hooks.beforeGesture = [&](rt::Runtime& rt, const std::string& line, int number, bool) {
                for (const Step& step : steps) {
                    if (script != step.script || line != step.line) continue;
                    if (++seen[&step] != step.only && step.only) continue;
                    const std::string where = script + " line " + std::to_string(number) + " " + language;
                    Look look = lookAtLevel(rt);
                    ASSERT_EQ(look.captions.size(), 1u) << where;
                    EXPECT_EQ(look.captions[0]->text, chinese ? step.caption->zh : step.caption->en) << where;
                    if (!step.target) continue;
                    rt::Node* target = rt::findPath(rt.stage(), step.target);
                    ASSERT_NE(target, nullptr) << where;
                    const rt::Point centre = target->getBounds(&rt.stage()).center();
                    const kit::GestureCue* cue = nullptr;
                    steprun::eachShown(rt.stage(), [&](rt::Node& n) {
                        auto* c = dynamic_cast<kit::GestureCue*>(&n);
                        if (!c || c->kind() != kit::GestureCue::Kind::Tap) return;
                        rt::Point at = c->localToGlobal(c->from());
                        if (std::hypot(at.x - centre.x, at.y - centre.y) < 1.5) cue = c;
                    });
                    ASSERT_NE(cue, nullptr) << where << ": no tap cue centred on " << step.target;
                    EXPECT_FALSE(cue->mouseEnabled) << where;
                    rt::Node* hit = rt.pointer().targetAt(centre);
                    bool reaches = false;
                    for (rt::Node* n = hit; n; n = n->parent()) reaches = reaches || n == target;
                    // A tap that counts anywhere (the spatula's) reaches the page.
                    reaches = reaches || (hit && hit->name == "instanceSurface");
                    EXPECT_TRUE(reaches) << where << ": a press at the cue reaches " << (hit ? hit->name : "the stage");
                }
            };
            ASSERT_EQ(steprun::play(script, language, hooks), 0) << script;
            for (const Step& step : steps) {
                if (script == step.script) {
                    EXPECT_GE(seen[&step], 1) << script << ": \"" << step.line << "\" not played";
                }
            }
        }
    }
}

// The finger-moving steps of level 01 (swaying the rice bowl, spreading the rice over the
// sheet) each show their own caption, not the one of the step before them on the same page.
TEST(StepCueSteps, MovingStepsShowTheirOwnCaption) {
    struct Step {
        const char* line;  // the first move of the step, as the script has it
        kit::Words caption;
    };
    const Step steps[] = {
        {"move 01@160,810", {"Move your finger the way the arrow points", "跟着箭头的方向移动手指"}},
        {"move 01@280,660", {"Spread the rice: move your finger over it", "铺米饭：在海苔上移动手指"}},
    };
    for (const char* language : {"en", "zh-CN"}) {
        std::set<std::string> seen;
        steprun::Hooks hooks;
        hooks.beforeGesture = [&](rt::Runtime& rt, const std::string& line, int, bool) {
            for (const Step& step : steps) {
                if (line != step.line || !seen.insert(line).second) continue;
                Look look = lookAtLevel(rt);
                ASSERT_EQ(look.captions.size(), 1u) << line;
                EXPECT_EQ(look.captions[0]->text, kit::Language::chinese(language) ? step.caption.zh : step.caption.en)
                    << line;
            }
        };
        ASSERT_EQ(steprun::play("level01_turn.txt", language, hooks), 0);
        EXPECT_EQ(seen.size(), std::size(steps)) << language;
    }
}

}  // namespace
