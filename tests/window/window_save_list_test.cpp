// 存档一览 as a player uses it: Ctrl+L on the last save's folder, every row
// right and newest first, the list following the folder as files are
// written, Enter opening a save, two rows compared; the status line's offer
// before a save is loaded; and the question before opening a file that does
// not look like a save.

#include <QDir>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QSettings>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>

#include "io/file_errors.h"
#include "io/kept_versions.h"
#include "io/save_file_io.h"
#include "save/plausibility.h"
#include "ui/history/compare_window.h"
#include "ui/history/history_window.h"
#include "ui/editing/recent_saves_menu.h"
#include "ui/startup/recent_saves.h"
#include "ui/startup/remembered_folder.h"
#include "ui/save_list/save_list_model.h"
#include "ui/save_list/save_folder_reader.h"
#include "ui/save_list/save_list_window.h"
#include "menu_input.h"
#include "window_fixture.h"
#include "support/test_main.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "io/system_calls.h"
#endif

using namespace windowtest;
using save::CharacterField;
using Column = ui::SaveListModel::Column;

namespace {

constexpr int readingTimeout = 20000;  // milliseconds; a loaded machine reads slowly

// A save at `stage` with `money` (stored, in tens) and every character at `level`.
std::vector<std::uint8_t> saveWith(int stage, int money, int level)
{
    std::vector<std::uint8_t> bytes = sampleSave();
    bytes[save::stageNumberOffset] = static_cast<std::uint8_t>(stage);
    bytes[save::moneyOffset] = static_cast<std::uint8_t>(money % 256);
    bytes[save::moneyOffset + 1] = static_cast<std::uint8_t>(money / 256);
    for (int c = 0; c < save::characterCount; ++c)
        fieldByte(bytes, c, CharacterField::level) = static_cast<std::uint8_t>(level);
    return bytes;
}

bool setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

ui::SaveListWindow* saveList(ui::MainWindow* window)
{
    return window->findChild<ui::SaveListWindow*>(QStringLiteral("存档一览窗口"));
}

ui::SaveListWindow* pressCtrlL(ui::MainWindow* window)
{
    if (!pressShortcut(window, Qt::CTRL | Qt::Key_L))
        return nullptr;
    return saveList(window);
}

bool allRead(ui::SaveListWindow* list, int rows)
{
    return list->model()->rowCount() == rows && list->model()->allRead();
}

// The rows as the list shows them, top to bottom: the chosen columns joined by " | ".
QStringList rows(ui::SaveListWindow* list, std::initializer_list<Column> columns)
{
    QStringList shown;
    const QAbstractItemModel* model = list->存档列表->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (const Column column : columns)
            cells << model->index(row, column).data().toString();
        shown << cells.join(QStringLiteral(" | "));
    }
    return shown;
}

int rowNamed(ui::SaveListWindow* list, const QString& name)
{
    const QAbstractItemModel* model = list->存档列表->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, Column::nameColumn).data().toString() == name)
            return row;
    return -1;
}

void clickRow(ui::SaveListWindow* list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTreeView* view = list->存档列表;
    const QRect place = view->visualRect(view->model()->index(row, Column::nameColumn));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, place.center());
}

// save00 open with an attack of 77 typed and not saved, save01 beside it,
// and 存档一览 (Ctrl+L) with both rows read; the list.
ui::SaveListWindow* listBesideAnEditedSave(Editor& editor, const std::vector<std::uint8_t>& openBytes,
                                           const std::vector<std::uint8_t>& otherBytes)
{
    editor.loadByButton(editor.writeSave(openBytes, QStringLiteral("save00.dat")));
    editor.writeSave(otherBytes, QStringLiteral("save01.dat"));
    typeInto(editor.window->攻击编辑框, QStringLiteral("77"));
    ui::SaveListWindow* list = pressCtrlL(editor.window.get());
    return list && QTest::qWaitFor([&] { return allRead(list, 2); }, readingTimeout) ? list : nullptr;
}

QStringList comparisonRows(ui::CompareWindow* compare)
{
    QStringList shown;
    for (int i = 0; i < compare->差别列表->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = compare->差别列表->topLevelItem(i);
        shown << QStringList{row->text(0), row->text(1), row->text(2)}.join(QStringLiteral(" | "));
    }
    return shown;
}

}  // namespace

