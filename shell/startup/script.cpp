/*
 * Plays a text script against a running game, so that taps, drags, keys and screenshots can be
 * repeated. loadScript reads the file and parseScript turns it into commands, checking only the
 * word counts; numbers and names are checked when a command runs. ScriptRunner::beforeFrame is
 * meant to be called once a frame: it first continues a tap, drag or wait in progress, and
 * otherwise runs commands until one needs frames. The tree helpers at the end find a node by the
 * picture it draws and print the scene.
 */
#include "shell/startup/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "native/dialog.h"
#include "popups/grownup_gate.h"
#include "popups/picture_album.h"
#include "shell/common.h"
#include "shell/startup/app_host.h"

namespace startup {
namespace {

// The whole word has to be a finite number: "12px", an empty word, "nan" and "1e99", which
// overflows to infinity, are all refused. out is written even then, so use it only after true.
bool toFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

// Commands whose last argument is a path that may contain spaces keep it whole.
std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string t;
    while (in >> t) w.push_back(t);
    if (w.empty()) return w;
    // The line after its first `from` words, with inner spaces kept and trailing blanks cut,
    // including the \r of a file with Windows line ends.
    auto rest = [&](size_t from) {
        size_t pos = 0;
        for (size_t i = 0; i < from; ++i) {
            pos = line.find_first_not_of(" \t", pos);
            pos = line.find_first_of(" \t", pos);
        }
        pos = line.find_first_not_of(" \t", pos);
        std::string r = pos == std::string::npos ? "" : line.substr(pos);
        while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r'))
            r.pop_back();
        return r;
    };
    if (w[0] == "tapimage" || w[0] == "ad" || w[0] == "shot") return {w[0], rest(1)};
    if (w[0] == "dragimage" && w.size() >= 5) {
        // dragimage PATH X Y S: the path is everything between the command and the last three
        // numbers.
        std::string all = rest(1);
        // Steps back over one word per round. For "a b.png 10 20 0.5" cut goes 17, 13, 10, 7, and
        // the first 7 characters are the path "a b.png". The five words required above guarantee a
        // blank before each of the three numbers. A shorter line is returned as plain words, and
        // parseScript refuses it by its count.
        std::vector<std::string> tail(w.end() - 3, w.end());
        size_t cut = all.size();
        for (int i = 0; i < 3; ++i) {
            cut = all.find_last_not_of(" \t", cut - 1);
            cut = all.find_last_of(" \t", cut);
        }
        std::string path = all.substr(0, cut);
        while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
        return {w[0], path, tail[0], tail[1], tail[2]};
    }
    return w;
}

// The number of arguments without the command itself. Two values are marks and not counts:
// SIZE_MAX for an unknown command and SIZE_MAX - 1 for "path", whose length varies. A new command
// needs an entry here as well as a branch in runImmediate, or parseScript refuses it.
size_t arity(const std::string& c) {
    if (c == "wait") return 1;
    if (c == "tap") return 2;
    if (c == "touch") return 3;
    if (c == "drag") return 5;
    if (c == "path") return SIZE_MAX - 1;  // S and two or more points
    if (c == "tapimage" || c == "ad" || c == "shot" || c == "answer" || c == "key" || c == "gate")
        return 1;
    if (c == "dragimage") return 4;
    if (c == "background" || c == "foreground" || c == "dump" || c == "quit") return 0;
    return SIZE_MAX;
}

}  // namespace

