#include "ui/toolkit/alert.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <memory>

#include "ui/toolkit/owner_zoom.h"
#include "ui/toolkit/screen_fit.h"

namespace ui::Alert {

namespace {

bool recording = false;
QStringList recorded;
QList<int> queuedAnswers;

// Returns true when the message was recorded and must not be shown.
bool recordIfAsked(const QString& entry)
{
    if (!recording)
        return false;
    recorded.append(entry);
    return true;
}

// The screen a box opens on: its parent's, else the one under the mouse.
QScreen* screenFor(const QWidget* parent)
{
    if (parent && parent->screen())
        return parent->screen();
    if (QScreen* underMouse = QGuiApplication::screenAt(QCursor::pos()))
        return underMouse;
    return QGuiApplication::primaryScreen();
}

// A text's lines split into what stays in view (before and after) and what
// scrolls, with the most the scrolling part may take of `room`.
struct TextParts {
    QString before;
    QString scrolled;
    QString after;
    int scrolledHeightLimit = 0;
};

// A text that fits `room` scrolls as a whole, which shows it whole. A taller
// one scrolls its tallest line (a list of differences) and keeps the lines
// around it in view, unless they take more than half the room themselves.
TextParts partsOf(const QStringList& lines, int room, const std::function<int(const QStringList&)>& heightOf)
{
    const auto joined = [](const QStringList& part) { return part.join(QLatin1Char('\n')); };
    TextParts whole{{}, joined(lines), {}, room};
    if (heightOf(lines) <= room)
        return whole;
    qsizetype tallest = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (heightOf({lines[i]}) > heightOf({lines[tallest]}))
            tallest = i;
    QStringList before = lines.mid(0, tallest);
    QStringList after = lines.mid(tallest + 1);
    // The blank lines between paragraphs become the layout's spacing.
    while (!before.isEmpty() && before.last().isEmpty())
        before.removeLast();
    while (!after.isEmpty() && after.first().isEmpty())
        after.removeFirst();
    const int aside = (before.isEmpty() ? 0 : heightOf(before)) + (after.isEmpty() ? 0 : heightOf(after));
    if (aside > room / 2)
        return whole;
    return {joined(before), lines[tallest], joined(after), room - aside};
}

// A message or question that fits the screen it opens on, whatever its
// length and the scale. Its text wraps at a width the screen has room for;
// a text too tall to show whole keeps its short lines in view and scrolls its
// longest one (the list of differences, say), and fitToScreen makes it smaller
// still where the screen needs it. The buttons stay in view below, side by
// side, or one above the other on a screen too narrow for the row.
//
// The keys are a message box's: Enter presses the default button, Escape and
// closing the box answer the escape button, and a button's underlined letter
// presses it, with or without Alt.
class MessageBox : public QDialog {
public:
    MessageBox(QWidget* parent, QStyle::StandardPixmap icon, const QString& title, const QString& text,
               const QStringList& captions, int defaultIndex, int escapeIndex)
        : QDialog(parent)
        , answer_(escapeIndex)
    {
        followOwnersZoom(this);
        setWindowTitle(title);
        const QRect work = screenFor(parent)->availableGeometry();
        const int lineHeight = fontMetrics().lineSpacing();

        auto* iconLabel = new QLabel;
        const int iconSize = qRound(style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this) * zoomOf(this));
        iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(QSize(iconSize, iconSize)));
        iconLabel->setAlignment(Qt::AlignTop);

        // The buttons at the right, or in the middle where the style puts them there.
        auto* buttonRow = new QBoxLayout(QBoxLayout::LeftToRight);
        buttonRow->addStretch();
        int rowWidth = 0;
        for (qsizetype i = 0; i < captions.size(); ++i) {
            auto* button = new QPushButton(captions[i]);
            connect(button, &QPushButton::clicked, this, [this, i] {
                answer_ = static_cast<int>(i);
                accept();
            });
            buttonRow->addWidget(button);
            rowWidth += button->sizeHint().width() + buttonRow->spacing();
            buttons_ << button;
        }
        if (style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this))
            buttonRow->addStretch();
        // One button above the other where the screen is too narrow for the row.
        const int margins = 4 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
        if (rowWidth + margins > work.width())
            buttonRow->setDirection(QBoxLayout::TopToBottom);

