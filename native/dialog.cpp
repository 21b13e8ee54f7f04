#include "native/dialog.h"

#include <algorithm>
#include <cctype>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

namespace native {
namespace {
// One tag marks the whole drawn dialog: rebuild removes the old one by it and buttons finds the
// current one.
constexpr int kDialogTag = 0xD1A106;
const char* const kTick = "dialog/tick.png";
const char* const kCross = "dialog/cross.png";

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string joinButtons(const std::vector<std::string>& b) {
    std::string s;
    for (size_t i = 0; i < b.size(); ++i) s += (i ? ", " : "") + b[i];
    return s;
}

eng::NodePtr box(float x, float y, float w, float h, eng::Color4B c) {
    auto l = eng::ColorLayer::create(c, w, h);
    l->setIgnoreAnchorPointForPosition(true);
    l->setPosition(x, y);
    return l;
}
}  // namespace

DialogHost& DialogHost::get() {
    static DialogHost h;
    return h;
}

void DialogHost::open(const std::string& title, const std::string& message,
                      std::vector<std::string> buttons, std::function<void(size_t)> onAnswer) {
    // Guarantees at least one button, which cancel's back() and the division by n in rebuild rely
    // on.
    if (buttons.empty()) buttons.push_back("Ok");
    // Traced before the next statement moves buttons away.
    eng::trace("dialog " + title + " | " + message + " | " + joinButtons(buttons));
    stack_.push_back({{title, message, std::move(buttons)}, std::move(onAnswer)});
    rebuild();
}

bool DialogHost::answer(const std::string& label) {
    if (stack_.empty()) return false;
    auto& b = stack_.back().info.buttons;
    for (size_t i = 0; i < b.size(); ++i) {
        // The first matching label wins.
        if (lower(b[i]) != lower(label)) continue;
        // The entry is taken off and the screen rebuilt before the call-back, so that the
        // call-back can open another dialog. From here on b refers to moved or removed data, and
        // so may label, because cancel and onTouch pass a string from this very entry; only e may
        // be read.
        Entry e = std::move(stack_.back());
        stack_.pop_back();
        eng::trace("answer " + e.info.buttons[i]);
        rebuild();
        if (e.onAnswer) e.onAnswer(i);
        return true;
    }
    return false;
}

bool DialogHost::cancel() {
    if (stack_.empty()) return false;
    return answer(stack_.back().info.buttons.back());
}

void DialogHost::reset() {
    stack_.clear();
    rebuild();
}

void DialogHost::rebuild() {
    auto& d = eng::Director::get();
    d.overlay()->removeChildByTag(kDialogTag);
    hits_.clear();
    if (stack_.empty()) {
        d.setModalTouchHandler(nullptr);
        return;
    }
    const OpenDialog& info = stack_.back().info;
    // The card stands on the canvas; the dimming reaches over the whole frame and the backdrop
    // around the canvas, however much of it a window of any shape shows.
    eng::Rect view = d.canvasRect();
    eng::Size vs = view.size;
    eng::Vec2 vo = view.origin;
    auto root = eng::Node::create();
    constexpr float kReach = 16;
    auto dim =
        box(vo.x + vs.width / 2 - vs.width * kReach, vo.y + vs.height / 2 - vs.height * kReach,
            vs.width * 2 * kReach, vs.height * 2 * kReach, {0, 0, 0, 140});
    dim->setDrawnAsBackdrop(true);
    root->addChild(dim, 0);
    // A card in the game's colours and font: a chocolate frame, a cream body under a
    // strawberry band with the title, chocolate-edged buttons; no wider than a phone's card,
    // also in a landscape frame.
    const eng::Color4B choc{0x5B, 0x3A, 0x29, 255}, cream{0xFF, 0xF4, 0xE0, 255},
        band{0xFF, 0xB3, 0xC7, 255};
    const char* font = "Marker Felt";
    // Buttons a finger finds easily (88 high), each with a picture beside its word: a green
    // tick on the first (Yes, Ok), a red cross on the last of two (Cancel).
    const float bh = 88, gap = 24;
    float pw = std::min(vs.width * 0.8f, 560.0f), ph = 360;
    float px = vo.x + (vs.width - pw) / 2, py = vo.y + (vs.height - ph) / 2;
    root->addChild(box(px - 6, py - 6, pw + 12, ph + 12, choc), 1);
    root->addChild(box(px - 2, py + 2, pw + 4, ph - 4, choc), 1);
    root->addChild(box(px, py, pw, ph, cream), 2);
    const float bandH = 70;
    if (!info.title.empty()) {
        root->addChild(box(px, py + ph - bandH, pw, bandH, band), 2);
        root->addChild(box(px, py + ph - bandH - 4, pw, 4, choc), 2);
        auto title = eng::Label::create(info.title, font, 38, {pw - 40, 50});
        title->setColor({0x5B, 0x3A, 0x29});
        title->setPosition(px + pw / 2, py + ph - bandH / 2);
        root->addChild(title, 3);
    }
    // The message between the buttons and the title band (or the card's top without one).
    const float by = py + 22, msgBottom = by + bh + 10;
    float msgTop = py + ph - (info.title.empty() ? 24.0f : bandH + 8);
    float msgHeight = msgTop - msgBottom;
    auto msg = eng::Label::create(info.message, font, 28, {pw - 50, msgHeight}, eng::HAlign::Center,
                                  eng::VAlign::Center);
    msg->setColor({0x3B, 0x2A, 0x2A});
    msg->setPosition(px + pw / 2, msgBottom + msgHeight / 2);
    root->addChild(msg, 3);
    size_t n = info.buttons.size();
    float bw = (pw - gap * (n + 1)) / n;
    for (size_t i = 0; i < n; ++i) {
        float bx = px + gap + i * (bw + gap);
        root->addChild(box(bx - 4, by - 4, bw + 8, bh + 8, choc), 3);
        root->addChild(
            box(bx, by, bw, bh,
                i == 0 ? eng::Color4B{0xFF, 0x6F, 0x91, 255} : eng::Color4B{0xB3, 0x9D, 0xDB, 255}),
            3);
        root->addChild(box(bx, by + bh - 12, bw, 12, {0xFF, 0xFF, 0xFF, 70}), 3);
        auto l = eng::Label::create(info.buttons[i], font, 32);
        const char* mark = i == 0 ? kTick : (n == 2 && i == 1 ? kCross : nullptr);
        auto picture = mark ? eng::Sprite::create(mark) : nullptr;
        float pictureWidth = picture ? picture->getContentSize().width : 0;
        float spacing = picture ? 12.0f : 0.0f;
        float groupWidth = pictureWidth + spacing + l->getContentSize().width;
        float left = bx + (bw - groupWidth) / 2;
        if (picture) {
            picture->setPosition(left + pictureWidth / 2, by + bh / 2);
            root->addChild(picture, 4);
        }
        l->setPosition(left + pictureWidth + spacing + l->getContentSize().width / 2, by + bh / 2);
        root->addChild(l, 4);
        hits_.push_back({bx, by, bx + bw, by + bh, i});
    }
    d.overlay()->addChild(root, 0, kDialogTag);
    d.setModalTouchHandler(
        [this](eng::TouchPhase p, eng::Vec2 w) { return onTouch(static_cast<int>(p), w.x, w.y); });
}

std::vector<DialogHost::Button> DialogHost::buttons() const {
    std::vector<Button> out;
    auto& d = eng::Director::get();
    auto root = d.overlay()->getChildByTag(kDialogTag);
    // Pictures are siblings of the boxes and labels under root, not children of a button, so each
    // is matched by its centre lying inside the button's box. With no dialog open hits_ is empty,
    // and so is the result.
    for (const Hit& h : hits_) {
        Button b{eng::Rect(h.x0, h.y0, h.x1 - h.x0, h.y1 - h.y0), {}};
        // The picture drawn inside the button, if any.
        if (root)
            for (auto& c : root->getChildren()) {
                auto sprite = std::dynamic_pointer_cast<eng::Sprite>(c);
                if (sprite && !sprite->assetPath().empty() &&
                    b.box.containsPoint(sprite->getPosition()))
                    b.picture = sprite->assetPath();
            }
        out.push_back(b);
    }
    return out;
}

bool DialogHost::onTouch(int phase, float x, float y) {
    // Only the end of a touch can answer; other phases, and touches outside the buttons, still
    // return true.
    if (phase != static_cast<int>(eng::TouchPhase::Ended)) return true;
    for (auto& h : hits_) {
        if (x >= h.x0 && x <= h.x1 && y >= h.y0 && y <= h.y1 && !stack_.empty()) {
            // answer calls rebuild, which clears hits_ while this loop is walking it, so the break
            // must follow at once.
            answer(stack_.back().info.buttons[h.index]);
            break;
        }
    }
    return true;
}

}  // namespace native
