#include "ui/menu/menu_layer.h"

#include "engine/render_texture.h"
#include "native/dialog.h"
#include "native/utils.h"
#include "popups/config_popup.h"
#include "popups/more_games_ui.h"
#include "shell/common.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "ui/questions.h"

// These offsets and the default sound are read while a button is added, so a change reaches only
// the buttons added after it.
eng::Vec2 MenuLayer::topLeftOffset{9, 11};
eng::Vec2 MenuLayer::topRightOffset{4, 14};
std::string MenuLayer::defaultClickSound = "sfx/common/menu-item-click.mp3";

namespace {
// All slides share this tag, so that a new one can find and stop the one still running on the same
// button.
constexpr int kActionMove = 0x3E40;
}

std::shared_ptr<MenuLayer> MenuLayer::create(const std::function<void(MenuLayer&)>& settings) {
    auto m = std::make_shared<MenuLayer>();
    // Its buttons stand in the canvas's corners, whatever the frame shows around it.
    m->setContentSize(G::canvasSizeOr());
    std::weak_ptr<MenuLayer> weak = m;
    auto with = [weak](void (*fn)(MenuLayer&)) {
        return [weak, fn] {
            if (auto self = weak.lock()) fn(*self);
        };
    };
    m->onMenu = with([](MenuLayer& self) {
        if (self.isExpanded)
            self.closeMenu(true);
        else
            self.expandMenu(true);
    });
    m->onForward = with([](MenuLayer& self) {
        if (self.nextSceneCreateFunc) scene_loading::go(nullptr, self.nextSceneCreateFunc);
    });
    m->onSound = with([](MenuLayer& self) {
        auto b = self.button(typeSound);
        if (G::isSoundMute) {
            G::soundMute(false);
            if (b) b->setState(ButtonState::normal);
        } else {
            G::soundMute(true);
            if (b) b->setState(ButtonState::selected);
        }
    });
    m->onScreenshot = with([](MenuLayer& self) {
        if (!self.screenshotLayer) return;
        eng::Size cs = G::canvasSizeOr();
        auto rt =
            eng::RenderTexture::create(static_cast<int>(cs.width), static_cast<int>(cs.height));
        rt->drawNode(*self.screenshotLayer);
        auto subject = self.screenshotSubject ? self.screenshotSubject() : std::nullopt;
        self.showPopup([rt, subject](const G::PopupClose& close) {
            return config_popup::createSaveImage(rt, close, subject);
        });
    });
    m->onRateUs = with([](MenuLayer& self) { self.showPopup(config_popup::createRateUs); });
    m->onHome = with([](MenuLayer& self) {
        if (!self.homeSceneCreateFunc) return;
        std::weak_ptr<MenuLayer> w = std::static_pointer_cast<MenuLayer>(self.shared_from_this());
        questions::ask(questions::Question::Home, [w](const std::string& answer) {
            auto menu = w.lock();
            if (!menu) return;
            menu->scheduleOnce(
                [w, answer] {
                    auto mm = w.lock();
                    if (mm && answer == "alertViewYes")
                        scene_loading::go(nullptr, mm->homeSceneCreateFunc,
                                          scene_loading::AD_KEY_CROSS_PROMOTE);
                },
                0.2);
        });
    });
    m->onReset = [] {};
    if (settings) settings(*m);
    return m;
}

MenuLayer::MenuLayer() {
    touchThroughTransparent = true;
}

// The type doubles as the child's tag. The answer is null when the menu has no such button.
ButtonLayerPtr MenuLayer::button(int type) const {
    return std::dynamic_pointer_cast<ButtonLayer>(getChildByTag(type));
}

// Answers the address of the member, not a copy, so a handler replaced after the button was made
// is the one called. The more-games button has none, as it arrives with its own tap.
std::function<void()>* MenuLayer::handlerFor(int tag) {
    switch (tag) {
        case typeForward:
            return &onForward;
        case typeMenu:
            return &onMenu;
        case typeSound:
            return &onSound;
        case typeReset:
            return &onReset;
        case typeCamera:
            return &onScreenshot;
        case typeRateUs:
            return &onRateUs;
        case typeHome:
            return &onHome;
        default:
            return nullptr;
    }
}

