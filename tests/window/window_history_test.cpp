// The 历史存档 window as a player uses it: Ctrl+H after some Saves, the list
// of versions with what differs from the save now, and putting one back.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTreeWidget>

#include "io/file_errors.h"
#include "io/save_file_io.h"
#include "ui/history/history_window.h"
#include "ui/save_list/save_list_model.h"
#include "ui/save_list/save_list_window.h"
#include "ui/toolkit/web_link.h"
#include "history_input.h"
#include "menu_input.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;
using save::CharacterField;

namespace {

enum Column { timeColumn, originColumn, differenceColumn };

const QString backupOrigin = QStringLiteral("最近一次替换前的存档（.bak 备份）");
const QString editorSaveOrigin = QStringLiteral("修改器保存前的存档");
const QString otherProgramOrigin = QStringLiteral("其他程序（如游戏）写入的版本");
const QString beforeRestoreOrigin = QStringLiteral("恢复前的存档");
const QString alsoInBackup = QStringLiteral("（.bak 备份也是这个版本）");

// Each row as "origin | what a restore changes".
QStringList rows(const ui::HistoryWindow* history)
{
    QStringList shown;
    for (int i = 0; i < history->版本列表->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = history->版本列表->topLevelItem(i);
        shown << row->text(originColumn) + QStringLiteral(" | ") + row->text(differenceColumn);
    }
    return shown;
}

// An accelerator (Alt and the underlined letter) in the history window. The
// button it stands for is clicked a moment later, as a button shows its press.
bool pressAlt(ui::HistoryWindow* history, Qt::Key key)
{
    // A dialog counts as active while its parent is, so wait for the dialog itself.
    history->activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == history; }, testsupport::patienceMs))
        return false;
    QTest::keyClick(history, key, Qt::AltModifier);
    return true;
}

// The sample save loaded and saved once with money 99990; its path.
QString savedOnceWithMoreMoney(Editor& editor)
{
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    typeInto(editor.window->金钱编辑框, QStringLiteral("99990"));
    editor.clickSave();
    return path;
}

QString historyFolderOf(const QString& savePath)
{
    return io::SaveHistory().folderFor(savePath);
}

}  // namespace

class WindowHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlHOpensTheWindowOnceASaveIsLoaded();
    void everyVersionIsListedNewestFirstWithWhatDiffers();
    void anEmptySaveIsToldOnceAboveTheVersions();
    void versionsThatCannotBeReadAreShownAndNotRestored();
    void restoringAVersionKeepsTheCurrentFileFirst();
    void aSaveThatCannotBeOpenedOffersItsVersions();
    void aHistoryThatCannotBeWrittenNeverCostsTheOnlyCopy();
    void aBackupNameTakenByAFolderRefusesTheSave();
    void aRestoreKeepsWhatTheBackupHeld();
    void aBackupOfAnOlderVersionIsCountedOnceEverywhere();
    void savingFirstBeforeRestoringAnotherSaveNamesTheOpenOne();
    void thousandsOfCopiesAreListedAndReadOnlyAsTheyComeIntoView();
    void aTroopClickChangesNoByteTheWindowDoesNotName_data();
    void aTroopClickChangesNoByteTheWindowDoesNotName();
#ifdef Q_OS_UNIX
    void aLinkInTheHistoryFolderIsNeitherListedNorRestored();
#endif
};

void WindowHistoryTest::ctrlHOpensTheWindowOnceASaveIsLoaded()
{
    Editor editor;
    QVERIFY(!editor.window->历史存档动作->isEnabled());
    QVERIFY(!pressCtrlH(editor.window.get()));

    editor.loadByButton(editor.writeSave(sampleSave()));
    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    QVERIFY(history->isVisible());
    // Nothing kept yet: an empty list that says so, nothing to restore.
    QCOMPARE(history->版本列表->topLevelItemCount(), 0);
    QCOMPARE(history->差别说明->text(), QStringLiteral("修改器还没有保存过这个存档的其他版本。"));
    QVERIFY(!history->恢复按钮->isEnabled());

    QTest::keyClick(history, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!editor.window->findChild<ui::HistoryWindow*>(), testsupport::patienceMs);
}

