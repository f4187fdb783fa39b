// The character view: each of the eighteen characters of a loaded save
// chosen in the character list, the window drawing it from the document.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "bench_support.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "save/save_document.h"
#include "ui/editing/main_window.h"
#include "ui/toolkit/combo_box.h"

namespace {

void showEachCharacter(benchmark::State& run)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("save00.dat"));
    if (!testsupport::writeBytes(path, testsupport::sampleSave())) {
        run.SkipWithError("cannot write the save");
        return;
    }
    save::SaveDocument document;
    ui::MainWindow window(document);
    bench::showUntilIdle(window);
    window.loadSaveFile(path);
    QCoreApplication::processEvents();

    // One iteration is one view; the characters follow one another round the list.
    int next = 0;
    for (auto _ : run) {
        // What a choice in the open list sends.
        window.人物选择框->select(next);
        emit window.人物选择框->activated(next);
        if (++next == save::characterCount) {
            next = 0;
            // The repaints the views asked for happen between rounds, uncounted.
            run.PauseTiming();
            QCoreApplication::processEvents();
            run.ResumeTiming();
        }
    }
}
BENCHMARK(showEachCharacter)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
