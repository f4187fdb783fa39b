// Saves the file named on the command line again and again, alternating
// between the two known versions, until it is killed. Writes one '.' to
// standard output after every completed save, or 'E' and stops when one fails.

#include <unistd.h>

#include <QFileInfo>
#include <QString>
#include <cstdio>

#include "io/save_file_io.h"
#include "two_versions.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    io::ReadResult read = io::readSaveFile(path);
    if (!read.ok()) {
        (void)!write(STDOUT_FILENO, "E", 1);
        return 1;
    }
    save::EditingState state;
    save::replaceImage(state, std::move(read.bytes));
    save::CampaignValues campaign;
    io::SaveHistory history(QFileInfo(path).absolutePath() + QStringLiteral("/history"));
    for (int version = 0;; version = 1 - version) {
        safetytest::recordVersion(state, campaign, version);
        const io::SaveOutcome outcome = io::saveWithBackup(state, path, campaign, history);
        const bool ok = outcome.backup.ok() && outcome.save.ok();
        if (write(STDOUT_FILENO, ok ? "." : "E", 1) != 1 || !ok)
            return 1;
    }
}
