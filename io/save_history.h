#pragma once
// Dated copies of every save the editor replaces, kept in the user's data
// folder, so that a player can go back further than the one `.bak`.

#include <QSet>
#include <QString>
#include <cstdint>
#include <span>

#include "io/file_access.h"

namespace io {

// How many copies a save name keeps; the oldest go first.
inline constexpr int historyCopiesKept = 50;

// <the application's local data folder>/history: the folder holding one
// folder per save name.
QString defaultHistoryRoot();

class SaveHistory {
public:
    // An empty root means defaultHistoryRoot(), looked up when first needed.
    explicit SaveHistory(QString root = {});

    // The folder for the save's name.
    QString folderFor(const QString& savePath) const;

    // Keeps `bytes`, what the file held just before a save replaced it, as a
    // dated copy: only the first time in this run for that file, as later
    // Saves replace the editor's own writes. Drops the oldest copies beyond
    // historyCopiesKept.
    WriteResult keep(const QString& savePath, std::span<const std::uint8_t> bytes);

private:
    QString root() const;

    QString root_;
    QSet<QString> kept_;
};

}  // namespace io