        // The text wraps at its widest line, at most three fifths of the
        // screen (four fifths of a narrow one).
        const QStringList lines = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, fontMetrics().horizontalAdvance(line) + 1);
        const int widthLimit = std::min(std::max(20 * lineHeight, work.width() * 3 / 5), work.width() * 4 / 5);
        const int textWidth = std::clamp(widest, 1, std::max(1, widthLimit));

        // The text is kept to two thirds of the screen's height; more scrolls.
        const TextParts parts = partsOf(lines, work.height() * 2 / 3, [&](const QStringList& part) {
            return std::unique_ptr<QLabel>(label(part.join(QLatin1Char('\n')), textWidth))->height();
        });
        auto* textColumn = new QVBoxLayout;
        textColumn->setSpacing(lineHeight / 2);  // where the blank line between paragraphs was
        if (!parts.before.isEmpty())
            textColumn->addWidget(label(parts.before, textWidth));
        textColumn->addWidget(
            scrollingArea(label(parts.scrolled, textWidth), std::max(4 * lineHeight, parts.scrolledHeightLimit)));
        if (!parts.after.isEmpty())
            textColumn->addWidget(label(parts.after, textWidth));

        auto* top = new QHBoxLayout;
        top->addWidget(iconLabel, 0, Qt::AlignTop);
        top->addLayout(textColumn);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addLayout(buttonRow);
        // The box takes the size of what it shows; fitToScreen shrinks only its scrolling text.
        layout->setSizeConstraint(QLayout::SetFixedSize);

        if (QPushButton* byDefault = buttons_.value(defaultIndex)) {
            byDefault->setDefault(true);
            byDefault->setFocus();
        }
        fitToScreen(this);
    }

    int answer() const { return answer_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
            for (QPushButton* button : buttons_)
                if (!button->shortcut().isEmpty() && button->shortcut()[0].key() == event->key()) {
                    button->animateClick();
                    return;
                }
        QDialog::keyPressEvent(event);
    }

    void showEvent(QShowEvent* event) override
    {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        QDialog::showEvent(event);
    }

private:
    QLabel* label(const QString& text, int width) const
    {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(
            Qt::TextInteractionFlags(style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
        label->setFixedSize(width, std::max(0, label->heightForWidth(width)));
        return label;
    }

    QList<QPushButton*> buttons_;
    int answer_;
};

}  // namespace

void showError(QWidget* parent, const QString& title, const QString& text)
{
    if (recordIfAsked(QStringLiteral("error|%1|%2").arg(title, text)))
        return;
    MessageBox box(parent, QStyle::SP_MessageBoxCritical, title, text,
                   {QGuiApplication::translate("QPlatformTheme", "OK")}, 0, 0);
    box.exec();
}

int ask(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons, int defaultIndex,
        int escapeIndex)
{
    if (recordIfAsked(QStringLiteral("question|%1|%2|%3").arg(title, text, buttons.join(QLatin1Char('/')))))
        return queuedAnswers.isEmpty() ? escapeIndex : queuedAnswers.takeFirst();

    MessageBox box(parent, QStyle::SP_MessageBoxQuestion, title, text, buttons, defaultIndex, escapeIndex);
    box.exec();
    return box.answer();
}

void recordInsteadOfShowing(bool record)
{
    recording = record;
}

void queueAnswers(const QList<int>& answers)
{
    queuedAnswers = answers;
}

QStringList takeRecorded()
{
    QStringList taken;
    taken.swap(recorded);
    return taken;
}

}  // namespace ui::Alert
