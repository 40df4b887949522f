// The layers of the source tree. The "Layers" list of the top README names, for each folder of
// the game, the folders whose headers its files may include, and the includes still to mend;
// CMakeLists.txt makes one library per folder from the same list. These tests hold every
// #include of every folder to that list, check that the libraries link what it says and that
// the files of runtime/ form no circle: a header and its source are one unit, and a unit that
// includes another unit's header depends on it. tests/, bench/ and scripts/ are no layer and
// may include everything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// More than one byte long in UTF-8, so the parser steps over it with strlen, not by one character.
constexpr const char* kArrow = "→";
constexpr const char* kLayersHeading = "## Layers";
constexpr const char* kToMendHeading = "### Still to mend";
// The folders whose files must form no circle.
const std::vector<std::string> kCircleFreeFolders = {"runtime"};

// The layer a file belongs to: "levels/common/page.h" gives "levels/common". A path without a
// slash gives the empty string, which stands for the top folder.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Drops the extension, so "runtime/node.h" and "runtime/node.cpp" are both the unit
// "runtime/node".
std::string unitOf(const std::string& path) {
    auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name and is not an extension. Without a
    // slash, npos + 1 wraps round to 0, so any dot counts.
    return dot == std::string::npos || dot < path.rfind('/') + 1 ? path : path.substr(0, dot);
}

std::string joined(const std::vector<std::string>& v, const std::string& sep) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : sep) + x;
    return s;
}

// ---------------------------------------------------------------- the list

// One line of the list: `a`, `b` → `c`, `d` (or → nothing).
struct Entry {
    // In an arrow line these are folders, with exactly one in `from`. In a line still to mend they
    // are files, or units without extension for a circle, and each pair of `from` and `to` is one
    // dependency.
    std::vector<std::string> from, to;
    int line = 0;  // in the README
};

// What the README says, along with what is wrong with it. Faults are collected and reading goes
// on, so one run reports them all.
struct LayerList {
    // A folder that may include nothing has an empty set here. A folder without a key is no layer
    // at all, which is a fault for its files.
    std::map<std::string, std::set<std::string>> mayInclude;  // a folder: the folders it may include
    std::vector<Entry> toMend;
    std::vector<std::string> faults;
};

// Backquoted names from pos on, separated by spaces and commas.
std::vector<std::string> quotedNames(const std::string& s, size_t& pos) {
    std::vector<std::string> names;
    for (;;) {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == ',')) ++pos;
        if (pos >= s.size() || s[pos] != '`') return names;
        auto end = s.find('`', pos + 1);
        // An unclosed or empty pair of backquotes ends the list with pos still on the opening one.
        // The caller then finds no arrow there and reports the line.
        if (end == std::string::npos || end == pos + 1) return names;
        names.push_back(s.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
}