class WindowSaveListTest : public QObject {
    Q_OBJECT

private slots:
    void everySaveOfTheLastFolderNewestFirst();
    void theListFollowsTheFolder();
    void enterOpensTheChosenSaveAfterAskingAboutEdits();
    void twoRowsAreCompared();
    void aRowIsComparedWithTheOpenSave();
    void aKeptVersionIsComparedAndRestored();
    void pendingEditsAreComparedAsShown();
    void twoHundredSavesAreListed();
    void theWindowOpensShowingEveryRow();
    void theEmptyWindowOffersTheList();
    void recentSavesNewestFirstAndAMissingOneRemoved();
    void anOpenedSaveIsRememberedLaterOrAtClose();
    void aGoneRecentSaveTellsOfItsVersions();
    void aFileThatIsNotASaveIsAskedAbout();
    void aRowIsCopiedToANewNameWithoutBeingOpened();
    void aCopyOverTheOpenSaveIsWhatTheWindowThenShows();
#ifdef Q_OS_UNIX
    void closingNeverWaitsForAHangingRead();
#endif
};

void WindowSaveListTest::everySaveOfTheLastFolderNewestFirst()
{
    Editor editor;
    const QDateTime now = QDateTime::currentDateTime();
    const QString early = editor.writeSave(saveWith(5, 1234, 3), QStringLiteral("save00.dat"));
    const QString late = editor.writeSave(saveWith(47, 9999, 10), QStringLiteral("save01.dat"));
    const auto random = randomBytes(4096);
    const QString config = editor.writeSave(random, QStringLiteral("config.dat"));
    const QString tooShort = editor.writeSave(std::vector<std::uint8_t>(100, 1), QStringLiteral("short.dat"));
    editor.writeSave(sampleSave(), QStringLiteral("notes.txt"));
    QVERIFY(writeBytes(io::backupPathFor(early), sampleSave()));
    QVERIFY(setModified(config, now.addDays(-3)));
    QVERIFY(setModified(early, now.addDays(-2)));
    QVERIFY(setModified(tooShort, now.addDays(-1)));
    QVERIFY(setModified(late, now));

    editor.loadByButton(early);
    ui::SaveListWindow* list = pressCtrlL(editor.window.get());
    QVERIFY(list);
    QCOMPARE(list->文件夹路径->text(), QDir::toNativeSeparators(QFileInfo(early).absolutePath()));
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 4), readingTimeout);

    const QString notASave =
        QStringLiteral("不像存档：") + QString::fromStdString(save::checkPlausibility(random).reason);
    const QString cannotRead = QStringLiteral("无法读取：") + io::describe(io::FileProblem::tooShort, {}, 100);
    QCOMPARE(rows(list,
                  {Column::nameColumn, Column::stageColumn, Column::moneyColumn, Column::levelsColumn,
                   Column::sizeColumn, Column::versionsColumn, Column::verdictColumn}),
             QStringList({"save01.dat | 47 ダーク．ブレイカー | 99990 | 最高 10 · 平均 10.0 | 884 字节 |  | 是",
                          "short.dat |  |  |  | 100 字节 |  | " + cannotRead,
                          "save00.dat | 05 炎の中で | 12340 | 最高 3 · 平均 3.0 | 884 字节 | 1 个 | 是",
                          "config.dat |  |  |  | 4096 字节 |  | " + notASave}));
    QCOMPARE(list->存档列表->model()->index(0, Column::timeColumn).data().toString(),
             now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QCOMPARE(list->列表说明->text(), QStringLiteral("4 个文件。按 Enter 或双击读取；选中两个存档可以比较。"));

    // Any column sorts: money, highest first after a second click.
    QHeaderView* header = list->存档列表->header();
    const auto clickHeading = [&](Column column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    clickHeading(Column::moneyColumn);
    if (header->sortIndicatorOrder() == Qt::DescendingOrder)
        clickHeading(Column::moneyColumn);
    QCOMPARE(rows(list, {Column::nameColumn}).mid(2), QStringList({"save00.dat", "save01.dat"}));
    clickHeading(Column::moneyColumn);
    QCOMPARE(rows(list, {Column::nameColumn}).mid(0, 2), QStringList({"save01.dat", "save00.dat"}));
}

void WindowSaveListTest::theListFollowsTheFolder()
{
    Editor editor;
    const QString first = editor.writeSave(saveWith(5, 1234, 3), QStringLiteral("save00.dat"));
    editor.loadByButton(first);
    ui::SaveListWindow* list = pressCtrlL(editor.window.get());
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 1), readingTimeout);

    // Another program writes a new save, then rewrites the first in place, then deletes one.
    editor.writeSave(saveWith(9, 500, 4), QStringLiteral("save01.dat"));
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 2) && rowNamed(list, QStringLiteral("save01.dat")) >= 0, readingTimeout);
    const int added = rowNamed(list, QStringLiteral("save01.dat"));
    QCOMPARE(list->存档列表->model()->index(added, Column::moneyColumn).data().toString(), QStringLiteral("5000"));

    clickRow(list, rowNamed(list, QStringLiteral("save00.dat")));
    {
        QFile inPlace(first);
        QVERIFY(inPlace.open(QIODevice::ReadWrite));
        QVERIFY(inPlace.seek(save::moneyOffset));
        const char money[] = {char(0x10), char(0x27)};  // 10000
        QCOMPARE(inPlace.write(money, 2), qint64{2});
    }
    QTRY_COMPARE_WITH_TIMEOUT(list->存档列表->model()
                                  ->index(rowNamed(list, QStringLiteral("save00.dat")), Column::moneyColumn)
                                  .data()
                                  .toString(),
                              QStringLiteral("100000"), readingTimeout);
    // The selected row stays selected through the change.
    QCOMPARE(list->selectedPaths(), QStringList({QFileInfo(first).absoluteFilePath()}));

    QVERIFY(QFile::remove(editor.pathOf(QStringLiteral("save01.dat"))));
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 1), readingTimeout);
}

