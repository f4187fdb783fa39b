// The 历史存档 window and the main window's way into it.

#include "ui/history_window.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "io/file_errors.h"
#include "io/save_file_io.h"
#include "io/save_history.h"
#include "save/difference_summary.h"
#include "ui/compare_window.h"
#include "ui/main_window.h"
#include "ui/toolkit/web_link.h"

namespace ui {
namespace {

// Column order of the version list; columnCount comes after the last real column so it equals
// their number, which setColumnCount and the colouring loop in showVersion rely on.
enum Column { timeColumn, originColumn, sizeColumn, differenceColumn, columnCount };

// A version before it is read: where it lies and how it came to be kept.
struct Kept {
    // The kept file's path, used to read, restore and compare it and to keep the same version
    // selected across a refresh.
    QString file;
    // Folder the folder button opens: the .bak's own absolute folder, or the history folder shared
    // by every copy.
    QString folder;
    // Shown in local time; for the .bak this is its modified time, for a copy the history's
    // recorded time.
    QDateTime taken;
    QString origin;
};

// Only otherProgram gets its own wording; beforeEditorSave, and any value the switch does not
// name, reaches the editor-save text after it.
QString originText(io::HistoryVersion::Origin origin)
{
    switch (origin) {
    case io::HistoryVersion::Origin::otherProgram:
        return QStringLiteral("其他程序（如游戏）写入的版本");
    case io::HistoryVersion::Origin::beforeEditorSave:
        break;
    }
    return QStringLiteral("修改器保存前的存档");
}

// The .bak first: every Save and restore replaces it, so no history copy is
// newer. The copies follow in the history's own order, newest first.
std::vector<Kept> keptVersions(const io::SaveHistory& history, const QString& savePath)
{
    std::vector<Kept> kept;
    const QString backup = io::backupPathFor(savePath);
    // When no .bak exists the list simply starts with the newest history copy.
    if (const QFileInfo backupInfo(backup); backupInfo.exists())
        kept.push_back({backup, backupInfo.absolutePath(), backupInfo.lastModified(),
                        QStringLiteral("最近一次替换前的存档（.bak 备份）")});
    // Asked once; every copy below gets the same folder.
    const QString folder = history.folderFor(savePath);
    for (const io::HistoryVersion& version : history.versions(savePath))
        kept.push_back({version.file, folder, version.takenUtc, originText(version.origin)});
    return kept;
}

// The size read, else the file's own; a file that is gone says so.
QString sizeShown(const QString& file, qint64 sizeRead)
{
    const QFileInfo info(file);
    // sizeRead is -1 when the file was not read. Example: with -1 and a directory at that path,
    // the path exists but is not a file, so the cell stays empty; with nothing at the path it
    // shows the gone text.
    if (sizeRead >= 0)
        return io::sizeText(sizeRead);
    if (info.isFile())
        return io::sizeText(info.size());
    return info.exists() ? QString() : QStringLiteral("（已不存在）");
}

}  // namespace

// Parented to the editor, so Qt deletes the dialog with the editor if it is still open then.
HistoryWindow::HistoryWindow(MainWindow& editor, const io::SaveHistory& history, QString savePath)
    : QDialog(&editor)
    , editor_(editor)
    , history_(history)
    , savePath_(std::move(savePath))
{
    setObjectName(QStringLiteral("历史存档窗口"));
    setWindowTitle(QStringLiteral("历史存档 - %1").arg(QFileInfo(savePath_).fileName()));
    // Qt deletes the window once it closes; showHistoryWindow builds a new one each time.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 380);

    auto* heading = new QLabel(QStringLiteral("存档“%1”的各个版本，最新的在前。选中一个版本，可以把它恢复为存档；"
                                              "恢复前，现在的存档会先留作备份（.bak）。")
                                   .arg(QDir::toNativeSeparators(savePath_)),
                               this);
    heading->setWordWrap(true);

    版本列表 = new QTreeWidget(this);
    版本列表->setObjectName(QStringLiteral("版本列表"));
    版本列表->setRootIsDecorated(false);
    版本列表->setUniformRowHeights(true);
    版本列表->setColumnCount(columnCount);
    版本列表->setHeaderLabels(
        {QStringLiteral("时间"), QStringLiteral("来源"), QStringLiteral("大小"), QStringLiteral("此版本→现在的存档")});
    版本列表->header()->setStretchLastSection(true);

    差别说明 = new QLabel(this);
    差别说明->setObjectName(QStringLiteral("差别说明"));
    差别说明->setWordWrap(true);
    差别说明->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for three lines keeps the layout from jumping as summaries of different lengths are
    // shown.
    差别说明->setMinimumHeight(差别说明->fontMetrics().lineSpacing() * 3);
    差别说明->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    恢复按钮 = new QPushButton(QStringLiteral("恢复此版本(&R)"), this);
    恢复按钮->setObjectName(QStringLiteral("恢复按钮"));
    比较按钮 = new QPushButton(QStringLiteral("与现在的存档比较(&M)"), this);
    比较按钮->setObjectName(QStringLiteral("比较按钮"));
    比较按钮->setAutoDefault(false);
    打开文件夹按钮 = new QPushButton(QStringLiteral("打开所在文件夹(&F)"), this);
    打开文件夹按钮->setObjectName(QStringLiteral("打开文件夹按钮"));
    关闭按钮 = new QPushButton(QStringLiteral("关闭"), this);
    关闭按钮->setObjectName(QStringLiteral("关闭按钮"));
    // Enter never restores by accident; Escape closes (QDialog's own key).
    恢复按钮->setAutoDefault(false);
    打开文件夹按钮->setAutoDefault(false);
    关闭按钮->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(恢复按钮);
    buttons->addWidget(比较按钮);
    buttons->addWidget(打开文件夹按钮);
    buttons->addStretch();
    buttons->addWidget(关闭按钮);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // Stretch factor 1 gives the list all extra height; the heading, summary and buttons keep
    // theirs.
    layout->addWidget(版本列表, 1);
    layout->addWidget(差别说明);
    layout->addLayout(buttons);

    connect(版本列表, &QTreeWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    connect(恢复按钮, &QPushButton::clicked, this, [this] { restoreSelected(); });
    connect(比较按钮, &QPushButton::clicked, this, [this] { compareSelected(); });
    connect(打开文件夹按钮, &QPushButton::clicked, this, [this] { openSelectedFolder(); });
    connect(关闭按钮, &QPushButton::clicked, this, &QDialog::reject);

    refresh();
    版本列表->setFocus();
}

void HistoryWindow::refresh()
{
    // The selected file is remembered before the rebuild so that version stays selected even when
    // rows shift.
    const Version* selected = selectedVersion();
    const QString selectedFile = selected ? selected->file : QString();

    // The current save is read once and compared with every version; if it cannot be read, each
    // readable row says why instead of giving a difference.
    const io::ReadResult now = io::readSaveFile(savePath_);
    versions_.clear();
    版本列表->clear();
    for (const Kept& kept : keptVersions(history_, savePath_)) {
        const io::ReadResult read = io::readSaveFile(kept.file);
        // A version is readable exactly when its file reads; whatDiffers then holds the read
        // error, the current save's error, or the difference from this version to the current
        // save, matching the column heading.
        Version version{kept.file, kept.folder, read.ok(), {}};
        if (!read.ok())
            version.whatDiffers = QStringLiteral("不能恢复：%1").arg(read.error);
        else if (!now.ok())
            version.whatDiffers = QStringLiteral("无法与现在的存档比较：%1").arg(now.error);
        else
            version.whatDiffers = QString::fromStdString(save::differenceSummary(read.bytes, now.bytes));

        auto* row = new QTreeWidgetItem(版本列表);
        // Taken times are turned to local time for display; the tooltip gives the full native
        // path.
        row->setText(timeColumn, kept.taken.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        row->setText(originColumn, kept.origin);
        row->setToolTip(timeColumn, QDir::toNativeSeparators(kept.file));
        // -1 tells showVersion the bytes were not read, so the size falls back to the file on
        // disk.
        showVersion(row, version, read.ok() ? static_cast<qint64>(read.bytes.size()) : -1);
        // versions_ is filled in the same order as the rows, so a row's top-level index is its
        // index in versions_; selectedIndex and the button handlers depend on this.
        versions_.push_back(version);
    }
    // The difference column stretches to the right edge, so only the first three are fitted to
    // their text.
    for (const int column : {timeColumn, originColumn, sizeColumn})
        版本列表->resizeColumnToContents(column);

    // Row 0 is the fallback when nothing was selected or that file is no longer listed. Example:
    // the file selected before now sits fourth after two new rows, so toSelect becomes 3.
    int toSelect = 0;
    for (std::size_t i = 0; i < versions_.size(); ++i)
        if (versions_[i].file == selectedFile)
            toSelect = static_cast<int>(i);
    // topLevelItem gives null when the list is empty, and then nothing is made current.
    if (QTreeWidgetItem* row = 版本列表->topLevelItem(toSelect))
        版本列表->setCurrentItem(row);
    // Called directly so the summary and buttons follow the rebuilt rows even when no selection
    // signal fires, as with an empty list.
    selectionChanged();
}

// Size, difference and look of a row (sizeRead -1 when the file was not
// read); a version that cannot be read is greyed.
void HistoryWindow::showVersion(QTreeWidgetItem* row, const Version& version, qint64 sizeRead)
{
    row->setText(sizeColumn, sizeShown(version.file, sizeRead));
    row->setText(differenceColumn, version.whatDiffers);
    row->setToolTip(differenceColumn, version.whatDiffers);
    // An empty QVariant gives readable rows the default colour; unreadable ones get the disabled
    // text brush in every column.
    for (int column = 0; column < columnCount; ++column)
        row->setData(column, Qt::ForegroundRole,
                     version.readable ? QVariant() : QVariant(palette().brush(QPalette::Disabled, QPalette::Text)));
}

int HistoryWindow::selectedIndex() const
{
    QTreeWidgetItem* row = 版本列表->currentItem();
    // Only a current item that is also selected counts, so a focused row whose selection was
    // cleared gives -1.
    const int index = row && row->isSelected() ? 版本列表->indexOfTopLevelItem(row) : -1;
    // Keeps any index past the end of versions_ from being used; -1 from indexOfTopLevelItem
    // passes through.
    return index < static_cast<int>(versions_.size()) ? index : -1;
}

const HistoryWindow::Version* HistoryWindow::selectedVersion() const
{
    const int index = selectedIndex();
    // The pointer points into versions_ and is good only until the next refresh clears it.
    return index < 0 ? nullptr : &versions_[static_cast<std::size_t>(index)];
}

void HistoryWindow::selectionChanged()
{
    const Version* version = selectedVersion();
    // An empty list gets the note that no versions are kept rather than a blank summary.
    if (versions_.empty())
        差别说明->setText(QStringLiteral("修改器还没有保存过这个存档的其他版本。"));
    else
        差别说明->setText(version ? version->whatDiffers : QString());
    // Restore and compare need a selected version that could be read.
    恢复按钮->setEnabled(version && version->readable);
    比较按钮->setEnabled(version && version->readable);
    // With nothing selected, the button opens the history folder and is enabled only while that
    // folder exists.
    const QString folder = version ? version->folder : history_.folderFor(savePath_);
    打开文件夹按钮->setEnabled(QFileInfo(folder).isDir());
}

void HistoryWindow::restoreSelected()
{
    const int index = selectedIndex();
    if (index < 0 || !versions_[static_cast<std::size_t>(index)].readable)
        return;
    // The file may have gone since the list was read: then its row says so
    // and nothing is asked or written.
    Version& version = versions_[static_cast<std::size_t>(index)];
    if (const io::ReadResult read = io::readSaveFile(version.file); !read.ok()) {
        // The row is marked unreadable in place rather than by a refresh, so the other rows and
        // the selection stay as they are, and selectionChanged then disables restore and compare.
        version.readable = false;
        version.whatDiffers = QStringLiteral("不能恢复：%1").arg(read.error);
        showVersion(版本列表->topLevelItem(index), version, -1);
        // The size cell may now say the file is gone, so that column is fitted again.
        版本列表->resizeColumnToContents(sizeColumn);
        selectionChanged();
        return;
    }
    // Even a restore that failed may have saved the edits first.
    editor_.restoreVersion(version.file);
    // Runs even when the restore failed or was cancelled; the rows are reread from disk and the
    // same file stays selected.
    refresh();
}

void HistoryWindow::compareSelected()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    // The path is copied into the restore callback, so it stays good after a refresh clears
    // versions_.
    const QString file = versions_[static_cast<std::size_t>(index)].file;
    // The row's local time text names the version in the compare window.
    const QString taken = 版本列表->topLevelItem(index)->text(timeColumn);
    // The left side can restore this version from the compare window and then refresh this list;
    // the current save on the right gets empty values where the left has its button text and
    // callback.
    auto* window =
        new CompareWindow(this,
                          {QStringLiteral("版本 %1").arg(taken), file, QStringLiteral("恢复此版本"),
                           [this, file] {
                               editor_.restoreVersion(file);
                               refresh();
                           }},
                          {QStringLiteral("现在的存档（%1）").arg(QFileInfo(savePath_).fileName()), savePath_, {}, {}});
    window->show();
}

void HistoryWindow::openSelectedFolder()
{
    const Version* version = selectedVersion();
    // A local-file URL; with nothing selected it is the history folder.
    openWebAddress(QUrl::fromLocalFile(version ? version->folder : history_.folderFor(savePath_)));
}

void MainWindow::showHistoryWindow()
{
    // Without an open save there is no path whose versions could be listed.
    if (savePath().isEmpty())
        return;
    auto* window = new HistoryWindow(*this, history_, savePath());
    // open() shows the dialog window-modal over the editor and returns at once.
    window->open();
}

}  // namespace ui
