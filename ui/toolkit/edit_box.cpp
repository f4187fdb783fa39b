#include "ui/toolkit/edit_box.h"

#include <QInputMethodEvent>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace ui {

namespace {

constexpr char16_t fullWidthZero = u'\uFF10';
constexpr char16_t fullWidthNine = u'\uFF19';

// Decimal digits only. QLineEdit runs every change through validate() and
// takes the text as rewritten there, so a full-width digit becomes its ASCII
// digit whether it was typed, pasted or committed by an input method.
class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*position*/) const override
    {
        for (QChar& c : input) {
            const char16_t u = c.unicode();
            if (u >= fullWidthZero && u <= fullWidthNine)
                c = QChar(static_cast<char16_t>(u'0' + (u - fullWidthZero)));
            else if (u < u'0' || u > u'9')
                return Invalid;
        }
        return Acceptable;
    }
};

// The text a number box settles to when it is left: the decimal value of its
// digits (the box takes nothing else) held to the range of `mode`; Normal
// returns `text` unchanged.
QString canonicalNumberText(const QString& text, EditBox::InputMode mode)
{
    if (mode == EditBox::InputMode::Normal)
        return text;
    const std::int64_t most = mode == EditBox::InputMode::Byte ? 255 : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min(most, value * 10 + (c.unicode() - u'0'));
    }
    return QString::number(value);
}

}  // namespace

EditBox::EditBox(QWidget* parent)
    : QLineEdit(parent)
{
    // textEdited fires for user edits only; program writes come through writeText.
    connect(this, &QLineEdit::textEdited, this, [this] {
        runHandler();
        if (const auto typed = typedHandler_)
            typed();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { settle(); });
    // A file dropped on a box goes on to the window, which opens it, instead
    // of landing in the box as the file's address.
    setAcceptDrops(false);
}

void EditBox::setInputMode(InputMode mode)
{
    mode_ = mode;
    const bool digits = mode != InputMode::Normal;
    setValidator(digits ? new DigitsValidator(this) : nullptr);
    setInputMethodHints(digits ? Qt::ImhDigitsOnly : Qt::ImhNone);
}

void EditBox::onLeft(std::function<void()> handler)
{
    leaveHandler_ = std::move(handler);
}

void EditBox::settle()
{
    if (const auto leave = leaveHandler_) {
        leave();
        return;
    }
    if (mode_ == InputMode::Normal)
        return;
    const QString settled = canonicalNumberText(text(), mode_);
    if (settled != text())
        writeText(settled);
}

void EditBox::setMaxCharacters(int count)
{
    setMaxLength(count);
}

void EditBox::setCentred(bool centred)
{
    setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void EditBox::writeText(const QString& text)
{
    // The same text again is not laid out again (a character view writes
    // every box, most often with what it already shows); the handler runs
    // all the same.
    if (text != this->text() || isModified()) {
        // Qt's own signals stay quiet so nothing fires twice; the handler runs below.
        const QSignalBlocker blocker(this);
        QLineEdit::setText(text);
    }
    runHandler();
}

void EditBox::onTextChanged(std::function<void()> handler)
{
    handler_ = std::move(handler);
}

void EditBox::onTyped(std::function<void()> handler)
{
    typedHandler_ = std::move(handler);
}

void EditBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    settle();
}

void EditBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (mode_ == InputMode::Normal) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A number box shows no composition, only what is committed. QLineEdit
    // removes the selection as soon as a composition starts, so a composition
    // that never commits digits would leave the box empty, which counts as 0.
    // Taken at the commit, the replacement of the selection is one edit that
    // the digits rule takes or refuses whole.
    QInputMethodEvent committed;
    committed.setCommitString(event->commitString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&committed);
    event->setAccepted(committed.isAccepted());
}

void EditBox::runHandler()
{
    // A copy, so a handler that installs a new handler does not destroy itself mid-run.
    if (const auto handler = handler_)
        handler();
}

}  // namespace ui
