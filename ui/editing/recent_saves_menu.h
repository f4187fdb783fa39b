#pragma once
// The 最近读取 submenu of 文件: the saves of recentSaves(), each with its
// folder and an Alt number by position (1 to 9, then 0); a file that is gone
// says so and, chosen, tells of the versions the editor keeps of it (with a
// way to 历史存档) and is offered for removal; 清空列表 at the end.

#include <QMenu>
#include <functional>

namespace io {
class SaveHistory;
}

namespace ui {

class RecentSavesMenu : public QMenu {
    Q_OBJECT

public:
    // `open` opens a save that is there (asking about unsaved edits first);
    // `history` holds the versions the editor keeps, and `showHistory` shows
    // a save's; the history outlives the menu.
    RecentSavesMenu(QWidget* parent, std::function<void(const QString& path)> open, const io::SaveHistory& history,
                    std::function<void(const QString& path)> showHistory);

    // Builds the entries from the settings; the menu does it as it opens.
    void rebuild();

private:
    void chosen(const QString& path);

    std::function<void(const QString&)> open_;
    const io::SaveHistory& history_;
    std::function<void(const QString&)> showHistory_;
};

}  // namespace ui