// Reads the bullets between the Layers heading and the next "## " heading, then checks the list
// against itself: each target has a line of its own, each entry still to mend lies in a listed
// folder, and the arrows form no circle.
LayerList readLayerList(const std::string& readme) {
    LayerList list;
    std::istringstream in(readme);
    std::string text;
    int number = 0;
    // inLayers goes false again at the next section; seen stays true and tells a missing section
    // from a finished one.
    bool inLayers = false, inToMend = false, seen = false;
    while (std::getline(in, text)) {
        ++number;
        // "### Still to mend" does not match this prefix, as its third character is "#", so a
        // subheading does not end the section.
        if (text.rfind("## ", 0) == 0) {
            inLayers = text == kLayersHeading;
            seen = seen || inLayers;
            inToMend = false;
            continue;
        }
        if (inLayers && text == kToMendHeading) inToMend = true;
        if (!inLayers || text.rfind("- ", 0) != 0) continue;
        const std::string where = "README.md:" + std::to_string(number) + ": ";
        Entry e;
        e.line = number;
        // Starts behind the "- " that was just matched. quotedNames never moves pos past the end
        // of the text, so the compare below cannot throw.
        size_t pos = 2;
        e.from = quotedNames(text, pos);
        bool read = !e.from.empty() && text.compare(pos, std::strlen(kArrow), kArrow) == 0;
        if (read) {
            pos += std::strlen(kArrow);
            // "nothing" has to be written out: it leaves `to` empty and the line readable, while
            // an arrow with no names after it is a fault.
            if (text.compare(pos, 8, " nothing") != 0) {
                e.to = quotedNames(text, pos);
                read = !e.to.empty();
            }
        }
        if (!read) {
            list.faults.push_back(where + "cannot read \"" + text + "\" (- `folder` " + kArrow +
                                  " `folder`, … or nothing)");
            continue;
        }
        if (inToMend) {
            list.toMend.push_back(e);
            continue;
        }
        if (e.from.size() != 1) {
            list.faults.push_back(where + "an arrow starts at one folder");
            continue;
        }
        // A second line for a folder is a fault, but its targets are still merged into the first.
        if (list.mayInclude.count(e.from[0])) list.faults.push_back(where + e.from[0] + " has a line already");
        list.mayInclude[e.from[0]].insert(e.to.begin(), e.to.end());
    }
    if (!seen) list.faults.push_back(std::string("README.md has no \"") + kLayersHeading + "\" section");
    for (const auto& [folder, deps] : list.mayInclude) {
        for (const auto& d : deps) {
            // Catches a misspelt target, which would otherwise permit a folder that does not
            // exist.
            if (!list.mayInclude.count(d))
                list.faults.push_back(folder + " " + kArrow + " " + d + ": " + d + " has no line of its own");
        }
    }
    for (const auto& e : list.toMend) {
        for (const auto& names : {e.from, e.to}) {
            for (const auto& n : names) {
                // Works for files and for units alike, since only the part before the last slash
                // is looked up.
                if (!list.mayInclude.count(folderOf(n)))
                    list.faults.push_back("README.md:" + std::to_string(e.line) + ": " + n +
                                          " is in no folder of the list");
            }
        }
    }
    // The arrows between folders form no circle.
    std::map<std::string, int> state;  // 1 on the way, 2 done
    std::vector<std::string> way;
    // Depth-first walk along the arrows, where `way` holds the folders from the start down to the
    // current one. An arrow to a folder still on the way closes a circle. With kit → app and app →
    // kit the walk starts at app, goes on to kit, meets app again and reports "app → kit → app".
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        way.push_back(f);
        for (const auto& d : list.mayInclude[f]) {
            if (state[d] == 1) {
                auto from = std::find(way.begin(), way.end(), d);
                std::vector<std::string> circle(from, way.end());
                circle.push_back(d);
                list.faults.push_back("the arrows go round: " + joined(circle, std::string(" ") + kArrow + " "));
            } else if (state[d] == 0 && list.mayInclude.count(d)) {
                visit(d);
            }
        }
        way.pop_back();
        // Marked done and not cleared, so a folder reached by several arrows is walked once.
        state[f] = 2;
    };
    for (const auto& [folder, deps] : list.mayInclude) {
        if (state[folder] == 0) visit(folder);
    }
    return list;
}

// ---------------------------------------------------------------- the sources

bool isSource(const fs::path& p) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl"};
    return kExtensions.count(p.extension().string()) > 0;
}

// The source files of the layers, relative to the root, '/'-separated: every folder but the
// hidden ones, the build folders, tests/, bench/ and scripts/.
std::vector<std::string> sourceFiles(const fs::path& root) {
    static const std::set<std::string> kNoLayer = {"tests", "bench", "scripts"};
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // Hidden folders are skipped at every depth, but build folders, tests, bench and
            // scripts only directly under the root: a "levels/tests" would count as a layer
            // folder. disable_recursion_pending keeps the iterator from entering the skipped
            // folder.
            if (name[0] == '.' || (it.depth() == 0 && (name.rfind("build", 0) == 0 || kNoLayer.count(name))))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && isSource(it->path()))
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the fault messages in the same order
    // on each run.
    std::sort(files.begin(), files.end());
    return files;
}