void WindowHistoryTest::everyVersionIsListedNewestFirstWithWhatDiffers()
{
    Editor editor;
    const QString path = savedOnceWithMoreMoney(editor);

    // The game writes the save; the player then saves over it.
    auto gameWrite = readBytes(path);
    gameWrite[save::stageNumberOffset] = 7;
    QVERIFY(writeBytes(path, gameWrite));
    typeInto(editor.window->等级编辑框, QStringLiteral("10"));
    ui::Alert::queueAnswers({1});  // 用我的修改覆盖
    editor.clickSave();
    QCOMPARE(errorsOnly(ui::Alert::takeRecorded()), QStringList());

    // The .bak and the newest copy hold the game's write: one row. Each row
    // says what putting it back would change.
    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    QCOMPARE(rows(history),
             QStringList({otherProgramOrigin + alsoInBackup + " | 关数 5→7；艾尔文：人物等级 10→1",
                          editorSaveOrigin + " | 金钱 99990→12340；艾尔文：人物等级 10→1"}));
    // Times are local.
    for (int row = 0; row < 2; ++row) {
        const QDateTime listedTime = QDateTime::fromString(history->版本列表->topLevelItem(row)->text(timeColumn),
                                                           QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(qAbs(listedTime.secsTo(QDateTime::currentDateTime())) < 120);
    }

    // The newest is selected, its whole difference shown below the list.
    QCOMPARE(history->版本列表->currentItem(), history->版本列表->topLevelItem(0));
    QCOMPARE(history->差别说明->text(), QStringLiteral("关数 5→7；艾尔文：人物等级 10→1"));
    QVERIFY(history->恢复按钮->isEnabled());

    // 打开所在文件夹: the copies lie in the history folder.
    QList<QUrl> opened;
    ui::setWebOpenerForTests([&](const QUrl& address) {
        opened << address;
        return true;
    });
    clickRow(history, 1);
    QCOMPARE(history->差别说明->text(), QStringLiteral("金钱 99990→12340；艾尔文：人物等级 10→1"));
    QVERIFY(pressAlt(history, Qt::Key_F));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, testsupport::patienceMs);
    ui::setWebOpenerForTests({});
    QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(historyFolderOf(path))}));

    QTest::mouseClick(history->关闭按钮, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!editor.window->findChild<ui::HistoryWindow*>(), testsupport::patienceMs);
}

// The game left the save empty: the window says so once, above the list,
// and each version is still there to put back.
void WindowHistoryTest::anEmptySaveIsToldOnceAboveTheVersions()
{
    Editor editor;
    const QString path = savedOnceWithMoreMoney(editor);
    QVERIFY(writeBytes(path, {}));

    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    const QString empty = io::describe(io::FileProblem::tooShort, {}, 0);
    QVERIFY2(empty.startsWith(QStringLiteral("文件是空的（0 字节）")), qPrintable(empty));
    QVERIFY2(history->存档说明->text().endsWith(QStringLiteral("现在的存档无法读取：") + empty),
             qPrintable(history->存档说明->text()));
    const QStringList shown = rows(history);
    QVERIFY(!shown.isEmpty());
    for (const QString& row : shown) {
        QVERIFY2(!row.contains(empty), qPrintable(row));
        QVERIFY2(row.endsWith(QStringLiteral("无法与现在的存档比较（原因见上方）")), qPrintable(row));
    }
    clickRow(history, 0);
    QVERIFY(history->恢复按钮->isEnabled());
}

