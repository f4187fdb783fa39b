// 视图 › 放大, 缩小 and 原始大小 as a player uses them, on a 1920×1200
// screen with a 1366×768 laptop screen beside it: every control's place and
// size, its font and the troop pictures scale together, the pictures drawn
// at that size; the step is remembered for the next run and never makes the
// window larger than its screen; 原始大小 gives back the window as it was.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QScreen>
#include <QPushButton>
#include <QSettings>
#include <QStyleFactory>
#include <QTimer>
#include <QTreeWidget>
#include <QStatusBar>

#include <map>

#include "art/troop_drawing.h"
#include "save/game_tables.h"
#include "ui/editing/window_zoom.h"
#include "ui/history/compare_window.h"
#include "ui/history/history_window.h"
#include "ui/save_list/save_list_window.h"
#include "ui/toolkit/alert.h"
#include "ui/toolkit/program_style.h"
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

// A device that keeps the texts drawn on it, as the style hands them to
// the painter (shortened with "…" where the style found them too long).
class TextRecorder : public QPaintDevice {
public:
    QStringList texts;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(QStringList& texts)
            : QPaintEngine(AllFeatures)
            , texts_(texts)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts_ << item.text(); }
        Type type() const override { return User; }

    private:
        QStringList& texts_;
    };
    mutable Engine engine_{texts};
};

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
    void itsWindowsAndQuestionsReadAtTheZoom();
    void everyMenuItemShowsWholeAtEveryStep();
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

// At 150 % the windows the editor opens read at 150 % too: 历史存档, 比较存档,
// a question, 关于 and 存档一览, their texts and buttons. A step chosen while
// 存档一览 is open reaches it; 原始大小 gives it back the program's own size.
void WindowZoomTest::itsWindowsAndQuestionsReadAtTheZoom()
{
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    typeInto(editor.window->金钱编辑框, QStringLiteral("99990"));
    editor.clickSave();  // the save as read goes to the history
    const double program = pixelSizeOf(QApplication::font());
    const auto readsAt = [program](const QWidget* widget, int percent) {
        return qAbs(pixelSizeOf(widget->font()) - program * percent / 100.0) <= 0.5;
    };
    pressTimes(editor.window->读取存档按钮, Qt::CTRL | Qt::Key_Equal, 2);

    editor.window->关于动作->trigger();
    auto* about = editor.window->findChild<QDialog*>(QStringLiteral("关于对话框"));
    QVERIFY(about);
    QVERIFY(readsAt(about->findChild<QLabel*>(QStringLiteral("版本标签")), 150));
    QVERIFY(pixelSizeOf(about->findChild<QLabel*>(QStringLiteral("名称标签"))->font()) >= program * 1.5 * 1.5);
    about->close();

    QVERIFY(pressShortcut(editor.window.get(), Qt::CTRL | Qt::Key_H));
    auto* history = editor.window->findChild<ui::HistoryWindow*>(QStringLiteral("历史存档窗口"));
    QVERIFY(history);
    QVERIFY(readsAt(history->版本列表, 150));
    QVERIFY(readsAt(history->恢复按钮, 150));
    QTest::mouseClick(history->比较按钮, Qt::LeftButton);
    auto* compare = history->findChild<ui::CompareWindow*>(QStringLiteral("比较存档窗口"));
    QVERIFY(compare);
    QVERIFY(readsAt(compare->差别列表, 150));
    QVERIFY(readsAt(compare->比较说明, 150));
    compare->close();

    // The question 恢复此版本 asks, seen as it is shown, and answered with Escape.
    ui::Alert::recordInsteadOfShowing(false);
    QStringList questionSizes;
    QTimer::singleShot(0, [&] {
        QWidget* box = nullptr;
        if (!QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; },
                             testsupport::patienceMs))
            return;
        for (const QLabel* text : box->findChildren<QLabel*>())
            if (!text->text().isEmpty())
                questionSizes << QStringLiteral("text %1").arg(readsAt(text, 150));
        for (const QPushButton* button : box->findChildren<QPushButton*>())
            questionSizes << QStringLiteral("%1 %2").arg(button->text()).arg(readsAt(button, 150));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(history->恢复按钮, Qt::LeftButton);
    ui::Alert::recordInsteadOfShowing(true);
    QVERIFY2(!questionSizes.isEmpty() && !questionSizes.join(QLatin1Char(' ')).contains(QStringLiteral("false")),
             qPrintable(questionSizes.join(QStringLiteral(", "))));

    history->close();

    // 存档一览 stays open beside the window: 缩小 and 原始大小 reach it.
    QVERIFY(pressShortcut(editor.window.get(), Qt::CTRL | Qt::Key_L));
    auto* list = editor.window->findChild<ui::SaveListWindow*>(QStringLiteral("存档一览窗口"));
    QVERIFY(list);
    QVERIFY(readsAt(list->存档列表, 150));
    pressTimes(editor.window->读取存档按钮, Qt::CTRL | Qt::Key_Minus, 1);
    QVERIFY(readsAt(list->存档列表, 125));
    pressTimes(editor.window->读取存档按钮, Qt::CTRL | Qt::Key_0, 1);
    QVERIFY(readsAt(list->存档列表, 100));
    QVERIFY(readsAt(list->比较按钮, 100));
}

// At every step each item of each menu, greyed or not, is drawn whole: the
// style shortens a text it finds a little too long for its place with "…".
void WindowZoomTest::everyMenuItemShowsWholeAtEveryStep()
{
    // The program's style, as the program sets it (the last test here: the
    // others measure the window in the platform's).
    QApplication::setStyle(ui::programStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    Editor editor;  // nothing loaded: the commands that need a save are greyed
    for (const int percent : ui::zoomSteps) {
        for (QMenu* menu : editor.window->菜单栏->findChildren<QMenu*>()) {
            menu->adjustSize();  // laid out as when it opens
            TextRecorder drawn;
            menu->render(&drawn);
            // An underlined letter is a run of its own: the runs of an item follow each other.
            const QString all = drawn.texts.join(QString());
            for (QAction* action : menu->actions()) {
                if (action->isSeparator() || !action->isVisible())
                    continue;
                QString label = action->text().section(QLatin1Char('\t'), 0, 0);
                label.remove(QLatin1Char('&'));
                QVERIFY2(all.contains(label),
                         qPrintable(QStringLiteral("%1 %: %2 drawn as %3").arg(percent).arg(label, all)));
            }
        }
        pressTimes(editor.window->读取存档按钮, Qt::CTRL | Qt::Key_Equal, 1);
    }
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
