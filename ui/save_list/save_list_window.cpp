/*
 * Shows a SaveListModel through a QSortFilterProxyModel that sorts by the model's sortRole, newest
 * modified time first. A QFileSystemWatcher on the folder and on each listed file restarts a
 * single-shot timer; when it fires the model reads the folder again, so a burst of writes causes
 * one reread. Each listing from the model updates the watched files and picks a first row (watch),
 * and the first listing after showFolder may grow the window (showEveryRow). Rows, selection and
 * list text feed describeList and selectionChanged, which keep the buttons and their row-menu
 * actions enabled to match. Opening, copying and the open save's side of a comparison go through
 * the Editor callbacks; comparisons open a CompareWindow.
 */
#include "ui/save_list/save_list_window.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/history/compare_window.h"
#include "ui/save_list/save_list_model.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/owner_zoom.h"
#include "ui/toolkit/screen_fit.h"

namespace ui {
namespace {

// A game writes a save in a few steps; the list reads the folder again once
// they pause this long, not at every one.
constexpr int settleMilliseconds = 250;

}  // namespace

SaveListWindow::SaveListWindow(QWidget* parent, Editor editor, const QString& folder)
    : QDialog(parent)
    , editor_(std::move(editor))
    , model_(new SaveListModel(this))
    , sorted_(new QSortFilterProxyModel(this))
    , watcher_(new QFileSystemWatcher(this))
    , settle_(new QTimer(this))
{
    setObjectName(QStringLiteral("存档一览窗口"));
    followOwnersZoom(this);
    fitToScreen(this);  // whole on any screen, at any scale
    // The window deletes itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* folderLabel = new QLabel(QStringLiteral("文件夹："), this);
    文件夹路径 = new QLabel(this);
    文件夹路径->setObjectName(QStringLiteral("文件夹路径"));
    文件夹路径->setTextInteractionFlags(Qt::TextSelectableByMouse);
    选择文件夹按钮 = new QPushButton(QStringLiteral("选择文件夹…(&F)"), this);
    选择文件夹按钮->setObjectName(QStringLiteral("选择文件夹按钮"));

    sorted_->setSourceModel(model_);
    // The proxy compares sortRole values, so money, sizes and times sort by value, not as text.
    sorted_->setSortRole(SaveListModel::sortRole);
    存档列表 = new QTreeView(this);
    存档列表->setObjectName(QStringLiteral("存档列表"));
    存档列表->setModel(sorted_);
    存档列表->setRootIsDecorated(false);
    存档列表->setUniformRowHeights(true);
    存档列表->setAllColumnsShowFocus(true);
    存档列表->setSelectionMode(QAbstractItemView::ExtendedSelection);
    存档列表->setSelectionBehavior(QAbstractItemView::SelectRows);
    存档列表->setEditTriggers(QAbstractItemView::NoEditTriggers);
    存档列表->setSortingEnabled(true);
    // Newest first, so row 0 is the latest save.
    存档列表->sortByColumn(SaveListModel::timeColumn, Qt::DescendingOrder);
    存档列表->header()->setStretchLastSection(true);
    const QFontMetrics metrics = fontMetrics();
    // A column is as wide as a sample of its widest expected text, plus a margin.
    const auto widthOf = [&](const QString& sample) { return metrics.horizontalAdvance(sample) + 24; };
    存档列表->setColumnWidth(SaveListModel::nameColumn, widthOf(QStringLiteral("第二关 存档 save00.dat")));
    存档列表->setColumnWidth(SaveListModel::stageColumn, widthOf(QStringLiteral("47 ダーク．ブレイカー")));
    存档列表->setColumnWidth(SaveListModel::moneyColumn, widthOf(QStringLiteral("3276700")));
    存档列表->setColumnWidth(SaveListModel::levelsColumn, widthOf(QStringLiteral("最高 10 · 平均 10.0")));
    存档列表->setColumnWidth(SaveListModel::timeColumn, widthOf(QStringLiteral("2026-12-31 23:59:59")));
    存档列表->setColumnWidth(SaveListModel::sizeColumn, widthOf(QStringLiteral("1023 字节")));
    存档列表->setColumnWidth(SaveListModel::versionsColumn, widthOf(QStringLiteral("历史存档")));

    列表说明 = new QLabel(this);
    列表说明->setObjectName(QStringLiteral("列表说明"));
    列表说明->setWordWrap(true);

    读取按钮 = new QPushButton(QStringLiteral("读取(&O)"), this);
    读取按钮->setObjectName(QStringLiteral("读取按钮"));
    比较按钮 = new QPushButton(QStringLiteral("比较(&C)"), this);
    比较按钮->setObjectName(QStringLiteral("比较按钮"));
    复制为按钮 = new QPushButton(QStringLiteral("复制为…(&Y)"), this);
    复制为按钮->setObjectName(QStringLiteral("复制为按钮"));
    复制为按钮->setToolTip(QStringLiteral("把选中的存档复制一份，起一个新名字（不读取它）"));
    关闭按钮 = new QPushButton(QStringLiteral("关闭"), this);
    关闭按钮->setObjectName(QStringLiteral("关闭按钮"));
    // Enter in the list opens the row it is on; no button takes it.
    for (QPushButton* button : {选择文件夹按钮, 读取按钮, 比较按钮, 复制为按钮, 关闭按钮})
        button->setAutoDefault(false);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(文件夹路径, 1);
    folderRow->addWidget(选择文件夹按钮);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(读取按钮);
    buttons->addWidget(比较按钮);
    buttons->addWidget(复制为按钮);
    buttons->addStretch();
    buttons->addWidget(关闭按钮);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(存档列表, 1);
    layout->addWidget(列表说明);
    layout->addLayout(buttons);

    // As wide as its columns, within the screen it opens on.
    int wanted = 0;
    // Every column but the last, which stretches; it gets the width of a long verdict sample
    // instead.
    for (int column = 0; column < SaveListModel::columnTotal - 1; ++column)
        wanted += 存档列表->columnWidth(column);
    wanted += widthOf(QStringLiteral("不像存档：查了 73 个代码，其中 60 个游戏的表里没有"));
    // The screen of the owner when there is one, else the window's own.
    const QRect screen = (parent ? parent->screen() : this->screen())->availableGeometry();
    // At most 90% of the screen's width and 80% of its height; the height asks for 24 lines.
    resize(std::min(wanted, screen.width() * 9 / 10), std::min(metrics.lineSpacing() * 24, screen.height() * 8 / 10));

    settle_->setSingleShot(true);
    settle_->setInterval(settleMilliseconds);
    // Example: changes at 0, 100 and 200 ms each restart the timer, and the folder is read once,
    // at 450 ms.
    connect(settle_, &QTimer::timeout, model_, &SaveListModel::refresh);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::fileChanged, settle_, qOverload<>(&QTimer::start));
    // Slots run in connection order: watch sets the current row before showEveryRow measures.
    connect(model_, &SaveListModel::listed, this, &SaveListWindow::watch);
    connect(model_, &SaveListModel::listed, this, &SaveListWindow::showEveryRow);
    // Any change to rows or their contents updates the list text and the buttons.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, &SaveListWindow::describeList);
    connect(model_, &QAbstractItemModel::dataChanged, this, &SaveListWindow::describeList);
    connect(model_, &QAbstractItemModel::modelReset, this, &SaveListWindow::describeList);

