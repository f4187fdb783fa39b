#include "io/save_file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "save/layout.h"

namespace io {

ReadResult readSaveFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return {{}, QStringLiteral("这是一个文件夹，不是存档文件。")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("无法打开文件（%1）。").arg(file.errorString())};
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("读取文件时出错（%1）。").arg(file.errorString())};
    if (static_cast<std::size_t>(data.size()) < save::minimumSaveSize)
        return {{},
                QStringLiteral("文件只有 %1 字节，太短了：存档至少有 %2 字节。")
                    .arg(data.size())
                    .arg(save::minimumSaveSize)};
    return {std::vector<std::uint8_t>(data.begin(), data.end()), {}};
}

WriteResult writeFileAtomically(const QString& path, std::span<const std::uint8_t> bytes)
{
    const QFileInfo existing(path);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        return {QStringLiteral("文件是只读的。")};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {file.errorString()};
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {error};
    }
    if (!file.commit())
        return {file.errorString()};
    return {};
}

QString backupPathFor(const QString& savePath) { return savePath + QStringLiteral(".bak"); }

SaveOutcome saveWithBackup(save::EditingState& state, const QString& savePath, const save::CampaignValues& campaign)
{
    SaveOutcome outcome;
    outcome.backup = writeFileAtomically(backupPathFor(savePath), state.fileBytes);
    save::mergeEdits(state, campaign);
    outcome.save = writeFileAtomically(savePath, state.saveImage);
    if (outcome.save.ok())
        state.fileBytes = state.saveImage;
    return outcome;
}

}  // namespace io
