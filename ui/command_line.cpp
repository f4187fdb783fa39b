#include "ui/command_line.h"

#include <QDir>
#include <QFileInfo>

#include "ui/main_window.h"

namespace ui {

void openSaveNamedOnCommandLine(MainWindow& window, const QStringList& arguments)
{
    QStringList paths;
    for (const QString& argument : arguments.mid(1)) {
        // A relative path is taken from the folder the program was started in,
        // so that the path box shows, and Save writes, the whole path.
        if (!argument.isEmpty())
            paths << QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
    }
    if (!paths.isEmpty())
        window.openGivenFiles(paths);
}

}  // namespace ui