struct Include {
    std::string file;
    int line = 0;
    std::string target;  // relative to the root
};

// The includes of a file that name a file of this tree (system headers left out). A name
// without a folder is the including file's neighbour.
std::vector<Include> includesOf(const fs::path& root, const std::string& file) {
    // Group 1 is the opening quote or bracket and group 2 the path. Blanks are allowed around the
    // "#". Lines are matched one at a time without regard to conditions, so an include under #if
    // counts either way.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::istringstream in(testfiles::readFile(root / file));
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        std::string target = m[2].str();
        const bool quoted = m[1].str() == "\"";
        // Turns a relative name into one from the root: in levels/common, "page.h" becomes
        // "levels/common/page.h" and "../assembly/roll.h" becomes "levels/assembly/roll.h". A
        // bracketed name without a slash, such as <vector>, is left as it is and dropped below.
        if (target.rfind("./", 0) == 0 || target.rfind("../", 0) == 0 ||
            (quoted && target.find('/') == std::string::npos))
            target = (fs::path(folderOf(file)) / target).lexically_normal().generic_string();
        const std::string top = target.substr(0, target.find('/'));
        // A name belongs to the tree only if its first folder exists under the root, which rules
        // out headers such as <gtest/gtest.h>.
        if (target.find('/') == std::string::npos || !fs::is_directory(root / top)) continue;
        out.push_back({file, number, target});
    }
    return out;
}

// Includes against the arrows, files outside every layer, and entries still to mend that
// are no longer there.
std::vector<std::string> includeFaults(const fs::path& root, const LayerList& list) {
    std::vector<std::string> faults;
    // `mend` holds the excused includes as (file, target) pairs, and `used` those actually met.
    // What is left over at the end is out of date.
    std::set<std::pair<std::string, std::string>> mend, used;
    for (const auto& e : list.toMend) {
        for (const auto& f : e.from) {
            for (const auto& t : e.to) {
                // Pairs inside one folder break no arrow; they concern circles and are handled by
                // circleFaults.
                if (folderOf(f) != folderOf(t)) mend.insert({f, t});
            }
        }
    }
    std::set<std::string> strayFolders;
    for (const auto& file : sourceFiles(root)) {
        const std::string folder = folderOf(file);
        auto layer = list.mayInclude.find(folder);
        if (layer == list.mayInclude.end()) {
            // A folder outside the list is reported once, for its first file, and the includes of
            // its files are not checked.
            if (strayFolders.insert(folder).second)
                faults.push_back(file + ": " + (folder.empty() ? "the top folder" : folder + "/") +
                                 " is no layer of README.md's list (add a line for it)");
            continue;
        }
        for (const auto& inc : includesOf(root, file)) {
            const std::string to = folderOf(inc.target);
            // Allowed includes leave here before `mend` is looked at, so an entry the arrows
            // already permit never gets into `used`.
            if (to == folder || layer->second.count(to)) continue;
            if (mend.count({file, inc.target})) {
                used.insert({file, inc.target});
                continue;
            }
            faults.push_back(file + ":" + std::to_string(inc.line) + ": includes " + inc.target + ", but " + folder +
                             " may include " +
                             (layer->second.empty()
                                  ? "nothing of the other folders"
                                  : "only " + joined({layer->second.begin(), layer->second.end()}, ", ")) +
                             " (README.md, Layers)");
        }
    }
    for (const auto& e : list.toMend) {
        for (const auto& f : e.from) {
            for (const auto& t : e.to) {
                if (folderOf(f) == folderOf(t)) continue;
                const std::string where = "README.md:" + std::to_string(e.line) + ": ";
                auto layer = list.mayInclude.find(folderOf(f));
                // This has to be asked before `used`: an allowed include is never marked there,
                // and would be reported as gone although the file still has it.
                if (layer != list.mayInclude.end() && layer->second.count(folderOf(t)))
                    faults.push_back(where + f + " " + kArrow + " " + t +
                                     " is allowed by the arrows: take it off the list still to mend");
                else if (!used.count({f, t}))
                    faults.push_back(where + f + " no longer includes " + t + ": take it off the list still to mend");
            }
        }
    }
    return faults;
}

