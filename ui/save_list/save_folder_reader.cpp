#include "ui/save_list/save_folder_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <optional>

namespace ui {
namespace {

// A batch goes to the window after this many files or this long, whichever
// comes first: rows fill in steadily without an event per file.
constexpr std::size_t batchFiles = 25;
constexpr qint64 batchMilliseconds = 50;

std::atomic<int> readerThreads{0};

}  // namespace

struct SaveFolderReader::Shared {
    QMutex mutex;
    QWaitCondition wake;
    std::optional<QString> wanted;  // the folder asked for and not yet taken
    bool stopping = false;
    std::atomic<int> request{0};  // the newest request's number
    // The reader, read and cleared on the window's thread only.
    SaveFolderReader* reader = nullptr;
};

SaveFolderReader::SaveFolderReader(QObject* parent)
    : QObject(parent)
    , shared_(std::make_shared<Shared>())
{
    shared_->reader = this;
    ++readerThreads;
    QThread* thread = QThread::create([shared = shared_] {
        work(shared);
        --readerThreads;
    });
    thread->setObjectName(QStringLiteral("save folder reader"));
    // The thread outlives the reader when it hangs in a read; it deletes
    // itself once it ends. A thread still hanging at exit ends with the process.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

SaveFolderReader::~SaveFolderReader()
{
    // Never null; said so because gcc 12 at -O3 otherwise warns that the
    // count below could be written through a null pointer.
    if (!shared_)
        return;
    Shared& shared = *shared_;
    const QMutexLocker lock(&shared.mutex);
    shared.reader = nullptr;
    shared.stopping = true;
    ++shared.request;
    shared.wake.wakeAll();
}

int SaveFolderReader::threadsRunning()
{
    return readerThreads;
}

void SaveFolderReader::read(const QString& folder)
{
    const QMutexLocker lock(&shared_->mutex);
    ++shared_->request;
    shared_->wanted = folder;
    shared_->wake.wakeAll();
}

void SaveFolderReader::deliver(const std::shared_ptr<Shared>& shared, int request, const QString& folder,
                               std::vector<io::SaveFolderEntry> entries, bool listing)
{
    if (request != shared->request)
        return;
    // Posted to the application, which outlives every reader; the reader
    // itself is looked up on arrival.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shared, request, folder, entries = std::move(entries), listing] {
            SaveFolderReader* reader = shared->reader;
            if (!reader || request != shared->request)
                return;
            if (listing)
                emit reader->listed(folder, entries);
            else
                emit reader->entriesRead(folder, entries);
        },
        Qt::QueuedConnection);
}

void SaveFolderReader::work(std::shared_ptr<Shared> shared)
{
    const io::SaveHistory history;
    for (;;) {
        QString folder;
        int request = 0;
        {
            QMutexLocker lock(&shared->mutex);
            while (!shared->wanted && !shared->stopping)
                shared->wake.wait(&shared->mutex);
            if (shared->stopping)
                return;
            folder = *shared->wanted;
            shared->wanted.reset();
            request = shared->request;
        }
        std::vector<io::SaveFolderEntry> entries = io::listSaveFolder(folder);
        deliver(shared, request, folder, entries, true);

        std::vector<io::SaveFolderEntry> batch;
        QElapsedTimer sinceBatch;
        sinceBatch.start();
        for (io::SaveFolderEntry& entry : entries) {
            if (request != shared->request)
                break;  // a newer request waits, or the reader is gone
            io::readSaveFolderEntry(entry, history);
            batch.push_back(std::move(entry));
            if (batch.size() >= batchFiles || sinceBatch.elapsed() >= batchMilliseconds) {
                deliver(shared, request, folder, std::move(batch), false);
                batch.clear();
                sinceBatch.restart();
            }
        }
        if (!batch.empty())
            deliver(shared, request, folder, std::move(batch), false);
    }
}

}  // namespace ui
