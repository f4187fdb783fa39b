// The editor's whole process, started as main.cpp starts it, ending once its
// window is shown and the event loop has gone idle. bench/run times it beside
// start_probe_floor.cpp.
//
// The set-up repeats runEditor's (ui/editor_app.cpp) line for line, since
// runEditor offers no way to stop after the first idle moment; keep the two
// the same.

#include <QApplication>
#include <QStyleFactory>
#include <memory>

#include "quit_when_shown.h"
#include "save/editing_state.h"
#include "ui/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font = QApplication::font();
    font.setPixelSize(12);
    QApplication::setFont(font);

    const auto state = std::make_unique<save::EditingState>();
    ui::MainWindow window(*state);
    const bench::QuitWhenShown quitWhenShown(window);
    window.show();
    return QApplication::exec();
}