void WindowHistoryTest::versionsThatCannotBeReadAreShownAndNotRestored()
{
    Editor editor;
    const QString path = savedOnceWithMoreMoney(editor);
    const auto saved = readBytes(path);
    // The .bak cut short by hand: the load would refuse it.
    QVERIFY(writeBytes(io::backupPathFor(path), std::vector<std::uint8_t>(100, 7)));
    // An edit not saved yet, which a refused restore leaves pending.
    typeInto(editor.window->攻击编辑框, QStringLiteral("77"));

    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    QCOMPARE(rows(history),
             QStringList({backupOrigin + " | 不能恢复：" + io::describe(io::FileProblem::tooShort, {}, 100),
                          editorSaveOrigin + " | 金钱 99990→12340"}));
    QVERIFY(history->版本列表->topLevelItem(0)->foreground(differenceColumn).color() !=
            history->版本列表->topLevelItem(1)->foreground(differenceColumn).color());
    QVERIFY(!history->恢复按钮->isEnabled());
    // The .bak lies beside the save.
    QList<QUrl> opened;
    ui::setWebOpenerForTests([&](const QUrl& address) {
        opened << address;
        return true;
    });
    QTest::mouseClick(history->打开文件夹按钮, Qt::LeftButton);
    ui::setWebOpenerForTests({});
    QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(QFileInfo(path).absolutePath())}));

    // The copy goes while the window shows it: a restore finds it gone, says
    // so in its row and changes nothing.
    clickRow(history, 1);
    QVERIFY(history->恢复按钮->isEnabled());
    const auto copies = io::SaveHistory().versions(path);
    QCOMPARE(copies.size(), std::size_t{1});
    QVERIFY(QFile::remove(copies.front().file));
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    QVERIFY(history->版本列表->topLevelItem(1)->text(differenceColumn).startsWith(QStringLiteral("不能恢复：")));
    QCOMPARE(history->差别说明->text(), history->版本列表->topLevelItem(1)->text(differenceColumn));
    QVERIFY(!history->恢复按钮->isEnabled());
    QCOMPARE(ui::Alert::takeRecorded(), QStringList());
    QCOMPARE(readBytes(path), saved);
    QCOMPARE(editor.pending(CharacterField::attack, 0), 77);
}

void WindowHistoryTest::restoringAVersionKeepsTheCurrentFileFirst()
{
    Editor editor;
    const auto first = sampleSave();
    const QString path = savedOnceWithMoreMoney(editor);
    const auto saved = readBytes(path);
    // An edit not saved yet: the question offers to save it or drop it.
    typeInto(editor.window->攻击编辑框, QStringLiteral("77"));

    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    QCOMPARE(rows(history), QStringList({editorSaveOrigin + alsoInBackup + " | 金钱 99990→12340"}));
    clickRow(history, 0);  // the save as it was loaded
    const QString taken = history->版本列表->topLevelItem(0)->text(timeColumn);

    // 取消 leaves everything as it was.
    ui::Alert::queueAnswers({2});
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    QStringList asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.front(),
             QStringLiteral("question|恢复此版本|把存档“%1”恢复为 %2 的版本？\n\n恢复后，存档与现在相比：金钱 "
                            "99990→12340\n\n现在的存档会先留作备份（.bak），也会留在历史存档里，以后还可以恢复回来。"
                            "\n\n还有没有保存的修改：可以先把它们保存到存档（它们也会留在历史存档里），或者放弃它们。|"
                            "先保存修改再恢复(&S)/放弃修改并恢复(&D)/取消")
                 .arg(QDir::toNativeSeparators(path), taken));
    QCOMPARE(readBytes(path), saved);
    QCOMPARE(editor.window->攻击编辑框->text(), QStringLiteral("77"));

    // 放弃修改并恢复 (Alt+R this time): the version goes back, the file before it is kept.
    ui::Alert::queueAnswers({1});
    QVERIFY(pressAlt(history, Qt::Key_R));
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(path), first, testsupport::patienceMs);
    asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.front().startsWith(QStringLiteral("question|恢复此版本|")));
    QCOMPARE(readBytes(io::backupPathFor(path)), saved);
    // The window shows the version, and the status line names it.
    QCOMPARE(editor.window->金钱编辑框->text(), QStringLiteral("12340"));
    QCOMPARE(editor.window->攻击编辑框->text(), QString::number(first[addressOf(0, CharacterField::attack)]));
    QVERIFY(!editor.document.saveWouldChangeFile());
    QCOMPARE(editor.window->状态栏->currentMessage(),
             QStringLiteral("已恢复 %1 的版本 · 原来的存档留在备份和历史存档里").arg(taken));
    // The list shows the save as it is now, the file it replaced as taken before a restore.
    QVERIFY(history->isVisible());
    QCOMPARE(rows(history),
             QStringList({beforeRestoreOrigin + alsoInBackup + " | 金钱 12340→99990",
                          editorSaveOrigin + " | 与现在的存档相同"}));
    QCOMPARE(history->版本列表->currentItem()->text(differenceColumn), QStringLiteral("与现在的存档相同"));

    // Without edits it asks too, and 先保存 is not offered; Enter restores.
    clickRow(history, 0);
    ui::Alert::queueAnswers({0});
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().endsWith(QStringLiteral("|恢复(&R)/取消")), qPrintable(asked.front()));
    QCOMPARE(readBytes(path), saved);
}

