#pragma once
// 历史存档: every version of a save that the editor keeps (the .bak beside
// it and the dated copies in its history folder), newest first, each with
// what putting it back would change in the file on disk now; one can be put
// back. The save need
// not be open, nor readable. The list shows at once however many copies
// there are; the differences are filled in for the rows in view. It stays
// open beside the editor and draws again whenever the editor reads,
// writes or replaces the save (Save, 另存为, a restore).

#include <QDialog>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "io/file_access.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace io {
class SaveHistory;
}

namespace ui {

class MainWindow;

class HistoryWindow : public QDialog {
    Q_OBJECT

public:
    // Lists the versions of `savePath`; restoring goes through `editor`.
    // With `followOpenSave`, the window is the open save's: when another
    // file becomes the open save (另存为, opening another), it lists that one's.
    HistoryWindow(MainWindow& editor, const io::SaveHistory& history, QString savePath, bool followOpenSave);

    const QString& savePath() const { return savePath_; }
    // The editor read, wrote or replaced the open save, now `path`: the
    // window lists its versions again when it shows that save, or follows it.
    void openSaveChanged(const QString& path);

    QTreeWidget* 版本列表 = nullptr;
    QLabel* 存档说明 = nullptr;  // the save and, when it cannot be read, why
    QLabel* 差别说明 = nullptr;
    QPushButton* 恢复按钮 = nullptr;
    QPushButton* 比较按钮 = nullptr;  // the version beside the save now, in 比较存档
    QPushButton* 打开文件夹按钮 = nullptr;
    QPushButton* 关闭按钮 = nullptr;

private:
    // Reads the versions and the save again, keeping the selected version.
    void refresh();

    struct Version {
        QString file;
        QString folder;                   // shown by 打开所在文件夹
        bool shown = false;               // read and compared
        bool readable = false;            // read whole and taken by the load, so it can be restored
        std::vector<std::uint8_t> bytes;  // as read when shown: what a restore writes
        QString whatDiffers;              // what a restore changes in the save now, or why it cannot be read
    };

    // Reads the version of row `index` and shows what differs, once.
    void showVersion(int index);
    void fillRowsInView();
    void showRow(int index);
    void selectionChanged();
    void restoreSelected();
    // Puts back `bytes`, the version taken at `taken`, through the editor.
    void restore(const std::vector<std::uint8_t>& bytes, const QString& taken);
    void compareSelected();
    void openSelectedFolder();
    int selectedIndex() const;  // -1 when no row is selected
    const Version* selectedVersion() const;

    MainWindow& editor_;
    const io::SaveHistory& history_;
    QString savePath_;
    bool followOpenSave_;
    std::vector<Version> versions_;  // in list order
    io::ReadResult now_;             // the save as it was at the last refresh
    QTimer fillTimer_;               // fills the rows in view once the window has drawn
};

}  // namespace ui
