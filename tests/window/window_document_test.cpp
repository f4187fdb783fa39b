// Every window draws the open save as the document holds it, whatever the
// player did last: the main window's commands and controls wait for a save
// and stay as the open save has them through a failed or refused open and
// 另存为; 历史存档 and 存档一览, left open beside the editor, follow a Save
// and 另存为 made in the main window without being refreshed by hand.

#include <QFileSystemWatcher>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>

#include "ui/history/history_window.h"
#include "ui/save_list/save_list_model.h"
#include "ui/save_list/save_list_window.h"
#include "menu_input.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;

namespace {

const QColor labelGrey(128, 128, 128);
const QColor labelBlack(0, 0, 0);

// What differs from the window as it should be with a save open (`open`) or
// none, by name: empty when every command, control and label is as it should be.
QStringList notAsTheDocument(ui::MainWindow& w, bool open)
{
    QStringList wrong;
    const auto expect = [&](const QObject* thing, bool actual, bool wanted, const char* what) {
        if (actual != wanted)
            wrong << QStringLiteral("%1 %2").arg(thing->objectName(), QString::fromUtf8(what));
    };
    const std::vector<QWidget*> controls{w.保存按钮,     w.人物选择框, w.职业选择框, w.武器选择框, w.防具选择框,
                                         w.基础能力栏,   w.魔法栏,     w.关数选择框, w.金钱编辑框, w.等级编辑框,
                                         w.经验编辑框,   w.攻击编辑框, w.防御编辑框, w.攻击修正框, w.防御修正框,
                                         w.魔法值编辑框, w.魔法格,     w.兵种格};
    for (QWidget* control : controls)
        expect(control, control->isEnabled(), open, "enabled");

    std::vector<QAction*> commands{w.保存存档动作,       w.另存为动作,     w.历史存档动作,
                                   w.打开存档文件夹动作, w.还原此人物动作, w.还原全部动作,
                                   w.金钱最大动作,       w.复制人物动作,   w.粘贴人物动作};
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("人物菜单"))->actions())
        if (!a->isSeparator())
            commands.push_back(a);  // each command for the shown character, and 对全部人物
    for (QAction* a : commands) {
        const QString name = a->objectName().isEmpty() ? a->text() : a->objectName();
        if (a->isEnabled() != open)
            wrong << name + QStringLiteral(" enabled");
    }

    for (const ui::Label* label : {w.金钱标签, w.关数标签, w.等级标签, w.职业标签, w.经验标签, w.武器标签, w.防具标签,
                                   w.攻击标签, w.防御标签, w.攻击修正标签, w.防御修正标签, w.魔法值标签})
        expect(label, label->palette().color(QPalette::Active, QPalette::WindowText) == labelBlack, open, "black");
    expect(w.基础能力栏, w.基础能力栏->palette().color(QPalette::Active, QPalette::WindowText) == labelBlack, open,
           "caption black");

    // Whatever is open: the file is chosen with 读取存档, the path box and
    // 魔法防御 only show, and the status line offers 存档一览 while none is.
    expect(w.读取存档按钮, w.读取存档按钮->isEnabled(), true, "enabled");
    expect(w.读取存档动作, w.读取存档动作->isEnabled(), true, "enabled");
    expect(w.存档路径框, w.存档路径框->isEnabled(), false, "enabled");
    expect(w.魔法防御编辑框, w.魔法防御编辑框->isEnabled(), false, "enabled");
    expect(w.魔法防御标签, w.魔法防御标签->palette().color(QPalette::Active, QPalette::WindowText) == labelGrey, true,
           "grey");
    expect(w.存档一览按钮, w.存档一览按钮->isVisibleTo(&w), !open, "shown");
    return wrong;
}

// A shortcut pressed in the editor's window once the player has brought it
// forward from a window of its own (历史存档, 存档一览) that came up first.
bool pressInEditor(ui::MainWindow& w, QKeyCombination key)
{
    if (!QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, testsupport::patienceMs))
        return false;
    w.activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, testsupport::patienceMs))
        return false;
    QTest::keyClick(&w, key.key(), key.keyboardModifiers());
    return true;
}

