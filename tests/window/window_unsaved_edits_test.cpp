// Edits that Save would write are not lost without asking: closing the window
// or loading another save first offers 保存 / 不保存 / 取消.

#include <QDir>
#include <QFileDevice>

#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;
using save::CharacterField;

namespace {

// The values 0, 1 and 2 are queued with ui::Alert::queueAnswers, and they follow the order of the
// buttons in the recorded question: 保存, 不保存, 取消.
enum Answer { saveAnswer, discardAnswer, cancelAnswer };

// The question as ui::Alert records it: kind, title, text and buttons joined by '|'. The path is
// in native separators, so the comparison holds on any platform.
QString questionAbout(const QString& path)
{
    return QStringLiteral("question|保存存档|是否将更改保存到“%1”？|保存(&S)/不保存(&N)/取消")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace

class WindowUnsavedEditsTest : public QObject {
    Q_OBJECT

private slots:
    void leavingEditsAsksFirst_data();
    void leavingEditsAsksFirst();
    void asksOnlyWhenSaveWouldChangeTheFile_data();
    void asksOnlyWhenSaveWouldChangeTheFile();
};

// Each route gets each answer. wentOn means the window closed or the second save was loaded, and
// saved means the edit reached the first file. Only 保存 writes, and only 保存 and 不保存 go on.
void WindowUnsavedEditsTest::leavingEditsAsksFirst_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("wentOn");
    for (const char* route : {"close", "load button", "Ctrl+O", "drop"}) {
        QTest::addRow("%s, 保存", route) << route << int(saveAnswer) << false << true << true;
        QTest::addRow("%s, 不保存", route) << route << int(discardAnswer) << false << false << true;
        QTest::addRow("%s, 取消", route) << route << int(cancelAnswer) << false << false << false;
    }
    // A save that fails keeps the window and the edits: nothing is lost.
    QTest::newRow("close, 保存 fails") << "close" << int(saveAnswer) << true << false << false;
    QTest::newRow("drop, 保存 fails") << "drop" << int(saveAnswer) << true << false << false;
}

void WindowUnsavedEditsTest::leavingEditsAsksFirst()
{
    QFETCH(QString, route);
    QFETCH(int, answer);
    QFETCH(bool, readOnly);
    QFETCH(bool, saved);
    QFETCH(bool, wentOn);

    // The first save is loaded by drop, and typing 55 into attack makes an edit that Save would
    // write.
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const auto first = sampleSave();
    const QString firstPath = editor.writeSave(first);
    dropFiles(&w, {firstPath});
    typeInto(w.攻击编辑框, QStringLiteral("55"));
    // The second save holds attack 33, so a load that went through can be told from the first
    // save, which shows 55.
    auto second = sampleSave();
    fieldByte(second, 0, CharacterField::attack) = 33;
    const QString secondPath = editor.writeSave(second, QStringLiteral("second.dat"));
    // With only the owner's read permission, the 保存 answer cannot write the first file, so the
    // route must stop.
    if (readOnly)
        QVERIFY(QFile::setPermissions(firstPath, QFileDevice::ReadOwner));
    // Taken before the route, this lets a 取消 through the dialog routes show the dialog was never
    // opened.
    const QString offeredBefore = ui::FileDialog::lastRequest().initialPath;
    // This clears the alerts from loading and typing, so only the route's own question is counted.
    ui::Alert::takeRecorded();

    // The answer must be queued before the route, because the question is asked during the close,
    // drop, click or key press.
    ui::Alert::queueAnswers({answer});
    bool closed = false;
    if (route == "close") {
        closed = w.close();
    } else if (route == "drop") {
        dropFiles(&w, {secondPath});
    } else {
        ui::FileDialog::setNextFileName(secondPath);
        if (route == "Ctrl+O") {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, testsupport::patienceMs));
            QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        } else {
            QTest::mouseClick(w.读取存档按钮, Qt::LeftButton);
        }
    }

    const QStringList recorded = ui::Alert::takeRecorded();
    QVERIFY2(!recorded.isEmpty(), "nothing was asked");
    QCOMPARE(recorded.front(), questionAbout(firstPath));
    QCOMPARE(recorded.size(), readOnly ? 2 : 1);  // a failed save tells why

    // The expected file holds 55 at attack only after a successful 保存. Otherwise the first file's
    // bytes stay exactly as written.
    auto firstWithEdit = first;
    fieldByte(firstWithEdit, 0, CharacterField::attack) = 55;
    QCOMPARE(readBytes(firstPath), saved ? firstWithEdit : first);

    // close() returns true only when the window accepted closing, and then the window is hidden.
    if (route == "close") {
        QCOMPARE(closed, wentOn);
        QCOMPARE(w.isVisible(), !wentOn);
        return;
    }
    // Going on loads the second save; stopping leaves the first with its edit.
    QCOMPARE(w.存档路径框->text(), QDir::toNativeSeparators(wentOn ? secondPath : firstPath));
    QCOMPARE(w.攻击编辑框->text(), wentOn ? QStringLiteral("33") : QStringLiteral("55"));
    // A drop names its file directly, so the file dialog's last request stays as it was before the
    // route.
    if (route != "drop") {
        // The dialog opens only after the answer, and only to go on.
        QCOMPARE(ui::FileDialog::lastRequest().initialPath,
                 wentOn ? QDir::toNativeSeparators(firstPath) : offeredBefore);
    }
}