// Circles among the units of a folder, less the dependencies still to mend; and entries
// still to mend that no longer depend.
std::vector<std::string> circleFaults(const fs::path& root, const LayerList& list, const std::string& folder) {
    std::vector<std::string> faults;
    // The innermost string says where the dependency comes from, such as "runtime/node.cpp:3
    // includes runtime/tween.h", and ends up in the message.
    std::map<std::string, std::map<std::string, std::string>> needs;  // unit → unit → where
    for (const auto& file : sourceFiles(root)) {
        if (folderOf(file) != folder) continue;
        const std::string unit = unitOf(file);
        // Makes an entry even for a unit that includes nothing.
        needs[unit];
        for (const auto& inc : includesOf(root, file)) {
            const std::string other = unitOf(inc.target);
            // A source including its own header is no dependency, because both are the same unit.
            if (folderOf(inc.target) != folder || other == unit) continue;
            // emplace keeps the first include found when a unit names the other more than once.
            needs[unit].emplace(other, file + ":" + std::to_string(inc.line) + " includes " + inc.target);
        }
    }
    for (const auto& e : list.toMend) {
        for (const auto& f : e.from) {
            for (const auto& t : e.to) {
                if (folderOf(f) != folder || folderOf(t) != folder) continue;
                auto u = needs.find(f);
                // Erasing the excused dependency before the search is what hides its circle. If
                // there was nothing to erase, the entry is out of date.
                if (u == needs.end() || !u->second.erase(t))
                    faults.push_back("README.md:" + std::to_string(e.line) + ": " + f + " no longer depends on " + t +
                                     ": take it off the list still to mend");
            }
        }
    }
    // Tarjan's strongly connected components; each one of more than one unit is a circle.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    int counter = 0;
    // `index` numbers the units in the order they are reached, and low[v] ends up as the smallest
    // index known to be reachable from v through units on the stack. Say node has index 1 and
    // tween index 2: tween includes node, so its low falls to 1, and node's low stays 1. Node is
    // then the root of a component, and both are popped together.
    std::function<void(const std::string&)> connect = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, where] : needs[v]) {
            if (!index.count(w)) {
                connect(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        // Not the root of its component: v stays on the stack until the root pops it.
        if (low[v] != index[v]) return;
        std::set<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.insert(w);
        } while (w != v);
        // Includes within a unit were left out above, so a component of one unit is no circle.
        if (component.size() < 2) return;
        // One way round, from v back to v, inside the component.
        std::vector<std::string> way = {v};
        std::set<std::string> seen = {v};
        // Searches for a path back to v without leaving the component. Units that led nowhere stay
        // in `seen` and are not tried again, while `way` keeps only the path that works.
        std::function<bool(const std::string&)> back = [&](const std::string& u) {
            for (const auto& [x, where] : needs[u]) {
                if (!component.count(x)) continue;
                if (x == v) return true;
                if (!seen.insert(x).second) continue;
                way.push_back(x);
                if (back(x)) return true;
                way.pop_back();
            }
            return false;
        };
        // The result can be ignored: in a component of two or more units there is a way back to v
        // from each of them.
        back(v);
        std::vector<std::string> steps;
        // The modulo pairs the last unit with v, which closes the circle. It must run before v is
        // appended to `way`, or it would look up a step from v to itself.
        for (size_t i = 0; i < way.size(); ++i) steps.push_back(needs[way[i]][way[(i + 1) % way.size()]]);
        way.push_back(v);
        faults.push_back(folder + "/ has a circle of " + std::to_string(component.size()) + " units (" +
                         joined({component.begin(), component.end()}, ", ") + "), for one " +
                         joined(way, std::string(" ") + kArrow + " ") + ": " + joined(steps, "; "));
    };
    for (const auto& [unit, deps] : needs) {
        if (!index.count(unit)) connect(unit);
    }
    return faults;
}