    connect(存档列表, &QAbstractItemView::activated, this, &SaveListWindow::openCurrent);
    connect(存档列表->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SaveListWindow::selectionChanged);
    connect(读取按钮, &QPushButton::clicked, this, &SaveListWindow::openCurrent);
    connect(比较按钮, &QPushButton::clicked, this, &SaveListWindow::compareSelected);
    connect(复制为按钮, &QPushButton::clicked, this, &SaveListWindow::copyCurrent);
    // The row's own menu: the buttons that act on it.
    存档列表->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Only reading and copying act on one row; each action clicks its button, and selectionChanged
    // enables them to match.
    for (QPushButton* button : {读取按钮, 复制为按钮}) {
        auto* onRow = new QAction(button->text(), 存档列表);
        onRow->setObjectName(button->objectName() + QStringLiteral("菜单项"));
        connect(onRow, &QAction::triggered, button, &QPushButton::click);
        存档列表->addAction(onRow);
    }
    connect(选择文件夹按钮, &QPushButton::clicked, this, &SaveListWindow::chooseFolder);
    connect(关闭按钮, &QPushButton::clicked, this, &QDialog::reject);

    // Last, so every connection above already receives the model's signals.
    showFolder(folder);
    存档列表->setFocus();
}

void SaveListWindow::showFolder(const QString& folder)
{
    // Made absolute, so the title, the watcher and the later comparison in openSaveChanged all use
    // the same form.
    const QString absolute = QDir(folder).absolutePath();
    setWindowTitle(QStringLiteral("存档一览 - %1").arg(QDir::toNativeSeparators(absolute)));
    文件夹路径->setText(QDir::toNativeSeparators(absolute));
    // Drops every path of the previous folder, files included, when anything is watched.
    if (!watcher_->directories().isEmpty() || !watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->directories() + watcher_->files());
    // A missing folder is not watched here; watch adds it once a listing finds it exists.
    if (QFileInfo(absolute).isDir())
        watcher_->addPath(absolute);
    // Arms showEveryRow for the first listing of this folder.
    sizeForRows_ = true;
    model_->showFolder(absolute);
    // The list is empty now, so the buttons are brought in line at once.
    selectionChanged();
}

