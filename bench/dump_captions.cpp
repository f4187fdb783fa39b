// Prints the captions of the editor's window as it first appears (captions.h),
// for the same-text floor of bench/run: every label, button, group-box title,
// list entry shown, menu title and the window's title, each with its font and
// its place in the window. `dump-captions SAVE` writes the tests' sample save
// to SAVE and prints the captions of the window with it open.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextStream>
#include <memory>

#include "bench_support.h"
#include "captions.h"
#include "save/save_document.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "support/scratch_settings.h"
#include "ui/startup/editor_app.h"
#include "ui/editing/main_window.h"
#include "ui/toolkit/toggle_grid.h"

namespace {

QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (const auto* list = qobject_cast<const QComboBox*>(widget))
        return list->currentText();
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        return box->text();
    return {};
}

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    setUpEditorApplication(app);
    const testsupport::ScratchSettings settings;

    const auto document = std::make_unique<save::SaveDocument>();
    ui::MainWindow window(*document);
    if (argc == 2) {
        const QString save = QString::fromLocal8Bit(argv[1]);
        if (!testsupport::writeBytes(save, testsupport::sampleSave()))
            return 2;
        if (!window.openSave(save))
            return 2;
    }
    bench::showUntilIdle(window);

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << bench::captionLine({QRect(QPoint(), window.size()), QApplication::font(), window.windowTitle()}) << '\n';
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            for (QAction* action : bar->actions())
                out << bench::captionLine({bar->actionGeometry(action).translated(bar->mapTo(&window, QPoint())),
                                           bar->font(), action->text()})
                    << '\n';
            continue;
        }
        // A grid's cells are painted by the grid, each caption where a button would show it.
        if (const auto* grid = qobject_cast<const ui::ToggleGrid*>(widget)) {
            for (int cell = 0; cell < grid->count(); ++cell)
                if (!grid->caption(cell).isEmpty())
                    out << bench::captionLine({grid->cellRect(cell).translated(grid->mapTo(&window, QPoint())),
                                               grid->font(), grid->caption(cell)})
                        << '\n';
            continue;
        }
        const QString text = shownText(widget);
        if (!text.isEmpty())
            out << bench::captionLine({QRect(widget->mapTo(&window, QPoint()), widget->size()), widget->font(), text})
                << '\n';
    }
    return 0;
}