// What the build's libraries link ("folder=lib;lib;…", written by CMakeLists.txt) against
// the list: each folder its arrows and the folders of its includes still to mend.
std::vector<std::string> linkFaults(const std::string& links, const LayerList& list) {
    // Names the library of a folder: "levels/common" becomes "sushi_levels_common".
    auto library = [](std::string folder) {
        std::replace(folder.begin(), folder.end(), '/', '_');
        return "sushi_" + folder;
    };
    std::map<std::string, std::set<std::string>> expected, actual;
    for (const auto& [folder, deps] : list.mayInclude) {
        for (const auto& d : deps) expected[folder].insert(library(d));
        // Keeps a folder that may include nothing in the map with an empty set, so its library is
        // still looked for and must link no other layer.
        expected[folder];
    }
    for (const auto& e : list.toMend) {
        for (const auto& f : e.from) {
            for (const auto& t : e.to) {
                // An include still to mend needs its library linked as well, until it is gone.
                if (folderOf(f) != folderOf(t)) expected[folderOf(f)].insert(library(folderOf(t)));
            }
        }
    }
    std::istringstream in(links);
    std::string text;
    while (std::getline(in, text)) {
        auto eq = text.find('=');
        if (eq == std::string::npos) continue;
        auto& libs = actual[text.substr(0, eq)];
        std::istringstream parts(text.substr(eq + 1));
        std::string lib;
        while (std::getline(parts, lib, ';')) {
            // Libraries from outside the tree, such as PkgConfig::CAIRO, are not the list's
            // concern.
            if (lib.rfind("sushi_", 0) == 0) libs.insert(lib);
        }
    }
    std::vector<std::string> faults;
    // The sets must be equal, so a library linked without an arrow is a fault just as a missing
    // one is.
    for (const auto& [folder, libs] : expected) {
        auto a = actual.find(folder);
        if (a == actual.end()) faults.push_back(folder + ": no library of the build");
        else if (a->second != libs)
            faults.push_back(folder + ": its library links " + joined({a->second.begin(), a->second.end()}, ", ") +
                             "; the list says " + joined({libs.begin(), libs.end()}, ", "));
    }
    for (const auto& [folder, libs] : actual) {
        if (!expected.count(folder)) faults.push_back(folder + ": a library of the build that the list does not name");
    }
    return faults;
}

std::string lines(const std::vector<std::string>& faults) { return joined(faults, "\n"); }

const fs::path kRoot = SUSHI_SOURCE_DIR;

LayerList treeList() { return readLayerList(testfiles::readFile(kRoot / "README.md")); }

// ---------------------------------------------------------------- the tree

TEST(Layers, TheListIsReadable) {
    auto list = treeList();
    EXPECT_TRUE(list.faults.empty()) << lines(list.faults);
    // A Layers section without any bullets reads without a fault, and the include check would then
    // have no arrows to go by; the minimum size catches that.
    EXPECT_GE(list.mayInclude.size(), 10u);
}

TEST(Layers, EveryIncludeFollowsTheArrows) {
    auto faults = includeFaults(kRoot, treeList());
    EXPECT_TRUE(faults.empty()) << lines(faults);
}

TEST(Layers, RuntimeFilesFormNoCircle) {
    auto list = treeList();
    for (const auto& folder : kCircleFreeFolders) {
        auto faults = circleFaults(kRoot, list, folder);
        EXPECT_TRUE(faults.empty()) << lines(faults);
    }
}

