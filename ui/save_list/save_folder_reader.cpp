#include "ui/save_list/save_folder_reader.h"

#include <QElapsedTimer>
#include <QThread>

namespace ui {
namespace {

// A batch goes to the window after this many files or this long, whichever
// comes first: rows fill in steadily without an event per file.
constexpr std::size_t batchFiles = 25;
constexpr qint64 batchMilliseconds = 50;

}  // namespace

SaveFolderReader::SaveFolderReader(QObject* parent)
    : QObject(parent)
{
    thread_ = QThread::create([this] { work(); });
    thread_->setObjectName(QStringLiteral("save folder reader"));
    thread_->start();
}

SaveFolderReader::~SaveFolderReader()
{
    {
        const QMutexLocker lock(&mutex_);
        stopping_ = true;
        ++request_;
        wake_.wakeAll();
    }
    thread_->wait();
    delete thread_;
}

void SaveFolderReader::read(const QString& folder)
{
    const QMutexLocker lock(&mutex_);
    ++request_;
    wanted_ = folder;
    wake_.wakeAll();
}

void SaveFolderReader::deliver(int request, const QString& folder, std::vector<io::SaveFolderEntry> entries,
                               bool listing)
{
    // This object outlives the thread (its destructor waits for it), and
    // events posted to it go with it.
    QMetaObject::invokeMethod(
        this,
        [this, request, folder, entries = std::move(entries), listing] {
            if (request != request_)
                return;
            if (listing)
                emit listed(folder, entries);
            else
                emit entriesRead(folder, entries);
        },
        Qt::QueuedConnection);
}

void SaveFolderReader::work()
{
    const io::SaveHistory history;
    for (;;) {
        QString folder;
        int request = 0;
        {
            QMutexLocker lock(&mutex_);
            while (!wanted_ && !stopping_)
                wake_.wait(&mutex_);
            if (stopping_)
                return;
            folder = *wanted_;
            wanted_.reset();
            request = request_;
        }
        std::vector<io::SaveFolderEntry> entries = io::listSaveFolder(folder);
        deliver(request, folder, entries, true);

        std::vector<io::SaveFolderEntry> batch;
        QElapsedTimer sinceBatch;
        sinceBatch.start();
        for (io::SaveFolderEntry& entry : entries) {
            if (request != request_)
                break;  // a newer request waits
            io::readSaveFolderEntry(entry, history);
            batch.push_back(std::move(entry));
            if (batch.size() >= batchFiles || sinceBatch.elapsed() >= batchMilliseconds) {
                deliver(request, folder, std::move(batch), false);
                batch.clear();
                sinceBatch.restart();
            }
        }
        if (!batch.empty())
            deliver(request, folder, std::move(batch), false);
    }
}

}  // namespace ui
