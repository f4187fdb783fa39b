// The menus and their commands as a player uses them: the menu bar with its
// accelerators, the shortcuts, the context menus of the three groups; the
// bytes Save then writes, and none before; the link button, the about box,
// the save's folder and where the window opens.

#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <functional>

#include "menu_input.h"
#include "ui/toolkit/web_link.h"
#include "ui/startup/window_position.h"
#include "io/file_errors.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;
using save::CharacterField;
using Keys = QList<Qt::Key>;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes one value per byte of the field for character c, starting at byte index 0. A multi-byte
// field such as the magic bits therefore takes a list of four values.
void setField(Bytes& bytes, int c, CharacterField field, const std::vector<int>& values)
{
    for (std::size_t b = 0; b < values.size(); ++b)
        fieldByte(bytes, c, field, static_cast<int>(b)) = static_cast<std::uint8_t>(values[b]);
}

// The troop bytes with every one of the 67 buttons on.
std::vector<int> everyTroop()
{
    // Starts from all-zero bytes and ORs in the bit of each button, numbered 1 to
    // troopButtonCount. Bits that no button maps to stay zero.
    std::vector<int> bytes(save::troopByteCount);
    for (int n = 1; n <= save::troopButtonCount; ++n)
        bytes[static_cast<std::size_t>(save::troopBitOf(n).byteIndex)] |= save::troopBitOf(n).mask;
    return bytes;
}

// The troop bits of the buttons as `buttons` has them; the bits without a
// button keep what the file holds.
void setTroops(Bytes& bytes, int c, const std::vector<int>& buttons)
{
    // For each troop byte, mask holds the bits that have buttons. The new byte takes those bits
    // from buttons and keeps every other bit from the file. With all-zero buttons, for example,
    // only the button bits are cleared.
    for (int j = 0; j < save::troopByteCount; ++j) {
        const int mask = save::troopButtonMask[std::size_t(j)];
        std::uint8_t& byte = fieldByte(bytes, c, CharacterField::troopBits, j);
        byte = static_cast<std::uint8_t>((buttons[std::size_t(j)] & mask) | (byte & ~mask));
    }
}

// The bytes 属性全满 is expected to write for character c: level 10 and each listed number 99. Every
// other field is untouched.
void maxed(Bytes& bytes, int c)
{
    for (const auto field : {CharacterField::level})
        setField(bytes, c, field, {10});
    for (const auto field : {CharacterField::attack, CharacterField::defence, CharacterField::attackModifier,
                             CharacterField::defenceModifier, CharacterField::magicPoints})
        setField(bytes, c, field, {99});
}

// One command, the way a player gives it.
struct Command {
    // route decides which of the next two fields is read. The helpers below leave the other one as
    // nullptr or Key_unknown.
    enum Route { menuBar, contextMenu } route;
    Qt::Key menuKey;      // the menu bar's menu, for menuBar
    const char* control;  // the control right-clicked, for contextMenu
    Keys keys;            // the items' accelerators
};

Command fromMenu(Qt::Key menuKey, Keys keys)
{
    return {Command::menuBar, menuKey, nullptr, std::move(keys)};
}
Command fromContext(const char* control, Keys keys)
{
    return {Command::contextMenu, Qt::Key_unknown, control, std::move(keys)};
}

// Returns false when the menu path cannot be followed, or, for a context menu, when no child
// widget carries the given object name. The name is decoded from UTF-8 because the object names
// are Chinese.
bool give(ui::MainWindow& w, const Command& command)
{
    if (command.route == Command::menuBar)
        return chooseFromMenuBar(&w, command.menuKey, command.keys);
    QWidget* target = w.findChild<QWidget*>(QString::fromUtf8(command.control));
    return target && chooseFromContextMenu(target, command.keys);
}

}  // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandHasAnAcceleratorAndItsShortcut();
    void commandsWriteTheirBytesOnlyOnSave();
    void commandsWaitForASave();
    void linkButtonAndHomePageOpenTheAboutBox();
    void openTheSavesFolder();
    void savingTellsWhenAndWhereTheBackupWent();
    void aReadOnlySaveIsToldOnLoading();
    void theWindowOpensWhereItWasClosed();
    void aPlaceOffEveryScreenIsPulledBack();
    void closingWhereItOpenedWritesNoSettings();
};

