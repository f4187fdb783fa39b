/*
 * Keeps one io::SaveFolderEntry per listed *.dat file in entries_ and feeds them from its own
 * SaveFolderReader. showFolder empties the rows and asks for the folder; takeListing then merges
 * the listing by path, dropping rows whose file went and appending new files unread, and takeRead
 * overwrites matching rows as batches of read entries arrive. Both slots ignore results for any
 * folder but folder_. data answers each role through display, sortKey and toolTip, and stage,
 * money and levels are given only for entries that look like saves.
 */
#include "ui/save_list/save_list_model.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <algorithm>

#include "io/file_errors.h"
#include "io/kept_versions.h"
#include "save/game_tables.h"
#include "ui/save_list/save_folder_reader.h"
#include "ui/toolkit/file_columns.h"

namespace ui {
namespace {

// Indexed by Column, so the order here must follow the enum; the level heading is taken from the
// game tables rather than written out.
const char* const headings[SaveListModel::columnTotal] = {
    "文件", "关数", "金钱", save::wordOf(save::CharacterField::level), "修改时间", "大小", "历史存档", "是否存档"};

bool looksLikeSave(const io::SaveFolderEntry& entry)
{
    // False for an entry not yet read, one that could not be read (no preview) and one whose
    // contents fail the plausibility check.
    return entry.preview && entry.preview->plausibility.looksLikeSave;
}

// Every character's level, as the character list names them.
QString everyLevel(const save::SavePreview& preview)
{
    // One "name level" pair per character, in the character list's order, joined by a full-width
    // comma.
    QStringList levels;
    for (int c = 0; c < save::characterCount; ++c)
        levels << QStringLiteral("%1 %2")
                      .arg(QString::fromUtf8(save::characterNames[static_cast<std::size_t>(c)]))
                      .arg(preview.levels[static_cast<std::size_t>(c)]);
    return levels.join(QStringLiteral("，"));
}

}  // namespace

QString stageText(const save::SavePreview& preview)
{
    const QString name = QString::fromStdString(preview.stageName);
    // Example: stage 3 named "X" gives "03 X"; with no name it gives "3". The two-digit padding
    // only widens, so stage 112 stays "112".
    return name.isEmpty() ? QString::number(preview.stageNumber)
                          : QStringLiteral("%1 %2").arg(preview.stageNumber, 2, 10, QLatin1Char('0')).arg(name);
}

QString verdictText(const io::SaveFolderEntry& entry)
{
    // Checked first: an unread entry also has no preview and would otherwise read as unreadable.
    if (!entry.read)
        return QStringLiteral("读取中…");
    if (!entry.preview)
        return QStringLiteral("无法读取：%1").arg(entry.error);
    if (!entry.preview->plausibility.looksLikeSave)
        return QStringLiteral("不像存档：%1").arg(QString::fromStdString(entry.preview->plausibility.reason));
    return QStringLiteral("是");
}

SaveListModel::SaveListModel(QObject* parent)
    : QAbstractTableModel(parent)
    , reader_(new SaveFolderReader(this))
{
    connect(reader_, &SaveFolderReader::listed, this, &SaveListModel::takeListing);
    connect(reader_, &SaveFolderReader::entriesRead, this, &SaveListModel::takeRead);
}

void SaveListModel::showFolder(const QString& folder)
{
    // The reset empties the view at once; the old folder's results that still arrive are dropped
    // by the folder checks in takeListing and takeRead.
    beginResetModel();
    entries_.clear();
    folder_ = folder;
    endResetModel();
    reader_->read(folder);
}

void SaveListModel::refresh()
{
    // Nothing happens before a folder has been shown.
    if (!folder_.isEmpty())
        reader_->read(folder_);
}

bool SaveListModel::allRead() const
{
    // True for an empty list.
    return std::all_of(entries_.begin(), entries_.end(), [](const io::SaveFolderEntry& e) { return e.read; });
}

// Linear search by path; -1 when no row has it, the first row when two do.
int SaveListModel::rowOf(const QString& path) const
{
    for (std::size_t row = 0; row < entries_.size(); ++row)
        if (entries_[row].path == path)
            return static_cast<int>(row);
    return -1;
}

void SaveListModel::takeListing(const QString& folder, const std::vector<io::SaveFolderEntry>& listing)
{
    // Drops a listing for a folder other than the one shown.
    if (folder != folder_)
        return;
    QStringList paths;
    for (const io::SaveFolderEntry& listed : listing)
        paths << listed.path;
    // Rows of files that went, from the bottom up so that rows keep their numbers.
    for (int row = static_cast<int>(entries_.size()) - 1; row >= 0; --row)
        if (!paths.contains(entries_[static_cast<std::size_t>(row)].path)) {
            beginRemoveRows({}, row, row);
            entries_.erase(entries_.begin() + row);
            endRemoveRows();
        }
    // New files, unread; a file that stayed keeps what was read of it until
    // it is read again.
    for (const io::SaveFolderEntry& listed : listing)
        if (rowOf(listed.path) < 0) {
            const int row = static_cast<int>(entries_.size());
            beginInsertRows({}, row, row);
            entries_.push_back(listed);
            endInsertRows();
        }
    // Passes the whole listing on; the window uses it to update which files it watches.
    emit listed(paths);
}

void SaveListModel::takeRead(const QString& folder, const std::vector<io::SaveFolderEntry>& read)
{
    if (folder != folder_)
        return;
    // Entries whose row went since their listing are skipped; each found row is replaced whole and
    // repainted in all columns, since a read can change any of them.
    for (const io::SaveFolderEntry& entry : read)
        if (const int row = rowOf(entry.path); row >= 0) {
            entries_[static_cast<std::size_t>(row)] = entry;
            emit dataChanged(index(row, 0), index(row, columnTotal - 1));
        }
}

int SaveListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int SaveListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QVariant SaveListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnTotal)
        return QString::fromUtf8(headings[section]);
    return {};
}

