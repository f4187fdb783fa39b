// The troop pictures of a scaled screen: the program draws all five lists at
// the screen's own scale the first time the window shows them there. A
// screen at 100 % shows the compiled-in pictures and pays none of this.

#include <benchmark/benchmark.h>

#include "save/game_tables.h"
#include "ui/editing/troop_pictures.h"

namespace {

void drawTroopPicturesForScreen(benchmark::State& run)
{
    const double scale = ui::troopPictureScaleFor(static_cast<double>(run.range(0)) / 100.0);
    for (auto _ : run)
        for (int list = 1; list <= static_cast<int>(save::troopPictureListSizes.size()); ++list)
            benchmark::DoNotOptimize(ui::troopStrip(list, scale));
}
BENCHMARK(drawTroopPicturesForScreen)->Arg(125)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
