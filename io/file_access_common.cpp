// What the file layers of both systems share: where a write lands, the
// temporary file a replace writes beside its target (named the same way on
// every system), the clean-up of those a killed editor left, a single
// replace as a group of one, why a group stops after a failed file, and
// whether a file still holds the version a replace expects.

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

#include "io/file_access.h"

namespace io {
namespace {

// A temporary file's name: the prefix, twelve lower-case hex digits, the suffix.
constexpr QLatin1StringView temporaryPrefix(".save-editor-");
constexpr QLatin1StringView temporarySuffix(".tmp");
constexpr int temporaryDigits = 12;

}  // namespace

QString temporaryPathBeside(const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    const quint64 number = QRandomGenerator::global()->generate64() & ((quint64{1} << (4 * temporaryDigits)) - 1);
    return folder + u'/' + temporaryPrefix + QStringLiteral("%1").arg(number, temporaryDigits, 16, QLatin1Char('0')) +
        temporarySuffix;
}

QString writeTarget(const QString& path, bool followLink)
{
    const QFileInfo info(path);
    if (!followLink || !info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

WriteResult replaceFile(const QString& path, std::span<const std::uint8_t> bytes, Replacing replacing,
                        const FileStamp& stamp)
{
    const Replacement file{path, bytes, replacing, stamp};
    return replaceFiles({&file, 1}).front();
}

WriteResult notPlacedAfterAFailure()
{
    return writeFailure(FileProblem::other, QStringLiteral("前一个文件没有写好，这个文件没有放到位"));
}

WriteResult unchangedSince(const QString& path, std::span<const std::uint8_t> bytes)
{
    const ReadResult now = readRegularFile(path);
    if (!now.ok() && now.problem != FileProblem::notFound)
        return {now.error, now.problem};
    if (!now.ok() || !std::equal(now.bytes.begin(), now.bytes.end(), bytes.begin(), bytes.end()))
        return writeFailure(FileProblem::changedDuringSave);
    return {};
}

ReadResult readRegularFile(const QString& path)
{
    return readFile(path, true);
}

ReadResult readOwnFile(const QString& path)
{
    return readFile(path, false);
}

LockAttempt retryWhileBusy(const std::function<LockAttempt()>& attempt)
{
    const QDeadlineTimer patience(folderLockPatienceMs);
    for (;;) {
        const LockAttempt outcome = attempt();
        if (outcome != LockAttempt::busy || patience.hasExpired())
            return outcome;
        // The other editor holds it for the moment of one Save.
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(patience.remainingTime(), 0, 10)));
    }
}

bool isTemporaryName(const QString& fileName)
{
    // Matched by hand: a name filter or a regular expression would compile a
    // pattern, which costs more than the rest of opening a save.
    if (fileName.size() != temporaryPrefix.size() + temporaryDigits + temporarySuffix.size() ||
        !fileName.startsWith(temporaryPrefix) || !fileName.endsWith(temporarySuffix))
        return false;
    const QStringView digits = QStringView(fileName).sliced(temporaryPrefix.size(), temporaryDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

void removeStaleTemporaries(const QString& folder, qint64 olderThanSeconds)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-olderThanSeconds);
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) {
        files.next();
        if (!isTemporaryName(files.fileName()))
            continue;
        const QFileInfo file = files.fileInfo();
        if (!file.isSymLink() && file.lastModified().toUTC() < before)
            (void)removeFile(file.filePath());
    }
}

}  // namespace io
