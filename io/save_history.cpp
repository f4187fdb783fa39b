#include "io/save_history.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace io {
namespace {

using Origin = HistoryVersion::Origin;

// <number>-<UTC time>-<origin>.dat, e.g. 000012-20261213T043012123Z-before-save.dat
const QString timeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'");
// At most 192 bytes in UTF-8, so that with the hash it fits in any folder.
constexpr qsizetype readableNameLength = 64;
const QString beforeSaveWord = QStringLiteral("before-save");
const QString otherProgramWord = QStringLiteral("other-program");

const QRegularExpression& copyNamePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,19})-(\\d{8}T\\d{9}Z)-(%1|%2)\\.dat$").arg(beforeSaveWord, otherProgramWord));
    return pattern;
}

QString absolute(const QString& savePath)
{
    return QDir::cleanPath(QFileInfo(savePath).absoluteFilePath());
}

// The editor's copies in `folder`, newest first.
std::vector<HistoryVersion> copiesIn(const QString& folder)
{
    std::vector<HistoryVersion> copies;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (std::optional<HistoryVersion> version = SaveHistory::versionNamed(name)) {
            version->file = dir.filePath(name);
            copies.push_back(std::move(*version));
        }
    }
    std::sort(copies.begin(), copies.end(),
              [](const HistoryVersion& a, const HistoryVersion& b) { return a.sequence > b.sequence; });
    return copies;
}

}  // namespace

QString defaultHistoryRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/history");
}

SaveHistory::SaveHistory(QString root, Clock clock)
    : root_(std::move(root))
    , clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTimeUtc(); };
}

QString SaveHistory::root() const
{
    return root_.isEmpty() ? defaultHistoryRoot() : root_;
}

QString SaveHistory::folderFor(const QString& savePath) const
{
    const QString path = absolute(savePath);
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    // The hash tells saves apart; the name, cut short so that the folder's
    // name fits where the save's did, is for the player.
    QString name = QFileInfo(path).fileName().left(readableNameLength);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return root() + QLatin1Char('/') + name + QLatin1Char('-') + QString::fromLatin1(hash);
}

std::vector<HistoryVersion> SaveHistory::versions(const QString& savePath) const
{
    return copiesIn(folderFor(savePath));
}

QString SaveHistory::copyName(const HistoryVersion& version)
{
    return QStringLiteral("%1-%2-%3.dat")
        .arg(version.sequence, 6, 10, QLatin1Char('0'))
        .arg(version.takenUtc.toUTC().toString(timeFormat),
             version.origin == Origin::otherProgram ? otherProgramWord : beforeSaveWord);
}

std::optional<HistoryVersion> SaveHistory::versionNamed(const QString& fileName)
{
    const QRegularExpressionMatch match = copyNamePattern().match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    bool numberRead = false;
    HistoryVersion version;
    version.sequence = match.captured(1).toULongLong(&numberRead);
    version.takenUtc = QDateTime::fromString(match.captured(2), timeFormat);
    version.takenUtc.setTimeSpec(Qt::UTC);
    version.origin = match.captured(3) == otherProgramWord ? Origin::otherProgram : Origin::beforeEditorSave;
    if (!numberRead || !version.takenUtc.isValid())
        return std::nullopt;
    return version;
}

WriteResult SaveHistory::keep(const QString& savePath, std::span<const std::uint8_t> bytes, Origin origin)
{
    const QString key = absolute(savePath);
    const auto safe = safe_.constFind(key);
    if (safe != safe_.cend() && std::equal(bytes.begin(), bytes.end(), safe->begin(), safe->end()))
        return {};
    const QString folder = folderFor(savePath);
    if (!QDir().mkpath(folder))
        return writeFailure(FileProblem::other,
                            QStringLiteral("无法创建文件夹 %1").arg(QDir::toNativeSeparators(folder)));

    const std::vector<HistoryVersion> existing = copiesIn(folder);
    HistoryVersion version;
    version.sequence = existing.empty() ? 1 : existing.front().sequence + 1;
    version.takenUtc = clock_().toUTC();
    version.origin = origin;
    // A private save gives a private copy.
    FileStamp permissions = stampOf(savePath);
    permissions.keepOwner = false;
    WriteResult written;
    // Another editor may take a number at the same moment: the next one is free.
    for (int attempt = 0; attempt < 100; ++attempt, ++version.sequence) {
        const QString copy = folder + QLatin1Char('/') + copyName(version);
        written = replaceFile(copy, bytes, Replacing::newFile, permissions);
        if (written.ok() || !QFileInfo(copy).exists())
            break;
    }
    if (!written.ok())
        return written;
    safe_.insert(key, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    dropOldCopies(folder);
    return {};
}

void SaveHistory::wrote(const QString& savePath, std::span<const std::uint8_t> bytes)
{
    safe_.insert(absolute(savePath), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void SaveHistory::dropOldCopies(const QString& folder) const
{
    const std::vector<HistoryVersion> copies = copiesIn(folder);
    for (std::size_t i = historyCopiesKept; i < copies.size(); ++i)
        QFile::remove(copies[i].file);
}

}  // namespace io