// The game left the save empty: the refusal says the editor holds versions
// of it and opens 历史存档 for that path, where one is put back.
void WindowHistoryTest::aSaveThatCannotBeOpenedOffersItsVersions()
{
    Editor editor;
    const QString path = savedOnceWithMoreMoney(editor);
    // A new run of the editor, with no save open.
    editor.window.reset();
    save::SaveDocument freshDocument;
    editor.window = std::make_unique<ui::MainWindow>(freshDocument);
    editor.window->show();
    QVERIFY(writeBytes(path, {}));
    ui::Alert::queueAnswers({0});  // 历史存档
    editor.loadByButton(path);
    const QStringList asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().startsWith(QStringLiteral("question|无法读取存档|")), qPrintable(asked.front()));
    // The .bak and the history's copy hold one version.
    QVERIFY2(asked.front().contains(QStringLiteral("修改器保存着这个存档的 1 个版本")), qPrintable(asked.front()));

    auto* history = editor.window->findChild<ui::HistoryWindow*>(QStringLiteral("历史存档窗口"));
    QVERIFY(history);
    QCOMPARE(history->版本列表->topLevelItemCount(), 1);
    clickRow(history, 0);          // the save as it was first loaded
    ui::Alert::queueAnswers({0});  // 恢复
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(path), sampleSave(), testsupport::patienceMs);
    QCOMPARE(errorsOnly(ui::Alert::takeRecorded()), QStringList());
    QCOMPARE(editor.window->savePath(), path);
    QCOMPARE(editor.window->金钱编辑框->text(), QStringLiteral("12340"));
    editor.window.reset();  // before the document it shows
}

// With a file where the save's history folder goes, the first Save keeps
// the loaded version in the .bak alone and says so; the next Save, which
// would replace that .bak, writes nothing and says why.
void WindowHistoryTest::aHistoryThatCannotBeWrittenNeverCostsTheOnlyCopy()
{
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    QVERIFY(QDir().mkpath(QFileInfo(historyFolderOf(path)).absolutePath()));
    QVERIFY(writeBytes(historyFolderOf(path), {1, 2, 3}));
    editor.loadByButton(path);
    typeInto(editor.window->金钱编辑框, QStringLiteral("99990"));
    editor.clickSave();
    QStringList told = errorsOnly(ui::Alert::takeRecorded());
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front().contains(QStringLiteral("存档“%1”已保存").arg(QDir::toNativeSeparators(path))),
             qPrintable(told.front()));
    QVERIFY2(told.front().contains(QStringLiteral("它只留在备份里")), qPrintable(told.front()));
    const auto firstWrite = readBytes(path);
    QCOMPARE(readBytes(io::backupPathFor(path)), sampleSave());

    typeInto(editor.window->金钱编辑框, QStringLiteral("88880"));
    editor.clickSave();
    told = errorsOnly(ui::Alert::takeRecorded());
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front().contains(QStringLiteral("保存着一个历史存档里还没有的版本")), qPrintable(told.front()));
    QVERIFY2(told.front().contains(QStringLiteral("什么都没有写入")), qPrintable(told.front()));
    QCOMPARE(readBytes(path), firstWrite);
    QCOMPARE(readBytes(io::backupPathFor(path)), sampleSave());
    QCOMPARE(editor.window->金钱编辑框->text(), QStringLiteral("88880"));  // the edit stays
}

