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
const QString beforeRestoreWord = QStringLiteral("before-restore");

// The word a copy's name gives its origin, and the origin a word stands for.
QString originWord(Origin origin)
{
    switch (origin) {
    case Origin::otherProgram:
        return otherProgramWord;
    case Origin::beforeRestore:
        return beforeRestoreWord;
    case Origin::beforeEditorSave:
        break;
    }
    return beforeSaveWord;
}

Origin originOfWord(const QString& word)
{
    if (word == otherProgramWord)
        return Origin::otherProgram;
    return word == beforeRestoreWord ? Origin::beforeRestore : Origin::beforeEditorSave;
}

const QRegularExpression& copyNamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,12})-(\\d{8}T\\d{9}Z)-(%1|%2|%3)\\.dat$")
                                                .arg(beforeSaveWord, otherProgramWord, beforeRestoreWord));
    return pattern;
}

QString absolute(const QString& savePath)
{
    return QDir::cleanPath(QFileInfo(savePath).absoluteFilePath());
}

// The path links resolved: of the file, else of its folder when the file is
// gone, else as typed.
QString realPath(const QString& savePath)
{
    const QFileInfo info(absolute(savePath));
    if (const QString real = info.canonicalFilePath(); !real.isEmpty())
        return real;
    if (const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath(); !folder.isEmpty())
        return folder + QLatin1Char('/') + info.fileName();
    return info.absoluteFilePath();
}

bool newerFirst(const HistoryVersion& a, const HistoryVersion& b)
{
    // Two copies of one number (made by an editor without the lock): the
    // name decides, the same way every time.
    return a.sequence != b.sequence ? a.sequence > b.sequence : a.file > b.file;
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
    std::sort(copies.begin(), copies.end(), newerFirst);
    return copies;
}

bool same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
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

QString SaveHistory::folderNamedFor(const QString& path) const
{
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    // The hash tells saves apart; the name, cut short so that the folder's
    // name fits where the save's did, is for the player.
    QString name = QFileInfo(path).fileName().left(readableNameLength);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return root() + QLatin1Char('/') + name + QLatin1Char('-') + QString::fromLatin1(hash);
}

QString SaveHistory::folderFor(const QString& savePath) const
{
    return folderNamedFor(realPath(savePath));
}

std::vector<HistoryVersion> SaveHistory::versions(const QString& savePath) const
{
    std::vector<HistoryVersion> copies = copiesIn(folderFor(savePath));
    if (const QString typed = folderNamedFor(absolute(savePath)); typed != folderFor(savePath)) {
        std::vector<HistoryVersion> more = copiesIn(typed);
        copies.insert(copies.end(), more.begin(), more.end());
        std::sort(copies.begin(), copies.end(), newerFirst);
    }
    return copies;
}

bool SaveHistory::holds(const QString& savePath, std::span<const std::uint8_t> bytes) const
{
    for (const HistoryVersion& version : versions(savePath))
        if (QFileInfo(version.file).size() == static_cast<qint64>(bytes.size()))
            if (const ReadResult copy = readRegularFile(version.file); copy.ok() && same(copy.bytes, bytes))
                return true;
    return false;
}

QString SaveHistory::copyName(const HistoryVersion& version)
{
    return QStringLiteral("%1-%2-%3.dat")
        .arg(version.sequence, 6, 10, QLatin1Char('0'))
        .arg(version.takenUtc.toUTC().toString(timeFormat), originWord(version.origin));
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
    version.origin = originOfWord(match.captured(3));
    if (!numberRead || version.sequence > highestCopyNumber || !version.takenUtc.isValid())
        return std::nullopt;
    return version;
}

WriteResult SaveHistory::keep(const QString& savePath, std::span<const std::uint8_t> bytes, Origin origin, When when)
{
    const QString key = realPath(savePath);
    const auto safe = safe_.constFind(key);
    if (when == When::notTheEditorsOwn && safe != safe_.cend() && same(*safe, bytes))
        return {};
    if (when == When::notKeptAlready && holds(savePath, bytes))
        return {};
    const QString folder = folderFor(savePath);
    if (WriteResult made = makeFolders(folder); !made.ok())
        return made;
    const FolderLock lock(folder);
    if (!lock.result().ok())
        return lock.result();

    const std::vector<HistoryVersion> existing = copiesIn(folder);
    HistoryVersion version;
    version.sequence = existing.empty() ? 1 : existing.front().sequence + 1;
    version.takenUtc = clock_().toUTC();
    version.origin = origin;
    if (version.sequence > highestCopyNumber)
        return writeFailure(FileProblem::other, QStringLiteral("历史副本的编号已经用完"));
    // A private save gives a private copy.
    FileStamp permissions = stampOf(savePath);
    permissions.keepOwner = false;
    WriteResult written;
    // An editor that takes no lock may have taken the number: the next is free.
    for (int attempt = 0; attempt < 100 && version.sequence <= highestCopyNumber; ++attempt, ++version.sequence) {
        const QString copy = folder + QLatin1Char('/') + copyName(version);
        written = replaceFile(copy, bytes, Replacing::newFile, permissions);
        if (written.ok() || !QFileInfo(copy).exists())
            break;
    }
    if (!written.ok())
        return written;
    // A version kept because a file holding it is about to be replaced (an
    // older backup) says nothing about the save's own.
    if (when == When::notTheEditorsOwn)
        safe_.insert(key, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    dropOldCopies(folder);
    return {};
}

void SaveHistory::wrote(const QString& savePath, std::span<const std::uint8_t> bytes)
{
    safe_.insert(realPath(savePath), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void SaveHistory::dropOldCopies(const QString& folder) const
{
    const std::vector<HistoryVersion> copies = copiesIn(folder);
    for (std::size_t i = historyCopiesKept; i < copies.size(); ++i)
        (void)removeFile(copies[i].file);
}

}  // namespace io
