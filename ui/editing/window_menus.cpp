// The menu bar with its commands, the context menus, the status line and the
// window's place on the screen. Each command hands one operation to the
// document, or opens a file or a window.

#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>

#include "save/bulk_edits.h"
#include "ui/about/about_dialog.h"
#include "ui/history/history_window.h"
#include "ui/about/home_page.h"
#include "ui/editing/main_window.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/screen_fit.h"
#include "ui/toolkit/web_link.h"
#include "ui/toolkit/window_keys.h"
#include "ui/startup/window_position.h"

namespace ui {
namespace {

// Where the window opens in the first run.
constexpr QPoint firstPosition(50, 50);

// The action belongs to the window, so it lives as long as the window does; an empty key list, as
// for 打开存档文件夹动作, leaves it without a shortcut.
QAction* action(QWidget* window, const char* name, const char* text, const QList<QKeySequence>& keys = {})
{
    auto* a = new QAction(QString::fromUtf8(text), window);
    a->setObjectName(QString::fromUtf8(name));
    a->setShortcuts(keys);
    // Shortcuts work wherever the focus is in the window, menus closed.
    window->addAction(a);
    return a;
}

// Each menu goes to the end of the bar, so the order of the calls in createMenus is the order of
// the menus from left to right.
QMenu* menu(QMenuBar* bar, const char* name, const char* title)
{
    QMenu* m = bar->addMenu(QString::fromUtf8(title));
    m->setObjectName(QString::fromUtf8(name));
    return m;
}

}  // namespace

// Runs after createControls: it reads 菜单栏, 超级按钮1 and the three group boxes, and gives the undo
// keys back to every EditBox that exists at this point, so an edit box made later would keep them
// for itself.
void MainWindow::createMenus()
{
    using Keys = QList<QKeySequence>;
    文件菜单 = menu(菜单栏, "文件菜单", "文件(&F)");
    QMenu* file = 文件菜单;
    读取存档动作 = action(this, "读取存档动作", "读取存档…(&O)", Keys{Qt::CTRL | Qt::Key_O});
    保存存档动作 = action(this, "保存存档动作", "保存存档(&S)", Keys{Qt::CTRL | Qt::Key_S});
    另存为动作 = action(this, "另存为动作", "另存为…(&A)", Keys{Qt::CTRL | Qt::SHIFT | Qt::Key_S});
    历史存档动作 = action(this, "历史存档动作", "历史存档…(&H)", Keys{Qt::CTRL | Qt::Key_H});
    打开存档文件夹动作 = action(this, "打开存档文件夹动作", "打开存档所在文件夹(&D)");
    退出动作 = action(this, "退出动作", "退出(&X)", Keys{Qt::CTRL | Qt::Key_Q});
    file->addActions({读取存档动作, 保存存档动作, 另存为动作, 历史存档动作, 打开存档文件夹动作});
    addBrowseCommands(file, 保存存档动作);
    file->addSeparator();
    file->addAction(退出动作);

    QMenu* edit = menu(菜单栏, "编辑菜单", "编辑(&E)");
    撤销动作 = action(this, "撤销动作", "撤销(&U)", Keys{Qt::CTRL | Qt::Key_Z});
    重做动作 = action(this, "重做动作", "重做(&R)", Keys{Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z});
    还原此人物动作 = action(this, "还原此人物动作", "还原此人物(&C)");
    还原全部动作 = action(this, "还原全部动作", "还原全部(&A)");
    edit->addActions({撤销动作, 重做动作});
    edit->addSeparator();
    edit->addActions({还原此人物动作, 还原全部动作});

    QMenu* character = menu(菜单栏, "人物菜单", "人物(&C)");
    // One entry per command of the core's table, for the shown character
    // and in 对全部人物 for all eighteen.
    forEveryCharacter_ = new QMenu(QStringLiteral("对全部人物(&E)"), this);
    forEveryCharacter_->setObjectName(QStringLiteral("对全部人物菜单"));
    for (const save::CommandWords& words : save::characterCommands) {
        // One caption serves both actions of a command, so it reads alike in 人物 and in 对全部人物; a
        // key of 'M' gives a caption ending in (&M).
        const QString text = QStringLiteral("%1(&%2)").arg(QString::fromUtf8(words.name), QChar(words.key));
        auto* one = new QAction(text, this);
        connect(one, &QAction::triggered, this,
                [this, command = words.command] { documentChanged(document_.runCommand(command, false)); });
        // Only the one-character actions are kept: they are reused in the menu, the context menus
        // and needASave_, while the all-character ones are reached through the submenu.
        characterCommands_.push_back(one);
        QAction* all = forEveryCharacter_->addAction(text);
        connect(all, &QAction::triggered, this,
                [this, command = words.command] { documentChanged(document_.runCommand(command, true)); });
    }
    金钱最大动作 = action(this, "金钱最大动作", "金钱最大(&G)");
    character->addActions({characterCommands_.begin(), characterCommands_.end()});
    character->addSeparator();
    character->addAction(金钱最大动作);
    character->addSeparator();
    character->addMenu(forEveryCharacter_);

    QMenu* help = menu(菜单栏, "帮助菜单", "帮助(&H)");
    主页动作 = action(this, "主页动作", "主页(&P)");
    关于动作 = action(this, "关于动作", "关于(&A)", Keys{Qt::Key_F1});
    help->addActions({主页动作, 关于动作});
    addZoomCommands(help->menuAction());

    connect(读取存档动作, &QAction::triggered, this, [this] { loadButtonClicked(); });
    connect(保存存档动作, &QAction::triggered, this, [this] { saveToFile(); });
    connect(另存为动作, &QAction::triggered, this, [this] { saveAsClicked(); });
    connect(历史存档动作, &QAction::triggered, this, [this] { showHistoryWindow(); });
    connect(打开存档文件夹动作, &QAction::triggered, this, [this] { openSaveFolder(); });
    connect(退出动作, &QAction::triggered, this, [this] { close(); });
    connect(撤销动作, &QAction::triggered, this, [this] { documentChanged(document_.undo()); });
    connect(重做动作, &QAction::triggered, this, [this] { documentChanged(document_.redo()); });
    connect(还原此人物动作, &QAction::triggered, this, [this] { documentChanged(document_.revertCharacter()); });
    connect(还原全部动作, &QAction::triggered, this, [this] { documentChanged(document_.revertAll()); });
    connect(金钱最大动作, &QAction::triggered, this, [this] { documentChanged(document_.maximiseMoney()); });
    connect(主页动作, &QAction::triggered, this, [this] { openHomePage(); });
    connect(关于动作, &QAction::triggered, this, [this] { showAboutDialog(this); });
    connect(超级按钮1, &QPushButton::clicked, this, [this] { openHomePage(); });

    // The commands that wait for an open save; the submenu takes part through its menuAction, so
    // its commands need not be listed one by one.
    needASave_ = {保存存档动作,   另存为动作,   历史存档动作, 打开存档文件夹动作,
                  还原此人物动作, 还原全部动作, 金钱最大动作};
    needASave_.insert(needASave_.end(), characterCommands_.begin(), characterCommands_.end());
    needASave_.push_back(forEveryCharacter_->menuAction());
    addCardCommands(character);

    // A number box would take the undo keys for its own typing.
    const QList<QKeySequence> undoKeys = 撤销动作->shortcuts() + 重做动作->shortcuts();
    for (EditBox* box : findChildren<EditBox*>())
        leaveKeysToWindow(box, undoKeys);
    // Needs characterCommands_ and forEveryCharacter_ filled, as they are by now.
    addContextMenus();
    documentChanged({});  // what waits for a save, disabled
    placeWindow();
}

// The three group boxes show on right click the same actions as the 人物 menu; the actions are
// shared, so enabling or disabling one does it in every place.
void MainWindow::addContextMenus()
{
    for (QWidget* group : std::initializer_list<QWidget*>{基础能力栏, 魔法栏, 分组框1}) {
        group->setContextMenuPolicy(Qt::ActionsContextMenu);
        group->addActions({characterCommands_.begin(), characterCommands_.end()});
        // A separator of its own for each group box, owned by it.
        auto* separator = new QAction(group);
        separator->setSeparator(true);
        group->addAction(separator);
        group->addAction(forEveryCharacter_->menuAction());
    }
}

// Fits the window to the available areas of all screens, which leave out task bars and docks.
void MainWindow::placeWindow()
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    // With no remembered position the window opens at (50, 50) on the first run.
    const QPoint wanted = rememberedWindowPosition().value_or(firstPosition);
    move(placeOnScreens(QRect(wanted, sizeHint()), screens));
    fitToScreen(this);
}

