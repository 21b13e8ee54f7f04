#include "popups/grownup_gate.h"

#include <algorithm>
#include <array>
#include <memory>
#include <random>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "native/parent_settings.h"
#include "popups/config_popup.h"
#include "popups/grownup_card.h"
#include "shell/common.h"
#include "ui/popup_presenter.h"
#include "ui/sprite_layer.h"

namespace grownup_gate {
namespace {

const char* kClick = "sfx/common/bottom icon click.mp3";

std::mt19937& rng() {
    // Seeded from the random device on first use; seedQuestions reseeds this same generator.
    static std::mt19937 r(std::random_device{}());
    return r;
}

struct Question {
    int a = 0, b = 0;
    int answer() const { return a + b; }
    std::string digits() const { return std::to_string(answer()); }
};

// Two numbers from three to nine whose sum has two digits.
Question newQuestion() {
    Question q;
    auto& r = rng();
    // Pairs are drawn again until the sum reaches 10: 3 + 6 is thrown away, 3 + 7 is kept. Sums
    // therefore run from 10 to 18 and fill exactly ANSWER_DIGITS places.
    do {
        q.a = std::uniform_int_distribution<int>(3, 9)(r);
        q.b = std::uniform_int_distribution<int>(3, 9)(r);
    } while (q.answer() < 10);
    return q;
}

struct Open {
    // Weak, so that this static record does not keep a finished popup alive.
    std::weak_ptr<Layer> popup;
    Question question;
    std::string typed;  // the right digits typed so far
    // Answered or closed: the gate takes no more digits while it goes.
    bool closing = false;
};
Open& open() {
    static Open o;
    return o;
}

// Takes the last child of the running scene. Without a scene or a child, or when that child is not
// a Layer, the result is null and ask() gives up without running the action.
LayerPtr hostLayer() {
    auto scene = eng::Director::get().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return std::dynamic_pointer_cast<Layer>(scene->getChildren().back());
}

void addResponder(const LayerPtr& parent, const LayerPtr& child, int z, int tag) {
    parent->addChild(child, z, tag);
    parent->addToTouchResponders(child);
}

eng::NodePtr box(float x, float y, float w, float h, eng::Color4B c) {
    auto b = eng::ColorLayer::create(c, w, h);
    // The anchor has to count here, so that x and y mean the box's centre, as they do for the
    // digit label laid over it.
    b->setIgnoreAnchorPointForPosition(false);
    b->setAnchorPoint({0.5f, 0.5f});
    b->setPosition(x, y);
    return b;
}

// The answer's two places, empty until their digit is typed.
void addAnswerSlots(SpriteLayer& card, float y, bool tablet) {
    eng::Size ks = card.getContentSize();
    auto slots = eng::Node::create();
    card.addChild(slots, 3, TAG_ANSWER);
    for (int i = 0; i < ANSWER_DIGITS; ++i) {
        // The two places lie 48 to the left and 48 to the right of the card's middle, so boxes 80
        // wide leave a gap of 16.
        float x = ks.width / 2 + (static_cast<float>(i) - 0.5f) * 96;
        // The dark box is 8 larger each way than the light one above it, which leaves a border 4
        // wide.
        slots->addChild(box(x, y, 80, 92, {0x5B, 0x3A, 0x29, 255}), 0);
        slots->addChild(box(x, y, 72, 84, {0xFF, 0xF4, 0xE0, 255}), 1);
        auto digit = eng::Label::create("", "Marker Felt", tablet ? 60 : 64);
        digit->setColor({59, 42, 42});
        digit->setPosition(x, y);
        // showTyped looks up the label of place i by this tag.
        slots->addChild(digit, 2, i + 1);
    }
}

// Rewrites both places from the whole string and blanks those beyond its length, so the labels
// follow the record and hold no state of their own.
void showTyped(const LayerPtr& popup, const std::string& typed) {
    auto slots = childByTags(popup, {TAG_CARD, TAG_ANSWER});
    if (!slots) return;
    for (int i = 0; i < ANSWER_DIGITS; ++i)
        if (auto digit = std::dynamic_pointer_cast<eng::Label>(slots->getChildByTag(i + 1)))
            digit->setString(i < static_cast<int>(typed.size()) ? typed.substr(i, 1) : "");
}

// A digit typed: the next right one fills its place, and the last opens the way; any other
// digit closes the gate.
void typed(int digit, const G::PopupClose& close, const std::string& what,
           const std::shared_ptr<std::function<void()>>& pass) {
    Open& o = open();
    auto popup = o.popup.lock();
    // A press can come when the popup is gone, has lost its parent or is already closing. It is
    // ignored then, so one gate is not closed twice.
    if (!popup || popup != openGate() || o.closing) return;
    std::string answer = o.question.digits();
    // For 7 + 5 the answer is "12": the first press must be 1 and the second 2. The size test
    // comes first because it keeps the index inside the string.
    bool right = o.typed.size() < answer.size() && answer[o.typed.size()] == '0' + digit;
    if (!right) {
        eng::trace("gate wrong " + what);
        cclog("grown-ups' gate: a wrong answer for %s", what.c_str());
        // Set before close(), so that a press or a close tap arriving while the popup goes is
        // turned away.
        o.closing = true;
        close();
        return;
    }
    o.typed += static_cast<char>('0' + digit);
    showTyped(popup, o.typed);
    if (o.typed.size() < answer.size()) return;
    eng::trace("gate right " + what);
    cclog("grown-ups' gate: the right answer for %s", what.c_str());
    o.closing = true;
    close();
    if (*pass) {
        // The action is copied out and the shared holder emptied before the call. It can then run
        // only once, even if it leads back here, and the copy keeps it alive while it runs.
        auto fn = *pass;
        *pass = nullptr;
        fn();
    }
}

LayerPtr createGate(const G::PopupClose& close, const Question& q, const std::string& what,
                    const std::shared_ptr<std::function<void()>>& pass) {
    auto popup = config_popup::createBackdrop();
    bool tablet = G::deviceClassIndex() == 2;
    auto card = grownup_card::addCard(popup);
    eng::Size ks = card->getContentSize();

    auto heading = eng::Label::create("For grown-ups", "Marker Felt", tablet ? 56 : 60);
    heading->setColor({224, 80, 138});
    heading->setPosition(ks.width / 2, ks.height - 95);
    card->addChild(heading, 3);
    std::string words =
        "Ask a grown-up: what is " + numberWord(q.a) + " plus " + numberWord(q.b) + "?";
    auto question =
        eng::Label::create(words, "Marker Felt", tablet ? 44 : 46, eng::Size(ks.width - 90, 130),
                           eng::HAlign::Center, eng::VAlign::Center);
    question->setColor({59, 42, 42});
    question->setPosition(ks.width / 2, ks.height - 250);
    card->addChild(question, 3, TAG_QUESTION);

    // The ten digits as a telephone's keys: 1 2 3, 4 5 6, 7 8 9, and 0 below the 8.
    const float padBottom = 30, padHeight = ks.height * 0.5f, step = padHeight / 4;
    addAnswerSlots(*card, padBottom + padHeight + 60, tablet);
    for (int d = 0; d <= 9; ++d) {
        int row = d == 0 ? 3 : (d - 1) / 3, column = d == 0 ? 1 : (d - 1) % 3;
        auto key = ButtonLayer::create("parents/number.png");
        // A digit counts when it is pressed, whatever bounce still plays: the gate takes the
        // presses in the order they were made.
        key->doClickHandlerOnTouchBegan = true;
        key->touchSound = kClick;
        eng::Size bs = key->getContentSize();
        if (bs.width > 0) key->setScale(step * 0.92f / bs.width);
        key->setPosition(ks.width / 2 + static_cast<float>(column - 1) * step * 1.2f,
                         padBottom + padHeight - step * (static_cast<float>(row) + 0.5f));
        auto label = eng::Label::create(std::to_string(d), "Marker Felt", bs.height * 0.55f);
        label->setColor({255, 255, 255});
        label->setPosition(bs.width / 2, bs.height / 2 + 4);
        key->addChild(label, 5);
        key->clickHandler = [d, close, what, pass](ButtonLayer*) { typed(d, close, what, pass); };
        addResponder(card, key, 4, TAG_NUMBER + d);
    }
    auto closed = [close, what] {
        if (open().closing) return;
        open().closing = true;
        eng::trace("gate closed " + what);
        cclog("grown-ups' gate closed for %s", what.c_str());
        close();
    };
    grownup_card::addCloseButton(*card, closed)->doClickHandlerOnTouchBegan = true;
    // A tap beside the card closes the gate too.
    popup->tapHandler = [closed](Layer*) { closed(); };
    return popup;
}

}  // namespace

std::string numberWord(int n) {
    static const std::array<const char*, 21> words = {
        "zero",     "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    // Numbers outside the table fall back to digits, so 21 gives "21" and the index stays in
    // range.
    return n >= 0 && n <= 20 ? words[static_cast<size_t>(n)] : std::to_string(n);
}

// Goes through the button's own click(), so the key and a tap share one way of closing. The
// handler holds the popup weakly so as not to keep it alive, and a popup without the tagged card
// or button ignores the key.
void closeOnBackKey(const LayerPtr& popup) {
    if (!popup) return;
    std::weak_ptr<Layer> weak = popup;
    eng::Director::get().pushKeyHandler(popup, [weak](const std::string& key) {
        auto p = weak.lock();
        if (key != "backClicked" || !p) return;
        auto card = p->getChildByTag(TAG_CARD);
        auto close =
            card ? std::dynamic_pointer_cast<ButtonLayer>(card->getChildByTag(TAG_CLOSE)) : nullptr;
        if (close) close->click();
    });
}

// The order of the tests matters: the links setting comes before the gate setting, so turning the
// gate off does not open blocked links. A request made while a gate is up is dropped together with
// its action.
void ask(const std::string& what, std::function<void()> pass, bool always) {
    const auto& c = native::parent_settings::current();
    if (c.linksNever && !always) {
        cclog("%s not opened: links out of the game are off", what.c_str());
        return;
    }
    if (!c.gate) {
        if (pass) pass();
        return;
    }
    if (openGate()) return;
    auto host = hostLayer();
    if (!host) return;
    Question q = newQuestion();
    // The ten keys' handlers copy this pointer, not the function, so emptying it in typed()
    // empties it for all of them.
    auto shared = std::make_shared<std::function<void()>>(std::move(pass));
    auto popup =
        G::showPopup([q, what, shared](
                         const G::PopupClose& close) { return createGate(close, q, what, shared); },
                     host, false);
    if (!popup) return;
    // Above any popup it was asked from (the more-games list, the rate card).
    popup->setLocalZOrder(G::POPUP_PRIORITY + 1);
    popup->setTouchPriority(G::POPUP_PRIORITY + 1);
    // Replaces the whole record, so digits and the closing flag from an earlier gate do not carry
    // over.
    open() = {popup, q, "", false};
    closeOnBackKey(popup);
    eng::trace("gate open " + what);
    cclog("grown-ups' gate asks %d + %d for %s", q.a, q.b, what.c_str());
}

// A popup counts as open while it is alive and has a parent. This does not look at the closing
// flag, so typed() tests that itself.
LayerPtr openGate() {
    auto p = open().popup.lock();
    return p && p->getParent() ? p : nullptr;
}

int rightAnswer() {
    return openGate() ? open().question.answer() : 0;
}

std::string typedSoFar() {
    return openGate() ? open().typed : std::string();
}

// With answer 12 and the 1 already typed, "right" gives the key 2 and "wrong" the key 3. The
// remainder by 10 turns a 9 into 0, so the tag always belongs to a digit key.
std::vector<eng::Vec2> answerPoints(const std::string& how) {
    std::vector<eng::Vec2> points;
    auto gate = openGate();
    auto card = gate ? gate->getChildByTag(TAG_CARD) : nullptr;
    if (!card) return points;
    const Open& o = open();
    std::string answer = o.question.digits();
    std::vector<int> tags;
    if (how == "close") tags.push_back(TAG_CLOSE);
    if (how == "right")
        for (size_t i = o.typed.size(); i < answer.size(); ++i)
            tags.push_back(TAG_NUMBER + (answer[i] - '0'));
    if (how == "wrong" && o.typed.size() < answer.size())
        tags.push_back(TAG_NUMBER + (answer[o.typed.size()] - '0' + 1) % 10);
    for (int tag : tags) {
        auto target = card->getChildByTag(tag);
        // One missing target empties the whole list, so a caller does not get part of an answer.
        if (!target) return {};
        eng::Size s = target->getContentSize();
        points.push_back(target->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    return points;
}

std::optional<eng::Vec2> answerPoint(const std::string& how) {
    auto points = answerPoints(how);
    if (points.empty()) return std::nullopt;
    return points.front();
}

void seedQuestions(unsigned seed) {
    rng().seed(seed);
}

}  // namespace grownup_gate