void WindowSaveListTest::enterOpensTheChosenSaveAfterAskingAboutEdits()
{
    Editor editor;
    const QString first = editor.writeSave(saveWith(5, 1234, 3), QStringLiteral("save00.dat"));
    const QString second = editor.writeSave(saveWith(6, 2000, 4), QStringLiteral("save01.dat"));
    QVERIFY(setModified(first, QDateTime::currentDateTime().addSecs(-60)));
    editor.loadByButton(first);
    typeInto(editor.window->攻击编辑框, QStringLiteral("77"));
    QTest::keyClick(editor.window->攻击编辑框, Qt::Key_Return);

    ui::SaveListWindow* list = pressCtrlL(editor.window.get());
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 2), readingTimeout);
    // The newest is on top and chosen as the list opens.
    QCOMPARE(list->selectedPaths(), QStringList({QFileInfo(second).absoluteFilePath()}));
    QCOMPARE(list->focusWidget(), list->存档列表);
    ui::Alert::takeRecorded();
    ui::Alert::queueAnswers({1});  // 不保存
    QTest::keyClick(list->存档列表, Qt::Key_Return);

    const QStringList asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().startsWith(QStringLiteral("question|保存存档|是否将更改保存到")), qPrintable(asked.front()));
    QCOMPARE(editor.window->savePath(), second);
    QCOMPARE(editor.window->金钱编辑框->text(), QStringLiteral("20000"));
    // The list stays open for the next choice.
    QVERIFY(saveList(editor.window.get()));
}

void WindowSaveListTest::twoRowsAreCompared()
{
    Editor editor;
    auto older = saveWith(5, 1234, 3);
    auto newer = saveWith(6, 1234, 3);
    fieldByte(newer, 2, CharacterField::level) = 10;
    fieldByte(older, 2, CharacterField::magicBits) = 0b0000'0100;  // 雷电
    fieldByte(newer, 2, CharacterField::magicBits) = 0b0000'1000;  // 火球
    const QString olderPath = editor.writeSave(older, QStringLiteral("a.dat"));
    const QString newerPath = editor.writeSave(newer, QStringLiteral("b.dat"));
    QVERIFY(setModified(olderPath, QDateTime::currentDateTime().addSecs(-600)));
    editor.loadByButton(olderPath);

    ui::SaveListWindow* list = pressCtrlL(editor.window.get());
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 2), readingTimeout);
    clickRow(list, 0);
    clickRow(list, 1, Qt::ControlModifier);
    QCOMPARE(list->selectedPaths().size(), 2);
    QVERIFY(list->比较按钮->isEnabled());
    QTest::mouseClick(list->比较按钮, Qt::LeftButton);

    auto* compare = list->findChild<ui::CompareWindow*>(QStringLiteral("比较存档窗口"));
    QVERIFY(compare);
    // The older on the left, whichever row was chosen first.
    QCOMPARE(compare->差别列表->headerItem()->text(1), QStringLiteral("a.dat"));
    QCOMPARE(
        comparisonRows(compare),
        QStringList({"关数 | 5 | 6", "拉娜（第1个） 人物等级 | 3 | 10", "拉娜（第1个） 魔法与召唤 | 雷电 | 火球"}));
    // The right one opened from here, which closes the comparison.
    QCOMPARE(compare->右边按钮->text(), QStringLiteral("读取“b.dat”(&2)"));
    QTest::mouseClick(compare->右边按钮, Qt::LeftButton);
    QCOMPARE(editor.window->savePath(), newerPath);
    QTRY_VERIFY_WITH_TIMEOUT(!list->findChild<ui::CompareWindow*>(), testsupport::patienceMs);
}