// A line that cannot be read is reported, if errors is given, and left out, while the lines after
// it are still parsed. Blank lines count too, so the stored number is the one an editor shows.
std::vector<ScriptCommand> parseScript(const std::string& text, std::vector<std::string>* errors) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // A # starts a comment wherever it stands, so a path cannot contain one.
        auto hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        auto words = split(line);
        if (words.empty()) continue;
        size_t want = arity(words[0]);
        // "path 1 10 10 20 20" has 6 words, and each further point adds two, so an odd count means
        // half a point. The test for an empty word catches a bare "shot": split gives it an empty
        // path, and the count alone would accept it.
        bool readable = want == SIZE_MAX - 1 ? words.size() >= 6 && words.size() % 2 == 0
                                             : want != SIZE_MAX && words.size() == want + 1 &&
                                                   (want == 0 || !words[1].empty());
        if (!readable) {
            if (errors)
                errors->push_back("script line " + std::to_string(n) + ": cannot read \"" +
                                  eng::logValue(line) + "\"");
            continue;
        }
        out.push_back({n, words});
    }
    return out;
}

std::optional<std::vector<ScriptCommand>> loadScript(const std::string& path,
                                                     std::vector<std::string>& errors) {
    const std::string shown = eng::logValue(path);
    std::error_code ec;
    // Tested first because on some systems a folder opens like a file and only the reading fails.
    if (std::filesystem::is_directory(path, ec)) {
        errors.push_back("the script " + shown + " is a folder, not a file");
        return std::nullopt;
    }
    // Streams need not set errno, so it is cleared to keep an older error out of the message; if
    // it is still 0 after a failure, EIO is reported.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // An empty file sets the fail bit of text, not of in, so it passes the next test and is
    // reported as having no commands.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        errors.push_back("cannot read the script " + shown + ": " +
                         std::strerror(errno ? errno : EIO));
        return std::nullopt;
    }
    auto commands = parseScript(text.str(), &errors);
    // One unreadable line rejects the whole script. The list has to be empty when it is passed in,
    // since an older entry would reject it too.
    if (!errors.empty()) return std::nullopt;
    if (commands.empty()) {
        errors.push_back("the script " + shown + " has no commands");
        return std::nullopt;
    }
    return commands;
}

ScriptRunner::ScriptRunner(AppHost& host, std::vector<ScriptCommand> cmds, std::string shotsDir)
    : host_(host), cmds_(std::move(cmds)), shotsDir_(std::move(shotsDir)) {}

// Script coordinates count from the canvas origin: with an origin of (0, 88), the script's (10,
// 20) is (10, 108) in the world.
eng::Vec2 ScriptRunner::canvasToWorld(float x, float y) const {
    eng::Vec2 o = G::canvasOriginOr();
    return eng::Vec2(x + o.x, y + o.y);
}

// Counts and logs the failure but does not stop the script; the next command still runs.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    ++failures_;
    cclog("script line %d: %s", c.line, why.c_str());
}

// False once the script is over, and on every later call. Otherwise a call does one thing in a
// fixed order: lift a tap, begin a queued tap, move a drag, count down a wait, or run commands. A
// tap therefore begins in one frame, ends in the next, and the following command runs in the one
// after.
bool ScriptRunner::beforeFrame() {
    auto& d = eng::Director::get();
    if (done_) return false;
    if (pendingTapEnd_) {
        pendingTapEnd_ = false;
        d.dispatchTouch(0, eng::TouchPhase::Ended, tapAt_);
        return true;
    }
    // The next of several taps (the gate's digits), a frame after the one before.
    if (!moreTaps_.empty()) {
        tapAt_ = moreTaps_.front();
        moreTaps_.erase(moreTaps_.begin());
        d.dispatchTouch(0, eng::TouchPhase::Began, tapAt_);
        pendingTapEnd_ = true;
        return true;
    }
    if (dragging_) {
        ++dragFrame_;
        // Every leg between two points takes the same share of the frames.
        float t =
            dragFrames_ > 0 ? std::min(1.0f, static_cast<float>(dragFrame_) / dragFrames_) : 1.0f;
        // Needs at least two points, or legs - 1 would wrap; the commands that start a drag see to
        // that. With three points and 4 frames u is 0.5, 1, 1.5 and 2. At 2 the leg is held at 1,
        // so from and to stay inside the list and p is the last point.
        size_t legs = dragPoints_.size() - 1;
        float u = t * static_cast<float>(legs);
        size_t leg = std::min(legs - 1, static_cast<size_t>(u));
        eng::Vec2 from = dragPoints_[leg], to = dragPoints_[leg + 1];
        eng::Vec2 p = from + (to - from) * (u - static_cast<float>(leg));
        d.dispatchTouch(0, eng::TouchPhase::Moved, p);
        // The last move and the lift fall in the same frame, both on the final point.
        if (dragFrame_ >= dragFrames_) {
            d.dispatchTouch(0, eng::TouchPhase::Ended, dragPoints_.back());
            dragging_ = false;
        }
        return true;
    }
    // With 3 frames to wait, the next two calls return here and the third goes on to the following
    // command.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return true;
    // Commands that take no time run one after the other within the same frame, until one returns
    // false or "quit" sets done_.
    while (next_ < cmds_.size()) {
        const ScriptCommand& c = cmds_[next_++];
        if (!runImmediate(c)) return !done_;
        if (done_) return false;
    }
    done_ = true;
    return false;
}

