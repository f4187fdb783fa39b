#pragma once
// Reads a folder's saves on a thread of its own, so that the window never
// waits for a slow disk: first the list of files (names, times, sizes), then
// what each holds, in small batches. A newer request drops an older one;
// results of a dropped request never arrive.

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <optional>
#include <vector>

#include "io/save_folder.h"

class QThread;

namespace ui {

class SaveFolderReader : public QObject {
    Q_OBJECT

public:
    explicit SaveFolderReader(QObject* parent = nullptr);
    // Stops the thread after the file it is reading.
    ~SaveFolderReader() override;

    // Lists and reads `folder`, dropping whatever was asked before.
    void read(const QString& folder);

signals:
    // Every *.dat file of the folder, none read yet.
    void listed(const QString& folder, const std::vector<io::SaveFolderEntry>& entries);
    // Some of them, read.
    void entriesRead(const QString& folder, const std::vector<io::SaveFolderEntry>& entries);

private:
    void work();
    // Hands `entries` to the window's thread, unless a newer request came.
    void deliver(int request, const QString& folder, std::vector<io::SaveFolderEntry> entries, bool listing);

    QThread* thread_ = nullptr;
    QMutex mutex_;
    QWaitCondition wake_;
    std::optional<QString> wanted_;  // the folder asked for and not yet taken
    bool stopping_ = false;
    std::atomic<int> request_{0};  // the newest request's number
};

}  // namespace ui
