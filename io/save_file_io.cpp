#include "io/save_file_io.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "save/layout.h"

namespace io {

ReadResult readSaveFile(const QString& path)
{
    ReadResult read = readRegularFile(path);
    if (read.ok() && read.bytes.size() < save::minimumSaveSize)
        return {{},
                QStringLiteral("文件只有 %1 字节，太短了：存档至少有 %2 字节。")
                    .arg(read.bytes.size())
                    .arg(save::minimumSaveSize),
                FileProblem::other};
    return read;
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

SaveOutcome replaceSave(const QString& savePath, std::span<const std::uint8_t> bytes,
                        std::span<const std::uint8_t> editorsView, SaveHistory& history)
{
    SaveOutcome outcome;
    const QString backupPath = backupPathFor(savePath);
    for (const QString& path : {savePath, backupPath}) {
        if (!nameFits(path)) {
            outcome.save = writeFailure(FileProblem::nameTooLong);
            outcome.save.error += QStringLiteral("“%1”放不下，为了不在没有备份时覆盖存档，什么都没有写入。")
                                      .arg(QDir::toNativeSeparators(QFileInfo(path).fileName()));
            return outcome;
        }
    }

    // The backup takes the file as it is now, not as it was loaded: another
    // program may have written it since.
    const ReadResult current = readRegularFile(savePath);
    if (!current.ok() && current.problem != FileProblem::notFound) {
        outcome.save = {QStringLiteral("替换前无法读取现在的存档，为了不丢失它，什么都没有写入：%1").arg(current.error),
                        current.problem};
        return outcome;
    }
    // A save that cannot be replaced is refused before the backup is touched.
    outcome.save = checkReplaceable(savePath, Replacing::playersFile);
    if (!outcome.save.ok())
        return outcome;

    // The history copy first, in a folder of its own; then the backup and
    // the save together, the backup put in place first.
    const FileStamp stamp = stampOf(savePath);
    std::vector<Replacement> writes;
    if (current.ok()) {
        const bool sameAsEditors =
            std::equal(current.bytes.begin(), current.bytes.end(), editorsView.begin(), editorsView.end());
        outcome.history = history.keep(savePath, current.bytes,
                                       sameAsEditors ? HistoryVersion::Origin::beforeEditorSave
                                                     : HistoryVersion::Origin::otherProgram);
        writes.push_back({backupPath, current.bytes, Replacing::editorsFile, stamp});
    }
    writes.push_back({savePath, bytes, Replacing::playersFile, stamp});
    std::vector<WriteResult> written = replaceFiles(writes);
    outcome.save = written.back();
    if (current.ok())
        outcome.backup = written.front();
    if (outcome.save.ok())
        history.wrote(savePath, bytes);
    return outcome;
}

SaveOutcome saveWithBackup(save::EditingState& state, const QString& savePath, const save::CampaignValues& campaign,
                           SaveHistory& history)
{
    save::mergeEdits(state, campaign);
    SaveOutcome outcome = replaceSave(savePath, state.saveImage, state.fileBytes, history);
    if (outcome.save.ok())
        state.fileBytes = state.saveImage;
    return outcome;
}

}  // namespace io
