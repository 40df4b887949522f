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
// "<path> class=... frame=n/t visible=... x= y= alpha= scaleX= scaleY=" in the container's space.
std::string dumpNode(const Node& n, const std::string& path);
// One field of a dump ("frame", "visible", "x", ...) as text.
std::string dumpField(const Node& n, const std::string& field);

// Plays a script of commands against a running game, printing the trace.
class ScriptDriver {
public:
    ScriptDriver(Runtime& rt, std::ostream& out) : rt_(rt), out_(out) {}
    // Runs the script; returns the process exit code (0 ok, 2 a failed command).
    int run(std::istream& script);
    int runFile(const std::string& path);
    // Called before and after each frame step (for a window to render, a profile to time
    // them); optional.
    std::function<void()> beforeFrame, afterFrame;

private:
    bool command(const std::vector<std::string>& words, std::string& error);
    bool parsePoint(const std::string& what, Point& p, std::string& error) const;
    bool pointAt(const std::string& what, Point& p, std::string& error);
    bool tapPoint(Node& n, Point& p) const;
    void stepFrames(int n);
    Runtime& rt_;
    std::ostream& out_;
};

}  // namespace rt
