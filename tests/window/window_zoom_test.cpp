// 视图 › 放大, 缩小 and 原始大小 as a player uses them, on a 1920×1200
// screen with a 1366×768 laptop screen beside it: every control's place and
// size, its font and the troop pictures scale together, the pictures drawn
// at that size; the step is remembered for the next run and never makes the
// window larger than its screen; 原始大小 gives back the window as it was.

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <map>

#include "art/troop_drawing.h"
#include "save/game_tables.h"
#include "ui/editing/window_zoom.h"
#include "menu_input.h"
#include "window_fixture.h"
#include "support/screens_main.h"

using namespace windowtest;

namespace {

// What the player sees of each control: place and size, font size.
struct Look {
    QRect geometry;
    double fontSize;  // in pixels
};

double pixelSizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
}

// Every named control of the window's client area, by name, and every cell
// of its toggle grids, by the grid's name and the cell's index.
std::map<QString, Look> looks(ui::MainWindow* window)
{
    std::map<QString, Look> seen;
    for (QWidget* control : window->客户区->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        seen[control->objectName()] = {control->geometry(), pixelSizeOf(control->font())};
        if (const auto* grid = qobject_cast<const ui::ToggleGrid*>(control))
            for (int cell = 0; cell < grid->count(); ++cell)
                seen[control->objectName() + QString::number(cell)] = {grid->cellRect(cell).translated(grid->pos()),
                                                                       pixelSizeOf(grid->font())};
    }
    return seen;
}

QRect scaled(const QRect& rect, double factor)
{
    const int left = qRound(rect.left() * factor);
    const int top = qRound(rect.top() * factor);
    return {left, top, qRound((rect.left() + rect.width()) * factor) - left,
            qRound((rect.top() + rect.height()) * factor) - top};
}

void pressTimes(QWidget* focused, QKeyCombination key, int times)
{
    for (int n = 0; n < times; ++n)
        QVERIFY(pressShortcut(focused, key));
}

}  // namespace

// Two pictures alike to one level of each channel: Windows' Qt rounds a few
// edge pixels of a drawing the other way, and a changed or stretched picture
// differs by far more.
bool withinOneLevel(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > 1 || qAbs(qGreen(p) - qGreen(q)) > 1 || qAbs(qBlue(p) - qBlue(q)) > 1 ||
                qAbs(qAlpha(p) - qAlpha(q)) > 1)
                return false;
        }
    return true;
}

class WindowZoomTest : public QObject {
    Q_OBJECT

private slots:
    void keysScaleTheWholeWindow_data();
    void keysScaleTheWholeWindow();
    void theMenuZoomsAndTheNextRunOpensAtTheStep();
    void theWindowNeverOutgrowsItsScreen();
};

void WindowZoomTest::keysScaleTheWholeWindow_data()
{
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    QTest::addColumn<int>("percent");
    QTest::newRow("125 %") << 1 << 0 << 125;
    QTest::newRow("150 %") << 2 << 0 << 150;
    QTest::newRow("175 %") << 3 << 0 << 175;
    QTest::newRow("200 %") << 4 << 0 << 200;
    QTest::newRow("no further than 200 %") << 7 << 0 << 200;
    QTest::newRow("200 % and back a step") << 4 << 1 << 175;
    QTest::newRow("no smaller than 100 %") << 2 << 5 << 100;
}

