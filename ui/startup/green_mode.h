#pragma once
// The green (portable) editor. With a file named 绿色版 or portable (either
// may end in .txt) next to the program, its settings, Qt's own settings and
// the history live in the folder 修改器数据 next to it, and nothing is
// written to the registry or the user's folders. When that folder cannot be
// written (the program in a protected folder), the user's folders serve, and
// the player is told once.

#include <QString>

class QWidget;

namespace ui {

struct Storage {
    enum class Mode { user, green, greenRefused };
    Mode mode = Mode::user;
    QString greenFolder;   // 修改器数据 next to the program, when a marker is there
    QString problem;       // why it could not be written (greenRefused)
    QString otherHistory;  // the history the other mode keeps: the user's, or the one next to the program
};

// The marker names, as the README and 使用说明 give them.
inline constexpr const char* greenMarkers[] = {"绿色版", "绿色版.txt", "portable", "portable.txt"};
inline constexpr const char* greenFolderName = "修改器数据";

// Looks for a marker in `programFolder` and points the settings and the
// history where they belong. Called once at start, after the application's
// names are set and before any setting is read or written.
Storage chooseStorage(const QString& programFolder);
// What chooseStorage() chose; the user's folders before it is called.
const Storage& storage();

// For 关于: which of the two the editor is, and where its history is.
QString storageDescription();

// Tells the player, over `window`, that the green folder cannot be written;
// once for each folder, not at every start.
void tellRefusedGreenOnce(QWidget* window);

// A history the other mode made is offered once: when this mode's history
// is empty and the other's is not, the player is asked whether to copy it
// here (the other stays as it is). True when it was copied.
bool offerOtherHistoryOnce(QWidget* window);

}  // namespace ui