void WindowSaveListTest::aRowIsComparedWithTheOpenSave()
{
    Editor editor;
    const QString open = editor.writeSave(saveWith(5, 1234, 3), QStringLiteral("a.dat"));
    editor.writeSave(saveWith(5, 1234, 3), QStringLiteral("b.dat"));
    editor.loadByButton(open);
    ui::SaveListWindow* list = pressCtrlL(editor.window.get());
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 2), readingTimeout);

    // The open save's own row has nothing to compare with but a second row.
    clickRow(list, rowNamed(list, QStringLiteral("a.dat")));
    QVERIFY(!list->比较按钮->isEnabled());
    clickRow(list, rowNamed(list, QStringLiteral("b.dat")));
    QVERIFY(list->比较按钮->isEnabled());
    list->activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == list; }));
    // The button shows its press, then clicks.
    QTest::keyClick(list, Qt::Key_C, Qt::AltModifier);
    ui::CompareWindow* compare = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((compare = list->findChild<ui::CompareWindow*>(QStringLiteral("比较存档窗口"))),
                             testsupport::patienceMs);
    QCOMPARE(compare->差别列表->headerItem()->text(1), QStringLiteral("修改器里的存档（a.dat）"));
    QCOMPARE(comparisonRows(compare), QStringList({"相同 |  | "}));
    QVERIFY(compare->比较说明->text().endsWith(QStringLiteral("相同")));
    QVERIFY(compare->左边按钮->isHidden());
    QVERIFY(!compare->右边按钮->isHidden());
}

void WindowSaveListTest::aKeptVersionIsComparedAndRestored()
{
    Editor editor;
    const QString path = editor.writeSave(saveWith(5, 1234, 3));
    editor.loadByButton(path);
    typeInto(editor.window->金钱编辑框, QStringLiteral("99990"));
    editor.clickSave();  // the file as loaded goes to the .bak and the history

    QVERIFY(pressShortcut(editor.window.get(), Qt::CTRL | Qt::Key_H));
    auto* history = editor.window->findChild<ui::HistoryWindow*>(QStringLiteral("历史存档窗口"));
    QVERIFY(history);
    QVERIFY(history->比较按钮->isEnabled());
    QTest::mouseClick(history->比较按钮, Qt::LeftButton);
    auto* compare = history->findChild<ui::CompareWindow*>(QStringLiteral("比较存档窗口"));
    QVERIFY(compare);
    QCOMPARE(comparisonRows(compare), QStringList({"金钱 | 12340 | 99990"}));
    QCOMPARE(compare->差别列表->headerItem()->text(2), QStringLiteral("现在的存档（save00.dat）"));
    QVERIFY(compare->右边按钮->isHidden());
    // Each side named as 历史存档 lists it; where the files lie, on hovering.
    const QString taken = history->版本列表->topLevelItem(0)->text(0);
    QVERIFY2(compare->比较说明->text().startsWith(
                 QStringLiteral(
                     "左边：版本 %1，修改器保存前的存档（.bak 备份也是这个版本）\n右边：现在的存档（save00.dat）\n")
                     .arg(taken)),
             qPrintable(compare->比较说明->text()));
    QCOMPARE(compare->比较说明->toolTip(),
             QStringLiteral("左边：%1\n右边：%2")
                 .arg(QDir::toNativeSeparators(io::SaveHistory().versions(path).front().file),
                      QDir::toNativeSeparators(path)));

    // Restored from here: the save holds the version as it was shown, even
    // when its file changed since (a folder sync); the comparison is done.
    const auto copies = io::SaveHistory().versions(path);
    QCOMPARE(copies.size(), std::size_t{1});
    QVERIFY(writeBytes(copies.front().file, saveWith(7, 1234, 3)));
    QCOMPARE(compare->左边按钮->text(), QStringLiteral("恢复此版本(&1)"));
    ui::Alert::queueAnswers({0});  // 恢复
    QTest::mouseClick(compare->左边按钮, Qt::LeftButton);
    QCOMPARE(readBytes(path), saveWith(5, 1234, 3));
    QCOMPARE(editor.window->金钱编辑框->text(), QStringLiteral("12340"));
    QTRY_VERIFY_WITH_TIMEOUT(!history->findChild<ui::CompareWindow*>(), testsupport::patienceMs);
}