// Ctrl+Shift+S with the name the player gives the dialog.
bool saveAsByKeys(Editor& editor, const QString& path)
{
    ui::FileDialog::setNextFileName(path);
    return pressInEditor(*editor.window, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
}

ui::HistoryWindow* historyWindow(ui::MainWindow* window)
{
    return window->findChild<ui::HistoryWindow*>(QStringLiteral("历史存档窗口"));
}

ui::SaveListWindow* saveList(ui::MainWindow* window)
{
    return window->findChild<ui::SaveListWindow*>(QStringLiteral("存档一览窗口"));
}

// The cell of `column` in the row of the file named `name`; empty when no row is.
QString cellOf(ui::SaveListWindow* list, const QString& name, ui::SaveListModel::Column column)
{
    const QAbstractItemModel* model = list->存档列表->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, ui::SaveListModel::nameColumn).data().toString() == name)
            return model->index(row, column).data().toString();
    return {};
}

constexpr int readingTimeout = 20000;  // milliseconds; a loaded machine reads slowly

}  // namespace

class WindowDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowIsDrawnFromTheOpenSaveAfterEveryOpen();
    void theHistoryWindowFollowsTheOpenSave();
    void theSaveListShowsASaveMadeInTheEditor();
};

// Opening fails, is refused or is another name: each command and control
// stays as the document says, a save open or none.
void WindowDocumentTest::theWindowIsDrawnFromTheOpenSaveAfterEveryOpen()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const QString missing = editor.pathOf(QStringLiteral("missing.dat"));
    const QString notASave = editor.writeSave(randomBytes(4096), QStringLiteral("config.dat"));
    QCOMPARE(notAsTheDocument(w, false), QStringList());

    editor.loadByButton(missing);
    QCOMPARE(notAsTheDocument(w, false), QStringList());
    editor.loadByButton(notASave);  // 取消, as Escape
    QCOMPARE(notAsTheDocument(w, false), QStringList());
    QCOMPARE(w.windowTitle(), ui::programTitle + QStringLiteral("[*]"));

    const QString save = editor.writeSave(sampleSave());
    editor.loadByButton(save);
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    editor.loadByButton(notASave);
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    editor.loadByButton(missing);
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    QCOMPARE(w.存档路径框->text(), QDir::toNativeSeparators(save));

    ui::FileDialog::setNextCancel();
    QVERIFY(pressShortcut(&w, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    const QString other = editor.pathOf(QStringLiteral("other.dat"));
    QVERIFY(saveAsByKeys(editor, other));
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    QCOMPARE(w.存档路径框->text(), QDir::toNativeSeparators(other));
    QCOMPARE(w.windowTitle(), QStringLiteral("other.dat[*] - ") + ui::programTitle);
    QCOMPARE(errorsOnly(ui::Alert::takeRecorded()).size(), 2);  // the missing file, twice
}

// 历史存档 stays open beside the editor and is the open save's: each Save
// made in the editor lists the version it kept, and after 另存为 the window
// lists the new file's versions under its name, with nothing pressed in it.
void WindowDocumentTest::theHistoryWindowFollowsTheOpenSave()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    editor.loadByButton(editor.writeSave(sampleSave()));
    QVERIFY(pressShortcut(&w, Qt::CTRL | Qt::Key_H));
    ui::HistoryWindow* history = historyWindow(&w);
    QVERIFY(history);
    QCOMPARE(history->版本列表->topLevelItemCount(), 0);
    const auto saveMoney = [&](const QString& money) {
        typeInto(w.金钱编辑框, money);
        return pressInEditor(w, Qt::CTRL | Qt::Key_S) && !w.isWindowModified();
    };

    QVERIFY(saveMoney(QStringLiteral("99990")));
    QTRY_COMPARE_WITH_TIMEOUT(history->版本列表->topLevelItemCount(), 1, testsupport::patienceMs);
    QCOMPARE(history->版本列表->topLevelItem(0)->text(2), QStringLiteral("金钱 99990→12340"));
    QVERIFY(saveMoney(QStringLiteral("50000")));
    QTRY_COMPARE_WITH_TIMEOUT(history->版本列表->topLevelItemCount(), 2, testsupport::patienceMs);
    QCOMPARE(history->版本列表->topLevelItem(0)->text(2), QStringLiteral("金钱 50000→99990"));
    // Still the one window: Ctrl+H brings it forward.
    QVERIFY(pressInEditor(w, Qt::CTRL | Qt::Key_H));
    QCOMPARE(w.findChildren<ui::HistoryWindow*>().size(), 1);

    QVERIFY(saveAsByKeys(editor, editor.pathOf(QStringLiteral("other.dat"))));
    QTRY_COMPARE_WITH_TIMEOUT(history->windowTitle(), QStringLiteral("历史存档 - other.dat"), testsupport::patienceMs);
    QCOMPARE(history->版本列表->topLevelItemCount(), 0);
    QVERIFY2(history->存档说明->text().contains(QStringLiteral("other.dat")), qPrintable(history->存档说明->text()));
    QVERIFY(saveMoney(QStringLiteral("60000")));
    QTRY_COMPARE_WITH_TIMEOUT(history->版本列表->topLevelItemCount(), 1, testsupport::patienceMs);
    QCOMPARE(history->版本列表->topLevelItem(0)->text(2), QStringLiteral("金钱 60000→50000"));
}

