// Scripts for the desktop player: one command a line, run in game time.
//   wait S | tap X Y | touch began|moved|ended X Y | drag X1 Y1 X2 Y2 S | path S X1 Y1 X2 Y2 ...
//   tapimage PATH | dragimage PATH X Y S | key back | ad EVENT | background | foreground
//   answer yes|cancel|ok | gate right|wrong|close | shot NAME | dump | quit
// X and Y are design units of the canvas, origin at its lower left.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace startup {

class AppHost;

struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words;  // the command and its arguments; a PATH may hold spaces
};

// Parses a script; errors name the line. Comments start with '#'.
std::vector<ScriptCommand> parseScript(const std::string& text, std::vector<std::string>* errors);
// Reads and parses the player's script file. Nothing, with the reasons in errors, when the
// path names a folder, a file that cannot be read or one without a single command, or when a
// line does not read.
std::optional<std::vector<ScriptCommand>> loadScript(const std::string& path,
                                                     std::vector<std::string>& errors);

class ScriptRunner {
  public:
    ScriptRunner(AppHost& host, std::vector<ScriptCommand> commands, std::string shotsDir);
    // Advances the script by one frame of game time (the caller steps the director).
    // Answers false once the script has ended or asked to quit.
    bool beforeFrame();
    bool finished() const { return done_; }
    int failures() const { return failures_; }
    const std::vector<std::string>& shotsWritten() const { return shots_; }

  private:
    bool runImmediate(const ScriptCommand& c);
    eng::Vec2 canvasToWorld(float x, float y) const;
    void fail(const ScriptCommand& c, const std::string& why);

    AppHost& host_;
    std::vector<ScriptCommand> cmds_;
    std::string shotsDir_;
    size_t next_ = 0;
    long waitFrames_ = 0;
    // A drag or path in progress: the touch moves through the points, each leg between two
    // of them taking the same number of frames, and ends on the last.
    bool dragging_ = false;
    std::vector<eng::Vec2> dragPoints_;
    int dragFrames_ = 0, dragFrame_ = 0;
    bool pendingTapEnd_ = false;
    eng::Vec2 tapAt_;
    std::vector<eng::Vec2> moreTaps_;
    bool done_ = false;
    int failures_ = 0;
    std::vector<std::string> shots_;
};

// The node tree of a scene as text: class, tag, z, asset path, visibility, world rectangle.
std::string dumpTree(const eng::Node& root);
// The topmost visible node drawing an asset path, or nothing.
eng::NodePtr findTopmostDrawing(const eng::NodePtr& root, const std::string& path);
// The world rectangle a node covers.
eng::Rect worldRect(const eng::Node& n);

}  // namespace startup