// With edits not yet saved, the open save is compared as the window shows
// it, and its column says so, from 存档一览 and from 历史存档 alike.
void WindowSaveListTest::pendingEditsAreComparedAsShown()
{
    Editor editor;
    const QString open = editor.writeSave(saveWith(5, 1234, 3), QStringLiteral("a.dat"));
    editor.writeSave(saveWith(5, 1234, 3), QStringLiteral("b.dat"));
    editor.loadByButton(open);
    typeInto(editor.window->金钱编辑框, QStringLiteral("99990"));
    editor.clickSave();  // a.dat's first version goes to the history
    typeInto(editor.window->金钱编辑框, QStringLiteral("55550"));
    QVERIFY(editor.window->isWindowModified());

    ui::SaveListWindow* list = pressCtrlL(editor.window.get());
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 2), readingTimeout);
    clickRow(list, rowNamed(list, QStringLiteral("b.dat")));
    QTest::mouseClick(list->比较按钮, Qt::LeftButton);
    auto* compare = list->findChild<ui::CompareWindow*>(QStringLiteral("比较存档窗口"));
    QVERIFY(compare);
    QCOMPARE(compare->差别列表->headerItem()->text(1), QStringLiteral("现在（含未保存的修改）"));
    QCOMPARE(comparisonRows(compare), QStringList({"金钱 | 55550 | 12340"}));
    compare->close();
    list->close();

    QVERIFY(pressShortcut(editor.window.get(), Qt::CTRL | Qt::Key_H));
    auto* history = editor.window->findChild<ui::HistoryWindow*>(QStringLiteral("历史存档窗口"));
    QVERIFY(history);
    QTest::mouseClick(history->比较按钮, Qt::LeftButton);
    compare = history->findChild<ui::CompareWindow*>(QStringLiteral("比较存档窗口"));
    QVERIFY(compare);
    QCOMPARE(compare->差别列表->headerItem()->text(2), QStringLiteral("现在（含未保存的修改）"));
    QCOMPARE(comparisonRows(compare), QStringList({"金钱 | 12340 | 55550"}));
}

void WindowSaveListTest::twoHundredSavesAreListed()
{
    Editor editor;
    constexpr int saves = 200;
    for (int n = 0; n < saves; ++n)
        editor.writeSave(saveWith(1 + n % 78, n, 1 + n % 10), QStringLiteral("save%1.dat").arg(n, 3, 10, QChar('0')));
    editor.loadByButton(editor.pathOf(QStringLiteral("save000.dat")));

    ui::SaveListWindow* list = pressCtrlL(editor.window.get());
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, saves), readingTimeout);
    const QAbstractItemModel* model = list->存档列表->model();
    for (int row = 0; row < saves; ++row) {
        const int n = model->index(row, Column::nameColumn).data().toString().mid(4, 3).toInt();
        QCOMPARE(model->index(row, Column::moneyColumn).data().toString(), QString::number(n) + "0");
        QVERIFY(model->index(row, Column::stageColumn)
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("%1 ").arg(1 + n % 78, 2, 10, QChar('0'))));
        QCOMPARE(model->index(row, Column::verdictColumn).data().toString(), QStringLiteral("是"));
    }
    // Grown for its rows, but only as far as the screen's room.
    QVERIFY(list->screen()->availableGeometry().contains(list->frameGeometry()));
    QVERIFY(!list->存档列表->viewport()->rect().contains(
        list->存档列表->visualRect(model->index(saves - 1, Column::nameColumn))));
}

// A folder of sixteen saves (a game's slots) opens with all of them in view,
// none hidden below the list's bottom edge.
void WindowSaveListTest::theWindowOpensShowingEveryRow()
{
    Editor editor;
    constexpr int saves = 16;
    for (int n = 0; n < saves; ++n)
        editor.writeSave(saveWith(1 + n, n, 1 + n % 10), QStringLiteral("save%1.dat").arg(n, 2, 10, QChar('0')));
    editor.loadByButton(editor.pathOf(QStringLiteral("save00.dat")));

    ui::SaveListWindow* list = pressCtrlL(editor.window.get());
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, saves), readingTimeout);
    QTreeView* view = list->存档列表;
    for (int row = 0; row < saves; ++row)
        QVERIFY2(view->viewport()->rect().contains(view->visualRect(view->model()->index(row, Column::nameColumn))),
                 qPrintable(QStringLiteral("row %1 is out of view").arg(row + 1)));
    QVERIFY(list->screen()->availableGeometry().contains(list->frameGeometry()));
}