void SaveListWindow::openSaveChanged(const QString& path)
{
    // Empty paths and saves in other folders leave the list alone.
    if (!path.isEmpty() && QFileInfo(path).absoluteDir() == QDir(model_->folder()))
        model_->refresh();
}

void SaveListWindow::showEveryRow()
{
    if (!sizeForRows_)
        return;
    // Cleared before the early returns, so only the first listing after showFolder can grow the
    // window.
    sizeForRows_ = false;
    const int rows = sorted_->rowCount();
    if (rows == 0)
        return;
    // Lays the new rows out so their height can be measured now.
    存档列表->doItemsLayout();
    // Rows are of uniform height, so row 0 stands for all. Example: 30 rows of 20 px need 600; a
    // 400 px viewport grows the window by 200, then fitToScreenNow keeps it on screen.
    const int rowsHeight = rows * 存档列表->sizeHintForRow(0);
    const int shown = 存档列表->viewport()->height();
    if (rowsHeight <= shown)
        return;
    // It only grows: a window the player made larger stays so.
    resize(width(), height() + rowsHeight - shown);
    fitToScreenNow(this);
}

void SaveListWindow::watch(const QStringList& paths)
{
    // The folder tells of files coming and going; each file of being written in place.
    QStringList gone = watcher_->files();
    QStringList added;
    for (const QString& path : paths)
        if (!gone.removeOne(path))
            added << path;
    if (!gone.isEmpty())
        watcher_->removePaths(gone);
    if (!added.isEmpty()) {
        watcher_->addPaths(added);
        // A file written between the listing and its watch told nothing: once more.
        settle_->start();
    }
    // Watches the folder again when no directory is watched and the folder now exists.
    if (watcher_->directories().isEmpty() && QFileInfo(model_->folder()).isDir())
        watcher_->addPath(model_->folder());
    // The newest save is chosen to begin with: Enter opens it.
    if (!存档列表->currentIndex().isValid() && sorted_->rowCount() > 0)
        存档列表->setCurrentIndex(sorted_->index(0, SaveListModel::nameColumn));
}

QStringList SaveListWindow::selectedPaths() const
{
    QStringList paths;
    QModelIndexList rows = 存档列表->selectionModel()->selectedRows();
    // Selected rows come in selection order; sorting by view row gives top to bottom.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& row : rows)
        paths << row.data(SaveListModel::pathRole).toString();
    return paths;
}