QVariant SaveListModel::data(const QModelIndex& index, int role) const
{
    // Rejects rows beyond entries_, which may have shrunk since the view asked.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const io::SaveFolderEntry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return display(entry, index.column());
    case sortRole:
        return sortKey(entry, index.column());
    case pathRole:
        return entry.path;
    case Qt::ToolTipRole:
        return toolTip(entry, index.column());
    case Qt::TextAlignmentRole:
        // Numbers line up on the right.
        if (index.column() == moneyColumn || index.column() == sizeColumn || index.column() == versionsColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // A file that is no save reads greyed, as a control that cannot be used.
        if (entry.read && !looksLikeSave(entry))
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

QVariant SaveListModel::display(const io::SaveFolderEntry& entry, int column) const
{
    // These columns need no preview, so they show for every entry.
    switch (column) {
    case nameColumn:
        return QFileInfo(entry.path).fileName();
    case timeColumn:
        return dateTimeText(entry.modified);
    case sizeColumn:
        return io::sizeText(entry.size);
    case verdictColumn:
        return verdictText(entry);
    case versionsColumn:
        return entry.versionsKept > 0 ? QStringLiteral("%1 个").arg(entry.versionsKept) : QString();
    default:
        break;
    }
    // A file that is no save shows no stage, money or levels: they would be noise.
    if (!looksLikeSave(entry))
        return {};
    // looksLikeSave has already made sure the preview is there.
    const save::SavePreview& preview = *entry.preview;
    switch (column) {
    case stageColumn:
        return stageText(preview);
    case moneyColumn:
        return QString::fromStdString(preview.money);
    case levelsColumn:
        return QString::fromStdString(save::levelsAtAGlance(preview));
    default:
        return {};
    }
}

QVariant SaveListModel::sortKey(const io::SaveFolderEntry& entry, int column) const
{
    // Non-saves sort as -1, below any save with a non-negative value when ascending.
    const save::SavePreview* preview = looksLikeSave(entry) ? &*entry.preview : nullptr;
    switch (column) {
    case nameColumn:
        return QFileInfo(entry.path).fileName().toLower();
    case stageColumn:
        return preview ? preview->stageNumber : -1;
    case moneyColumn:
        // Money is kept as text; text that does not parse sorts as 0.
        return preview ? QString::fromStdString(preview->money).toLongLong() : -1;
    case levelsColumn:
        // Highest level first, then average: highest 10 with average 7.5 gives 10007.5, above
        // highest 9 with any average below 1000.
        return preview ? preview->highestLevel * 1000.0 + preview->averageLevel : -1.0;
    case timeColumn:
        return entry.modified;
    case sizeColumn:
        return entry.size;
    case versionsColumn:
        return entry.versionsKept;
    case verdictColumn:
        // Ascending order: unread 0, unreadable 1, read but no save 2, save 3.
        return !entry.read ? 0 : looksLikeSave(entry) ? 3 : entry.preview ? 2 : 1;
    default:
        return {};
    }
}

QVariant SaveListModel::toolTip(const io::SaveFolderEntry& entry, int column) const
{
    switch (column) {
    case nameColumn:
        return QDir::toNativeSeparators(entry.path);
    case levelsColumn:
        // The full per-character levels behind the column's short summary.
        return looksLikeSave(entry) ? everyLevel(*entry.preview) : QVariant();
    case versionsColumn:
        return io::keptVersionsPhrase(entry.versionsKept);
    case verdictColumn:
        return verdictText(entry);
    default:
        return {};
    }
}

}  // namespace ui