void WindowSaveListTest::theEmptyWindowOffersTheList()
{
    // The folder of a save opened in an earlier run.
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    ui::rememberSaveFolder(path);
    auto* offer = control<QPushButton>(editor.window.get(), "存档一览按钮");
    QVERIFY(offer->isVisible());
    QTest::mouseClick(offer, Qt::LeftButton);
    ui::SaveListWindow* list = saveList(editor.window.get());
    QVERIFY(list);
    QCOMPARE(list->文件夹路径->text(), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 1), readingTimeout);
    QTest::keyClick(list->存档列表, Qt::Key_Return);
    QCOMPARE(editor.window->savePath(), path);
    QVERIFY(!offer->isVisible());
}

void WindowSaveListTest::recentSavesNewestFirstAndAMissingOneRemoved()
{
    Editor editor;
    QStringList paths;
    for (const char* name : {"a.dat", "b.dat", "c.dat"})
        paths << editor.writeSave(sampleSave(), QString::fromUtf8(name));
    for (const QString& path : paths)
        editor.loadByButton(path);
    editor.loadByButton(paths[0]);  // again: to the top, once

    auto* recent = control<ui::RecentSavesMenu>(editor.window.get(), "最近读取菜单");
    const auto entries = [&] {
        QStringList texts;
        for (QAction* a : recent->actions())
            texts << a->text();
        return texts;
    };
    recent->rebuild();
    const QString folder = QDir::toNativeSeparators(editor.folder.path());
    QCOMPARE(entries(),
             QStringList({"&1 a.dat\t" + folder, "&2 c.dat\t" + folder, "&3 b.dat\t" + folder, "",
                          QStringLiteral("清空列表(&C)")}));

    // Alt+F, R, 3 opens the third.
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_F, {Qt::Key_R, Qt::Key_3}));
    QCOMPARE(editor.window->savePath(), paths[1]);

    // A file that went is shown as such; chosen, it is offered for removal.
    QVERIFY(QFile::remove(paths[0]));
    recent->rebuild();
    QCOMPARE(entries()[1], "&2 a.dat（已不存在）\t" + folder);
    ui::Alert::takeRecorded();
    ui::Alert::queueAnswers({0});  // 删去
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_F, {Qt::Key_R, Qt::Key_2}));
    const QStringList asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().contains(QStringLiteral("已不存在")), qPrintable(asked.front()));
    recent->rebuild();
    QCOMPARE(entries(),
             QStringList({"&1 b.dat\t" + folder, "&2 c.dat\t" + folder, "", QStringLiteral("清空列表(&C)")}));
    QCOMPARE(editor.window->savePath(), paths[1]);
}

// The settings file is written after the window shows the save, not before,
// and closing the window writes what is still waiting. (Qt also writes a
// settings file's changes whenever the program opens it again, so nothing
// here reads the settings before the file is checked.)
void WindowSaveListTest::anOpenedSaveIsRememberedLaterOrAtClose()
{
    Editor editor;
    const QString first = editor.writeSave(sampleSave(), QStringLiteral("first.dat"));
    const QString second = editor.writeSave(sampleSave(), QStringLiteral("second.dat"));
    const QString settingsFile = QSettings().fileName();
    const auto written = [&](const QString& path) {
        const std::vector<std::uint8_t> bytes = readBytes(settingsFile);
        return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
            .contains(QFileInfo(path).fileName());
    };

    editor.loadByButton(first);
    QTRY_VERIFY_WITH_TIMEOUT(written(first), testsupport::patienceMs);

    editor.loadByButton(second);
    editor.window->close();
    QVERIFY(written(second));
    QCOMPARE(ui::recentSaves().value(0), second);
}

