#pragma once
// The rows of 存档一览: one per *.dat file of a folder, with what the save
// holds at a glance. Rows appear as soon as the folder is listed and fill in
// as the files are read (SaveFolderReader); reading the folder again keeps
// the rows of files that are still there, so a selection stays put.

#include <QAbstractTableModel>
#include <vector>

#include "io/save_folder.h"

namespace ui {

class SaveFolderReader;

class SaveListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        nameColumn,
        stageColumn,
        moneyColumn,
        levelsColumn,
        timeColumn,
        sizeColumn,
        versionsColumn,
        verdictColumn,
        columnTotal
    };
    // What a column sorts by: numbers by value, times by time.
    static constexpr int sortRole = Qt::UserRole;
    // The file's absolute path, in every column.
    static constexpr int pathRole = Qt::UserRole + 1;

    explicit SaveListModel(QObject* parent = nullptr);

    // Lists `folder` afresh (its rows go at once) and reads its saves.
    void showFolder(const QString& folder);
    // Reads the same folder again: new files come in, gone ones go, changed
    // ones are read again.
    void refresh();
    const QString& folder() const { return folder_; }
    // Whether every listed file has been read.
    bool allRead() const;
    const io::SaveFolderEntry& entry(int row) const { return entries_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The folder was listed again; `paths` are its *.dat files.
    void listed(const QStringList& paths);

private:
    void takeListing(const QString& folder, const std::vector<io::SaveFolderEntry>& listing);
    void takeRead(const QString& folder, const std::vector<io::SaveFolderEntry>& read);
    int rowOf(const QString& path) const;
    QVariant display(const io::SaveFolderEntry& entry, int column) const;
    QVariant sortKey(const io::SaveFolderEntry& entry, int column) const;
    QVariant toolTip(const io::SaveFolderEntry& entry, int column) const;

    SaveFolderReader* reader_;
    QString folder_;
    std::vector<io::SaveFolderEntry> entries_;
};

// What the stage column says of a save: "03 第三关名", or the number alone
// for a stage outside the game's list.
QString stageText(const save::SavePreview& preview);

// What the verdict column says of an entry: "是", "不像存档：…", "无法读取：…", "读取中…".
QString verdictText(const io::SaveFolderEntry& entry);

}  // namespace ui
