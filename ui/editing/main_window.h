#pragma once
// The editor's one window, 窗口: it draws the save document and forwards the
// player's actions to it. Controls carry their Chinese names both as
// objectName and as the members that hold them.

#include <QColor>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "io/save_history.h"
#include "save/field_limits.h"
#include "save/layout.h"
#include "save/save_document.h"
#include "ui/editing/window_player.h"
#include "workflow/save_workflow.h"

class QAction;
class QCloseEvent;
class QFrame;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace ui {

// The window's title before a save is open; after, the save's name comes first.
inline const QString programTitle = QStringLiteral("PC 苍穹棋局2 存档修改器");
// A label whose control waits for a save, or only shows (魔法防御).
inline const QColor labelGrey(128, 128, 128);

class CharacterPanel;
class SettingsWrittenLater;
struct ComparedSave;
class ComboBox;
class EditBox;
class GroupBox;
class Label;
class ToggleButton;
class ToggleGrid;
class WindowZoom;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The document is created before the window and outlives it.
    explicit MainWindow(save::SaveDocument& document, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the save at `path`, first asking about edits Save would write
    // (保存 / 不保存 / 取消). True when the save is now open.
    bool openSave(const QString& path);
    // Loads the save at `path` at once, whatever is pending (a reload).
    void loadSaveFile(const QString& path);
    // True when the save file now holds the edits; false when the player
    // cancelled, the save was refused or a write failed.
    bool saveToFile();
    // Puts back exactly `version`, the bytes the player was shown, of the
    // save at `path` (open or not: its history window), taken at `taken` (as
    // versionTimeText() gives it), through the same path as Save: says what
    // will change and asks, also about unsaved edits, keeps the file on disk
    // now in the backup and the history, replaces the save and loads it. A
    // version the editor would not load is refused and nothing is written.
    // True when the save now holds the version.
    bool restoreVersion(const QString& path, const std::vector<std::uint8_t>& version, const QString& taken);
    // The save that is open; empty before one is loaded.
    QString savePath() const;
    // The open save as a side of 比较存档, as the window shows it: headed
    // "现在（含未保存的修改）" while edits are not saved, else `savedHeading`
    // (browse_commands.cpp).
    ComparedSave openSaveSide(const QString& savedHeading) const;
    // Files dropped on the window or named on the command line: one is
    // opened (after asking about unsaved edits), several are refused.
    void openGivenFiles(const QStringList& paths);

    // Opens the 历史存档 window for the open save (it follows the save
    // open from then on), or for `savePath` alone; one already open on
    // that save comes forward instead.
    void showHistoryWindow(const QString& savePath = {});
    // Opens 存档一览 on the open save's folder, else the last one's (browse_commands.cpp).
    void showSaveList();

    // The controls, in the order they are laid out (window_controls.cpp).
    EditBox* 存档路径框 = nullptr;
    QPushButton* 读取存档按钮 = nullptr;
    QPushButton* 保存按钮 = nullptr;
    ComboBox* 人物选择框 = nullptr;
    Label* 职业标签 = nullptr;
    ComboBox* 职业选择框 = nullptr;
    QFrame* 外形框1 = nullptr;
    Label* 等级标签 = nullptr;
    EditBox* 等级编辑框 = nullptr;
    Label* 经验标签 = nullptr;
    EditBox* 经验编辑框 = nullptr;
    QFrame* 外形框2 = nullptr;
    Label* 武器标签 = nullptr;
    ComboBox* 武器选择框 = nullptr;
    Label* 防具标签 = nullptr;
    ComboBox* 防具选择框 = nullptr;
    QFrame* 外形框3 = nullptr;
    GroupBox* 基础能力栏 = nullptr;
    Label* 攻击标签 = nullptr;
    EditBox* 攻击编辑框 = nullptr;
    Label* 防御标签 = nullptr;
    EditBox* 防御编辑框 = nullptr;
    Label* 攻击修正标签 = nullptr;
    EditBox* 攻击修正框 = nullptr;
    Label* 防御修正标签 = nullptr;
    EditBox* 防御修正框 = nullptr;
    Label* 魔法值标签 = nullptr;
    EditBox* 魔法值编辑框 = nullptr;
    Label* 魔法防御标签 = nullptr;
    EditBox* 魔法防御编辑框 = nullptr;
    GroupBox* 魔法栏 = nullptr;
    // The 32 spell and summon toggles, in magicButtonDescriptions' order.
    ToggleGrid* 魔法格 = nullptr;
    GroupBox* 分组框1 = nullptr;
    ToggleButton* 兵种按钮 = nullptr;
    // The 67 troop-type toggles: cell n - 1 is troop type n.
    ToggleGrid* 兵种格 = nullptr;
    Label* 关数标签 = nullptr;
    ComboBox* 关数选择框 = nullptr;
    Label* 金钱标签 = nullptr;
    EditBox* 金钱编辑框 = nullptr;
    QPushButton* 超级按钮1 = nullptr;

    // The menus, their commands and the status line (window_menus.cpp). The
    // controls above lie on 客户区, the window's central widget, between the
    // menu bar and the status line.
    QWidget* 客户区 = nullptr;
    QMenuBar* 菜单栏 = nullptr;
    QStatusBar* 状态栏 = nullptr;
    QMenu* 文件菜单 = nullptr;  // commands on the save file go here
    QAction* 读取存档动作 = nullptr;
    QAction* 保存存档动作 = nullptr;
    QAction* 另存为动作 = nullptr;
    QAction* 历史存档动作 = nullptr;
    QAction* 存档一览动作 = nullptr;
    QMenu* 最近读取菜单 = nullptr;
    QPushButton* 存档一览按钮 = nullptr;  // in the status line until a save is loaded
    QAction* 打开存档文件夹动作 = nullptr;
    QAction* 退出动作 = nullptr;
    QAction* 撤销动作 = nullptr;
    QAction* 重做动作 = nullptr;
    QAction* 还原此人物动作 = nullptr;
    QAction* 还原全部动作 = nullptr;
    QAction* 金钱最大动作 = nullptr;
    QAction* 复制人物动作 = nullptr;  // the shown character as a text card (character_card_commands.cpp)
    QAction* 粘贴人物动作 = nullptr;
    QMenu* 视图菜单 = nullptr;  // the window's size (zoom_commands.cpp)
    QAction* 放大动作 = nullptr;
    QAction* 缩小动作 = nullptr;
    QAction* 原始大小动作 = nullptr;
    QAction* 主页动作 = nullptr;
    QAction* 关于动作 = nullptr;

signals:
    // The file behind the document was read, written or replaced, or another
    // file became the open save (`path`): by a load, Save, 另存为, a restore
    // or a rebase. The windows that show files on disk (历史存档, 存档一览)
    // draw them again.
    void openSaveFileChanged(const QString& path);

protected:
    // Closing first offers to save edits that Save would write.
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window (window_controls.cpp, main_window.cpp).
    void createControls();
    void createMagicGrid();
    void buildTroopGrid();
    void orderTabStops();
    void connectControls();

    // Menus and commands (window_menus.cpp).
    void createMenus();
    // 最近读取 and 存档一览 in `file` before `before`, and the status line's offer (browse_commands.cpp).
    void addBrowseCommands(QMenu* file, QAction* before);
    void addContextMenus();
    // 复制人物 and 粘贴人物 at the top of the 人物 menu (character_card_commands.cpp).
    void addCardCommands(QMenu* character);
    void placeWindow();
    // 视图 › 放大, 缩小, 原始大小 before `before`, and the step chosen in
    // the last run (zoom_commands.cpp).
    void addZoomCommands(QAction* before);
    // The window at `percent`, or the largest step below it that the
    // screen has room for; `chosen` by the player, it is remembered.
    void zoomTo(int percent, bool chosen);
    void openHomePage();
    void openSaveFolder();

    // Files (load_and_save.cpp, unsaved_edits.cpp): the workflow does them,
    // the window draws what it did.
    void loadButtonClicked();
    // Asks whether to save edits that Save would write; true when the
    // caller may go on and replace or close them.
    bool saveOrDiscardEditsFirst();
    // 另存为…: asks for a name in the save's folder and writes the edits there.
    void saveAsClicked();
    // 存档一览's 复制为…: asks for a name in the save's folder and copies it there.
    void copySaveClicked(const QString& source, QWidget* dialogParent);
    void drawResult(const workflow::Result& result);
    void rememberOpenedSave();

    // The one place that shows what an operation of the document changed:
    // the controls, the title's mark, the characters' marks, the commands
    // that need a save or a step, and the status line.
    void documentChanged(const save::ChangeReport& report);
    // What waits for a save: enabled, and its labels black, while one is
    // open; the save's name in the title and the path box (load_and_save.cpp).
    void drawOpenSave();
    void showStatus(const QString& text);

    save::SaveDocument& document_;
    std::unique_ptr<CharacterPanel> panel_;
    QString lastChosenPath_;  // offered by the open dialog; the last save opened or chosen
    // The opened saves remembered, written to the disk once the window shows them.
    std::unique_ptr<SettingsWrittenLater> openedSaves_;
    io::SaveHistory history_;
    WindowPlayer player_{this};
    workflow::SaveWorkflow workflow_{document_, history_, player_};
    std::vector<QAction*> needASave_;  // enabled once a save is loaded
    // The character commands for the shown character and for all of them.
    std::vector<QAction*> characterCommands_;
    QMenu* forEveryCharacter_ = nullptr;
    WindowZoom* zoom_ = nullptr;           // made when the window is first zoomed
    std::uint64_t drawnFileRevision_ = 0;  // of the document, as openSaveFileChanged last told it
    std::array<int, 32> magicCells_{};     // by bit: the cell of 魔法格 for bit (1 << b) of byte j is entry 8*j + b
};

}  // namespace ui
