// The benchmarks run inside one application with the editor's look, on the
// offscreen platform unless another is chosen. Their saves go through the
// history and remembered folder of a test program, never the player's.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_support.h"
#include "support/scratch_settings.h"
#include "ui/startup/editor_app.h"
#include "ui/toolkit/alert.h"

int main(int argc, char* argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    setUpEditorApplication(app);
    const testsupport::ScratchSettings settings;
    // A failed load or save records its message instead of waiting for a click.
    ui::Alert::recordInsteadOfShowing(true);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
