#pragma once
// Text reaching a box the ways a player's text does: keys (also characters
// QTest::keyClicks cannot send, as it knows Latin-1 only: a full-width "１"
// arrives as a key whose text is "１"), a paste, and an input method.

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>

namespace playerinput {

inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void paste(QWidget* widget, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// An input method shows `preedit` while composing (none when empty), then
// commits `commit` (an empty commit ends the composition with nothing).
inline void inputMethod(QWidget* widget, const QString& preedit, const QString& commit)
{
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(preedit, {});
        QCoreApplication::sendEvent(widget, &composing);
    }
    QInputMethodEvent committing;
    committing.setCommitString(commit);
    QCoreApplication::sendEvent(widget, &committing);
}

}  // namespace playerinput