// Runs a command; false when the command takes frames (the script waits for them).
bool ScriptRunner::runImmediate(const ScriptCommand& c) {
    auto& d = eng::Director::get();
    const auto& w = c.words;
    const std::string& cmd = w[0];
    // Only the words that are numbers, in order, so an index here matches a word only when the
    // words before it are known: num[0] is w[1] for "tap" but w[2] for "touch", whose first word
    // is the phase.
    std::vector<float> num;
    for (size_t i = 1; i < w.size(); ++i) {
        float v;
        if (toFloat(w[i], v)) num.push_back(v);
    }
    // Reports the failure itself; callers then return true, which skips the command without using
    // up a frame.
    auto needNumbers = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i) {
            float v;
            if (i >= w.size() || !toFloat(w[i], v)) {
                fail(c, "expected a number in \"" + eng::logValue(cmd) + "\"");
                return false;
            }
        }
        return true;
    };
    if (cmd == "wait") {
        if (!needNumbers(1, 1)) return true;
        // A negative time counts as 0, and a wait that rounds to 0 frames lets the next command
        // run in this same frame.
        waitFrames_ = std::max(0L, std::lround(num[0] / eng::Director::kFrame));
        return waitFrames_ == 0;
    }
    if (cmd == "tap") {
        if (!needNumbers(1, 2)) return true;
        tapAt_ = canvasToWorld(num[0], num[1]);
        d.dispatchTouch(0, eng::TouchPhase::Began, tapAt_);
        pendingTapEnd_ = true;
        return false;
    }
    if (cmd == "touch") {
        if (!needNumbers(2, 2)) return true;
        eng::Vec2 p = canvasToWorld(num[0], num[1]);
        eng::TouchPhase ph = w[1] == "began"   ? eng::TouchPhase::Began
                             : w[1] == "moved" ? eng::TouchPhase::Moved
                             : w[1] == "ended" ? eng::TouchPhase::Ended
                                               : eng::TouchPhase::Cancelled;
        // Cancelled is also what an unknown word gave above, so the word is checked before
        // anything is dispatched.
        if (w[1] != "began" && w[1] != "moved" && w[1] != "ended" && w[1] != "cancelled") {
            fail(c, "touch phase must be began, moved, ended or cancelled");
            return true;
        }
        d.dispatchTouch(0, ph, p);
        return false;
    }
    if (cmd == "drag" || cmd == "dragimage" || cmd == "path") {
        std::vector<eng::Vec2> points;
        float secs;
        if (cmd == "drag") {
            if (!needNumbers(1, 5)) return true;
            points = {canvasToWorld(num[0], num[1]), canvasToWorld(num[2], num[3])};
            secs = num[4];
        } else if (cmd == "path") {
            if (!needNumbers(1, w.size() - 1)) return true;
            secs = num[0];
            for (size_t i = 1; i + 1 < num.size(); i += 2)
                points.push_back(canvasToWorld(num[i], num[i + 1]));
        } else {
            if (!needNumbers(2, 3)) return true;
            auto n = findTopmostDrawing(d.getRunningScene(), w[1]);
            if (!n) {
                fail(c, "no visible node draws " + eng::logValue(w[1]));
                return true;
            }
            eng::Rect r = worldRect(*n);
            eng::Vec2 from(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
            // Read from the words and not from num: a picture path that is itself a number, such
            // as "7", would shift the indexes in num.
            float a, b, s;
            toFloat(w[2], a);
            toFloat(w[3], b);
            toFloat(w[4], s);
            points = {from, canvasToWorld(a, b)};
            secs = s;
        }
        // The finger goes down in this frame and the moves start in the next. At least one frame
        // is kept, so a drag of 0 seconds still moves and lifts. The points are handed over only
        // after the first has been used.
        d.dispatchTouch(0, eng::TouchPhase::Began, points.front());
        dragPoints_ = std::move(points);
        dragFrames_ = std::max(1, static_cast<int>(std::lround(secs / eng::Director::kFrame)));
        dragFrame_ = 0;
        dragging_ = true;
        return false;
    }
    if (cmd == "tapimage") {
        auto n = findTopmostDrawing(d.getRunningScene(), w[1]);
        if (!n) {
            fail(c, "no visible node draws " + eng::logValue(w[1]));
            return true;
        }
        eng::Rect r = worldRect(*n);
        // The touch goes to the middle of the node's box, not to the node itself, so whatever
        // takes touches at that point receives it.
        tapAt_ = eng::Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
        d.dispatchTouch(0, eng::TouchPhase::Began, tapAt_);
        pendingTapEnd_ = true;
        return false;
    }
    if (cmd == "key") {
        if (w[1] != "back") {
            fail(c, "only the back key exists");
            return true;
        }
        // A missing back key is logged but not counted as a failure, so one script can run on
        // several platforms; an ad event without a scripted manager is treated the same way.
        if (!host_.backKey()) cclog("script line %d: this platform has no back key", c.line);
        return true;
    }
    if (cmd == "ad") {
        if (auto* ads = host_.scriptedAds())
            ads->deliver(w[1]);
        else
            cclog("script line %d: the desktop player shows no ads; event %s ignored", c.line,
                  eng::logValue(w[1]).c_str());
        return true;
    }
    if (cmd == "background") {
        host_.background();
        return true;
    }
    if (cmd == "foreground") {
        host_.foreground();
        return true;
    }
    // The grown-ups' gate answered with taps on its right digits, one after the other, a wrong
    // digit or its close button.
    if (cmd == "gate") {
        if (w[1] != "right" && w[1] != "wrong" && w[1] != "close") {
            fail(c, "the gate is answered right, wrong or close");
            return true;
        }
        auto taps = grownup_gate::answerPoints(w[1]);
        if (taps.empty()) {
            fail(c, "no grown-ups' gate is open");
            return true;
        }
        // The points are dispatched as they come, without canvasToWorld. The first goes down now,
        // and beforeFrame plays the others at two frames a tap: three digits take six frames.
        tapAt_ = taps.front();
        moreTaps_.assign(taps.begin() + 1, taps.end());
        d.dispatchTouch(0, eng::TouchPhase::Began, tapAt_);
        pendingTapEnd_ = true;
        return false;
    }
    if (cmd == "answer") {
        if (!native::DialogHost::get().answer(w[1]))
            fail(c, "no open dialog has the button " + w[1]);
        return true;
    }
    if (cmd == "shot") {
        if (shotsDir_.empty()) {
            fail(c, "no shots folder given (--shots DIR)");
            return true;
        }
        // A shot goes straight into the shots folder, never beside it or below it.
        if (w[1].find_first_of("/\\") != std::string::npos || w[1] == "..") {
            fail(c, "the shot name " + eng::logValue(w[1]) +
                        " has a folder part: a shot is written into the shots folder itself");
            return true;
        }
        std::string path = shotsDir_ + "/" + w[1] + ".png";
        // A script runs faster than the album's worker decodes: the shot shows the album as
        // the player, at the game's own pace, would see it.
        if (picture_album::openAlbum()) {
            picture_album::waitForPictures();
            // Draws the pictures that have just arrived; without this frame the saved image would
            // still be the one from before they were decoded.
            d.stepFrame();
        }
        if (d.saveScreenshot(path))
            shots_.push_back(path);
        else
            fail(c, "cannot write " + eng::logValue(path));
        return true;
    }
    if (cmd == "dump") {
        if (auto s = d.getRunningScene()) eng::logLine(dumpTree(*s));
        return true;
    }
    if (cmd == "quit") {
        // Returning true leads back to the loop in beforeFrame, which sees done_ and ends there;
        // the commands after this one do not run.
        done_ = true;
        return true;
    }
    // parseScript lets no unknown command through, so this catches commands put together in
    // another way or an arity entry without a branch.
    fail(c, "unknown command " + eng::logValue(cmd));
    return true;
}

