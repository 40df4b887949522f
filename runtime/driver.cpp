/*
 * Drives the game from a text script and writes its trace to an output. run reads a line, cuts
 * comments and splits it into words; command carries them out by finding nodes by path, feeding
 * the pointer or calling services, and lets game time pass through stepFrames. A failed command
 * ends the run with status 2. Failures that mean "not there now" go through absent(), whose flag
 * lets a try command pass over them, while malformed commands still fail.
 */
#include "runtime/driver.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "runtime/bitmap.h"
#include "runtime/renderer.h"

namespace rt {

namespace {

// A script line longer than this is not a command (and an endless one must not eat the
// memory); one command steps at most this many frames (about four days of play).
constexpr size_t kMaxLineLength = 4096;
constexpr double kMaxFramesPerCommand = 1e7;
constexpr double kMaxAlertButton = 99;
constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// Empty parts are kept: "a//b" gives three parts and an empty string gives one, so the result has
// at least one element.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else cur += c;
    }
    out.push_back(cur);
    return out;
}

bool segmentMatches(const Node& n, const std::string& seg) {
    // A segment with a leading colon names a class, so ":Clip" matches a node by className() and
    // not by its name.
    if (!seg.empty() && seg[0] == ':') return seg.substr(1) == n.className();
    return n.name == seg;
}

// Matches segs from index i on below n, depth first in child order. A child that matches but leads
// nowhere does not end the search; its later siblings are tried too, so repeated names are no
// obstacle.
Node* matchFrom(Node& n, const std::vector<std::string>& segs, size_t i) {
    if (i == segs.size()) return &n;
    auto* c = dynamic_cast<Container*>(&n);
    if (!c) return nullptr;
    const std::string& seg = segs[i];
    if (seg == "**") {
        if (i + 1 == segs.size()) return &n;
        for (auto& k : c->children()) {
            if (segmentMatches(*k, segs[i + 1])) {
                if (Node* r = matchFrom(*k, segs, i + 2)) return r;
            }
            if (Node* r = matchFrom(*k, segs, i)) return r;
        }
        return nullptr;
    }
    for (auto& k : c->children()) {
        if (segmentMatches(*k, seg)) {
            if (Node* r = matchFrom(*k, segs, i + 1)) return r;
        }
    }
    return nullptr;
}

// Searches parents before their children, so with two roots of the same module the first in tree
// order is taken.
Node* findModuleRoot(Node& n, const std::string& module) {
    if (n.isModuleRoot() && n.moduleContext()->name() == module) return &n;
    if (auto* c = dynamic_cast<Container*>(&n)) {
        for (auto& k : c->children()) {
            if (Node* r = findModuleRoot(*k, module)) return r;
        }
    }
    return nullptr;
}

// A decimal number: digits with an optional '-' before and an optional point among them;
// no hexadecimal, exponents, '+', infinities or NaN.
bool parseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    // from_chars does not depend on the locale and stops at the first character that does not fit,
    // so the test of ptr against end is what turns down "12px".
    auto [ptr, ec] = std::from_chars(s.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A whole number from 0 to `max`.
bool parseCount(const std::string& s, double max, long& out) {
    double v;
    // The range is tested on the double, before the cast, so a huge number is turned down instead
    // of overflowing the long. "3.0" passes as 3.
    if (!parseNumber(s, v) || v < 0 || v > max || v != std::floor(v)) return false;
    out = static_cast<long>(v);
    return true;
}

// Seconds from 0 up to the frame limit, as a number of frames.
bool parseSeconds(const std::string& s, long& frames) {
    double v;
    if (!parseNumber(s, v) || v < 0 || v > kMaxFramesPerCommand / kFrameRate) return false;
    // Rounded to the nearest frame: 0.5 seconds are 15 frames, and 0.01 seconds are none.
    frames = std::lround(v * kFrameRate);
    return true;
}

std::string countError(const std::string& what, const std::string& unit) {
    return "bad count \"" + what + "\" (want a whole number of " + unit + ", 0 to " + Trace::num(kMaxFramesPerCommand) +
           ")";
}

std::string secondsError(const std::string& what) {
    return "bad time \"" + what + "\" (want seconds, 0 to " + Trace::num(kMaxFramesPerCommand / kFrameRate) + ")";
}

enum class LineRead { Line, End, TooLong };

// One line without its end; a line that grows past the limit is not read further.
LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (!buf) return LineRead::End;
    for (;;) {
        int c = buf->sbumpc();
        // A last line without a line end still counts; End is reported when nothing was read
        // before the end of input.
        if (c == std::char_traits<char>::eof()) return line.empty() ? LineRead::End : LineRead::Line;
        if (c == '\n') return LineRead::Line;
        // Tested before the character is added, so a line of exactly kMaxLineLength characters
        // passes and one more is too long.
        if (line.size() == kMaxLineLength) return LineRead::TooLong;
        line += static_cast<char>(c);
    }
}