void MainWindow::openHomePage()
{
    // Without an address of its own the program names no site: the 关于 box
    // says what it is instead.
    if (*homePageUrl)
        openWebAddress(QUrl(QString::fromUtf8(homePageUrl)));
    else
        showAboutDialog(this);
}

void MainWindow::openSaveFolder()
{
    // Opens the folder that holds the save, not the file.
    openFolder(this, QFileInfo(savePath()).absolutePath());
}

// An empty path stands for the open save; with none open and none given nothing happens.
void MainWindow::showHistoryWindow(const QString& savePath)
{
    const bool ofTheOpenSave = savePath.isEmpty();
    const QString path = ofTheOpenSave ? this->savePath() : savePath;
    if (path.isEmpty())
        return;
    // An open history window of the same file, compared as a file and not as a string, is brought
    // to the front instead of opening a second one.
    for (HistoryWindow* open : findChildren<HistoryWindow*>())
        if (QFileInfo(open->savePath()) == QFileInfo(path)) {
            open->raise();
            open->activateWindow();
            return;
        }
    // Beside the editor, not over it: a Save or 另存为 made meanwhile shows in it.
    auto* window = new HistoryWindow(*this, history_, path, ofTheOpenSave);
    // Qt drops this connection when either window is destroyed.
    connect(this, &MainWindow::openSaveFileChanged, window, &HistoryWindow::openSaveChanged);
    window->show();
}

// Without a timeout the message stays until another one replaces it.
void MainWindow::showStatus(const QString& text)
{
    状态栏->showMessage(text);
}

}  // namespace ui