// A folder at the .bak's name: the Save writes nothing and says so about the backup.
void WindowHistoryTest::aBackupNameTakenByAFolderRefusesTheSave()
{
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    QVERIFY(QDir().mkpath(io::backupPathFor(path)));
    editor.loadByButton(path);
    typeInto(editor.window->金钱编辑框, QStringLiteral("99990"));
    editor.clickSave();
    const QStringList told = errorsOnly(ui::Alert::takeRecorded());
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front().contains(QStringLiteral("备份的位置")), qPrintable(told.front()));
    QVERIFY2(told.front().contains(QStringLiteral("一个文件夹")), qPrintable(told.front()));
    QVERIFY2(!told.front().contains(QStringLiteral("请选择存档文件")), qPrintable(told.front()));
    QCOMPARE(readBytes(path), sampleSave());
    QVERIFY(io::SaveHistory().versions(path).empty());
}

// Save, Save again (the .bak holds the first Save's write), then put the
// oldest copy back: the first Save's write is still kept.
void WindowHistoryTest::aRestoreKeepsWhatTheBackupHeld()
{
    Editor editor;
    const QString path = savedOnceWithMoreMoney(editor);
    const auto firstWrite = readBytes(path);
    typeInto(editor.window->金钱编辑框, QStringLiteral("88880"));
    editor.clickSave();
    QCOMPARE(readBytes(io::backupPathFor(path)), firstWrite);

    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    clickRow(history, history->版本列表->topLevelItemCount() - 1);
    ui::Alert::queueAnswers({0});  // 恢复
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(path), sampleSave(), testsupport::patienceMs);
    QCOMPARE(errorsOnly(ui::Alert::takeRecorded()), QStringList());
    bool kept = false;
    for (const io::HistoryVersion& version : io::SaveHistory().versions(path))
        kept = kept || readBytes(version.file) == firstWrite;
    QVERIFY(kept);
}

// Copies put in the history folder by hand, far more than the editor keeps:
// all are listed, and only the rows in view are read and compared.
// Saved, an older version put back, then saved again: the .bak holds the
// version put back, which an older history copy holds too. 历史存档 lists it
// once, on the copy's row, and 存档一览 counts the versions that list shows.
void WindowHistoryTest::aBackupOfAnOlderVersionIsCountedOnceEverywhere()
{
    Editor editor;
    const QString path = savedOnceWithMoreMoney(editor);
    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    clickRow(history, 0);          // the save as it was loaded
    ui::Alert::queueAnswers({0});  // 恢复
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(path), sampleSave(), testsupport::patienceMs);
    ui::Alert::takeRecorded();
    history->close();
    QTRY_VERIFY_WITH_TIMEOUT(!editor.window->findChild<ui::HistoryWindow*>(), testsupport::patienceMs);
    typeInto(editor.window->攻击编辑框, QStringLiteral("77"));
    editor.clickSave();
    QCOMPARE(readBytes(io::backupPathFor(path)), sampleSave());

    history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    QStringList origins;
    for (int i = 0; i < history->版本列表->topLevelItemCount(); ++i)
        origins << history->版本列表->topLevelItem(i)->text(originColumn);
    QCOMPARE(origins, QStringList({beforeRestoreOrigin, editorSaveOrigin + alsoInBackup}));
    history->close();

    QVERIFY(pressShortcut(editor.window.get(), Qt::CTRL | Qt::Key_L));
    auto* list = editor.window->findChild<ui::SaveListWindow*>(QStringLiteral("存档一览窗口"));
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount() == 1 && list->model()->allRead(), 20000);
    const QModelIndex versions = list->存档列表->model()->index(0, ui::SaveListModel::versionsColumn);
    QCOMPARE(versions.data().toString(), QStringLiteral("2 个"));
    QCOMPARE(versions.data(Qt::ToolTipRole).toString(),
             QStringLiteral("修改器保存着这个存档的 2 个版本（.bak 备份和历史存档）"));
}