// Ctrl+= and Ctrl+- with the focus in a number box: every control where it
// was, times the step; fonts and troop pictures the same; Ctrl+0 gives
// back every place, size and font of 100 %.
void WindowZoomTest::keysScaleTheWholeWindow()
{
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QFETCH(int, percent);
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    const std::map<QString, Look> original = looks(editor.window.get());
    QCOMPARE(original.at(QStringLiteral("保存按钮")).geometry, QRect(371, 7, 60, 24));
    QCOMPARE(editor.window->客户区->size(), QSize(441, 479));

    ui::EditBox* box = editor.window->等级编辑框;
    box->setFocus();
    pressTimes(box, Qt::CTRL | Qt::Key_Equal, larger);
    pressTimes(box, Qt::CTRL | Qt::Key_Minus, smaller);
    const double factor = percent / 100.0;

    QCOMPARE(editor.window->客户区->size(), QSize(qRound(441 * factor), qRound(479 * factor)));
    const std::map<QString, Look> zoomed = looks(editor.window.get());
    QCOMPARE(zoomed.size(), original.size());
    for (const auto& [name, look] : original) {
        QCOMPARE(zoomed.at(name).geometry, scaled(look.geometry, factor));
        QVERIFY2(qAbs(zoomed.at(name).fontSize - look.fontSize * factor) <= 0.5, qPrintable(name));
    }
    // The troop pictures fill their buttons, each drawn at that size.
    const int side = qRound(24 * factor);
    for (const int number : {1, 20, 67}) {
        const playerinput::Toggle button = editor.troopButton(number);
        QCOMPARE(button->size(), QSize(side, side));
        QCOMPARE(button->iconSize(), QSize(side, side));
        const QImage shown = button->icon().pixmap(button->iconSize(), 1.0).toImage();
        const save::TroopPicture picture = save::troopPicture(number);
        const QImage drawn =
            troop_art::drawTroopPictures(picture.list, side / 24.0).at(static_cast<std::size_t>(picture.index));
        QCOMPARE(shown.size(), drawn.size());
        QVERIFY2(withinOneLevel(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn),
                 qPrintable(QString::number(number)));
    }
    QCOMPARE(QSettings().value(QStringLiteral("windowZoom")).toInt(), percent);
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(editor.window->frameGeometry()));
    QCOMPARE(box, QApplication::focusWidget());

    pressTimes(box, Qt::CTRL | Qt::Key_0, 1);
    const std::map<QString, Look> back = looks(editor.window.get());
    for (const auto& [name, look] : original) {
        QCOMPARE(back.at(name).geometry, look.geometry);
        QCOMPARE(back.at(name).fontSize, look.fontSize);
    }
    QCOMPARE(editor.window->客户区->size(), QSize(441, 479));
    QCOMPARE(QSettings().value(QStringLiteral("windowZoom")).toInt(), 100);
}

// 视图 › 放大 twice; the next run opens at 150 %, 视图 › 原始大小 and the
// run after that opens at 100 %.
void WindowZoomTest::theMenuZoomsAndTheNextRunOpensAtTheStep()
{
    Editor editor;
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_I, {Qt::Key_I}));
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_I, {Qt::Key_I}));
    QCOMPARE(editor.window->客户区->size(), QSize(662, 719));
    QVERIFY(editor.window->状态栏->currentMessage().contains(QStringLiteral("150%")));

    editor.window = std::make_unique<ui::MainWindow>(editor.document);
    editor.window->show();
    QCOMPARE(editor.window->客户区->size(), QSize(662, 719));
    QCOMPARE(editor.window->保存按钮->geometry(), QRect(557, 11, 90, 36));
    QCOMPARE(editor.troopButton(5)->iconSize(), QSize(36, 36));
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_I, {Qt::Key_R}));
    QCOMPARE(editor.window->客户区->size(), QSize(441, 479));

    editor.window = std::make_unique<ui::MainWindow>(editor.document);
    editor.window->show();
    QCOMPARE(editor.window->客户区->size(), QSize(441, 479));
    QCOMPARE(editor.troopButton(5)->iconSize(), QSize(24, 24));
}

// On the 1366×768 laptop screen the window grows to 125 % and no further,
// says why, and lies whole on that screen; a step remembered from a larger
// screen opens at the largest that fits.
void WindowZoomTest::theWindowNeverOutgrowsItsScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    const QRect laptop = screens.at(1)->availableGeometry();
    QCOMPARE(laptop.size(), QSize(1366, 768));

    Editor editor;
    editor.window->move(laptop.topLeft() + QPoint(100, 50));
    pressTimes(editor.window->读取存档按钮, Qt::CTRL | Qt::Key_Equal, 3);
    QCOMPARE(editor.window->客户区->size(), QSize(551, 599));
    QVERIFY(editor.window->状态栏->currentMessage().contains(QStringLiteral("屏幕放不下")));
    QVERIFY(laptop.contains(editor.window->geometry()));
    QCOMPARE(QSettings().value(QStringLiteral("windowZoom")).toInt(), 125);

    // The next run, at 200 % from the large screen, on the laptop's.
    QSettings().setValue(QStringLiteral("windowZoom"), 200);
    QSettings().setValue(QStringLiteral("windowPosition"), laptop.topLeft() + QPoint(100, 50));
    editor.window = std::make_unique<ui::MainWindow>(editor.document);
    editor.window->show();
    QCOMPARE(editor.window->客户区->size(), QSize(551, 599));
    QVERIFY(laptop.contains(editor.window->geometry()));
}

// Two screens side by side, given to the offscreen platform before the
// application starts.
int main(int argc, char* argv[])
{
    return testsupport::runOnScreens<WindowZoomTest>(argc, argv, R"({"screens": [
        {"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1200,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "laptop", "x": 1920, "y": 0, "width": 1366, "height": 768,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
}

#include "window_zoom_test.moc"
