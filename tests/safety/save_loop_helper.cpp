// Opens the save named on the command line, edits it and saves it, again and
// again, alternating between the two known versions, as the program does,
// until it is killed. Writes one '.' to standard output after every completed
// Save, or 'E' and stops when one fails or tells the player anything.

#include <unistd.h>

#include <QFileInfo>
#include <QString>

#include "support/workflow_editor.h"
#include "two_versions.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    testsupport::WorkflowEditor editor(QFileInfo(path).absolutePath() + QStringLiteral("/history"));
    for (int version = 0;; version = 1 - version) {
        bool ok = editor.open(path);
        if (ok) {
            safetytest::recordVersion(editor.document, version);
            ok = editor.save() && editor.player.takeTold().isEmpty();
        }
        if (write(STDOUT_FILENO, ok ? "." : "E", 1) != 1 || !ok)
            return 1;
    }
}
