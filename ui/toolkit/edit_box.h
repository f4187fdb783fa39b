#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>

namespace ui {

// A one-line edit box that keeps the program's event rule: every program write
// (writeText) runs the change handler exactly once, even when the text does not
// change, and every user edit runs it too. A handler may write its own box to
// correct it; that nested write runs the handler again before returning.
class EditBox : public QLineEdit {
    Q_OBJECT

public:
    enum class InputMode { Normal, Byte, Unsigned };

    explicit EditBox(QWidget* parent = nullptr);

    // Byte and Unsigned take decimal digits only, however they come (key,
    // paste, input method): a full-width digit "０"-"９" is taken as its ASCII
    // digit, anything else (minus, letters, blanks) is refused. Leaving the
    // box, or pressing Enter in it, settles its text: by default to its
    // decimal value (an empty box is 0), held to 0-255 (Byte) or to
    // 0 - 2147483647 (Unsigned).
    void setInputMode(InputMode mode);

    // Runs `handler` in place of the default settling whenever the box is
    // left or Enter is pressed in it (an empty handler brings the default back).
    void onLeft(std::function<void()> handler);
    // Settles the text now, as leaving the box would.
    void settle();

    // At most `count` characters, counted as Qt counts them (UTF-16 units).
    void setMaxCharacters(int count);
    void setCentred(bool centred);

    // The program write: puts the text in place, then runs the handler once.
    void writeText(const QString& text);

    // Sets the one change handler (replacing any earlier one).
    void onTextChanged(std::function<void()> handler);
    // Sets a handler that runs for the player's own edits only (typed,
    // pasted, committed by an input method), never for writeText.
    void onTyped(std::function<void()> handler);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Window code must go through writeText, or the handler would not run.
    using QLineEdit::clear;
    using QLineEdit::setText;

    void runHandler();

    InputMode mode_ = InputMode::Normal;
    std::function<void()> leaveHandler_;
    std::function<void()> handler_;
    std::function<void()> typedHandler_;
};

}  // namespace ui
