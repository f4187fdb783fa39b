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
    enum class InputMode { Normal, Byte, Integer };

    explicit EditBox(QWidget* parent = nullptr);

    // Byte: digits only, 0-255 after leaving the box. Integer: optional leading
    // minus and digits, clamped to the signed 32-bit range after leaving the box.
    void setInputMode(InputMode mode);

    void setMaxBytes(int maxLength);
    void setCentred(bool centred);

    // The program write: puts the text in place, then runs the handler once.
    void writeText(const QString& text);

    // Sets the one change handler (replacing any earlier one).
    void onTextChanged(std::function<void()> handler);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Window code must go through writeText, or the handler would not run.
    using QLineEdit::clear;
    using QLineEdit::setText;

    void runHandler();

    InputMode mode_ = InputMode::Normal;
    std::function<void()> handler_;
};

}  // namespace ui
