// The editor's whole process, started as main.cpp starts it, ending once its
// window is shown and the event loop has gone idle. bench/run times it beside
// start_probe_floor.cpp.
//
// runEditor (ui/startup/editor_app.cpp) offers no way to stop after the first idle
// moment, so the probe repeats its few lines, sharing the application set-up.

#include <QApplication>
#include <memory>

#include "quit_when_shown.h"
#include "save/save_document.h"
#include "support/scratch_settings.h"
#include "ui/startup/editor_app.h"
#include "ui/editing/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpEditorApplication(app);
    // Reads the remembered folder of a test program, not the player's.
    testsupport::nameAsTestProgram();

    const auto document = std::make_unique<save::SaveDocument>();
    ui::MainWindow window(*document);
    const bench::QuitWhenShown quitWhenShown(window);
    window.show();
    return QApplication::exec();
}