// Walks the bar's menus in order and renders each non-separator item as its text plus its
// shortcuts after a tab. A changed accelerator, a lost shortcut or a reordered item each makes the
// comparison fail.
void WindowCommandsTest::everyCommandHasAnAcceleratorAndItsShortcut()
{
    Editor editor;
    const struct {
        const char* menu;
        QStringList items;  // text, then the shortcuts after a tab
    } menus[] = {
        {"文件(&F)",
         {"读取存档…(&O)\tCtrl+O", "最近读取(&R)", "存档一览…(&L)\tCtrl+L", "保存存档(&S)\tCtrl+S",
          "另存为…(&A)\tCtrl+Shift+S", "历史存档…(&H)\tCtrl+H", "打开存档所在文件夹(&D)", "退出(&X)\tCtrl+Q"}},
        {"编辑(&E)", {"撤销(&U)\tCtrl+Z", "重做(&R)\tCtrl+Y, Ctrl+Shift+Z", "还原此人物(&C)", "还原全部(&A)"}},
        {"人物(&C)",
         {"复制人物(&F)\tCtrl+Shift+C", "粘贴人物(&P)\tCtrl+Shift+V", "属性全满(&M)", "全部魔法与召唤(&A)",
          "清除魔法与召唤(&C)", "反选魔法与召唤(&I)", "全部兵种(&T)", "清除兵种(&R)", "反选兵种(&V)", "金钱最大(&G)",
          "对全部人物(&E)"}},
        {"视图(&I)", {"放大(&I)\tCtrl+=, Ctrl++", "缩小(&O)\tCtrl+-", "原始大小(&R)\tCtrl+0"}},
        {"帮助(&H)", {"主页(&P)", "关于(&A)\tF1"}},
    };
    const QList<QAction*> bar = editor.window->菜单栏->actions();
    QCOMPARE(bar.size(), 5);
    for (int m = 0; m < 5; ++m) {
        QCOMPARE(bar[m]->text(), QString::fromUtf8(menus[m].menu));
        QStringList items;
        for (const QAction* item : bar[m]->menu()->actions()) {
            if (item->isSeparator())
                continue;
            QStringList keys;
            // An item may carry several shortcuts, such as 重做 with Ctrl+Y and Ctrl+Shift+Z. They
            // are joined with ", " in the order the action holds them.
            for (const QKeySequence& key : item->shortcuts())
                keys << key.toString();
            items << item->text() + (keys.isEmpty() ? QString() : QLatin1Char('\t') + keys.join(", "));
        }
        QCOMPARE(items, menus[m].items);
    }
    // The submenu holds the seven character commands again, not the card's two.
    QMenu* everyone = bar[2]->menu()->actions().last()->menu();
    QVERIFY(everyone);
    QStringList again;
    for (const QAction* item : everyone->actions())
        again << item->text();
    QCOMPARE(again, menus[2].items.mid(2, 7));
}

