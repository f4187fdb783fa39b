#include "ui/editor_app.h"

#include <QApplication>
#include <QStyleFactory>
#include <memory>

#include "save/editing_state.h"
#include "ui/main_window.h"

int runEditor(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // One look on every platform: the control sizes are fixed in pixels.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font = QApplication::font();
    font.setPixelSize(12);
    QApplication::setFont(font);

    const auto state = std::make_unique<save::EditingState>();
    ui::MainWindow window(*state);
    window.show();
    return QApplication::exec();
}