// A save that went after the editor saved it: chosen from 最近读取, the
// question says how many versions the editor keeps and offers 历史存档.
void WindowSaveListTest::aGoneRecentSaveTellsOfItsVersions()
{
    Editor editor;
    const QString path = editor.writeSave(sampleSave(), QStringLiteral("a.dat"));
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QStringLiteral("66"));
    editor.clickSave();
    typeInto(editor.window->攻击编辑框, QStringLiteral("67"));
    editor.clickSave();
    QVERIFY(QFile::remove(path));
    const int kept = io::keptVersionCount(io::SaveHistory(), path);
    QVERIFY(kept > 0);

    ui::Alert::takeRecorded();
    ui::Alert::queueAnswers({1});  // 历史存档
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_F, {Qt::Key_R, Qt::Key_1}));
    const QStringList asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().contains(QStringLiteral("修改器保存着这个存档的 %1 个版本").arg(kept)),
             qPrintable(asked.front()));
    QVERIFY2(asked.front().endsWith(QStringLiteral("|删去(&R)/历史存档(&H)…/保留")), qPrintable(asked.front()));
    QTRY_VERIFY_WITH_TIMEOUT(editor.window->findChild<ui::HistoryWindow*>(), testsupport::patienceMs);
}

void WindowSaveListTest::aFileThatIsNotASaveIsAskedAbout()
{
    Editor editor;
    // A save asks nothing.
    const QString save = editor.writeSave(sampleSave());
    editor.loadByButton(save);
    QCOMPARE(ui::Alert::takeRecorded(), QStringList());

    const QString config = editor.writeSave(randomBytes(4096), QStringLiteral("config.dat"));
    editor.loadByButton(config);  // no answer queued: 取消, as Escape
    const QStringList asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().startsWith(QStringLiteral("question|读取存档|这个文件看起来不是苍穹棋局2的存档：")),
             qPrintable(asked.front()));
    QVERIFY2(asked.front().endsWith(QStringLiteral("|仍然读取(&O)/取消")), qPrintable(asked.front()));
    QCOMPARE(editor.window->savePath(), save);

    ui::Alert::queueAnswers({0});  // 仍然读取
    editor.loadByButton(config);
    QCOMPARE(ui::Alert::takeRecorded().size(), 1);
    QCOMPARE(editor.window->savePath(), config);
}