QString SaveListWindow::openSaveToCompare() const
{
    const QString open = editor_.openSavePath ? editor_.openSavePath() : QString();
    const QStringList selected = selectedPaths();
    // Only with exactly one row selected and that row a different file from the open save.
    if (open.isEmpty() || selected.size() != 1 || QFileInfo(selected.front()) == QFileInfo(open))
        return {};
    return open;
}

void SaveListWindow::selectionChanged()
{
    const int selected = static_cast<int>(selectedPaths().size());
    // Reading and copying follow the current row; comparing follows what is selected.
    读取按钮->setEnabled(存档列表->currentIndex().isValid());
    复制为按钮->setEnabled(存档列表->currentIndex().isValid());
    for (QAction* onRow : 存档列表->actions())
        onRow->setEnabled(存档列表->currentIndex().isValid());
    // Enabled for two rows, or one row other than the open save; three or more rows leave it
    // disabled.
    比较按钮->setEnabled(selected == 2 || !openSaveToCompare().isEmpty());
    比较按钮->setToolTip(!openSaveToCompare().isEmpty() ? QStringLiteral("把选中的存档与修改器里的存档比较")
                                                        : QStringLiteral("选中两个存档（按住 Ctrl 点击）再比较"));
}

void SaveListWindow::describeList()
{
    const int rows = model_->rowCount();
    QString text;
    // A missing folder is told first, then an empty one; otherwise the count, with a note while
    // files are still being read.
    if (!QFileInfo(model_->folder()).isDir())
        text = QStringLiteral("找不到这个文件夹。");
    else if (rows == 0)
        text = QStringLiteral("这个文件夹里没有存档（*.dat 文件）。");
    else
        text = QStringLiteral("%1 个文件%2。按 Enter 或双击读取；选中两个存档可以比较。")
                   .arg(rows)
                   .arg(model_->allRead() ? QString() : QStringLiteral("，正在读取…"));
    列表说明->setText(text);
    // Rows changed, so the buttons are brought in line too.
    selectionChanged();
}

void SaveListWindow::openCurrent()
{
    const QModelIndex current = 存档列表->currentIndex();
    // Does nothing without a current row or an open callback.
    if (!current.isValid() || !editor_.openSave)
        return;
    editor_.openSave(current.data(SaveListModel::pathRole).toString());
}

void SaveListWindow::copyCurrent()
{
    const QModelIndex current = 存档列表->currentIndex();
    if (current.isValid() && editor_.copySave)
        editor_.copySave(current.data(SaveListModel::pathRole).toString(), this);
}

void SaveListWindow::compareSelected()
{
    QStringList paths = selectedPaths();
    std::vector<ComparedSave> sides;
    // One file as a side: headed by its file name, with an action that ignores the compared bytes
    // and opens the file in the editor.
    const auto fileSide = [this](const QString& path) {
        return ComparedSave{QFileInfo(path).fileName(),
                            path,
                            {},
                            QStringLiteral("读取“%1”").arg(QFileInfo(path).fileName()),
                            [this, path](const std::vector<std::uint8_t>&) { editor_.openSave(path); },
                            {}};
    };
    if (paths.size() == 2) {
        // The older on the left: each row reads "left → right" as time went.
        if (QFileInfo(paths[0]).lastModified() > QFileInfo(paths[1]).lastModified())
            paths.swapItemsAt(0, 1);
        sides = {fileSide(paths[0]), fileSide(paths[1])};
    } else if (const QString open = openSaveToCompare(); !open.isEmpty()) {
        sides = {editor_.openSaveSide(QStringLiteral("修改器里的存档（%1）").arg(QFileInfo(open).fileName())),
                 fileSide(paths.front())};
    } else {
        return;
    }
    // Parented to this window and shown without blocking it.
    auto* window = new CompareWindow(this, sides[0], sides[1]);
    window->show();
}

void SaveListWindow::chooseFolder()
{
    // The dialog starts in the current folder; only a chosen folder replaces it.
    if (const auto folder =
            FileDialog::getExistingFolder(this, QStringLiteral("选择存档所在的文件夹"), model_->folder()))
        showFolder(*folder);
}

}  // namespace ui
