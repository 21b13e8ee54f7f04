// A seeded random player: taps, drags, long presses, second fingers, cancelled touches,
// the back key, advertising events, background and foreground, dialog answers, and a way out
// tapped with a finger at once back on the room, held until the next one is there. After every
// event it checks that the play state is valid and that the game has not come to a dead end.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "support/harness.h"

namespace testing_support {

class Monkey {
  public:
    Monkey(Harness& h, uint32_t seed);
    // Plays the given number of events; answers false at the first problem (see problems()).
    bool play(int events);
    const std::vector<std::string>& problems() const { return problems_; }
    // How many events of each kind ran, and which scenes were seen.
    const std::vector<std::string>& scenesSeen() const { return scenes_; }
    int eventsPlayed() const { return played_; }
    // How often the player quit the game and started it again.
    int relaunches() const { return relaunches_; }

    // Draws a frame every drawEvery events (by its changed parts, as the player does) and every
    // compareEvery events checks it against the same frame drawn whole; 0 turns either off.
    void setFrameChecks(int drawEvery, int compareEvery) {
        drawEvery_ = drawEvery;
        compareEvery_ = compareEvery;
    }
    int framesCompared() const { return compared_; }
    // Grown-ups' gates the player answered (rightly, wrongly or by closing them).
    int gatesAnswered() const { return gates_; }
    // Of them, those it typed the right answer on.
    int gatesPassed() const { return gatesPassed_; }
    // Ways out tapped with a finger put straight back on the room and held into the next one.
    int waysOutHeld() const { return heldWaysOut_; }

    // Every field of the play state in its range; "" when valid, else what is wrong.
    static std::string playStateProblem();

  private:
    void oneEvent();
    void answerDialog();
    void visitGrownUps();
    void leaveAndHold();
    // The centres of those pictures that are drawn on screen now, in the list's order.
    std::vector<eng::Vec2> onScreen(std::initializer_list<const char*> pictures) const;
    float rx();
    float ry();
    void noteScene();
    void checkAlive();
    void checkFrame();

    Harness& h_;
    std::mt19937 rng_;
    std::vector<std::string> problems_;
    std::vector<std::string> scenes_;
    int played_ = 0;
    int relaunches_ = 0;
    int gates_ = 0;
    int gatesPassed_ = 0;
    int heldWaysOut_ = 0;
    int drawEvery_ = 8, compareEvery_ = 40, compared_ = 0;
    double lastReaction_ = 0;
    std::string lastScene_;
};

}  // namespace testing_support