void WindowCommandsTest::commandsWriteTheirBytesOnlyOnSave()
{
    // Every case starts from these same bytes in a fresh editor and file, and applies its own
    // expect to a copy to get the bytes Save should write.
    const Bytes file = sampleSave();
    const struct {
        const char* name;
        QList<Command> commands;
        std::function<void(Bytes&)> expect;
    } cases[] = {
        {"属性全满 from the menu bar", {fromMenu(Qt::Key_C, {Qt::Key_M})}, [](Bytes& b) { maxed(b, 0); }},
        {"属性全满 from 基础能力栏", {fromContext("基础能力栏", {Qt::Key_M})}, [](Bytes& b) { maxed(b, 0); }},
        {"全部魔法与召唤 from 魔法栏",
         {fromContext("魔法栏", {Qt::Key_A})},
         [](Bytes& b) {
             // For character 0 only, all four magic bytes are set in full.
             setField(b, 0, CharacterField::magicBits, {0xFF, 0xFF, 0xFF, 0xFF});
         }},
        {"清除魔法与召唤 from a spell",
         {fromContext("魔法格", {Qt::Key_C})},
         [](Bytes& b) {
             // Right-clicking a single spell cell clears all four magic bytes of the shown
             // character.
             setField(b, 0, CharacterField::magicBits, {0, 0, 0, 0});
         }},
        {"全部兵种 from a troop button",
         {fromContext("兵种格", {Qt::Key_T})},
         [](Bytes& b) { setTroops(b, 0, everyTroop()); }},
        {"反选兵种 twice gives the file's troop bytes back, the bits without a button too",
         {fromMenu(Qt::Key_C, {Qt::Key_V}), fromContext("分组框1", {Qt::Key_V})},
         [](Bytes&) {}},
        {"清除兵种 for everyone from the menu bar",
         {fromMenu(Qt::Key_C, {Qt::Key_E, Qt::Key_R})},
         [](Bytes& b) {
             // The 对全部人物 variant clears the button bits of every character, and each character
             // keeps its other troop bits, as setTroops preserves them.
             for (int c = 0; c < save::characterCount; ++c)
                 setTroops(b, c, std::vector<int>(save::troopByteCount, 0));
         }},
        {"属性全满 for everyone",
         {fromMenu(Qt::Key_C, {Qt::Key_E, Qt::Key_M})},
         [](Bytes& b) {
             // Every character gets the same level and numbers that maxed gives character 0.
             for (int c = 0; c < save::characterCount; ++c)
                 maxed(b, c);
         }},
        {"金钱最大",
         {fromMenu(Qt::Key_C, {Qt::Key_G})},
         [](Bytes& b) {
             // 金钱最大 writes these two bytes at moneyOffset. Money belongs to the file, not to a
             // character, so no character index is involved.
             b[save::moneyOffset] = 0xFF;
             b[save::moneyOffset + 1] = 0x7F;
         }},
        {"还原此人物 after 属性全满 and 全部兵种",
         {fromMenu(Qt::Key_C, {Qt::Key_M}), fromMenu(Qt::Key_C, {Qt::Key_T}), fromMenu(Qt::Key_E, {Qt::Key_C})},
         [](Bytes&) {}},
        {"还原全部 after commands for everyone and the money",
         {fromMenu(Qt::Key_C, {Qt::Key_E, Qt::Key_A}), fromMenu(Qt::Key_C, {Qt::Key_G}),
          fromMenu(Qt::Key_E, {Qt::Key_A})},
         [](Bytes&) {}},
    };
    // Cases whose expect changes nothing, such as 反选兵种 twice or a 还原 command after edits, still
    // run Save. They check that the window ends unmodified and that the file's own bytes are
    // written back.
    for (const auto& test : cases) {
        Editor editor;
        ui::MainWindow& w = *editor.window;
        const QString path = editor.writeSave(file);
        editor.loadByButton(path);
        for (const Command& command : test.commands)
            QVERIFY2(give(w, command), test.name);
        Bytes expected = file;
        test.expect(expected);
        // Commands change only the document in memory; the file on disk must still hold exactly
        // what writeSave put there.
        QVERIFY2(readBytes(path) == file, test.name);  // nothing written before Save
        // The window is marked modified exactly when some byte should differ. For the cases that
        // undo their own changes, no mark is expected.
        QVERIFY2(w.isWindowModified() == (expected != file), test.name);
        QVERIFY2(chooseFromMenuBar(&w, Qt::Key_F, {Qt::Key_S}), test.name);
        QVERIFY2(readBytes(path) == expected, test.name);
        QVERIFY2(!w.isWindowModified(), test.name);
        QVERIFY2(ui::Alert::takeRecorded().isEmpty(), test.name);
    }
}

