#pragma once
// 存档一览: every save of a folder at a glance (stage, money, levels, time,
// size, the versions the editor keeps, whether it looks like a save), newest
// first. Enter or a double click opens a save in the editor; two rows, or a
// row and the open save, can be compared; a row can be copied to a new name
// (复制为…) without opening it. The list follows the folder while
// the game writes into it, and the editor's own writes of the open save.

#include <QDialog>
#include <functional>

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTimer;
class QTreeView;

namespace ui {

class SaveListModel;
struct ComparedSave;

class SaveListWindow : public QDialog {
    Q_OBJECT

public:
    // What the window asks of the editor.
    struct Editor {
        // Opens a save, first asking about unsaved edits.
        std::function<void(const QString& path)> openSave;
        // The save open in the editor; empty before one is loaded.
        std::function<QString()> openSavePath;
        // That save as a side of 比较存档, as the editor shows it.
        std::function<ComparedSave(const QString& savedHeading)> openSaveSide;
        // Copies a save to a name the player gives, asked over `dialogParent`.
        std::function<void(const QString& path, QWidget* dialogParent)> copySave;
    };

    SaveListWindow(QWidget* parent, Editor editor, const QString& folder);

    // Lists another folder.
    void showFolder(const QString& folder);
    // The editor read, wrote or replaced the save at `path`: the folder is
    // read again at once when it holds it, whether or not the system tells
    // of the change (a network folder may not).
    void openSaveChanged(const QString& path);
    SaveListModel* model() const { return model_; }
    // The paths of the selected rows, top to bottom.
    QStringList selectedPaths() const;

    QLabel* 文件夹路径 = nullptr;
    QPushButton* 选择文件夹按钮 = nullptr;
    QTreeView* 存档列表 = nullptr;
    QLabel* 列表说明 = nullptr;
    QPushButton* 读取按钮 = nullptr;
    QPushButton* 比较按钮 = nullptr;
    QPushButton* 复制为按钮 = nullptr;
    QPushButton* 关闭按钮 = nullptr;

private:
    void openCurrent();
    void compareSelected();
    void copyCurrent();
    void chooseFolder();
    void watch(const QStringList& paths);
    void selectionChanged();
    void describeList();
    // Once a folder's files are known: grows the window so the list shows
    // every row, as far as the screen has room.
    void showEveryRow();
    QString openSaveToCompare() const;

    Editor editor_;
    SaveListModel* model_;
    QSortFilterProxyModel* sorted_;
    QFileSystemWatcher* watcher_;
    QTimer* settle_;            // the folder is read again once writes into it pause
    bool sizeForRows_ = false;  // a folder was chosen and its files are not yet listed
};

}  // namespace ui