// Another save is open with edits when the player restores a version of a
// save that could not be opened: the question names the open save, whose
// edits 先保存 saves, and the version goes back to the save it belongs to.
void WindowHistoryTest::savingFirstBeforeRestoringAnotherSaveNamesTheOpenOne()
{
    Editor editor;
    const QString broken = savedOnceWithMoreMoney(editor);
    const QString open = editor.writeSave(sampleSave(), QStringLiteral("other.dat"));
    editor.loadByButton(open);
    typeInto(editor.window->攻击编辑框, QStringLiteral("77"));
    QVERIFY(writeBytes(broken, {}));
    ui::Alert::queueAnswers({1, 0});  // 不保存, then 历史存档
    editor.loadByButton(broken);
    QCOMPARE(ui::Alert::takeRecorded().size(), 2);
    QCOMPARE(editor.window->savePath(), open);

    auto* history = editor.window->findChild<ui::HistoryWindow*>(QStringLiteral("历史存档窗口"));
    QVERIFY(history);
    clickRow(history, 0);
    ui::Alert::queueAnswers({0});  // 先保存“other.dat”的修改再恢复
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(broken), sampleSave(), testsupport::patienceMs);
    const QStringList asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().contains(
                 QStringLiteral("修改器里的存档“%1”还有没有保存的修改：").arg(QDir::toNativeSeparators(open))),
             qPrintable(asked.front()));
    QVERIFY2(asked.front().endsWith(QStringLiteral("|先保存“other.dat”的修改再恢复(&S)/放弃修改并恢复(&D)/取消")),
             qPrintable(asked.front()));
    QCOMPARE(readBytes(open).at(addressOf(0, CharacterField::attack)), 77);
    QCOMPARE(editor.window->savePath(), broken);
}

void WindowHistoryTest::thousandsOfCopiesAreListedAndReadOnlyAsTheyComeIntoView()
{
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    const QString folder = historyFolderOf(path);
    QVERIFY(QDir().mkpath(folder));
#ifdef Q_OS_WIN
    // Under Wine each file made costs milliseconds: a tenth as many copies
    // still fill many screens of the list, and keep the test run short.
    constexpr int copies = 1000;
#else
    constexpr int copies = 10000;
#endif
    for (int number = 1; number <= copies; ++number) {
        io::HistoryVersion version;
        version.sequence = static_cast<quint64>(number);
        version.takenUtc = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(number);
        QVERIFY(writeBytes(folder + QLatin1Char('/') + io::SaveHistory::copyName(version), sampleSave()));
    }
    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    QTreeWidget* list = history->版本列表;
    QCOMPARE(list->topLevelItemCount(), copies);
    const QString same = QStringLiteral("与现在的存档相同");
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItem(0)->text(differenceColumn), same, testsupport::patienceMs);
    QCOMPARE(list->topLevelItem(copies - 1)->text(differenceColumn), QString());

    list->scrollToBottom();
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItem(copies - 1)->text(differenceColumn), same, testsupport::patienceMs);
    QCOMPARE(list->topLevelItem(copies / 2)->text(differenceColumn), QString());
    clickRow(history, copies - 1);
    QCOMPARE(history->差别说明->text(), same);
    QVERIFY(history->恢复按钮->isEnabled());
}

void WindowHistoryTest::aTroopClickChangesNoByteTheWindowDoesNotName_data()
{
    QTest::addColumn<bool>("bitsSet");  // the five troop bits without a button, in the file
    QTest::newRow("the five bits set") << true;
    QTest::newRow("the five bits clear") << false;
}

