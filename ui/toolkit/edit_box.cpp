#include "ui/toolkit/edit_box.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace ui {

namespace {

// Reads an optional minus sign and the digits after it; stops at anything else.
// Long digit strings saturate rather than overflow, which is enough for clamping
// to 32 bits.
std::int64_t saturatingValue(const QString& text)
{
    constexpr std::int64_t cap = std::int64_t{1} << 40;
    const bool negative = text.startsWith(QLatin1Char('-'));
    std::int64_t value = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        value = std::min(value * 10 + (c - u'0'), cap);
    }
    return negative ? -value : value;
}

// The text a number box settles to when it is left: the decimal value of
// `text`, clamped to the range of `mode` (Normal returns `text` unchanged).
QString canonicalNumberText(const QString& text, EditBox::InputMode mode)
{
    const std::int64_t value = saturatingValue(text);
    switch (mode) {
    case EditBox::InputMode::Byte:
        return QString::number(std::clamp<std::int64_t>(value, 0, 255));
    case EditBox::InputMode::Integer:
        return QString::number(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
    case EditBox::InputMode::Normal:
        break;
    }
    return text;
}

}  // namespace

EditBox::EditBox(QWidget* parent)
    : QLineEdit(parent)
{
    // textEdited fires for user edits only; program writes come through writeText.
    connect(this, &QLineEdit::textEdited, this, [this] { runHandler(); });
    // A file dropped on a box goes on to the window, which opens it, instead
    // of landing in the box as the file's address.
    setAcceptDrops(false);
}

void EditBox::setInputMode(InputMode mode)
{
    mode_ = mode;
    switch (mode) {
    case InputMode::Normal:
        setValidator(nullptr);
        break;
    case InputMode::Byte:
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        break;
    case InputMode::Integer:
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), this));
        break;
    }
}

void EditBox::setMaxBytes(int maxLength)
{
    setMaxLength(maxLength);
}

void EditBox::setCentred(bool centred)
{
    setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void EditBox::writeText(const QString& text)
{
    {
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

void EditBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (mode_ == InputMode::Normal)
        return;
    const QString settled = canonicalNumberText(text(), mode_);
    if (settled != text())
        writeText(settled);
}

void EditBox::runHandler()
{
    // A copy, so a handler that installs a new handler does not destroy itself mid-run.
    if (const auto handler = handler_)
        handler();
}

}  // namespace ui
