#include "io/save_history.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace io {

QString defaultHistoryRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/history");
}

SaveHistory::SaveHistory(QString root)
    : root_(std::move(root))
{
}

QString SaveHistory::root() const
{
    return root_.isEmpty() ? defaultHistoryRoot() : root_;
}

QString SaveHistory::folderFor(const QString& savePath) const
{
    return root() + QLatin1Char('/') + QFileInfo(savePath).fileName();
}

WriteResult SaveHistory::keep(const QString& savePath, std::span<const std::uint8_t> bytes)
{
    const QString file = QFileInfo(savePath).absoluteFilePath();
    if (kept_.contains(file))
        return {};
    const QString folder = folderFor(savePath);
    if (!QDir().mkpath(folder))
        return {
            describe(FileProblem::other, QStringLiteral("无法创建文件夹 %1").arg(QDir::toNativeSeparators(folder)))};

    // Names sort by time, a copy within the same millisecond by its number.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString copy;
    for (int n = 1; copy.isEmpty() || QFileInfo::exists(copy); ++n)
        copy = folder + QStringLiteral("/%1-%2.dat").arg(stamp).arg(n, 3, 10, QLatin1Char('0'));
    // A private save gives a private copy.
    FileStamp permissions = stampOf(savePath);
    permissions.keepOwner = false;
    const WriteResult written = replaceFile(copy, bytes, false, permissions);
    if (!written.ok())
        return written;
    kept_.insert(file);

    QDir dir(folder);
    const QStringList copies = dir.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i + historyCopiesKept < copies.size(); ++i)
        dir.remove(copies[i]);
    return {};
}

}  // namespace io