void WindowSaveListTest::aRowIsCopiedToANewNameWithoutBeingOpened()
{
    Editor editor;
    const auto firstBytes = saveWith(5, 1234, 3);
    const auto secondBytes = saveWith(6, 2000, 4);
    ui::SaveListWindow* list = listBesideAnEditedSave(editor, firstBytes, secondBytes);
    QVERIFY(list);
    const QString first = editor.pathOf(QStringLiteral("save00.dat"));
    const QString second = editor.pathOf(QStringLiteral("save01.dat"));

    // 复制为…(Y) on save01, to a new name typed without its extension.
    clickRow(list, rowNamed(list, QStringLiteral("save01.dat")));
    ui::FileDialog::setNextFileName(editor.pathOf(QStringLiteral("save02")));
    QVERIFY(pressShortcut(list->存档列表, Qt::ALT | Qt::Key_Y));
    // The button shows its press, then clicks.
    const QString copy = editor.pathOf(QStringLiteral("save02.dat"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(copy), readingTimeout);
    QCOMPARE(ui::FileDialog::lastRequest().initialPath, QFileInfo(second).absoluteFilePath());
    QCOMPARE(readBytes(copy), secondBytes);
    QTRY_VERIFY_WITH_TIMEOUT(allRead(list, 3), readingTimeout);
    // Nothing was opened or asked: the open save and its edit are as they were.
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
    QCOMPARE(editor.window->savePath(), first);
    QVERIFY(editor.window->isWindowModified());

    // save00 over save01, from the row's own menu: asked first, naming save01's stage and money as the list shows them.
    const int target = rowNamed(list, QStringLiteral("save01.dat"));
    const QString stage = list->存档列表->model()->index(target, Column::stageColumn).data().toString();
    const QString money = list->存档列表->model()->index(target, Column::moneyColumn).data().toString();
    clickRow(list, rowNamed(list, QStringLiteral("save00.dat")));
    for (const int answer : {1, 0}) {  // 取消, then 替换
        ui::Alert::queueAnswers({answer});
        ui::FileDialog::setNextFileName(second);
        QVERIFY(chooseFromContextMenu(list->存档列表->viewport(), {Qt::Key_Y}));
        const QStringList asked = ui::Alert::takeRecorded();
        QCOMPARE(asked.size(), 1);
        for (const QString& named : {QStringLiteral("save01.dat"), stage, money})
            QVERIFY2(asked.front().contains(named), qPrintable(asked.front() + " lacks " + named));
        QCOMPARE(readBytes(second), answer == 1 ? secondBytes : firstBytes);
    }
    // The replaced version is kept, as a Save keeps it.
    QCOMPARE(readBytes(second + ".bak"), secondBytes);
    const std::vector<io::HistoryVersion> kept = io::SaveHistory().versions(second);
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(readBytes(kept.front().file), secondBytes);
    QCOMPARE(readBytes(first), firstBytes);
    QCOMPARE(editor.window->savePath(), first);
}

// 复制为… onto the save the editor has open: its edits are asked about first,
// then the window shows the copy, and the next Save asks nothing.
void WindowSaveListTest::aCopyOverTheOpenSaveIsWhatTheWindowThenShows()
{
    Editor editor;
    const auto openBytes = saveWith(5, 1234, 3);
    const auto otherBytes = saveWith(6, 2000, 4);
    ui::SaveListWindow* list = listBesideAnEditedSave(editor, openBytes, otherBytes);
    QVERIFY(list);
    const QString open = editor.pathOf(QStringLiteral("save00.dat"));
    clickRow(list, rowNamed(list, QStringLiteral("save01.dat")));

    // 取消 at the edits' question: nothing is written, the edit stays.
    ui::Alert::queueAnswers({2});
    ui::FileDialog::setNextFileName(open);
    QVERIFY(pressShortcut(list->存档列表, Qt::ALT | Qt::Key_Y));
    QStringList asked;
    QVERIFY(QTest::qWaitFor([&] { return !(asked = ui::Alert::takeRecorded()).isEmpty(); }, readingTimeout));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().startsWith(QStringLiteral("question|保存存档|")), qPrintable(asked.front()));
    QCOMPARE(readBytes(open), openBytes);
    QCOMPARE(editor.window->攻击编辑框->text(), QStringLiteral("77"));

    // 不保存, then 替换: the save holds the copy and the window shows it.
    ui::Alert::queueAnswers({1, 0});
    ui::FileDialog::setNextFileName(open);
    QVERIFY(pressShortcut(list->存档列表, Qt::ALT | Qt::Key_Y));
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(open), otherBytes, readingTimeout);
    asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked.front().startsWith(QStringLiteral("question|保存存档|")), qPrintable(asked.front()));
    QCOMPARE(editor.window->等级编辑框->text(), QStringLiteral("4"));
    QVERIFY(!editor.window->isWindowModified());
    QCOMPARE(readBytes(open + ".bak"), openBytes);

    // Saving it again is the editor's own file: nothing is asked.
    typeInto(editor.window->攻击编辑框, QStringLiteral("66"));
    editor.clickSave();
    QVERIFY2(ui::Alert::takeRecorded().isEmpty(), "the copy was taken for another program's change");
    QCOMPARE(int(readBytes(open)[addressOf(0, CharacterField::attack)]), 66);
}

#ifdef Q_OS_UNIX
namespace {

// A read of the list's thread that hangs, as one from a sleeping network
// folder does, until it is let go or, at the latest, a few seconds on.
std::atomic<bool> readHanging{false};
std::atomic<bool> readLetGo{false};
std::thread::id windowThread;

ssize_t hangingRead(int fd, void* buffer, std::size_t size)
{
    if (std::this_thread::get_id() != windowThread && !readLetGo) {
        readHanging = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!readLetGo && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        readLetGo = true;
    }
    return ::read(fd, buffer, size);
}

}  // namespace

// Closing 存档一览 while its thread hangs in a read closes the window at once:
// the thread finishes the read on its own, and nothing it finds arrives.
void WindowSaveListTest::closingNeverWaitsForAHangingRead()
{
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    struct HangingReads {
        const io::SystemCalls system = io::systemCalls();
        HangingReads()
        {
            windowThread = std::this_thread::get_id();
            readHanging = false;
            readLetGo = false;
            io::systemCalls().read = hangingRead;
        }
        ~HangingReads()
        {
            readLetGo = true;
            io::systemCalls() = system;
        }
    } hangingReads;

    QPointer<ui::SaveListWindow> list = pressCtrlL(editor.window.get());
    QVERIFY(list);
    QTRY_VERIFY(readHanging);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!list);
    QVERIFY2(!readLetGo, "the window waited for the read");
    readLetGo = true;
    QTRY_COMPARE(ui::SaveFolderReader::threadsRunning(), 0);
}
#endif

EDITOR_TEST_MAIN(WindowSaveListTest)
#include "window_save_list_test.moc"
