#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace rt {

// Finds a node by an instance-name path: names joined by '/', the first a module name,
// "**" for any run of containers, ":Class" for a node of that class. First match in child
// order, depth first.
Node* findPath(Node& stage, const std::string& path);
// "<path> class=... frame=n/t visible=... x= y= alpha= scaleX= scaleY=" in the container's space;
// a text node adds its text last, text="..." with quotes, backslashes and control
// characters escaped.
std::string dumpNode(const Node& n, const std::string& path);
// One field of a dump ("frame", "visible", "x", ..., "text") as text, unescaped.
std::string dumpField(const Node& n, const std::string& field);

// Plays a script of commands against a running game, printing the trace. A point argument
// is "@X,Y" (a stage point), "@PATH" (the centre of the node's bounds on the stage) or
// "PATH" (the point nearest the node's centre that hit testing gives to it). Counts are
// whole numbers and times seconds, each at most ten million frames; a line is at most 4096
// characters. "try COMMAND ..." skips the command when a node it names is missing or hidden
// (or takes no pointer input) or no alert is open, instead of failing.
class ScriptDriver {
public:
    ScriptDriver(Runtime& rt, std::ostream& out) : rt_(rt), out_(out) {}
    // Runs the script; returns the process exit code (0 ok, 2 a failed command or line,
    // or a file that cannot be read as a script, with one line naming it).
    int run(std::istream& script);
    int runFile(const std::string& path);
    // Called before and after each frame step (for a window to render, a profile to time
    // them); optional.
    std::function<void()> beforeFrame, afterFrame;

private:
    bool command(const std::vector<std::string>& words, std::string& error);
    bool pointAt(const std::string& what, Point& p, std::string& error);
    bool stagePoint(const std::string& what, Point& p, std::string& error);
    // The node at a path (shown on the stage when `mustShow`), or nullptr with the error.
    Node* node(const std::string& path, bool mustShow, std::string& error);
    // Fails for something the script names that is not there now (what "try" skips).
    bool absent(std::string& error, std::string what);
    bool tapPoint(Node& n, Point& p) const;
    void stepFrames(long n);
    Runtime& rt_;
    std::ostream& out_;
    bool absent_ = false;
};

}  // namespace rt
