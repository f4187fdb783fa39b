// The 历史存档 window.

#include "ui/history/history_window.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "io/file_errors.h"
#include "io/kept_versions.h"
#include "io/save_file_io.h"
#include "io/save_history.h"
#include "save/difference_summary.h"
#include "ui/history/compare_window.h"
#include "ui/editing/main_window.h"
#include "ui/toolkit/owner_zoom.h"
#include "ui/toolkit/screen_fit.h"
#include "ui/toolkit/web_link.h"
#include "ui/history/version_time.h"

namespace ui {
namespace {

// columnCount comes last, so it equals the number of columns; it sizes the list and bounds the
// loop in showRow.
enum Column { timeColumn, originColumn, differenceColumn, columnCount };

// A version before it is read: where it lies and how it came to be kept.
struct Kept {
    QString file;
    QString folder;
    QDateTime taken;
    QString origin;
};

// beforeEditorSave breaks out of the switch to share the final return, which also catches any
// value outside the cases.
QString originText(io::HistoryVersion::Origin origin)
{
    switch (origin) {
    case io::HistoryVersion::Origin::otherProgram:
        return QStringLiteral("其他程序（如游戏）写入的版本");
    case io::HistoryVersion::Origin::beforeRestore:
        return QStringLiteral("恢复前的存档");
    case io::HistoryVersion::Origin::beforeEditorSave:
        break;
    }
    return QStringLiteral("修改器保存前的存档");
}

// Where each version lies (shown by 打开所在文件夹) and how it came to be kept.
std::vector<Kept> versionRows(const io::SaveHistory& history, const QString& savePath)
{
    std::vector<Kept> kept;
    // The history folder is looked up once; every dated copy lies in it.
    const QString folder = history.folderFor(savePath);
    for (const io::KeptVersion& version : io::keptVersions(history, savePath)) {
        // A version without an origin is the .bak. Its folder is the directory of its own file,
        // not the history folder.
        if (!version.origin) {
            kept.push_back({version.file, QFileInfo(version.file).absolutePath(), version.taken,
                            QStringLiteral("最近一次替换前的存档（.bak 备份）")});
            continue;
        }
        QString origin = originText(*version.origin);
        // The note marks a dated copy whose contents the .bak also holds, so the same version is
        // known when it appears twice.
        if (version.backupHoldsItToo)
            origin += QStringLiteral("（.bak 备份也是这个版本）");
        kept.push_back({version.file, folder, version.taken, origin});
    }
    return kept;
}

}  // namespace

HistoryWindow::HistoryWindow(MainWindow& editor, const io::SaveHistory& history, QString savePath, bool followOpenSave)
    : QDialog(&editor)
    , editor_(editor)
    , history_(history)
    , savePath_(std::move(savePath))
    , followOpenSave_(followOpenSave)
{
    setObjectName(QStringLiteral("历史存档窗口"));
    followOwnersZoom(this);
    fitToScreen(this);  // whole on any screen, at any scale
    setAttribute(Qt::WA_DeleteOnClose);
    // The starting size 760×380 is multiplied by the zoom the dialog follows, so a zoomed editor
    // opens a larger list.
    resize(QSize(760, 380) * zoomOf(this));

    存档说明 = new QLabel(this);
    存档说明->setObjectName(QStringLiteral("存档说明"));
    存档说明->setWordWrap(true);

    版本列表 = new QTreeWidget(this);
    版本列表->setObjectName(QStringLiteral("版本列表"));
    版本列表->setRootIsDecorated(false);
    版本列表->setUniformRowHeights(true);
    版本列表->setColumnCount(columnCount);
    版本列表->setHeaderLabels(
        {QStringLiteral("保存时间"), QStringLiteral("这个版本是"), QStringLiteral("恢复后的变化（现在→这个版本）")});
    版本列表->header()->setStretchLastSection(true);

    差别说明 = new QLabel(this);
    差别说明->setObjectName(QStringLiteral("差别说明"));
    差别说明->setWordWrap(true);
    差别说明->setTextInteractionFlags(Qt::TextSelectableByMouse);
    差别说明->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long difference scrolls in a few lines instead of squeezing the list.
    auto* differenceArea = new QScrollArea(this);
    differenceArea->setWidget(差别说明);
    differenceArea->setWidgetResizable(true);
    differenceArea->setFrameShape(QFrame::NoFrame);
    const int line = 差别说明->fontMetrics().lineSpacing();
    // Between 3 and 6 lines of the label's own font: short texts keep 3 lines, and longer ones
    // scroll past 6.
    differenceArea->setMinimumHeight(line * 3);
    differenceArea->setMaximumHeight(line * 6);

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
    layout->addWidget(存档说明);
    layout->addWidget(版本列表, 1);
    layout->addWidget(differenceArea);
    layout->addLayout(buttons);

    connect(版本列表, &QTreeWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    connect(恢复按钮, &QPushButton::clicked, this, [this] { restoreSelected(); });
    connect(比较按钮, &QPushButton::clicked, this, [this] { compareSelected(); });
    connect(打开文件夹按钮, &QPushButton::clicked, this, [this] { openSelectedFolder(); });
    connect(关闭按钮, &QPushButton::clicked, this, &QDialog::reject);
    fillTimer_.setSingleShot(true);
    fillTimer_.setInterval(0);
    connect(&fillTimer_, &QTimer::timeout, this, [this] { fillRowsInView(); });
    // Each scroll step restarts a zero-interval single-shot timer. A burst of scrolling therefore
    // ends in a single fillRowsInView, run once pending events have settled the viewport.
    connect(版本列表->verticalScrollBar(), &QScrollBar::valueChanged, &fillTimer_, qOverload<>(&QTimer::start));

    refresh();
    版本列表->setFocus();
}

void HistoryWindow::openSaveChanged(const QString& path)
{
    // The two paths are compared as file locations. The same save is listed again. A different one
    // replaces it only when the window follows the open save, and an empty path never does.
    if (QFileInfo(path) == QFileInfo(savePath_))
        refresh();
    else if (followOpenSave_ && !path.isEmpty()) {
        savePath_ = path;
        refresh();
    }
}

void HistoryWindow::refresh()
{
    setWindowTitle(QStringLiteral("历史存档 - %1").arg(QFileInfo(savePath_).fileName()));
    // The selection is remembered by file before everything is cleared. If that file is still
    // listed it is selected again; otherwise the first row is.
    const Version* selected = selectedVersion();
    const QString selectedFile = selected ? selected->file : QString();

    // The list first, from the names alone; each version is read when its row is in view.
    now_ = io::readSaveFile(savePath_);
    // Why the save cannot be read is said once, here, not on every row.
    存档说明->setText(QStringLiteral("存档“%1”的各个版本，最新的在前。选中一个版本，可以把它恢复为存档；"
                                     "恢复前，现在的存档会先留作备份（.bak）。%2")
                          .arg(QDir::toNativeSeparators(savePath_),
                               now_.ok() ? QString() : QStringLiteral("\n现在的存档无法读取：%1").arg(now_.error)));
    versions_.clear();
    版本列表->clear();
    QList<QTreeWidgetItem*> rows;
    for (const Kept& kept : versionRows(history_, savePath_)) {
        // Each version starts unread and not readable, so restore and compare stay disabled until
        // its row has been read.
        versions_.push_back({kept.file, kept.folder, false, false, {}, {}});
        auto* row = new QTreeWidgetItem;
        row->setText(timeColumn, versionTimeText(kept.taken));
        row->setText(originColumn, kept.origin);
        row->setToolTip(timeColumn, QDir::toNativeSeparators(kept.file));
        rows.append(row);
    }
    版本列表->addTopLevelItems(rows);
    for (const int column : {timeColumn, originColumn})
        版本列表->resizeColumnToContents(column);

    // With versions a, b, c and b selected before, toSelect ends at 1; with b gone, it stays 0.
    int toSelect = 0;
    for (std::size_t i = 0; i < versions_.size(); ++i)
        if (versions_[i].file == selectedFile)
            toSelect = static_cast<int>(i);
    // topLevelItem gives null for an empty list, so then nothing is selected.
    if (QTreeWidgetItem* row = 版本列表->topLevelItem(toSelect))
        版本列表->setCurrentItem(row);
    // This reads the selected version at once, even when its row would be outside the first view.
    selectionChanged();
    // The rows a window shows at first, now; the rest once it has drawn and as it scrolls.
    fillRowsInView();
    fillTimer_.start();
}

void HistoryWindow::showVersion(int index)
{
    // index must be a valid row; versions_ and the list's rows are kept in the same order.
    Version& version = versions_[static_cast<std::size_t>(index)];
    // Each version is read at most once; restoreSelected clears `shown` to force another read.
    if (version.shown)
        return;
    io::ReadResult read = io::readKeptVersion(version.file);
    // Marked shown even when the read fails, so a bad file is not read again on every scroll.
    version.shown = true;
    version.readable = read.ok();
    if (!read.ok())
        version.whatDiffers = QStringLiteral("不能恢复：%1").arg(read.error);
    else if (!now_.ok())
        version.whatDiffers = QStringLiteral("无法与现在的存档比较（原因见上方）");
    else
        version.whatDiffers = QString::fromStdString(save::differenceSummary(now_.bytes, read.bytes));
    // Kept exactly as read: a restore writes these bytes, and restoreSelected checks the file
    // against them.
    version.bytes = std::move(read.bytes);
    showRow(index);
}

// Difference and look of a row; a version that cannot be read is greyed.
void HistoryWindow::showRow(int index)
{
    const Version& version = versions_[static_cast<std::size_t>(index)];
    QTreeWidgetItem* row = 版本列表->topLevelItem(index);
    row->setText(differenceColumn, version.whatDiffers);
    row->setToolTip(differenceColumn, version.whatDiffers);
    // A version that cannot be read is greyed with the palette's disabled text brush; an empty
    // QVariant gives back the default colour.
    for (int column = 0; column < columnCount; ++column)
        row->setData(column, Qt::ForegroundRole,
                     version.readable ? QVariant() : QVariant(palette().brush(QPalette::Disabled, QPalette::Text)));
}

void HistoryWindow::fillRowsInView()
{
    const int count = 版本列表->topLevelItemCount();
    if (count == 0)
        return;
    // A list not yet shown: as many rows as a screen shows, from the top.
    const bool shown = 版本列表->isVisible();
    const QModelIndex top = 版本列表->indexAt(QPoint(0, 0));
    const QModelIndex bottom = 版本列表->indexAt(QPoint(0, 版本列表->viewport()->height() - 1));
    const int first = shown && top.isValid() ? top.row() : 0;
    // In view: the rows under the viewport's first and last pixel. Not shown, or below the last
    // row: up to 50 rows past the first. With 200 rows not yet visible this reads rows 0 to 50.
    // With 10 rows that fill half a visible viewport, `bottom` is invalid and `last` is min(9, 50)
    // = 9.
    const int last = shown && bottom.isValid() ? bottom.row() : std::min(count - 1, first + 50);
    for (int index = first; index <= last; ++index)
        showVersion(index);
}

int HistoryWindow::selectedIndex() const
{
    QTreeWidgetItem* row = 版本列表->currentItem();
    // The current row counts only while it is selected. The bound check keeps any row beyond
    // versions_ out.
    const int index = row && row->isSelected() ? 版本列表->indexOfTopLevelItem(row) : -1;
    return index < static_cast<int>(versions_.size()) ? index : -1;
}

const HistoryWindow::Version* HistoryWindow::selectedVersion() const
{
    const int index = selectedIndex();
    return index < 0 ? nullptr : &versions_[static_cast<std::size_t>(index)];
}

void HistoryWindow::selectionChanged()
{
    const int index = selectedIndex();
    if (index >= 0)
        showVersion(index);
    const Version* version = selectedVersion();
    // An empty list says no other version exists; a list with nothing selected shows an empty
    // text.
    if (versions_.empty())
        差别说明->setText(QStringLiteral("修改器还没有保存过这个存档的其他版本。"));
    else
        差别说明->setText(version ? version->whatDiffers : QString());
    恢复按钮->setEnabled(version && version->readable);
    比较按钮->setEnabled(version && version->readable);
    // With nothing selected, the history folder for the save is used. The button is disabled when
    // that path is not an existing directory.
    const QString folder = version ? version->folder : history_.folderFor(savePath_);
    打开文件夹按钮->setEnabled(QFileInfo(folder).isDir());
}

void HistoryWindow::restoreSelected()
{
    const int index = selectedIndex();
    if (index < 0 || !versions_[static_cast<std::size_t>(index)].readable)
        return;
    // What is put back is exactly what was shown. A file that is gone or
    // changed since is shown as it is now, and nothing is asked or written.
    Version& version = versions_[static_cast<std::size_t>(index)];
    // The file is read again and must match the bytes shown. On a failed read or a mismatch, the
    // row is read again and the selection redrawn. The notice is added only when the version is
    // still readable; otherwise the row's own text says why.
    if (const io::ReadResult read = io::readKeptVersion(version.file); !read.ok() || read.bytes != version.bytes) {
        version.shown = false;
        showVersion(index);
        selectionChanged();
        if (version.readable)
            差别说明->setText(QStringLiteral("这个版本的文件在显示之后被改动过，上面是它现在与存档的差别；"
                                             "要恢复它，请再按一次“恢复此版本”。\n") +
                              version.whatDiffers);
        return;
    }
    // A copy is passed because a restore can refresh this window, which clears versions_ and would
    // leave a reference into it dangling.
    restore(std::vector<std::uint8_t>(version.bytes), 版本列表->topLevelItem(index)->text(timeColumn));
}

void HistoryWindow::restore(const std::vector<std::uint8_t>& bytes, const QString& taken)
{
    // A restore draws the list again as the editor reads the save it put
    // back (openSaveChanged); one that did not may have kept the save's
    // version before its write failed, or saved the edits first.
    if (!editor_.restoreVersion(savePath_, bytes, taken))
        refresh();
}

void HistoryWindow::compareSelected()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    const QString file = versions_[static_cast<std::size_t>(index)].file;
    const QString taken = 版本列表->topLevelItem(index)->text(timeColumn);
    const QString kind = 版本列表->topLevelItem(index)->text(originColumn);
    const QString nowHeading = QStringLiteral("现在的存档（%1）").arg(QFileInfo(savePath_).fileName());
    // When the listed save is the one open in the editor, the editor provides that side, which can
    // hold its unsaved edits. Otherwise it is the file on disk, with no button.
    const ComparedSave nowSide = QFileInfo(savePath_) == QFileInfo(editor_.savePath())
        ? editor_.openSaveSide(nowHeading)
        : ComparedSave{nowHeading, savePath_, {}, {}, {}, {}};
    // The version is the left side, and its button restores the very bytes compared. The compare
    // window is a child of this dialog, so its callback never outlives `this`.
    auto* window = new CompareWindow(this,
                                     {QStringLiteral("版本 %1").arg(taken),
                                      file,
                                      {},
                                      QStringLiteral("恢复此版本"),
                                      [this, taken](const std::vector<std::uint8_t>& shown) { restore(shown, taken); },
                                      QStringLiteral("版本 %1，%2").arg(taken, kind)},
                                     nowSide);
    window->show();
}

void HistoryWindow::openSelectedFolder()
{
    const Version* version = selectedVersion();
    openFolder(this, version ? version->folder : history_.folderFor(savePath_));
}

}  // namespace ui
