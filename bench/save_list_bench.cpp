// 存档一览 on a folder of 200 saves: how long until its window shows, and
// until every row is read, beside reading the 200 files whole by hand.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench_support.h"
#include "io/save_folder.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "ui/save_list/save_list_model.h"
#include "ui/save_list/save_list_window.h"

namespace {

constexpr int saveCount = 200;

struct SaveFolder {
    QTemporaryDir folder;
    bool ready()
    {
        std::vector<std::uint8_t> bytes = testsupport::sampleSave();
        for (int n = 0; n < saveCount; ++n) {
            bytes[save::moneyOffset] = static_cast<std::uint8_t>(n);
            if (!testsupport::writeBytes(folder.filePath(QStringLiteral("save%1.dat").arg(n, 3, 10, QChar('0'))),
                                         bytes))
                return false;
        }
        return folder.isValid();
    }
};

// From asking for the window to its first paint; the rows come later.
void showSaveListWindow(benchmark::State& run)
{
    SaveFolder saves;
    if (!saves.ready()) {
        run.SkipWithError("cannot write the saves");
        return;
    }
    for (auto _ : run) {
        ui::SaveListWindow window(nullptr, {}, saves.folder.path());
        bench::showUntilIdle(window);
    }
}
BENCHMARK(showSaveListWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// From asking for the folder to every row read.
void listAndReadTwoHundredSaves(benchmark::State& run)
{
    SaveFolder saves;
    if (!saves.ready()) {
        run.SkipWithError("cannot write the saves");
        return;
    }
    for (auto _ : run) {
        ui::SaveListModel model;
        model.showFolder(saves.folder.path());
        while (model.rowCount() < saveCount || !model.allRead())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(listAndReadTwoHundredSaves)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same 200 files read whole, one after another.
void readTwoHundredFilesByHand(benchmark::State& run)
{
    SaveFolder saves;
    if (!saves.ready()) {
        run.SkipWithError("cannot write the saves");
        return;
    }
    for (auto _ : run)
        for (int n = 0; n < saveCount; ++n) {
            QFile file(saves.folder.filePath(QStringLiteral("save%1.dat").arg(n, 3, 10, QChar('0'))));
            if (!file.open(QIODevice::ReadOnly)) {
                run.SkipWithError("cannot open a save");
                return;
            }
            QByteArray data = file.readAll();
            benchmark::DoNotOptimize(data);
        }
}
BENCHMARK(readTwoHundredFilesByHand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