// The upright box around the four transformed corners, so a turned node gets a larger one: a 100 x
// 100 square at 45 degrees gives about 141 x 141. Its centre is still the node's centre, which the
// picture commands aim at.
eng::Rect worldRect(const eng::Node& n) {
    eng::Affine m = n.nodeToWorldTransform();
    eng::Size s = n.getContentSize();
    eng::Vec2 pts[4] = {m.apply({0, 0}), m.apply({s.width, 0}), m.apply({0, s.height}),
                        m.apply({s.width, s.height})};
    return eng::boundsOf(pts, 4);
}

namespace {
// One hidden or fully transparent ancestor is enough to hide the node. Its position does not
// matter: a node outside the screen still counts as visible.
bool effectivelyVisible(const eng::Node& n) {
    for (const eng::Node* p = &n; p; p = p->getParent())
        if (!p->isVisible() || p->getOpacity() == 0) return false;
    return true;
}

// Relies on the children being sorted by z, since the first loop stops at the first one that is
// not negative. With children at -1, 0 and 2 the visit goes -1, the node, 0, 2, and each match
// replaces the one before, so the last drawn remains.
void collect(const eng::NodePtr& n, const std::string& path, eng::NodePtr& best) {
    // Drawing order: negative z children, the node, the others; later draws on top.
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(kids[i], path, best);
    if (n->assetPath() == path && effectivelyVisible(*n)) best = n;
    for (; i < kids.size(); ++i) collect(kids[i], path, best);
}

void dumpInto(const eng::Node& n, int depth, std::ostringstream& out) {
    eng::Rect r = worldRect(n);
    char buf[160];
    // Only numbers and fixed words go through the buffer, and snprintf cuts what does not fit;
    // class and asset names of any length are streamed separately.
    std::snprintf(buf, sizeof buf, " tag=%d z=%d visible=%s rect=(%.1f, %.1f, %.1f x %.1f)",
                  n.getTag(), n.getLocalZOrder(), n.isVisible() ? "yes" : "no", r.origin.x,
                  r.origin.y, r.size.width, r.size.height);
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << n.className() << buf;
    std::string a = n.assetPath();
    if (!a.empty()) out << " asset=\"" << a << "\"";
    out << "\n";
    for (auto& c : n.getChildren()) dumpInto(*c, depth + 1, out);
}
}  // namespace

// Null when there is no root or no visible match; the path has to equal the node's asset path
// exactly.
eng::NodePtr findTopmostDrawing(const eng::NodePtr& root, const std::string& path) {
    eng::NodePtr best;
    if (root) collect(root, path, best);
    return best;
}

std::string dumpTree(const eng::Node& root) {
    std::ostringstream out;
    dumpInto(root, 0, out);
    return out.str();
}

}  // namespace startup