// Keeps any text on one output line: a carriage return, byte 13, becomes \x0d. Bytes from 0x80 up
// pass unchanged, so UTF-8 text stays readable; read as signed characters they would fall into the
// control range.
std::string escapedText(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool parseAt(const std::string& s, Point& p) {
    if (s.size() < 2 || s[0] != '@') return false;
    auto parts = split(s.substr(1), ',');
    // p.x may already be written when the second number fails, so callers use p only after a true
    // result.
    return parts.size() == 2 && parseNumber(parts[0], p.x) && parseNumber(parts[1], p.y);
}

// Visible here means the flags of the node and its ancestors; alpha, size and covering nodes play
// no part.
bool shownOnStage(const Node& n) {
    if (!n.onStage()) return false;
    for (const Node* p = &n; p; p = p->parent()) {
        if (!p->visible) return false;
    }
    return true;
}

}  // namespace

Node* findPath(Node& stage, const std::string& path) {
    auto segs = split(path, '/');
    if (segs.empty() || segs[0].empty()) return nullptr;
    // The first segment picks where to start, the stage itself or the root of a module by name;
    // the others are matched below it.
    Node* root = segs[0] == "stage" ? &stage : findModuleRoot(stage, segs[0]);
    if (!root) return nullptr;
    return matchFrom(*root, segs, 1);
}

// An unknown field reads as an empty string and not as an error, as does the text of a node that
// has none. A node that is not a clip counts as a clip of one frame.
std::string dumpField(const Node& n, const std::string& field) {
    if (field == "class") return n.className();
    if (field == "frame") {
        if (auto* c = dynamic_cast<const Clip*>(&n))
            return std::to_string(c->currentFrame()) + "/" + std::to_string(c->totalFrames());
        return "1/1";
    }
    if (field == "visible") return n.visible ? "1" : "0";
    if (field == "x") return Trace::num(n.x);
    if (field == "y") return Trace::num(n.y);
    if (field == "alpha") return Trace::num(n.alpha);
    if (field == "scaleX") return Trace::num(n.scaleX);
    if (field == "scaleY") return Trace::num(n.scaleY);
    if (field == "currentFrame") {
        if (auto* c = dynamic_cast<const Clip*>(&n)) return std::to_string(c->currentFrame());
        return "1";
    }
    if (field == "text") {
        if (auto* t = dynamic_cast<const TextNode*>(&n)) return t->text;
        return "";
    }
    return "";
}

std::string dumpNode(const Node& n, const std::string& path) {
    std::string s = path;
    for (const char* f : {"class", "frame", "visible", "x", "y", "alpha", "scaleX", "scaleY"}) {
        s += ' ';
        s += f;
        s += '=';
        s += dumpField(n, f);
    }
    // Escaped, so that a dump stays a single line whatever the text holds.
    if (auto* t = dynamic_cast<const TextNode*>(&n)) s += " text=" + escapedText(t->text);
    return s;
}

