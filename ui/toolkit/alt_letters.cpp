#include "ui/toolkit/alt_letters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>

#include "ui/toolkit/toggle_button.h"

namespace ui {

AltLetters::AltLetters(QWidget* window)
    : QObject(window)
    , window_(window)
{
    // Alt pressed anywhere in the window reaches the focused control first.
    qApp->installEventFilter(this);
}

void AltLetters::add(char letter, QWidget* shownAt, QWidget* field)
{
    if (auto* label = qobject_cast<QLabel*>(shownAt))
        label->setBuddy(field);
    add(letter, shownAt, [field] {
        if (!field->isEnabled() || !field->isVisible())
            return;
        auto* button = qobject_cast<QAbstractButton*>(field);
        if (button && !qobject_cast<ToggleButton*>(button))
            button->click();
        else
            field->setFocus(Qt::ShortcutFocusReason);
    });
}

void AltLetters::add(char letter, QWidget* shownAt, std::function<void()> go)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'A'))), window_);
    connect(shortcut, &QShortcut::activated, this, std::move(go));
    untagged_.emplace_back(letter, shownAt);
}

void AltLetters::makeTag(char letter, QWidget* shownAt)
{
    // The tag: the letter on the window's highlight colour, at the control's top left corner.
    auto* tag = new QLabel(QString(QChar(letter)), shownAt->parentWidget() ? shownAt->parentWidget() : window_);
    tag->setObjectName(QStringLiteral("Alt字母%1").arg(QChar(letter)));
    QFont font = tag->font();
    font.setBold(true);
    tag->setFont(font);
    tag->setAlignment(Qt::AlignCenter);
    tag->setAutoFillBackground(true);
    QPalette colours = tag->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    tag->setPalette(colours);
    tag->setFrameShape(QFrame::Box);
    tag->hide();
    tags_.push_back({tag, shownAt});
}

bool AltLetters::tagsShown() const
{
    return shown_;
}

void AltLetters::showTags(bool show)
{
    if (show == shown_)
        return;
    shown_ = show;
    if (show) {
        for (const auto& [letter, shownAt] : untagged_)
            makeTag(letter, shownAt);
        untagged_.clear();
    }
    for (const Tag& tag : tags_) {
        if (show) {
            const int side = tag.label->fontMetrics().height() + 2;
            tag.label->setGeometry(tag.shownAt->x() - 2, tag.shownAt->y() - 2, side, side);
            tag.label->raise();
        }
        tag.label->setVisible(show);
    }
}

bool AltLetters::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    const bool keyEvent = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    if (keyEvent && qobject_cast<QWidget*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->key() == Qt::Key_Alt;
        // Alt shows them only in this window; wherever it is let go (in a
        // menu it opened, say), they go. Another key, even one a shortcut
        // takes before any control sees it (Alt+F), means a letter was
        // chosen: the tags have done their work.
        if (alt && type == QEvent::KeyPress && !key->isAutoRepeat() &&
            static_cast<QWidget*>(watched)->window() == window_)
            showTags(true);
        else if (tagsShown() && ((alt && type == QEvent::KeyRelease) || (!alt && type != QEvent::KeyRelease)))
            showTags(false);
    } else if (watched == window_ && type == QEvent::WindowDeactivate) {
        showTags(false);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
