// Prints the captions of the editor's window as it first appears (captions.h),
// for the same-text floor of bench/run: every label, button, group-box title,
// list entry shown, menu title and the window's title, each with its font and
// its place in the window. `dump-captions SAVE` writes the tests' sample save
// to SAVE and prints the captions of the window with it open. With `--list`
// after the save (dump-captions SAVE --list), it then opens 存档一览 on the
// save's folder, waits until every row is read, and prints the captions of
// that window instead: its labels and buttons, the list's column titles and
// the cells of every row it shows.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextStream>
#include <QTreeView>
#include <memory>

#include "bench_support.h"
#include "captions.h"
#include "save/save_document.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "support/scratch_settings.h"
#include "ui/startup/editor_app.h"
#include "ui/editing/main_window.h"
#include "ui/save_list/save_list_model.h"
#include "ui/save_list/save_list_window.h"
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

// A caption at `place` in `widget`'s own coordinates, in its font.
void printLine(QTextStream& out, const QWidget& window, const QWidget& widget, const QRect& place, const QString& text)
{
    out << bench::captionLine({place.translated(widget.mapTo(&window, QPoint())), widget.font(), text}) << '\n';
}

// A list's column titles and the cells of the rows it shows, as its view paints them.
void printListCells(QTextStream& out, const QWidget& window, const QTreeView& list)
{
    const QHeaderView& header = *list.header();
    const QAbstractItemModel& model = *list.model();
    for (int column = 0; column < model.columnCount(); ++column)
        printLine(out, window, header,
                  QRect(header.sectionViewportPosition(column), 0, header.sectionSize(column), header.height()),
                  model.headerData(column, Qt::Horizontal).toString());
    const QRect shown = list.viewport()->rect();
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex cell = model.index(row, column);
            const QRect place = list.visualRect(cell);
            const QString text = cell.data().toString();
            if (place.intersects(shown) && !text.isEmpty())
                printLine(out, window, *list.viewport(), place, text);
        }
}

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    setUpEditorApplication(app);
    const testsupport::ScratchSettings settings;

    const bool listCaptions = argc == 3 && QByteArrayView(argv[2]) == "--list";
    const auto document = std::make_unique<save::SaveDocument>();
    ui::MainWindow editor(*document);
    if (argc == 2 || listCaptions) {
        const QString save = QString::fromLocal8Bit(argv[1]);
        if (!testsupport::writeBytes(save, testsupport::sampleSave()))
            return 2;
        if (!editor.openSave(save))
            return 2;
    }
    bench::showUntilIdle(editor);
    QWidget* shown = &editor;
    if (listCaptions) {
        editor.showSaveList();
        auto* list = editor.findChild<ui::SaveListWindow*>();
        if (!list)
            return 2;
        for (int rounds = 0; !(list->model()->rowCount() > 0 && list->model()->allRead()); ++rounds) {
            if (rounds == 10000)
                return 2;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        }
        bench::showUntilIdle(*list);
        shown = list;
    }
    QWidget& window = *shown;

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << bench::captionLine({QRect(QPoint(), window.size()), QApplication::font(), window.windowTitle()}) << '\n';
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            for (QAction* action : bar->actions())
                printLine(out, window, *bar, bar->actionGeometry(action), action->text());
            continue;
        }
        // A grid's cells are painted by the grid, each caption where a button would show it.
        if (const auto* grid = qobject_cast<const ui::ToggleGrid*>(widget)) {
            for (int cell = 0; cell < grid->count(); ++cell)
                if (!grid->caption(cell).isEmpty())
                    printLine(out, window, *grid, grid->cellRect(cell), grid->caption(cell));
            continue;
        }
        if (const auto* list = qobject_cast<const QTreeView*>(widget)) {
            printListCells(out, window, *list);
            continue;
        }
        // The list's own parts were printed with it.
        if (qobject_cast<const QTreeView*>(widget->parentWidget()) || qobject_cast<const QHeaderView*>(widget))
            continue;
        const QString text = shownText(widget);
        if (!text.isEmpty())
            printLine(out, window, *widget, widget->rect(), text);
    }
    return 0;
}