// Gives the button's centre, with y growing upwards. In a menu 960 high, an 80 by 80 button lies
// at x = 9 + 40 = 49 and y = 960 - 11 - 40 = 909.
eng::Vec2 MenuLayer::topLeftPlace(const ButtonLayer& b) const {
    eng::Size ms = getContentSize(), bs = b.getContentSize();
    return eng::Vec2(topLeftOffset.x + bs.width / 2, ms.height - topLeftOffset.y - bs.height / 2);
}

// Makes the button, its record and its tap, with both places at the top left corner; the callers
// then move them. The menu must already be owned by a shared pointer, because the tap takes a weak
// one from it.
ButtonLayerPtr MenuLayer::addButton(int type, const std::string& image,
                                    const std::optional<std::string>& selected,
                                    const std::optional<std::string>& clickSound,
                                    std::optional<bool> closeAfterClick, bool fixed) {
    ButtonLayerPtr b;
    if (type == typeMorePage) {
        b = MoreGamesUI::createButton(G::moreGamesData);
    } else {
        b = ButtonLayer::create(image, selected);
        // The picture is switched by the handlers and by folding and unfolding instead.
        b->enableAutoState = false;
        b->touchSound = clickSound ? *clickSound : defaultClickSound;
    }
    ButtonInfo info;
    // Folding is the default, so the menu button itself must be added with false, or its tap would
    // fold the menu right after unfolding it.
    info.closeMenuAfterClick = closeAfterClick.value_or(true);
    info.isFixed = fixed;
    // The sound may have been muted before this menu was built.
    if (type == typeSound && selected && G::isSoundMute) b->setState(ButtonState::selected);
    info.closePosition = topLeftPlace(*b);
    info.expandPosition = info.closePosition;
    b->setPosition(info.closePosition);
    if (type != typeMorePage) {
        std::weak_ptr<MenuLayer> weak = std::static_pointer_cast<MenuLayer>(shared_from_this());
        b->tapHandler = [weak, type](Layer*) {
            auto menu = weak.lock();
            if (!menu) return;
            std::function<void()>* h = menu->handlerFor(type);
            if (h && *h) {
                // A copy is called, so that a handler may replace itself on the menu without
                // destroying the function being run.
                auto fn = *h;
                fn();
            }
            auto it = menu->buttonInfo.find(type);
            if (it != menu->buttonInfo.end() && it->second.closeMenuAfterClick)
                menu->closeMenu(true);
        };
    }
    addChild(b, 1, type);
    b->setTouchPriority(1);
    addToTouchResponders(b);
    b->isTouchEnabled = fixed;
    if (!info.closeMenuAfterClick) b->minClickInterval = defaultClickInterval;
    // Longer than a slide, 0.5 + 0.1 = 0.6 with the defaults, so that a second tap does not turn
    // the buttons round halfway. It comes after the general interval in order to win over it.
    if (type == typeMenu) b->minClickInterval = menuExpandSpeed + 0.1;
    buttonInfo[type] = info;
    return b;
}

ButtonLayerPtr MenuLayer::addLined(bool row, int type, const std::string& image,
                                   const std::optional<std::string>& selected,
                                   const std::optional<std::string>& sound,
                                   std::optional<bool> closeAfterClick, bool fixed) {
    if (type == typeMenu || type == typeForward) return nullptr;
    auto b = addButton(type, image, selected, sound, closeAfterClick, fixed);
    auto& tags = row ? hButtonTags : vButtonTags;
    eng::Size size = b->getContentSize();
    // The more-games button steps by the size of the button before it.
    if (type == typeMorePage && !tags.empty())
        if (auto prev = button(tags.back())) size = prev->getContentSize();
    tags.push_back(type);
    float n = static_cast<float>(tags.size());
    eng::Vec2 step = row ? eng::Vec2(size.width + hButtonPadding, 0)
                         : eng::Vec2(0, -(size.height + vButtonPadding));
    ButtonInfo& info = buttonInfo[type];
    // The slot number multiplies this button's own step. With a height of 80 and padding of 9 the
    // step is 89, and the second button of the column unfolds to 178 below the menu button.
    info.expandPosition = info.closePosition + step * n;
    if (fixed) {
        // Fixed buttons are counted apart, so that they stand next to the menu button while it is
        // folded. If the fifth in the column is the first fixed one, it moves between slot 1 and
        // slot 5.
        int& k = row ? hFixedButtons : vFixedButtons;
        ++k;
        info.closePosition = info.closePosition + step * static_cast<float>(k);
        b->setPosition(info.closePosition);
    } else {
        // Each later button lies beneath the earlier ones, and all of them beneath the menu
        // button, which hides the pile when folded.
        b->setLocalZOrder(-static_cast<int>(n));
    }
    return b;
}

