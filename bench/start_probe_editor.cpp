// The editor's whole process, started as main.cpp starts it, ending once its
// window is shown and the event loop has gone idle. bench/run times it beside
// start_probe_text.cpp, also with a save named on the command line
// (start-probe-editor SAVE), the way a player opens a save from the file
// manager: the first frame then shows the save. With `--list` after the save
// (start-probe-editor SAVE --list), it then opens 存档一览 on the save's
// folder, as Ctrl+L does, and ends once every row is read and shown. With
// `--another` (start-probe-editor SAVE --another), it starts as with a save
// named, keeping settings of its own.
//
// runEditor (ui/startup/editor_app.cpp) offers no way to stop after the first idle
// moment, so the probe repeats its few lines, sharing the application set-up.

#include <QApplication>
#include <QTimer>
#include <memory>
#include <optional>

#include "quit_when_shown.h"
#include "save/save_document.h"
#include "support/scratch_settings.h"
#include "ui/startup/command_line.h"
#include "ui/startup/editor_app.h"
#include "ui/editing/main_window.h"
#include "ui/save_list/save_list_model.h"
#include "ui/save_list/save_list_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpEditorApplication(app);
    // Reads the remembered folder of a test program, not the player's.
    testsupport::nameAsTestProgram();

    QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.size() == 3 ? arguments.back() : QString();
    const bool openList = mode == QLatin1String("--list");
    if (openList || mode == QLatin1String("--another")) {
        arguments.removeLast();
        // Settings of their own: the other runs open the save they opened
        // last time, as a player opening their campaign's save does, the
        // recent saves unchanged. bench/run gives --another a save other
        // than last time's at every run, so that it writes its settings.
        QCoreApplication::setApplicationName(QCoreApplication::applicationName() + mode.sliced(1));
    }

    const auto document = std::make_unique<save::SaveDocument>();
    ui::MainWindow window(*document);
    std::optional<bench::QuitWhenShown> quitWhenShown;
    if (!openList)
        quitWhenShown.emplace(window);
    window.show();
    ui::openSaveNamedOnCommandLine(window, arguments);
    if (!openList)
        return leaveAtOnce(QApplication::exec());

    window.showSaveList();
    auto* list = window.findChild<ui::SaveListWindow*>();
    if (!list)
        return 2;
    // Every row read: the list's last paint follows, and then the loop's quit.
    QTimer allRead;
    QObject::connect(&allRead, &QTimer::timeout, [&] {
        if (list->model()->rowCount() > 0 && list->model()->allRead()) {
            allRead.stop();
            list->update();
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
    });
    allRead.start(5);
    return leaveAtOnce(QApplication::exec());
}