int ScriptDriver::runFile(const std::string& path) {
    struct stat st {};
    std::string problem;
    std::ifstream in;
    // The folder test comes before opening, since on some systems a folder opens as a stream and
    // would then pass for an empty script.
    if (::stat(path.c_str(), &st) != 0) problem = std::strerror(errno);
    else if (S_ISDIR(st.st_mode)) problem = "is a folder";
    else if (in.open(path, std::ios::binary); !in) problem = "cannot be opened";
    if (!problem.empty()) {
        std::cerr << "script " << path << ": " << problem << "\n";
        return 2;
    }
    return run(in);
}

int ScriptDriver::run(std::istream& script) {
    // What happened before the script (the boot) belongs to the trace too.
    for (auto& l : rt_.trace().lines()) out_ << l << '\n';
    // Set after the earlier lines are copied; from here the trace writes to the output itself. The
    // ways out of this function below set it back to null, so the trace does not keep a pointer to
    // the output after the run.
    rt_.trace().setOutput(&out_);
    auto fail = [&](int lineNo, const std::string& error) {
        std::string msg = "script line " + std::to_string(lineNo) + ": " + error;
        out_ << msg << "\n" << std::flush;
        std::cerr << msg << "\n";
        rt_.trace().setOutput(nullptr);
        return 2;
    };
    // The trace is what a script run is for: once its output fails, the run stops.
    auto traceLost = [&](int lineNo) {
        if (lineNo > 0) std::cerr << "script line " << lineNo << ": ";
        std::cerr << "the trace cannot be written to its output\n";
        rt_.trace().setOutput(nullptr);
        return 2;
    };
    if (!out_) return traceLost(0);
    std::string line;
    int lineNo = 0;
    for (;;) {
        LineRead got = readLine(script, line);
        if (got == LineRead::End) break;
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line's place in the script.
        ++lineNo;
        if (got == LineRead::TooLong)
            return fail(lineNo, "longer than " + std::to_string(kMaxLineLength) + " characters");
        // A byte-order mark that an editor put before the first line.
        if (lineNo == 1 && line.rfind(kUtf8Bom, 0) == 0) line.erase(0, std::strlen(kUtf8Bom));
        auto hash = line.find('#');
        // A # cuts the line wherever it stands, even inside a word, so paths and values cannot
        // hold one.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ws(line);
        std::vector<std::string> words;
        for (std::string w; ws >> w;) words.push_back(w);
        if (words.empty()) continue;
        std::string error;
        if (!command(words, error)) return fail(lineNo, error);
        if (!out_) return traceLost(lineNo);
        // A game that asks to exit ends the script as a success, and the commands left are not
        // run.
        if (rt_.services().lifecycle && rt_.services().lifecycle->exitRequested()) break;
    }
    rt_.trace().setOutput(nullptr);
    return 0;
}

void ScriptDriver::stepFrames(long n) {
    for (long i = 0; i < n; ++i) {
        if (beforeFrame) beforeFrame();
        rt_.step();
        if (afterFrame) afterFrame();
        // Checked after each step, so a long wait ends soon after the game asks to exit; fewer
        // than n frames may have run.
        if (rt_.services().lifecycle && rt_.services().lifecycle->exitRequested()) return;
    }
}

// Looks for a point where the pointer would really reach the node or something inside it, as
// another node may cover it or its shape may leave the centre open. The centre is tried first,
// then a grid of 25 by 25 points over the bounds, of which the one nearest the centre wins. On a
// node 240 wide the grid points lie 10 apart.
bool ScriptDriver::tapPoint(Node& n, Point& p) const {
    if (!shownOnStage(n)) return false;
    Rect b = n.getBounds(nullptr);
    Point c = b.center();
    auto* cont = dynamic_cast<Container*>(&n);
    auto takes = [&](Point q) {
        Node* t = rt_.pointer().targetAt(q);
        if (!t) return false;
        return t == &n || (cont && cont->contains(t));
    };
    if (takes(c)) {
        p = c;
        return true;
    }
    const int N = 24;
    double best = INFINITY;
    for (int i = 0; i <= N; ++i) {
        for (int j = 0; j <= N; ++j) {
            Point q{b.x + b.width * i / N, b.y + b.height * j / N};
            double d = std::hypot(q.x - c.x, q.y - c.y);
            // The distance is compared first, so the hit test is spared for points that could not
            // win.
            if (d < best && takes(q)) {
                best = d;
                p = q;
            }
        }
    }
    return std::isfinite(best);
}

