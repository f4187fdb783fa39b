#pragma once
// The 最近打开 submenu of 文件: the saves of recentSaves(), each with its
// folder and an Alt number by position (1 to 9, then 0); a file that is gone
// says so and, chosen, is offered for removal; 清空列表 at the end.

#include <QMenu>
#include <functional>

namespace ui {

class RecentSavesMenu : public QMenu {
    Q_OBJECT

public:
    // `open` opens a save that is there (asking about unsaved edits first).
    RecentSavesMenu(QWidget* parent, std::function<void(const QString& path)> open);

    // Builds the entries from the settings; the menu does it as it opens.
    void rebuild();

private:
    void chosen(const QString& path);

    std::function<void(const QString&)> open_;
};

}  // namespace ui
