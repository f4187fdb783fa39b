#include "io/save_file_io.h"

#include <QDir>
#include <QFileInfo>

#include "save/layout.h"

namespace io {

ReadResult readSaveFile(const QString& path)
{
    ReadResult read = readRegularFile(path);
    if (read.ok() && read.bytes.size() < save::minimumSaveSize)
        return {{}, describe(FileProblem::tooShort, {}, static_cast<qint64>(read.bytes.size())), FileProblem::tooShort};
    return read;
}

WriteResult writeFileAtomically(const QString& path, std::span<const std::uint8_t> bytes)
{
    return replaceFile(path, bytes, true, stampOf(path));
}

QString backupPathFor(const QString& savePath)
{
    return savePath + QStringLiteral(".bak");
}

bool changedOnDisk(const save::EditingState& state, const QString& savePath)
{
    const ReadResult now = readRegularFile(savePath);
    return now.ok() && now.bytes != state.fileBytes;
}

SaveOutcome saveWithBackup(save::EditingState& state, const QString& savePath, const save::CampaignValues& campaign)
{
    SaveOutcome outcome;
    const QString backupPath = backupPathFor(savePath);
    for (const QString& path : {savePath, backupPath}) {
        if (!nameFits(path)) {
            outcome.save = {describe(FileProblem::nameTooLong) +
                            QStringLiteral("“%1”放不下，为了不在没有备份时覆盖存档，什么都没有写入。")
                                .arg(QDir::toNativeSeparators(QFileInfo(path).fileName()))};
            return outcome;
        }
    }

    // The backup takes the file as it is now, not as it was loaded: another
    // program may have written it since.
    ReadResult current = readRegularFile(savePath);
    if (!current.ok() && current.problem != FileProblem::notFound) {
        outcome.save = {
            QStringLiteral("替换前无法读取现在的存档，为了不丢失它，什么都没有写入：%1").arg(current.error)};
        return outcome;
    }
    const FileStamp stamp = stampOf(savePath);
    if (current.ok())
        outcome.backup = replaceFile(backupPath, current.bytes, false, stamp);

    save::mergeEdits(state, campaign);
    outcome.save = replaceFile(savePath, state.saveImage, true, stamp);
    if (outcome.save.ok()) {
        state.fileBytes = state.saveImage;
        if (current.ok())
            outcome.replaced = std::move(current.bytes);
    }
    return outcome;
}

}  // namespace io