// With mustShow a hidden node counts as absent too. Both failures set the absent flag, so a try
// command passes over them.
Node* ScriptDriver::node(const std::string& path, bool mustShow, std::string& error) {
    Node* n = findPath(rt_.stage(), path);
    if (!n) absent(error, "no node at path \"" + path + "\"");
    else if (mustShow && !shownOnStage(*n)) absent(error, "node \"" + path + "\" is hidden");
    else return n;
    return nullptr;
}

// Returns false so that a caller can report the failure and leave in one statement.
bool ScriptDriver::absent(std::string& error, std::string what) {
    error = std::move(what);
    absent_ = true;
    return false;
}

bool ScriptDriver::stagePoint(const std::string& what, Point& p, std::string& error) {
    if (parseAt(what, p)) return true;
    // The last @ splits the word, so one in the path before it does no harm. An @ in first place
    // is not this form but @PATH, handled below.
    size_t at = what.rfind('@');
    if (at != std::string::npos && at > 0) {
        // PATH@X,Y: a point in that node's own space.
        if (!parseAt(what.substr(at), p)) {
            error = "bad point \"" + what + "\" (want @X,Y, @PATH or PATH@X,Y)";
            return false;
        }
        // The node may be hidden, since it serves here just as a coordinate space.
        Node* n = node(what.substr(0, at), false, error);
        if (!n) return false;
        p = n->localToGlobal(p);
        return true;
    }
    std::string path = what.empty() ? "" : what.substr(1);
    // A comma without a slash looks like a mistyped @X,Y, such as "@10,2x". Reporting it as a bad
    // point rather than a missing node matters under try, which would pass over the latter in
    // silence.
    if (what.empty() || what[0] != '@' || path.empty() ||
        (path.find(',') != std::string::npos && path.find('/') == std::string::npos)) {
        error = "bad point \"" + what + "\" (want @X,Y, @PATH or PATH@X,Y)";
        return false;
    }
    Node* n = node(path, true, error);
    if (!n) return false;
    p = n->getBounds(nullptr).center();
    return true;
}

// A bare path must give a point where the node takes input. With an @ the point is used as it
// stands, whatever node lies there.
bool ScriptDriver::pointAt(const std::string& what, Point& p, std::string& error) {
    if (what.find('@') != std::string::npos) return stagePoint(what, p, error);
    Node* n = node(what, true, error);
    if (!n) return false;
    if (!tapPoint(*n, p)) return absent(error, "no point of \"" + what + "\" takes pointer input");
    return true;
}

