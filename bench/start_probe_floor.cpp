// The toolkit's floor for a whole process: an application showing an empty
// window of the editor's size, ending the same way as start_probe_editor.cpp.

#include <QApplication>
#include <QWidget>

#include "quit_when_shown.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(441, 479);  // the editor window's size
    const bench::QuitWhenShown quitWhenShown(window);
    window.show();
    return QApplication::exec();
}