// A click on a troop type changes that type's bit and nothing else: the
// troop bits that no button shows keep what the file holds, so the version
// before the Save differs only by the type clicked, with no byte left unnamed.
void WindowHistoryTest::aTroopClickChangesNoByteTheWindowDoesNotName()
{
    QFETCH(bool, bitsSet);
    Editor editor;
    auto bytes = sampleSave();
    for (int j = 0; j < save::troopByteCount; ++j) {
        std::uint8_t& byte = fieldByte(bytes, 3, CharacterField::troopBits, j);
        const auto own = static_cast<std::uint8_t>(~save::troopButtonMask[static_cast<std::size_t>(j)]);
        byte = static_cast<std::uint8_t>(bitsSet ? (byte | own) : (byte & ~own));
    }
    fieldByte(bytes, 3, CharacterField::troopBits, 0) &= static_cast<std::uint8_t>(~16);  // button 1 off
    const QString path = editor.writeSave(bytes);
    editor.loadByButton(path);
    editor.chooseCharacter(3);
    playerinput::click(editor.troopButton(1));
    editor.clickSave();
    QCOMPARE(errorsOnly(ui::Alert::takeRecorded()), QStringList());

    auto expected = bytes;
    fieldByte(expected, 3, CharacterField::troopBits, 0) |= 16;
    QCOMPARE(readBytes(path), expected);
    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    QCOMPARE(rows(history), QStringList({editorSaveOrigin + alsoInBackup + " | 雪莉：兵种 −1（1）"}));
    QCOMPARE(history->差别说明->text(), QStringLiteral("雪莉：兵种 −1（1）"));
}

#ifdef Q_OS_UNIX
// A link named as a copy, leading to a save elsewhere: the window neither
// lists it nor puts back what it leads to.
void WindowHistoryTest::aLinkInTheHistoryFolderIsNeitherListedNorRestored()
{
    Editor editor;
    const QString path = savedOnceWithMoreMoney(editor);
    auto elsewhere = sampleSave();
    elsewhere[save::stageNumberOffset] = 9;
    const QString outside = editor.writeSave(elsewhere, QStringLiteral("elsewhere.dat"));
    io::HistoryVersion version;
    version.sequence = 99;
    version.takenUtc = QDateTime::currentDateTimeUtc();
    const QString link = historyFolderOf(path) + QLatin1Char('/') + io::SaveHistory::copyName(version);
    QVERIFY(QFile::link(outside, link));

    ui::HistoryWindow* history = pressCtrlH(editor.window.get());
    QVERIFY(history);
    QCOMPARE(rows(history).size(), 1);
    QVERIFY2(!rows(history).join(QString()).contains(QStringLiteral("关数")), qPrintable(rows(history).join('\n')));

    // The copy shown is swapped for a link to a file with its very bytes:
    // 恢复 reads it again, refuses the link and asks nothing.
    const auto saved = readBytes(path);
    const std::vector<io::HistoryVersion> copies = io::SaveHistory().versions(path);
    QCOMPARE(copies.size(), std::size_t{1});
    const QString twin = editor.writeSave(readBytes(copies.front().file), QStringLiteral("twin.dat"));
    clickRow(history, 0);
    QVERIFY(history->恢复按钮->isEnabled());
    QVERIFY(QFile::remove(copies.front().file));
    QVERIFY(QFile::link(twin, copies.front().file));
    ui::Alert::queueAnswers({0});
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    QVERIFY(history->版本列表->topLevelItem(0)->text(differenceColumn).startsWith(QStringLiteral("不能恢复：")));
    QVERIFY(!history->恢复按钮->isEnabled());
    QCOMPARE(ui::Alert::takeRecorded(), QStringList());
    QCOMPARE(readBytes(path), saved);
}
#endif

EDITOR_TEST_MAIN(WindowHistoryTest)
#include "window_history_test.moc"
