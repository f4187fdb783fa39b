#pragma once
// Numbered copies of the versions of a save that the editor replaces, kept
// in the user's data folder, so that a player can go back further than the
// one `.bak`.
//
// Each save path has a folder of its own: the save's name and a short hash
// of its full path, so that same-named saves in different folders never
// meet. A copy's name holds a number that only grows within its folder, the
// UTC time and where the version came from; the newest copies are those with
// the highest numbers, whatever the clock said.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "io/file_access.h"

namespace io {

// How many copies a save keeps; the oldest go first.
inline constexpr int historyCopiesKept = 50;

// <the application's local data folder>/history: the folder holding one
// folder per save path.
QString defaultHistoryRoot();

struct HistoryVersion {
    QString file;
    QDateTime takenUtc;
    quint64 sequence = 0;
    enum class Origin {
        beforeEditorSave,  // the file as it was before one of the editor's Saves
        otherProgram,      // a version another program wrote after the editor read the file
    } origin = Origin::beforeEditorSave;
};

class SaveHistory {
public:
    using Clock = std::function<QDateTime()>;

    // An empty root means defaultHistoryRoot(), looked up when first needed;
    // an empty clock means the system's.
    explicit SaveHistory(QString root = {}, Clock clock = {});

    // The folder for the save's path.
    QString folderFor(const QString& savePath) const;

    // The copies of the save, newest first (by number). Files in the folder
    // that the editor did not name are not among them.
    std::vector<HistoryVersion> versions(const QString& savePath) const;

    // Keeps `bytes`, what the save holds just before the editor replaces it,
    // as a new copy, unless they are the editor's own last write of that
    // save or were already kept in this run. Drops the editor's oldest
    // copies beyond historyCopiesKept, nothing else.
    WriteResult keep(const QString& savePath, std::span<const std::uint8_t> bytes, HistoryVersion::Origin origin);

    // The editor wrote `bytes` to the save: when the next Save finds them
    // there, they need no copy.
    void wrote(const QString& savePath, std::span<const std::uint8_t> bytes);

    // The name a copy gets, and the copy a name stands for (none for a file
    // the editor did not name).
    static QString copyName(const HistoryVersion& version);
    static std::optional<HistoryVersion> versionNamed(const QString& fileName);

private:
    QString root() const;
    void dropOldCopies(const QString& folder) const;

    QString root_;
    Clock clock_;
    // Per save path, the bytes that need no copy: the editor's last write
    // there, or the version last kept.
    QHash<QString, std::vector<std::uint8_t>> safe_;
};

}  // namespace io
