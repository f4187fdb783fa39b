// Load and save of an 884-byte save through the window (and the load alone,
// into the editing state), beside the plainest
// code moving the same bytes: QFile::readAll for a load, and for a save two
// atomic writes by hand (temporary file in the same folder, fsync, rename),
// alone and after reading the file once, as a Save does.
// The saves live in a folder of the system's temporary directory, so the
// syncs reach that disk.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "io/save_file_io.h"
#include "save/save_document.h"
#include "ui/editing/main_window.h"
#include "ui/toolkit/alert.h"

namespace {

// A window with a save loaded from a folder of its own.
struct LoadedWindow {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("save00.dat"));
    std::vector<std::uint8_t> bytes = testsupport::sampleSave();
    save::SaveDocument document;
    ui::MainWindow window{document};

    bool ready()
    {
        if (!folder.isValid() || !testsupport::writeBytes(path, bytes))
            return false;
        bench::showUntilIdle(window);
        window.loadSaveFile(path);
        QCoreApplication::processEvents();
        return ui::Alert::takeRecorded().isEmpty();
    }
};

void loadThroughWindow(benchmark::State& run)
{
    LoadedWindow editor;
    if (!editor.ready()) {
        run.SkipWithError("cannot load the save");
        return;
    }
    for (auto _ : run)
        editor.window.loadSaveFile(editor.path);
    if (!ui::Alert::takeRecorded().isEmpty())
        run.SkipWithError("a load failed");
}
BENCHMARK(loadThroughWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The load itself, without the window: the file read and checked, and its
// bytes taken as the document's image.
void loadIntoDocument(benchmark::State& run)
{
    LoadedWindow editor;
    if (!editor.ready()) {
        run.SkipWithError("cannot load the save");
        return;
    }
    save::SaveDocument document;
    const std::string path = editor.path.toStdString();
    for (auto _ : run) {
        io::ReadResult read = io::readSaveFile(editor.path);
        if (!read.ok() || !document.load(std::move(read.bytes), path)) {
            run.SkipWithError("a load failed");
            return;
        }
    }
}
BENCHMARK(loadIntoDocument)->Unit(benchmark::kMicrosecond)->UseRealTime();

void readWholeFile(benchmark::State& run)
{
    LoadedWindow editor;
    if (!editor.ready()) {
        run.SkipWithError("cannot load the save");
        return;
    }
    for (auto _ : run) {
        QFile file(editor.path);
        if (!file.open(QIODevice::ReadOnly)) {
            run.SkipWithError("cannot open the save");
            return;
        }
        QByteArray data = file.readAll();
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(readWholeFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

void saveThroughWindow(benchmark::State& run)
{
    LoadedWindow editor;
    if (!editor.ready()) {
        run.SkipWithError("cannot load the save");
        return;
    }
    for (auto _ : run)
        editor.window.saveToFile();
    if (!ui::Alert::takeRecorded().isEmpty())
        run.SkipWithError("a save failed");
}
BENCHMARK(saveThroughWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Replaces the file with the bytes: a temporary file beside it, written,
// synced and renamed over it.
bool writeAtomicallyByHand(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced && std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool syncFolderByHand(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// The file work of a Save done by hand: the file read once as it is on disk,
// then the backup and the save each written atomically with their fsyncs, and
// the folder synced so that the renames are on the disk too: once after both
// (`ordered` false), or after each (`ordered` true: the backup's rename is on
// the disk before the save's, as the editor's Save does).
void saveFileWorkByHand(benchmark::State& run, bool ordered)
{
    LoadedWindow editor;
    if (!editor.ready()) {
        run.SkipWithError("cannot load the save");
        return;
    }
    const std::string save = QFile::encodeName(editor.path).toStdString();
    const std::string backup = QFile::encodeName(io::backupPathFor(editor.path)).toStdString();
    const std::string folder = QFile::encodeName(QFileInfo(editor.path).absolutePath()).toStdString();
    std::vector<std::uint8_t> current(editor.bytes.size() + 1);
    for (auto _ : run) {
        const int fd = ::open(save.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t read = fd < 0 ? -1 : ::read(fd, current.data(), current.size());
        if (fd >= 0)
            ::close(fd);
        if (read != static_cast<ssize_t>(editor.bytes.size())) {
            run.SkipWithError("a plain read failed");
            return;
        }
        current.resize(static_cast<std::size_t>(read));
        if (!writeAtomicallyByHand(backup, current) || (ordered && !syncFolderByHand(folder)) ||
            !writeAtomicallyByHand(save, editor.bytes) || !syncFolderByHand(folder)) {
            run.SkipWithError("a plain write failed");
            return;
        }
        current.resize(editor.bytes.size() + 1);
    }
}
BENCHMARK_CAPTURE(saveFileWorkByHand, oneFolderSync, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(saveFileWorkByHand, folderSyncBetweenRenames, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