// 存档一览 shows the open save's row as a Save in the editor left it, also
// in a folder whose changes the system does not report (a network share).
void WindowDocumentTest::theSaveListShowsASaveMadeInTheEditor()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    QVERIFY(pressShortcut(&w, Qt::CTRL | Qt::Key_L));
    ui::SaveListWindow* list = saveList(&w);
    QVERIFY(list);
    auto* watcher = list->findChild<QFileSystemWatcher*>();
    QVERIFY(watcher);
    watcher->blockSignals(true);
    // A list just opened reads the folder twice (once more for a file
    // written between its listing and its watch); both are done before the
    // Save, so that neither could show it.
    QStringList readings;
    connect(list->model(), &ui::SaveListModel::listed, list, [&readings] { readings << QStringLiteral("listed"); });
    connect(list->model(), &QAbstractItemModel::dataChanged, list, [&readings] {
        if (readings.value(readings.size() - 1) == QStringLiteral("listed"))
            readings << QStringLiteral("read");
    });
    QTRY_COMPARE_WITH_TIMEOUT(readings, QStringList({"listed", "read", "listed", "read"}), readingTimeout);
    const QString name = QFileInfo(path).fileName();
    QCOMPARE(cellOf(list, name, ui::SaveListModel::moneyColumn), QStringLiteral("12340"));
    QCOMPARE(cellOf(list, name, ui::SaveListModel::versionsColumn), QString());

    typeInto(w.金钱编辑框, QStringLiteral("99990"));
    chooseEntry(w.关数选择框, 7);
    QVERIFY(pressInEditor(w, Qt::CTRL | Qt::Key_S));
    QVERIFY(!w.isWindowModified());
    QVERIFY(readBytes(path) != sampleSave());
    QTRY_COMPARE_WITH_TIMEOUT(cellOf(list, name, ui::SaveListModel::moneyColumn), QStringLiteral("99990"),
                              readingTimeout);
    QVERIFY(cellOf(list, name, ui::SaveListModel::stageColumn).startsWith(QStringLiteral("08 ")));
    QCOMPARE(cellOf(list, name, ui::SaveListModel::versionsColumn), QStringLiteral("1 个"));
}

EDITOR_TEST_MAIN(WindowDocumentTest)
#include "window_document_test.moc"
