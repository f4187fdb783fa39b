// Start-up: the editor's window built, shown and idle, beside an empty
// QWidget shown the same way. Closing the window is not counted.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "save/save_document.h"
#include "ui/editing/main_window.h"

namespace {

void startEditorWindow(benchmark::State& run)
{
    for (auto _ : run) {
        auto document = std::make_unique<save::SaveDocument>();
        auto window = std::make_unique<ui::MainWindow>(*document);
        bench::showUntilIdle(*window);
        run.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run.ResumeTiming();
    }
}
BENCHMARK(startEditorWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void startEmptyWidget(benchmark::State& run)
{
    for (auto _ : run) {
        auto window = std::make_unique<QWidget>();
        window->setFixedSize(bench::editorWindowSize);
        bench::showUntilIdle(*window);
        run.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run.ResumeTiming();
    }
}
BENCHMARK(startEmptyWidget)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