// Without a save, every command that needs one is disabled, undo and redo included, while 读取存档
// stays available.
void WindowCommandsTest::commandsWaitForASave()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    for (QAction* action : {w.保存存档动作, w.历史存档动作, w.打开存档文件夹动作, w.还原此人物动作, w.还原全部动作,
                            w.金钱最大动作, w.撤销动作, w.重做动作})
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(w.读取存档动作->isEnabled());
    // Before a load, the keys do nothing and nothing is asked.
    QVERIFY(chooseFromMenuBar(&w, Qt::Key_C, {Qt::Key_M}) == false);
    QVERIFY(pressShortcut(&w, Qt::CTRL | Qt::Key_S));
    QVERIFY(ui::Alert::takeRecorded().isEmpty());

    editor.loadByButton(editor.writeSave(sampleSave()));
    for (QAction* action :
         {w.保存存档动作, w.历史存档动作, w.打开存档文件夹动作, w.还原此人物动作, w.还原全部动作, w.金钱最大动作})
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(!w.撤销动作->isEnabled());  // a load starts a fresh history
    // With a save open, Ctrl+H opens 历史存档 without any alert.
    QVERIFY(pressShortcut(&w, Qt::CTRL | Qt::Key_H));
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
}

// Each route to the about box must show exactly one box. aboutBoxes closes whatever it counted, so
// the next count starts from zero.
void WindowCommandsTest::linkButtonAndHomePageOpenTheAboutBox()
{
    Editor editor;
    QList<QUrl> opened;
    // The recording opener stands in for the browser, and it is reset with an empty function
    // before the test ends.
    ui::setWebOpenerForTests([&](const QUrl& url) {
        opened << url;
        return true;
    });
    const auto aboutBoxes = [&] {
        int shown = 0;
        for (QDialog* box : editor.window->findChildren<QDialog*>(QStringLiteral("关于对话框"))) {
            // A bool adds as 0 or 1, so this counts the visible boxes.
            shown += box->isVisible();
            box->close();
        }
        return shown;
    };
    QTest::mouseClick(editor.window->超级按钮1, Qt::LeftButton);
    const int byButton = aboutBoxes();
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_H, {Qt::Key_P}));
    const int byHomePage = aboutBoxes();
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_H, {Qt::Key_A}));
    const int byAbout = aboutBoxes();
    QCOMPARE(QList<int>({byButton, byHomePage, byAbout}), QList<int>({1, 1, 1}));
    ui::setWebOpenerForTests({});
    QVERIFY(opened.isEmpty());  // no address is built in
}

void WindowCommandsTest::openTheSavesFolder()
{
    Editor editor;
    QList<QUrl> opened;
    ui::setWebOpenerForTests([&](const QUrl& url) {
        opened << url;
        return true;
    });
    editor.loadByButton(editor.writeSave(sampleSave()));
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_F, {Qt::Key_D}));
    // The folder opens as a local-file URL of the directory holding the loaded save, through the
    // same opener used for web links.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(editor.folder.path())});
    QVERIFY(ui::Alert::takeRecorded().isEmpty());

    // No file manager to start: the player is told where the folder is.
    ui::setWebOpenerForTests([](const QUrl&) { return false; });
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_F, {Qt::Key_D}));
    ui::setWebOpenerForTests({});
    QCOMPARE(ui::Alert::takeRecorded(),
             QStringList{QStringLiteral("error|打开文件夹|无法启动%1。这个文件夹在：\n%2")
                             .arg(io::fileManagerName(), QDir::toNativeSeparators(editor.folder.path()))});
}

// After loading, the status line names the file. After saving, it gives the time and the backup's
// name, which is the save's name plus .bak. Success shows no message box.
void WindowCommandsTest::savingTellsWhenAndWhereTheBackupWent()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    editor.loadByButton(editor.writeSave(sampleSave(), QStringLiteral("save01.dat")));
    QCOMPARE(w.状态栏->currentMessage(), QStringLiteral("已读取 save01.dat"));
    typeInto(w.攻击编辑框, QStringLiteral("55"));
    QVERIFY(pressShortcut(w.攻击编辑框, Qt::CTRL | Qt::Key_S));
    QVERIFY(ui::Alert::takeRecorded().isEmpty());  // no message box on success
    // The clock time changes from run to run, so the message is matched against a pattern with two
    // digits each for hours, minutes and seconds.
    QVERIFY2(QRegularExpression(QStringLiteral("^已保存 \\d\\d:\\d\\d:\\d\\d · 备份 save01\\.dat\\.bak$"))
                 .match(w.状态栏->currentMessage())
                 .hasMatch(),
             qPrintable(w.状态栏->currentMessage()));
}