ButtonLayerPtr MenuLayer::addHButton(int type, const std::string& image,
                                     const std::optional<std::string>& selected,
                                     const std::optional<std::string>& sound,
                                     std::optional<bool> close, bool fixed) {
    return addLined(true, type, image, selected, sound, close, fixed);
}

ButtonLayerPtr MenuLayer::addVButton(int type, const std::string& image,
                                     const std::optional<std::string>& selected,
                                     const std::optional<std::string>& sound,
                                     std::optional<bool> close, bool fixed) {
    return addLined(false, type, image, selected, sound, close, fixed);
}

ButtonLayerPtr MenuLayer::addMetaButton(int type, const std::string& image,
                                        const std::optional<std::string>& selected,
                                        const std::optional<std::string>& sound,
                                        std::optional<bool> close) {
    if (type != typeMenu && type != typeForward) return nullptr;
    // Kept out of the row and column lists, so slides never move it, and fixed, so it takes
    // touches at any time.
    auto b = addButton(type, image, selected, sound, close, true);
    if (type == typeForward) {
        eng::Size ms = getContentSize(), bs = b->getContentSize();
        eng::Vec2 p(ms.width - topRightOffset.x - bs.width / 2,
                    ms.height - topRightOffset.y - bs.height / 2);
        b->setPosition(p);
        buttonInfo[type].closePosition = buttonInfo[type].expandPosition = p;
    }
    return b;
}

void MenuLayer::moveButtons(bool expand, bool animated) {
    for (const auto* tags : {&hButtonTags, &vButtonTags}) {
        for (int tag : *tags) {
            auto b = button(tag);
            if (!b || !b->isVisible()) continue;
            ButtonInfo& info = buttonInfo[tag];
            // Stopping the old slide also drops the step at its end that turns touches on;
            // otherwise a menu folded halfway through unfolding would leave a folded button that
            // takes taps.
            b->stopActionByTag(kActionMove);
            if (!expand) b->isTouchEnabled = info.isFixed;
            eng::Vec2 to = expand ? info.expandPosition : info.closePosition;
            if (!animated) {
                b->setPosition(to);
                continue;
            }
            std::weak_ptr<ButtonLayer> weak = b;
            auto move = expand ? eng::EaseBackOut(eng::MoveTo(menuExpandSpeed, to))
                               : eng::EaseBackIn(eng::MoveTo(menuExpandSpeed, to));
            eng::IntervalPtr seq = expand ? eng::Sequence({move, eng::CallFunc([weak] {
                                                               if (auto bb = weak.lock())
                                                                   bb->isTouchEnabled = true;
                                                           })})
                                          : move;
            // The tag goes on the whole sequence, so that stopping it stops the final step too.
            seq->setTag(kActionMove);
            b->runAction(seq);
        }
    }
}

void MenuLayer::expandMenu(bool animated) {
    moveButtons(true, animated);
    if (auto m = button(typeMenu))
        if (m->selectedSprite) m->setState(ButtonState::selected);
    // Changes as the slide begins, so the next tap on the menu button already goes the other way.
    isExpanded = true;
}

void MenuLayer::closeMenu(bool animated) {
    moveButtons(false, animated);
    if (auto m = button(typeMenu)) {
        if (animated) {
            std::weak_ptr<ButtonLayer> weak = m;
            // The menu button keeps its selected picture until the others have slid back.
            m->scheduleOnce(
                [weak] {
                    if (auto mm = weak.lock()) mm->setState(ButtonState::normal);
                },
                menuExpandSpeed);
        } else {
            m->setState(ButtonState::normal);
        }
    }
    isExpanded = false;
}

void MenuLayer::showPopup(const G::PopupFactory& factory) {
    auto parent = std::dynamic_pointer_cast<Layer>(getParentPtr());
    // Without a parent layer the request is dropped silently, so the menu must be in the scene
    // first.
    if (!parent) return;
    G::showPopup(factory, parent, needHideBannerAdOnPopup);
}
