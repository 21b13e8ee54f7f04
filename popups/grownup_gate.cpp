#include "popups/grownup_gate.h"

#include <algorithm>
#include <array>
#include <memory>
#include <random>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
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
    static std::mt19937 r(std::random_device{}());
    return r;
}

struct Question {
    int a = 0, b = 0;
    std::vector<int> choices;
    int answer() const { return a + b; }
};

// Two numbers from three to nine whose sum has two digits, and five other two-digit sums.
Question newQuestion() {
    Question q;
    auto& r = rng();
    do {
        q.a = std::uniform_int_distribution<int>(3, 9)(r);
        q.b = std::uniform_int_distribution<int>(3, 9)(r);
    } while (q.answer() < 10);
    std::vector<int> others;
    for (int n = 10; n <= 18; ++n)
        if (n != q.answer()) others.push_back(n);
    std::shuffle(others.begin(), others.end(), r);
    q.choices.assign(others.begin(), others.begin() + (CHOICES - 1));
    q.choices.push_back(q.answer());
    std::shuffle(q.choices.begin(), q.choices.end(), r);
    return q;
}

struct Open {
    std::weak_ptr<Layer> popup;
    Question question;
};
Open& open() {
    static Open o;
    return o;
}

LayerPtr hostLayer() {
    auto scene = eng::Director::get().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return std::dynamic_pointer_cast<Layer>(scene->getChildren().back());
}

ButtonLayerPtr button(const std::string& image, const char* sound) {
    auto b = ButtonLayer::create(image);
    b->touchSound = sound;
    return b;
}

void addResponder(const LayerPtr& parent, const LayerPtr& child, int z, int tag) {
    parent->addChild(child, z, tag);
    parent->addToTouchResponders(child);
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

    // Six numbers in two rows of three, as large as the card allows.
    float step = (ks.width - 60) / 3;
    float rowY[2] = {ks.height * 0.45f, ks.height * 0.45f - step};
    for (size_t i = 0; i < q.choices.size(); ++i) {
        int n = q.choices[i];
        auto b = button("parents/number.png", kClick);
        b->minClickInterval = 0.3;
        b->setPosition(30 + step * (0.5f + static_cast<float>(i % 3)), rowY[i / 3]);
        eng::Size bs = b->getContentSize();
        auto digits = eng::Label::create(std::to_string(n), "Marker Felt", bs.height * 0.5f);
        digits->setColor({255, 255, 255});
        digits->setPosition(bs.width / 2, bs.height / 2 + 4);
        b->addChild(digits, 5);
        bool right = n == q.answer();
        b->clickHandler = [close, right, pass, what](ButtonLayer*) {
            eng::trace(std::string("gate ") + (right ? "right " : "wrong ") + what);
            cclog("grown-ups' gate: %s answer for %s", right ? "the right" : "a wrong",
                  what.c_str());
            close();
            if (right && *pass) {
                auto fn = *pass;
                *pass = nullptr;
                fn();
            }
        };
        addResponder(card, b, 4, TAG_NUMBER + n);
    }
    grownup_card::addCloseButton(*card, [close, what] {
        eng::trace("gate closed " + what);
        cclog("grown-ups' gate closed for %s", what.c_str());
        close();
    });
    return popup;
}

}  // namespace

std::string numberWord(int n) {
    static const std::array<const char*, 21> words = {
        "zero",     "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    return n >= 0 && n <= 20 ? words[static_cast<size_t>(n)] : std::to_string(n);
}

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
    auto shared = std::make_shared<std::function<void()>>(std::move(pass));
    auto popup =
        G::showPopup([q, what, shared](
                         const G::PopupClose& close) { return createGate(close, q, what, shared); },
                     host, false);
    if (!popup) return;
    // Above any popup it was asked from (the more-games list, the rate card).
    popup->setLocalZOrder(G::POPUP_PRIORITY + 1);
    popup->setTouchPriority(G::POPUP_PRIORITY + 1);
    open() = {popup, q};
    closeOnBackKey(popup);
    eng::trace("gate open " + what);
    cclog("grown-ups' gate asks %d + %d for %s", q.a, q.b, what.c_str());
}

LayerPtr openGate() {
    auto p = open().popup.lock();
    return p && p->getParent() ? p : nullptr;
}

int rightAnswer() {
    return openGate() ? open().question.answer() : 0;
}

std::vector<int> choices() {
    return openGate() ? open().question.choices : std::vector<int>{};
}

std::optional<eng::Vec2> answerPoint(const std::string& how) {
    auto gate = openGate();
    auto card = gate ? gate->getChildByTag(TAG_CARD) : nullptr;
    if (!card) return std::nullopt;
    const Question& q = open().question;
    int tag = 0;
    if (how == "close") tag = TAG_CLOSE;
    if (how == "right") tag = TAG_NUMBER + q.answer();
    if (how == "wrong")
        for (int n : q.choices)
            if (n != q.answer()) {
                tag = TAG_NUMBER + n;
                break;
            }
    auto target = tag ? card->getChildByTag(tag) : nullptr;
    if (!target) return std::nullopt;
    eng::Size s = target->getContentSize();
    return target->convertToWorldSpace({s.width / 2, s.height / 2});
}

void seedQuestions(unsigned seed) {
    rng().seed(seed);
}

}  // namespace grownup_gate