void WindowCommandsTest::aReadOnlySaveIsToldOnLoading()
{
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    // The file is readable only, yet the load still goes ahead, and the warning appears on the
    // status line alone.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    editor.loadByButton(path);
    QCOMPARE(editor.window->状态栏->currentMessage(), QStringLiteral("这个存档是只读的：保存前请去掉只读属性"));
}

void WindowCommandsTest::theWindowOpensWhereItWasClosed()
{
    Editor editor;
    // With no stored position the window opens at (50, 50). Moving it and closing stores the new
    // place, which the next window, over a new document, picks up.
    QCOMPARE(editor.window->pos(), QPoint(50, 50));  // the first run
    editor.window->move(70, 30);
    QVERIFY(editor.window->close());

    save::SaveDocument nextDocument;
    ui::MainWindow next(nextDocument);
    next.show();
    QCOMPARE(next.pos(), QPoint(70, 30));
}

void WindowCommandsTest::aPlaceOffEveryScreenIsPulledBack()
{
    // placeOnScreens takes the wanted rectangle and the available screens and returns the top-left
    // to use. (5000, 5000) on the left screen alone becomes (1920−441, 1080−540) = (1479, 540), so
    // the bottom-right corner meets the screen's. With no screens, the wanted place is kept.
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QSize size(441, 540);
    const struct {
        QPoint wanted;
        QList<QRect> screens;
        QPoint placed;
    } cases[] = {
        {{100, 80}, {left}, {100, 80}},
        {{1900, 80}, {left, right}, {1920, 80}},  // mostly on the right screen
        {{5000, 5000}, {left}, {1920 - 441, 1080 - 540}},
        {{3500, 100}, {left}, {1920 - 441, 100}},  // the right screen is gone
        {{-800, -50}, {left, right}, {0, 0}},
        {{100, 80}, {}, {100, 80}},
    };
    for (const auto& test : cases)
        QCOMPARE(ui::placeOnScreens(QRect(test.wanted, size), test.screens), test.placed);

    // The window itself: remembered far off the offscreen screen, it opens on it.
    Editor editor;
    // A remembered place far off every screen must still give a window whose whole size hint fits
    // in the primary screen's available area.
    QSettings().setValue(QStringLiteral("windowPosition"), QPoint(5000, 5000));
    save::SaveDocument nextDocument;
    ui::MainWindow next(nextDocument);
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(QRect(next.pos(), next.sizeHint())));
}

// Closed where it opened, the window leaves the settings file as it was
// (moved, it remembers its new place: above).
void WindowCommandsTest::closingWhereItOpenedWritesNoSettings()
{
    // The stored place is the primary screen's top-left plus (60, 40). The window opens there and
    // closes unmoved.
    Editor editor;
    const QPoint place = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(60, 40);
    QSettings().setValue(QStringLiteral("windowPosition"), place);
    // Synced so the settings file exists with this position before its modification time is set
    // back.
    QSettings().sync();
    const QString file = QSettings().fileName();
    const QDateTime longAgo(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    {
        // The inner scope closes the file before any window is created.
        QFile settingsFile(file);
        QVERIFY(settingsFile.open(QIODevice::ReadWrite));
        QVERIFY(settingsFile.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    save::SaveDocument document;
    ui::MainWindow window(document);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), place);
    QVERIFY(window.close());
    // Compared in whole seconds since the epoch. An unchanged time means closing wrote nothing to
    // the settings file.
    QCOMPARE(QFileInfo(file).lastModified().toSecsSinceEpoch(), longAgo.toSecsSinceEpoch());
}

EDITOR_TEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