bool ScriptDriver::command(const std::vector<std::string>& w, std::string& error) {
    const std::string& c = w[0];
    auto need = [&](size_t n) {
        // w holds the command itself too, so n arguments make n + 1 words.
        if (w.size() < n + 1) {
            error = "\"" + c + "\" needs " + std::to_string(n) + " argument(s)";
            return false;
        }
        return true;
    };
    // Every command takes at most so many words after it; more are an error, not ignored.
    static const std::pair<const char*, size_t> kMostArgs[] = {
        {"frames", 1},   {"seconds", 1}, {"tap", 1},   {"press", 1}, {"release", 1}, {"move", 1},
        {"drag", 2},     {"swipe", 2},   {"moves", 2}, {"until", 3}, {"key", 1},     {"deactivate", 0},
        {"activate", 0}, {"alert", 1},   {"dump", 1},  {"shot", 1},
    };
    // The try command is not in the table: the command behind it is checked when it comes through
    // here by itself.
    for (const auto& [name, most] : kMostArgs) {
        if (c != name || w.size() <= most + 1) continue;
        error = "\"" + c + "\" takes at most " + std::to_string(most) + " argument(s), not \"" + w[most + 1] + "\"";
        return false;
    }
    if (c == "try") {
        if (!need(1)) return false;
        // The flag is not reset elsewhere in this function, so one left by an earlier failure
        // would hide a real error here.
        absent_ = false;
        if (command({w.begin() + 1, w.end()}, error)) return true;
        if (!absent_) return false;
        error.clear();  // what it needs is not there now: nothing to do
        return true;
    }
    auto& ptr = rt_.pointer();
    const int kDragSteps = 8;
    if (c == "frames" || c == "seconds") {
        if (!need(1)) return false;
        long n = 0;
        if (c == "frames" && !parseCount(w[1], kMaxFramesPerCommand, n)) {
            error = countError(w[1], "frames");
            return false;
        }
        if (c == "seconds" && !parseSeconds(w[1], n)) {
            error = secondsError(w[1]);
            return false;
        }
        stepFrames(n);
        return true;
    }
    if (c == "tap") {
        if (!need(1)) return false;
        Point p;
        if (!pointAt(w[1], p, error)) return false;
        ptr.move(p.x, p.y);
        // Press and release fall in the same frame, with no step between them; the game steps once
        // afterwards.
        ptr.down();
        ptr.up();
        stepFrames(1);
        return true;
    }
    if (c == "press" || c == "release" || c == "move") {
        if (!need(1)) return false;
        Point p;
        // A press or release on a bare path needs a point that takes input, while a move just
        // needs a place and must be written with an @.
        if (c == "move" ? !stagePoint(w[1], p, error) : !pointAt(w[1], p, error)) return false;
        ptr.move(p.x, p.y);
        if (c == "press") ptr.down();
        if (c == "release") ptr.up();
        stepFrames(1);
        return true;
    }
    // Takes ten frames: one for the press, eight for the moves and one for the release. From x 0
    // to 80 the pointer moves 10 a frame and is at the end point before it lets go.
    auto glide = [&](Point a, Point b) {
        ptr.move(a.x, a.y);
        ptr.down();
        stepFrames(1);
        for (int i = 1; i <= kDragSteps; ++i) {
            ptr.move(a.x + (b.x - a.x) * i / kDragSteps, a.y + (b.y - a.y) * i / kDragSteps);
            stepFrames(1);
        }
        ptr.up();
        stepFrames(1);
    };
    if (c == "drag") {
        if (!need(2)) return false;
        Point a, b;
        if (!pointAt(w[1], a, error)) return false;
        if (w[2].find('@') != std::string::npos) {
            if (!stagePoint(w[2], b, error)) return false;
        } else {
            // The target of a drag may be hidden or take no input; just its centre is needed.
            Node* n = node(w[2], false, error);
            if (!n) return false;
            b = n->getBounds(nullptr).center();
        }
        glide(a, b);
        return true;
    }
    if (c == "swipe") {
        if (!need(1)) return false;
        Point a, b;
        if (w[1].find('@') != std::string::npos) {
            if (!need(2) || !stagePoint(w[1], a, error) || !stagePoint(w[2], b, error)) return false;
        } else {
            if (w.size() > 2 && w[2] != "h" && w[2] != "v") {
                error = "bad direction \"" + w[2] + "\" (want h or v)";
                return false;
            }
            Node* n = node(w[1], true, error);
            if (!n) return false;
            Rect r = n->getBounds(nullptr);
            Point m = r.center();
            // The stroke begins and ends this far outside the bounds, so that it crosses the whole
            // node: with edges at 100 and 200 it runs from 80 to 220. Without a direction it is
            // horizontal.
            const double out = 20;
            bool vertical = w.size() > 2 && w[2] == "v";
            a = vertical ? Point{m.x, r.top() - out} : Point{r.left() - out, m.y};
            b = vertical ? Point{m.x, r.bottom() + out} : Point{r.right() + out, m.y};
        }
        glide(a, b);
        return true;
    }
    if (c == "moves") {
        if (!need(2)) return false;
        long count;
        if (!parseCount(w[2], kMaxFramesPerCommand, count)) {
            error = countError(w[2], "moves");
            return false;
        }
        Node* n = node(w[1], false, error);
        if (!n) return false;
        Rect r = n->getBounds(nullptr);
        // The pointer goes to and fro between these points at half height: on a node 100 wide at x
        // 0 it visits 30, 70, 30 and so on. It is neither pressed nor released here, so a press
        // before this command stays in force. The points are worked out once and do not follow a
        // node that moves.
        Point p1{r.x + r.width * 0.3, r.y + r.height * 0.5}, p2{r.x + r.width * 0.7, r.y + r.height * 0.5};
        for (long i = 0; i < count; ++i) {
            Point p = (i % 2) ? p2 : p1;
            ptr.move(p.x, p.y);
            stepFrames(1);
        }
        return true;
    }
    if (c == "until") {
        if (!need(2)) return false;
        // The first = splits the word, so the value may hold further ones, but no spaces, as the
        // line was split at them.
        auto eq = w[2].find('=');
        if (eq == std::string::npos) {
            error = "want FIELD=VALUE";
            return false;
        }
        std::string field = w[2].substr(0, eq), value = w[2].substr(eq + 1);
        // Ten seconds, 300 frames, when the script gives no limit.
        long maxFrames = 10 * kFrameRate;
        if (w.size() > 3 && !parseSeconds(w[3], maxFrames)) {
            error = secondsError(w[3]);
            return false;
        }
        for (long i = 0;; ++i) {
            // Looked up again each time round, since a step may create, replace or destroy the
            // node. The test comes before the step, so a condition that already holds costs no
            // frame, and it is made once more after the last step.
            Node* n = findPath(rt_.stage(), w[1]);
            // Compared as text: a shown node matches visible=1, not visible=true.
            if (n && dumpField(*n, field) == value) return true;
            if (i >= maxFrames) {
                std::string now = n ? dumpField(*n, field) : "";
                if (field == "text") now = escapedText(now);  // the message stays one line
                error = "timed out waiting for " + w[1] + " " + w[2] + (n ? " (it is " + now + ")" : " (no such node)");
                // A time-out does not set the absent flag, so it fails the script even under try,
                // and even when the node never appeared.
                return false;
            }
            stepFrames(1);
        }
    }
    if (c == "key") {
        if (!need(1)) return false;
        if (w[1] != "back") {
            error = "unknown key \"" + w[1] + "\"";
            return false;
        }
        rt_.services().lifecycle->keyDown(key::Back);
        rt_.endOfInput();
        stepFrames(1);
        return true;
    }
    if (c == "deactivate" || c == "activate") {
        if (c == "activate") rt_.services().lifecycle->activate();
        else rt_.services().lifecycle->deactivate();
        rt_.endOfInput();
        stepFrames(1);
        return true;
    }
    if (c == "alert") {
        if (!need(1)) return false;
        long n;
        if (!parseCount(w[1], kMaxAlertButton, n)) {
            error = "bad button \"" + w[1] + "\"";
            return false;
        }
        if (!rt_.services().alert->press(static_cast<int>(n)))
            return absent(error, "no open alert with button " + w[1]);
        rt_.endOfInput();
        stepFrames(1);
        return true;
    }
    if (c == "dump") {
        if (!need(1)) return false;
        // Hidden nodes can be dumped too, which is how a script shows that something is not
        // visible.
        Node* n = node(w[1], false, error);
        if (!n) return false;
        out_ << dumpNode(*n, w[1]) << "\n" << std::flush;
        return true;
    }
    if (c == "shot") {
        if (!need(1)) return false;
        // Draws the stage as it is now, at its own size, without stepping a frame.
        auto img = renderStage(rt_.stage(), rt_.stage().stageWidth, rt_.stage().stageHeight);
        if (!img->writePng(w[1])) {
            error = "cannot write " + w[1];
            return false;
        }
        return true;
    }
    error = "unknown command \"" + c + "\"";
    return false;
}

}  // namespace rt