TEST(Layers, TheLibrariesLinkWhatTheListSays) {
    const std::string links = testfiles::readFile(SUSHI_LAYERS_LINKS);
    ASSERT_FALSE(links.empty()) << SUSHI_LAYERS_LINKS << " is missing: CMakeLists.txt writes it";
    auto faults = linkFaults(links, treeList());
    EXPECT_TRUE(faults.empty()) << lines(faults);
}

// ---------------------------------------------------------------- the checks themselves

// A small tree of its own: a README with a list, and source files.
class LayersTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder.
        root_ = fs::temp_directory_path() / ("sushi_layers_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void file(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        testfiles::writeFile(root_ / path, text);
    }
    // Writes a list of four layers plus the given lines still to mend. The glossary line at the
    // end looks like an arrow on purpose: reading it would give a fault, as `pot` has no line.
    void readme(const std::string& toMend) {
        file("README.md", std::string("# Game\n\n## Layers\n\n") +
                              "- `runtime` → nothing\n"
                              "- `app` → `levels/common`, `runtime`\n"
                              "- `levels/common` → `runtime`\n"
                              "- `levels/assembly` → `levels/common`, `runtime`\n\n" +
                              "### Still to mend\n\n" + toMend + "\n## Glossary\n\n- `pan` → `pot`\n");
    }
    LayerList list() { return readLayerList(testfiles::readFile(root_ / "README.md")); }
    fs::path root_;
};

// Both texts must occur in the same fault. An empty b is found in any string, so leaving it out
// asks for a alone.
bool mentions(const std::vector<std::string>& faults, const std::string& a, const std::string& b = "") {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
        return f.find(a) != std::string::npos && f.find(b) != std::string::npos;
    });
}

TEST_F(LayersTree, AnIncludeAgainstTheArrowsIsNamedWithItsFileAndLine) {
    readme(
        "- `levels/common/sauce.cpp` → `levels/assembly/topping.h`: the sauce page draws the topping\n"
        "- `levels/common/old.cpp` → `levels/assembly/topping.h`: mended since\n");
    file("runtime/node.h", "#pragma once\n#include <vector>\n");
    file("runtime/node.cpp", "#include \"runtime/node.h\"\n#include \"app/game.h\"\n");
    file("app/game.h", "#pragma once\n#include \"levels/common/page.h\"\n#include <cairo.h>\n");
    file("levels/common/page.h", "#pragma once\n#include \"runtime/node.h\"\n");
    // The third line has blanks around the "#" and the fourth a relative path; both lead to the
    // same header and must be reported separately.
    file("levels/common/page.cpp",
         "#include \"levels/common/page.h\"\n\n  #  include \"levels/assembly/roll.h\"\n#include "
         "\"../assembly/roll.h\"\n");
    file("levels/common/sauce.cpp", "#include \"levels/assembly/topping.h\"\n#include \"page.h\"\n");
    file("levels/common/old.cpp", "#include \"levels/common/page.h\"\n");
    file("levels/assembly/roll.h", "#pragma once\n#include \"levels/common/page.h\"\n");
    file("levels/assembly/topping.h", "#pragma once\n");
    // "levels" itself has no line in the list, although two folders below it do.
    file("levels/extra.cpp", "#include \"runtime/node.h\"\n");
    file("tests/game_test.cpp", "#include \"app/game.h\"\n#include \"levels/assembly/roll.h\"\n");
    auto l = list();
    ASSERT_TRUE(l.faults.empty()) << lines(l.faults);
    auto faults = includeFaults(root_, l);
    EXPECT_TRUE(mentions(
        faults,
        "levels/common/page.cpp:3: includes levels/assembly/roll.h, but levels/common may include only runtime"))
        << lines(faults);
    EXPECT_TRUE(mentions(faults, "levels/common/page.cpp:4: includes levels/assembly/roll.h")) << lines(faults);
    EXPECT_TRUE(mentions(faults, "runtime/node.cpp:2: includes app/game.h", "nothing of the other folders"))
        << lines(faults);
    EXPECT_TRUE(mentions(faults, "levels/extra.cpp", "no layer")) << lines(faults);
    EXPECT_TRUE(mentions(faults, "README.md:", "old.cpp no longer includes levels/assembly/topping.h"))
        << lines(faults);
    // The include still to mend, neighbours, system headers and the tests are not faults.
    EXPECT_EQ(faults.size(), 5u) << lines(faults);

    // Both entries still to mend lead from levels/common to levels/assembly, so its library should
    // link sushi_levels_assembly and here does not. The kit line is a library without a layer.
    auto links = linkFaults(
        "runtime=PkgConfig::CAIRO\napp=sushi_levels_common;sushi_runtime\nlevels/common=sushi_runtime\n"
        "levels/assembly=sushi_levels_common;sushi_runtime\nkit=sushi_runtime\n",
        l);
    EXPECT_TRUE(mentions(links, "levels/common: its library links sushi_runtime", "sushi_levels_assembly"))
        << lines(links);
    EXPECT_TRUE(mentions(links, "kit: a library of the build that the list does not name")) << lines(links);
    EXPECT_EQ(links.size(), 2u) << lines(links);
}

