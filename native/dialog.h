// Native-style dialogs drawn over the running game. The game keeps running; the
// player (or a script, or a test) answers by button label, and the call-back runs once.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace native {

struct OpenDialog {
    std::string title, message;
    std::vector<std::string> buttons;
};

class DialogHost {
  public:
    static DialogHost& get();
    // onAnswer receives the index of the chosen button.
    void open(const std::string& title, const std::string& message,
              std::vector<std::string> buttons, std::function<void(size_t)> onAnswer);
    bool isOpen() const { return !stack_.empty(); }
    const OpenDialog* top() const { return stack_.empty() ? nullptr : &stack_.back().info; }
    // Answers the topmost dialog with the button whose label matches (any case);
    // false when no dialog is open or no button has that label.
    bool answer(const std::string& label);
    // Answers the topmost dialog with its last button, as a back key does: the Cancel of a
    // question, the Ok of a message. False when no dialog is open.
    bool cancel();
    // Drops every dialog without answering (fresh start in tests).
    void reset();
    // The topmost dialog's buttons, in order: where a finger answers each (world
    // coordinates) and the picture it carries ("" when none).
    struct Button {
        eng::Rect box;
        std::string picture;
    };
    std::vector<Button> buttons() const;

  private:
    struct Entry {
        OpenDialog info;
        std::function<void(size_t)> onAnswer;
    };
    void rebuild();
    bool onTouch(int phase, float x, float y);
    std::vector<Entry> stack_;
    struct Hit {
        float x0, y0, x1, y1;
        size_t index;
    };
    std::vector<Hit> hits_;
};

}  // namespace native