// A question comes only when the shown values differ from the file. Typing 55 then 20 over 20 ends
// equal to the file. A Save clears the difference. A value of 150 read from the file is kept as
// is, but typing it counts as an edit.
void WindowUnsavedEditsTest::asksOnlyWhenSaveWouldChangeTheFile_data()
{
    QTest::addColumn<bool>("load");
    QTest::addColumn<int>("attackInFile");
    QTest::addColumn<QStringList>("typedAttacks");
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<bool>("asked");
    QTest::newRow("before any load") << false << 20 << QStringList{} << false << false;
    QTest::newRow("fresh load") << true << 20 << QStringList{} << false << false;
    QTest::newRow("edit typed back") << true << 20 << QStringList{"55", "20"} << false << false;
    QTest::newRow("edit saved") << true << 20 << QStringList{"55"} << true << false;
    QTest::newRow("edit not saved") << true << 20 << QStringList{"55"} << false << true;
    // Shown and kept as the file holds it: nothing to save.
    QTest::newRow("attack above its limit in the file") << true << 150 << QStringList{} << false << false;
    QTest::newRow("attack above its limit, edited") << true << 150 << QStringList{"150"} << false << true;
}

void WindowUnsavedEditsTest::asksOnlyWhenSaveWouldChangeTheFile()
{
    QFETCH(bool, load);
    QFETCH(int, attackInFile);
    QFETCH(QStringList, typedAttacks);
    QFETCH(bool, saveFirst);
    QFETCH(bool, asked);

    Editor editor;
    auto bytes = sampleSave();
    // Every attackInFile used here, 20 and 150, fits in one byte.
    fieldByte(bytes, 0, CharacterField::attack) = static_cast<std::uint8_t>(attackInFile);
    if (load)
        editor.loadByButton(editor.writeSave(bytes));
    for (const QString& typed : typedAttacks)
        typeInto(editor.window->攻击编辑框, typed);
    if (saveFirst)
        editor.clickSave();
    // This drops the alerts raised by loading, typing and saving, so the size check below counts
    // only what close() asked.
    ui::Alert::takeRecorded();

    // Unanswered, a question is cancelled: the window stays open exactly when asked.
    QCOMPARE(editor.window->close(), !asked);
    QCOMPARE(ui::Alert::takeRecorded().size(), asked ? 1 : 0);
}

EDITOR_TEST_MAIN(WindowUnsavedEditsTest)
#include "window_unsaved_edits_test.moc"
