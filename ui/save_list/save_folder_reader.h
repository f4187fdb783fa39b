#pragma once
// Reads a folder's saves on a thread of its own, so that the window never
// waits for a slow disk: first the list of files (names, times, sizes), then
// what each holds, in small batches. A newer request drops an older one;
// results of a dropped request never arrive.

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "io/save_folder.h"

namespace ui {

class SaveFolderReader : public QObject {
    Q_OBJECT

public:
    explicit SaveFolderReader(QObject* parent = nullptr);
    // Returns at once, also while the thread hangs in a read of a sleeping
    // network folder: the thread stops after that read on its own, and
    // nothing it found arrives.
    ~SaveFolderReader() override;

    // How many readers' threads have not ended yet, those of readers that are
    // gone included.
    static int threadsRunning();

    // Lists and reads `folder`, dropping whatever was asked before.
    void read(const QString& folder);

signals:
    // Every *.dat file of the folder, none read yet.
    void listed(const QString& folder, const std::vector<io::SaveFolderEntry>& entries);
    // Some of them, read.
    void entriesRead(const QString& folder, const std::vector<io::SaveFolderEntry>& entries);

private:
    struct Shared;
    static void work(std::shared_ptr<Shared> shared);
    // Hands `entries` to the window's thread, unless a newer request came or
    // the reader is gone.
    static void deliver(const std::shared_ptr<Shared>& shared, int request, const QString& folder,
                        std::vector<io::SaveFolderEntry> entries, bool listing);

    // What the thread and this object share; the thread keeps it alive.
    std::shared_ptr<Shared> shared_;
};

}  // namespace ui
