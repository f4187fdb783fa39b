#pragma once
// 比较存档: two saves side by side, one column each and one row per thing
// that differs, in the words of the history's summary (save::differences);
// "相同" when nothing does. Each side can be acted on from here (a file
// opened in the editor, a kept version restored), which closes the window.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace ui {

struct ComparedSave {
    QString heading;  // the column's heading: the file's name, "修改器里的存档（save01.dat）", a version's time
    QString path;     // the file read, or the file the side shows
    // What the side shows when it is not the file as it is on disk: the open
    // save with edits not yet saved, as the editor's window shows it.
    std::optional<std::vector<std::uint8_t>> shown;
    // What the side's button does and says ("读取“save01.dat”", "恢复此版本"),
    // given the bytes the column shows; no button without an action, and
    // none usable for a side that could not be read.
    QString actionText;
    std::function<void(const std::vector<std::uint8_t>& shown)> action;
    // How the line above the list names the side, where the heading says
    // too little: a version's time and kind, as 历史存档 lists it.
    QString named;
};

class CompareWindow : public QDialog {
    Q_OBJECT

public:
    // Each row reads left → right.
    CompareWindow(QWidget* parent, ComparedSave left, ComparedSave right);

    QLabel* 比较说明 = nullptr;
    QTreeWidget* 差别列表 = nullptr;
    QPushButton* 左边按钮 = nullptr;
    QPushButton* 右边按钮 = nullptr;
    QPushButton* 关闭按钮 = nullptr;

private:
    void compare();

    ComparedSave left_;
    ComparedSave right_;
    // As compared: what each column shows.
    std::vector<std::uint8_t> leftShown_;
    std::vector<std::uint8_t> rightShown_;
};

}  // namespace ui
