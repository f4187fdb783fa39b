#include "io/save_history.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace io {
namespace {

using Origin = HistoryVersion::Origin;

// <number>-<UTC time>-<origin>.dat, e.g. 000012-20261213T043012123Z-before-save.dat
// The time's two fixed-width halves, read apart as UTC (see versionNamed).
const QString dateFormat = QStringLiteral("yyyyMMdd");
const QString clockFormat = QStringLiteral("HHmmsszzz");
const QString timeFormat = dateFormat + QStringLiteral("'T'") + clockFormat + QStringLiteral("'Z'");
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

// The editor's copies among the files listed in `folder`, newest first.
std::vector<HistoryVersion> copiesIn(const QString& folder, const FolderListing& listing)
{
    std::vector<HistoryVersion> copies;
    for (const OwnFile& file : listing.files) {
        if (std::optional<HistoryVersion> version = SaveHistory::versionNamed(file.name)) {
            version->file = folder + QLatin1Char('/') + file.name;
            copies.push_back(std::move(*version));
        }
    }
    std::sort(copies.begin(), copies.end(), newerFirst);
    return copies;
}

std::vector<HistoryVersion> copiesIn(const QString& folder)
{
    return copiesIn(folder, listOwnFiles(folder));
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The sentences of a history folder the editor does not write in; other
// causes are told as they are.
WriteResult folderRefused(const QString& folder, const WriteResult& why)
{
    if (why.problem == FileProblem::folderInUse)
        return {QStringLiteral("历史存档文件夹“%1”正被其他程序（可能是另一个修改器）使用，修改器等了两秒也没能用上它，"
                               "所以什么都没有写入。请关闭另一个修改器，或等它保存完，再试一次。")
                    .arg(shown(folder)),
                why.problem};
    if (why.problem == FileProblem::notAFolder)
        return {QStringLiteral("历史存档文件夹的位置“%1”上是一个链接或文件，不是修改器自己的文件夹，修改器不会通过它"
                               "保存副本。请把它移走或改名后再试一次。")
                    .arg(shown(folder)),
                why.problem};
    return why;
}

WriteResult notListed(const QString& folder, const WriteResult& why)
{
    if (why.problem == FileProblem::notAFolder)
        return folderRefused(folder, why);
    return {QStringLiteral("修改器无法列出历史存档文件夹“%1”里的文件（%2），看不到里面已有哪些版本就不能编号，"
                           "所以没有写入这个版本。请在%3里查看这个文件夹的%4，允许自己读取它，"
                           "再试一次。")
                .arg(shown(folder), why.error, fileManagerName(), permissionsPageName()),
            why.problem};
}

bool same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

namespace {
QString chosenDataFolder;
}  // namespace

QString dataFolder()
{
    return chosenDataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                      : chosenDataFolder;
}

void useDataFolder(const QString& folder)
{
    chosenDataFolder = folder;
}

QString defaultHistoryRoot()
{
    return dataFolder() + QStringLiteral("/history");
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
    // The real path is found once: on Windows each finding walks the path's
    // folders one by one.
    const QString folder = folderFor(savePath);
    std::vector<HistoryVersion> copies = copiesIn(folder);
    if (const QString typed = folderNamedFor(absolute(savePath)); typed != folder) {
        std::vector<HistoryVersion> more = copiesIn(typed);
        copies.insert(copies.end(), more.begin(), more.end());
        std::sort(copies.begin(), copies.end(), newerFirst);
    }
    return copies;
}

bool SaveHistory::holds(const QString& savePath, std::span<const std::uint8_t> bytes) const
{
    // Only a copy of the same size is read.
    for (const HistoryVersion& version : versions(savePath))
        if (QFileInfo(version.file).size() == static_cast<qint64>(bytes.size()))
            if (const ReadResult copy = readOwnFile(version.file); copy.ok() && same(copy.bytes, bytes))
                return true;
    return false;
}

SaveHistory::Lock::Lock(Lock&& other) noexcept
    : history_(std::exchange(other.history_, nullptr))
    , lock_(std::move(other.lock_))
    , result_(std::move(other.result_))
{
}

SaveHistory::Lock& SaveHistory::Lock::operator=(Lock&& other) noexcept
{
    if (this != &other) {
        release();
        history_ = std::exchange(other.history_, nullptr);
        lock_ = std::move(other.lock_);
        result_ = std::move(other.result_);
    }
    return *this;
}

SaveHistory::Lock::~Lock()
{
    release();
}

void SaveHistory::Lock::release()
{
    if (history_)
        history_->lockedFolder_.clear();
    history_ = nullptr;
    lock_.reset();
}

SaveHistory::Lock SaveHistory::lock(const QString& savePath)
{
    Lock held;
    const QString folder = folderFor(savePath);
    if (lockedFolder_ == folder)
        return held;  // a Lock of this history holds it already
    held.result_ = makeFolders(folder);
    if (!held.result_.ok())
        return held;
    // Once a run: an earlier run may have made the folders and failed to
    // sync them. Where the system cannot sync a folder, the copies' own
    // syncs tell it.
    if (!foldersOnDisk_.contains(folder) && syncFoldersAbove(folder).ok())
        foldersOnDisk_.insert(folder);
    held.lock_ = std::make_unique<FolderLock>(folder);
    if (!held.lock_->result().ok()) {
        held.result_ = folderRefused(folder, held.lock_->result());
        held.lock_.reset();
        return held;
    }
    held.history_ = this;
    lockedFolder_ = folder;
    return held;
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
    // Read straight as UTC: parsing the time as local time first (and then
    // calling it UTC) asked the system's time zone for every name listed,
    // which under Wine is a walk through the registry's time zones.
    const QString taken = match.captured(2);
    version.takenUtc =
        QDateTime(QDate::fromString(taken.left(dateFormat.size()), dateFormat),
                  QTime::fromString(taken.mid(dateFormat.size() + 1, clockFormat.size()), clockFormat), Qt::UTC);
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
    const QString folder = folderNamedFor(key);
    // The lock a replacement of the save holds, or one for this copy alone.
    Lock own;
    if (lockedFolder_ != folder) {
        own = lock(savePath);
        if (!own.result().ok())
            return own.result();
    }
    // Numbers are never guessed: a folder that cannot be listed takes no copy.
    const FolderListing listing = listOwnFiles(folder);
    if (!listing.ok())
        return notListed(folder, {listing.error, listing.problem});
    // A version is kept once. The copy that holds it is synced again, as its
    // own Save may have failed to sync it; where folders cannot be synced at
    // all, that Save told so, and this one counts the copy as it is.
    const bool held = holds(savePath, bytes);
    if (held)
        (void)syncFolderEntries(folder);
    WriteResult written;
    if (!held) {
        // A private save gives a private copy.
        FileStamp permissions = stampOf(savePath);
        permissions.keepOwner = false;
        written = keepLocked(folder, copiesIn(folder, listing), bytes, origin, permissions);
    }
    // A version kept because a file holding it is about to be replaced (an
    // older backup) says nothing about the save's own.
    if (written.ok() && when == When::notTheEditorsOwn)
        safe_.insert(key, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (written.ok() && !held)
        dropOldCopies(folder);
    return written;
}

WriteResult SaveHistory::keepLocked(const QString& folder, const std::vector<HistoryVersion>& copies,
                                    std::span<const std::uint8_t> bytes, Origin origin,
                                    const FileStamp& permissions) const
{
    HistoryVersion version;
    version.sequence = copies.empty() ? 1 : copies.front().sequence + 1;
    version.takenUtc = clock_().toUTC();
    version.origin = origin;
    WriteResult written = writeFailure(FileProblem::other, QStringLiteral("历史存档的编号已经用完"));
    // An editor that takes no lock may have taken the number: the next is free.
    for (int attempt = 0; attempt < 100 && version.sequence <= highestCopyNumber; ++attempt, ++version.sequence) {
        const QString copy = folder + QLatin1Char('/') + copyName(version);
        written = replaceFile(copy, bytes, Replacing::newFile, permissions);
        if (written.ok())
            break;
        // What stands at the name now tells what happened: the copy itself,
        // put in place but its folder not confirmed on disk, is made and
        // never written again; another file moves the number on; nothing
        // means the copy could not be written.
        if (const ReadResult there = readOwnFile(copy); there.ok() && same(there.bytes, bytes))
            return written.problem == FileProblem::notOnDisk ? written : writeFailure(FileProblem::notOnDisk);
        const QFileInfo atName(copy);
        if (!atName.exists() && !atName.isSymLink())
            break;
    }
    return written;
}

void SaveHistory::wrote(const QString& savePath, std::span<const std::uint8_t> bytes)
{
    safe_.insert(realPath(savePath), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

namespace {

// Byte strings ordered by size, then by one memcmp of that size: gcc 12 at -O3
// refuses to build the standard ordering of byte vectors, whose memcmp it
// takes for one of any size.
struct BySizeThenBytes {
    bool operator()(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) const
    {
        if (a.size() != b.size())
            return a.size() < b.size();
        return !a.empty() && std::memcmp(a.data(), b.data(), a.size()) < 0;
    }
};

}  // namespace

void SaveHistory::dropOldCopies(const QString& folder) const
{
    // Newest first, a copy of each version stays, up to historyCopiesKept
    // versions; a copy that cannot be read counts as a version of its own.
    // Only copies of one size can repeat each other: the others are not read.
    const std::vector<HistoryVersion> copies = copiesIn(folder);
    std::map<qint64, int> ofSize;
    for (const HistoryVersion& copy : copies)
        ++ofSize[QFileInfo(copy.file).size()];
    std::set<std::vector<std::uint8_t>, BySizeThenBytes> seen;
    int versionsKept = 0;
    for (const HistoryVersion& copy : copies) {
        bool repeat = false;
        if (ofSize[QFileInfo(copy.file).size()] > 1) {
            const ReadResult read = readOwnFile(copy.file);
            repeat = read.ok() && !seen.insert(read.bytes).second;
        }
        if (!repeat && versionsKept < historyCopiesKept)
            ++versionsKept;
        else
            (void)removeFile(copy.file);
    }
}

}  // namespace io
