// Question and error boxes on a laptop's screen: 1366×768 pixels at 150 %,
// which leaves 911×512 for the program. However long the text, the box and
// every button lie on the screen, the first sentence is in view, and the
// rest of the text is reached by scrolling.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "support/patience.h"
#include "support/screens_main.h"
#include "modal_watcher.h"
#include "ui/toolkit/alert.h"
#include "ui/toolkit/process_end.h"

namespace {

// What a box showed, taken while it was up.
struct Seen {
    QRect screen;  // the screen's available geometry
    QRect box;     // the box, its frame included
    QList<QRect> buttons;
    QList<QString> captions;
    QString inView;  // the text shown outside the scrolling area
    QSize scrolledText;
    int scrolledViewHeight = 0;
    int scrollRange = 0;
    bool firstSentenceInView = false;
    bool placed = false;
};

Seen look(QDialog& box, const QString& firstSentence)
{
    Seen seen;
    seen.screen = box.screen()->availableGeometry();
    seen.box = box.frameGeometry();
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        seen.buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        seen.captions << button->text();
    }
    auto* area = box.findChild<QScrollArea*>();
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        if (area && area->widget() == label)
            continue;
        seen.inView += label->text();
    }
    if (area && area->widget()) {
        seen.scrolledText = area->widget()->size();
        seen.scrolledViewHeight = area->viewport()->height();
        seen.scrollRange = area->verticalScrollBar()->maximum();
        const auto* scrolled = qobject_cast<QLabel*>(area->widget());
        // At the top of the area when nothing is shown above it.
        seen.firstSentenceInView = seen.inView.startsWith(firstSentence) ||
            (scrolled && scrolled->text().startsWith(firstSentence) && area->verticalScrollBar()->value() == 0);
    } else {
        seen.firstSentenceInView = seen.inView.startsWith(firstSentence);
    }
    return seen;
}

}  // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void longTextFitsTheScreen_data();
    void longTextFitsTheScreen();
};

void SmallScreenTest::longTextFitsTheScreen_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("firstSentence");
    QString differences = QStringLiteral("恢复后，存档与现在相比：");
    for (int c = 0; c < 300; ++c)
        differences +=
            QStringLiteral("拉娜（第%1个）：人物等级 4→10，人物攻击 55→99，兵种 +2（1、35） −1（7）；").arg(c);
    const QString restore =
        QStringLiteral("把存档“/home/player/saves/save01.dat”恢复为 2026-06-11 14:03:22 的版本？\n\n") + differences +
        QStringLiteral("\n\n现在的存档会先留作备份（.bak），也会留在历史存档里，以后还可以恢复回来。\n\n"
                       "还有没有保存的修改：可以先把它们保存到存档（它们也会留在历史存档里），或者放弃它们。");
    QTest::newRow("a restore that changes every character")
        << true << restore << QStringLiteral("把存档“/home/player/saves/save01.dat”");
    // "存档已被修改" after the game and the player both changed every character.
    QString theirs = QStringLiteral("其他程序改动了：");
    QString mine = QStringLiteral("我的修改（还没有保存）：");
    QString both = QStringLiteral("两边都改动了：");
    for (int c = 0; c < 150; ++c) {
        theirs += QStringLiteral("拉娜（第%1个）：人物等级 4→12，兵种 +2（1、35）；").arg(c);
        mine += QStringLiteral("拉娜（第%1个）：人物等级 4→10，人物攻击 55→99；").arg(c);
        both += QStringLiteral("拉娜（第%1个） 人物等级（其他程序 12，我的 10）；").arg(c);
    }
    const QString conflict =
        QStringLiteral("存档“/home/player/saves/save01.dat”在修改器读取之后被其他程序（如游戏）修改过。\n") + theirs +
        QLatin1Char('\n') + mine + QLatin1Char('\n') + both +
        QStringLiteral("\n\n放到新存档上：读取现在的存档，再把我的修改放上去保存（可以撤销）。\n"
                       "覆盖：整个存档写成修改器里的样子，其他程序的改动都不保留（覆盖前的文件留在备份里）。\n"
                       "重新读取：读取现在的存档，我的修改都会放弃。");
    QTest::newRow("both sides of a save the game changed")
        << true << conflict << QStringLiteral("存档“/home/player/saves/save01.dat”");
    QTest::newRow("one long paragraph") << true << differences << QStringLiteral("恢复后，存档与现在相比：");
    QTest::newRow("an error of many lines")
        << false << QStringLiteral("无法保存存档。\n").repeated(200) << QStringLiteral("无法保存存档。");
}

void SmallScreenTest::longTextFitsTheScreen()
{
    QFETCH(bool, question);
    QFETCH(QString, text);
    QFETCH(QString, firstSentence);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(911, 512));

    Seen seen;
    modaltest::ModalWatcher<QDialog> watcher([&](QDialog& box) {
        // Once the box has taken its place on the screen; a box that never
        // does is looked at as it stands when the wait gives up.
        const bool placed =
            QTest::qWaitFor([&] { return box.screen()->availableGeometry().contains(box.frameGeometry()); }, 5000);
        seen = look(box, firstSentence);
        seen.placed = placed;
        QTest::keyClick(&box, Qt::Key_Return);
    });
    int answer = -1;
    if (question)
        answer = ui::Alert::ask(
            nullptr, QStringLiteral("恢复此版本"), text,
            {QStringLiteral("先保存修改再恢复(&S)"), QStringLiteral("放弃修改并恢复(&D)"), QStringLiteral("取消")}, 2,
            2);
    else
        ui::Alert::showError(nullptr, QStringLiteral("无法保存存档"), text);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.answered(), testsupport::patienceMs);
    QVERIFY(!watcher.closedOne());
    if (question)
        QCOMPARE(answer, 2);  // Enter gives the default answer

    qInfo() << "box" << seen.box << "on" << seen.screen;
    QVERIFY2(seen.placed && seen.screen.contains(seen.box), "the box lies on the screen");
    QCOMPARE(seen.buttons.size(), question ? 3 : 1);
    for (const QRect& button : seen.buttons)
        QVERIFY2(seen.box.contains(button), "every button is in view");
    QVERIFY2(seen.firstSentenceInView, "the first sentence is in view");
    // The rest is reached by scrolling: the area scrolls through all of its text.
    QVERIFY(seen.scrollRange > 0);
    QCOMPARE(seen.scrollRange + seen.scrolledViewHeight, seen.scrolledText.height());
    QVERIFY2(seen.scrolledText.width() <= seen.screen.width(), "the text wraps inside the screen");
    // A sensible height: at least a third of the screen for the text that scrolls.
    QVERIFY2(seen.scrolledViewHeight >= seen.screen.height() / 3, qPrintable(QString::number(seen.scrolledViewHeight)));
}

// The screen is the laptop's: the offscreen platform with a screen of
// 1366×768, at a scale of 150 %, given before the application starts.
int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    return testsupport::runOnScreens<SmallScreenTest>(
        argc, argv, R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
}

#include "small_screen_test.moc"
