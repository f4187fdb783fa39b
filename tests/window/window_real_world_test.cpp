// Saving from the window where players live: the game writing the save at
// the moment of the Save; on Linux also a folder whose sync fails after the
// rename, a history folder whose sync fails over many Saves (Windows has no
// folder sync). The player presses Ctrl+S; what the window asks and tells,
// and what is on disk.

#include <QDir>
#include <set>

#include "io/save_file_io.h"
#include "menu_input.h"
#include "support/test_main.h"
#include "window_fixture.h"

#ifdef Q_OS_WIN
#include "support/windows_faults.h"
using GameFaults = testsupport::WindowsFaults;
#else
#include "support/unix_faults.h"
using GameFaults = testsupport::UnixFaults;
#endif

using namespace windowtest;
using save::CharacterField;

namespace {

std::vector<std::uint8_t> withAttack(int value)
{
    std::vector<std::uint8_t> bytes = sampleSave();
    fieldByte(bytes, 0, CharacterField::attack) = static_cast<std::uint8_t>(value);
    return bytes;
}

// Types an attack for the first character and presses Ctrl+S.
void typeAndSave(Editor& editor, int attack)
{
    typeInto(editor.window->攻击编辑框, QString::number(attack));
    QVERIFY(pressShortcut(editor.window->攻击编辑框, Qt::CTRL | Qt::Key_S));
}

}  // namespace

class WindowRealWorldTest : public QObject {
    Q_OBJECT

private slots:
    void theGameWritingDuringTheSaveIsAskedAbout();
    void aFolderSyncThatFailsIsToldAsUnconfirmed();
    void aHistoryWhoseSyncFailsKeepsEachVersionOnce();
};

// The game saves as the editor puts its file in place: the player is asked
// "存档已被修改" about it, and 取消 leaves the game's version in the save.
void WindowRealWorldTest::theGameWritingDuringTheSaveIsAskedAbout()
{
    Editor editor;
    const QString path = editor.writeSave(withAttack(10));
    editor.loadByButton(path);
    GameFaults faults;
    faults.gameWritesBeforeReplacing(path, withAttack(31));
    ui::Alert::queueAnswers({});  // every question: its escape answer, 取消

    typeAndSave(editor, 55);

    QVERIFY(faults.gameWrote());
    const QStringList asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().startsWith(QStringLiteral("question|存档已被修改|")), qPrintable(asked.front()));
    QVERIFY2(asked.front().contains(QStringLiteral("人物攻击 10→31")), qPrintable(asked.front()));
    QCOMPARE(readBytes(path), withAttack(31));
    QVERIFY(editor.window->isWindowModified());
}

// A folder whose sync fails, as a virtual machine's shared folder: the save
// is replaced, and told as such, unconfirmed; the window counts it as saved
// and the next Save asks nothing about the editor's own write.
void WindowRealWorldTest::aFolderSyncThatFailsIsToldAsUnconfirmed()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no folder sync");
#else
    Editor editor;
    const QString path = editor.writeSave(withAttack(10));
    editor.loadByButton(path);
    testsupport::UnixFaults faults;
    faults.folderSyncFails(editor.folder.path());
    for (const int attack : {55, 56}) {
        typeAndSave(editor, attack);
        const QStringList told = ui::Alert::takeRecorded();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.front().startsWith(QStringLiteral("error|保存存档|")), qPrintable(told.front()));
        QVERIFY2(told.front().contains(QStringLiteral("已替换，但系统没有确认")), qPrintable(told.front()));
        QVERIFY2(!told.front().contains(QStringLiteral("没有写入")), qPrintable(told.front()));
        QCOMPARE(readBytes(path), withAttack(attack));
        QVERIFY(!editor.window->isWindowModified());
    }
    for (const io::HistoryVersion& copy : io::SaveHistory().versions(path))
        QVERIFY(copy.origin != io::HistoryVersion::Origin::otherProgram);
#endif
}

// The history folder's sync fails for many Saves: each version is copied once.
void WindowRealWorldTest::aHistoryWhoseSyncFailsKeepsEachVersionOnce()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no folder sync");
#else
    Editor editor;
    const QString path = editor.writeSave(withAttack(10));
    editor.loadByButton(path);
    const QString historyFolder = io::SaveHistory().folderFor(path);
    QVERIFY(QDir().mkpath(historyFolder));
    testsupport::UnixFaults faults;
    faults.folderSyncFails(historyFolder);
    for (int attack = 11; attack <= 30; ++attack) {
        typeAndSave(editor, attack);
        ui::Alert::takeRecorded();
        if (editor.window->isWindowModified()) {  // refused once, while the history could not confirm a copy
            QVERIFY(pressShortcut(editor.window->攻击编辑框, Qt::CTRL | Qt::Key_S));
            ui::Alert::takeRecorded();
        }
        QCOMPARE(readBytes(path), withAttack(attack));
    }
    const std::vector<io::HistoryVersion> copies = io::SaveHistory().versions(path);
    std::set<std::vector<std::uint8_t>> distinct;
    for (const io::HistoryVersion& copy : copies)
        distinct.insert(readBytes(copy.file));
    QCOMPARE(distinct.size(), copies.size());
    QVERIFY(distinct.count(withAttack(10)));
#endif
}

EDITOR_TEST_MAIN(WindowRealWorldTest)
#include "window_real_world_test.moc"