TEST_F(LayersTree, ACircleOfFilesIsNamedWithTheIncludesThatMakeIt) {
    // Stage and clock include each other too, but this entry removes one direction, so only the
    // circle of node and tween is left to report.
    readme("- `runtime/clock` → `runtime/stage`: the clock reaches the stage\n");
    file("runtime/stage.h", "#pragma once\n#include \"runtime/node.h\"\n");
    file("runtime/stage.cpp", "#include \"runtime/stage.h\"\n#include \"runtime/clock.h\"\n");
    file("runtime/node.h", "#pragma once\n");
    file("runtime/node.cpp", "#include \"runtime/node.h\"\n\n#include \"runtime/tween.h\"\n");
    file("runtime/tween.h", "#pragma once\n#include \"runtime/node.h\"\n");
    file("runtime/clock.h", "#pragma once\n");
    file("runtime/clock.cpp", "#include \"runtime/clock.h\"\n#include \"runtime/stage.h\"\n");
    auto faults = circleFaults(root_, list(), "runtime");
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_TRUE(mentions({faults[0]}, "runtime/ has a circle of 2 units (runtime/node, runtime/tween)")) << faults[0];
    EXPECT_TRUE(mentions({faults[0]}, "runtime/node.cpp:3 includes runtime/tween.h",
                         "runtime/tween.h:2 includes runtime/node.h"))
        << faults[0];

    // Mended: the entry still to mend is then a fault of its own.
    file("runtime/node.cpp", "#include \"runtime/node.h\"\n");
    // With this include gone, the entry for the clock has nothing left to excuse.
    file("runtime/clock.cpp", "#include \"runtime/clock.h\"\n");
    faults = circleFaults(root_, list(), "runtime");
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_TRUE(mentions(faults, "runtime/clock no longer depends on runtime/stage")) << lines(faults);
}

// The list has a circle between kit and app, an ASCII "->" on its sixth line, where the parser
// wants the real arrow, and a target without a line. All three must be reported from one reading.
TEST_F(LayersTree, AListThatGoesRoundOrCannotBeReadIsAFault) {
    file("README.md",
         "## Layers\n\n- `runtime` → nothing\n- `kit` → `runtime`, `app`\n- `app` → `kit`\n- `levels` -> `kit`\n"
         "- `shared` → `games`\n");
    auto l = list();
    EXPECT_TRUE(mentions(l.faults, "the arrows go round", "kit")) << lines(l.faults);
    EXPECT_TRUE(mentions(l.faults, "README.md:6: cannot read")) << lines(l.faults);
    EXPECT_TRUE(mentions(l.faults, "shared → games: games has no line of its own")) << lines(l.faults);
}

}  // namespace
