#include "ui/startup/command_line.h"

#include <QDir>
#include <QFileInfo>

#include "ui/editing/main_window.h"

namespace ui {

void openSaveNamedOnCommandLine(MainWindow& window, const QStringList& arguments)
{
    // QCoreApplication::arguments() reads the names as the system encodes
    // them: on Windows from the wide command line, elsewhere each raw argument
    // through the local 8-bit encoding, as QFile::decodeName does. Bytes that
    // encoding has no character for are refused by the load, which says so.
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
