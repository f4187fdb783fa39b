// The window as it opens: controls, troop grid, lists, colours and frames,
// and no response before a save is loaded.

#include <QFontMetricsF>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStatusBar>

#include "ui/editing/troop_pictures.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;

namespace {

// The darkest colour drawn inside `area` of `image`: the colour of a text's
// strokes on the light window.
QColor darkest(const QImage& image, const QRect& area)
{
    QColor found = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.lightness() < found.lightness())
                found = c;
    return found;
}

// The first and last index of the first run of pixels, going from `from` by
// `step`, that differ from `background`: one line of a frame, as drawn.
std::pair<QPoint, QPoint> firstLine(const QImage& image, QPoint from, QPoint step, const QColor& background)
{
    while (image.rect().contains(from) && image.pixelColor(from) == background)
        from += step;
    QPoint last = from;
    while (image.rect().contains(last + step) && image.pixelColor(last + step) != background)
        last += step;
    return {from, last};
}

}  // namespace

class WindowStartupTest : public QObject {
    Q_OBJECT

private slots:
    void controlsHaveTheirPlacesAndFirstStates_data();
    void controlsHaveTheirPlacesAndFirstStates();
    void clientAreaHoldsEveryControl();
    void troopGridPlacesAndPictures();
    void stageAndClassListsAreFilled();
    void magicButtonsCarryCaptionAndTooltip();
    void clicksBeforeALoadChangeNothing();
    void labelsAreGreyUntilALoad();
    void groupFramesRunClearOfTheControls();
    void stageListLinesUpInColumns();
};

void WindowStartupTest::controlsHaveTheirPlacesAndFirstStates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("path box") << "存档路径框" << QRect(8, 8, 300, 20) << false;
    QTest::newRow("load button") << "读取存档按钮" << QRect(312, 7, 60, 24) << true;
    QTest::newRow("save button") << "保存按钮" << QRect(371, 7, 60, 24) << false;
    QTest::newRow("character list") << "人物选择框" << QRect(8, 40, 104, 20) << false;
    QTest::newRow("level box") << "等级编辑框" << QRect(67, 112, 44, 18) << false;
    QTest::newRow("attack box, in its group") << "攻击编辑框" << QRect(64, 13, 30, 16) << false;
    QTest::newRow("magic group") << "魔法栏" << QRect(120, 32, 185, 345) << false;
    QTest::newRow("troop group") << "分组框1" << QRect(312, 32, 120, 440) << true;
    QTest::newRow("spell grid") << "魔法格" << QRect(8, 20, 168, 312) << false;
    QTest::newRow("summon 1, in the spell grid") << "召唤1" << QRect(8, 284, 80, 24) << false;
    QTest::newRow("troop grid") << "兵种格" << QRect(10, 20, 96, 408) << false;
    QTest::newRow("money box") << "金钱编辑框" << QRect(34, 410, 270, 18) << false;
    QTest::newRow("link button") << "超级按钮1" << QRect(8, 447, 296, 24) << true;
}

void WindowStartupTest::controlsHaveTheirPlacesAndFirstStates()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, enabled);
    Editor editor;
    auto* widget = editor.window->findChild<QWidget*>(name);
    if (!widget) {  // a spell or summon: a cell of 魔法格, placed in 魔法栏 as a button of its own was
        const playerinput::Toggle toggle = editor.magicButton(name.toUtf8().constData());
        QCOMPARE(toggle->geometry(), geometry);
        QCOMPARE(toggle->isEnabled(), enabled);
        return;
    }
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isEnabled(), enabled);
}

void WindowStartupTest::clientAreaHoldsEveryControl()
{
    Editor editor;
    QCOMPARE(editor.window->objectName(), QStringLiteral("窗口"));
    QCOMPARE(editor.window->windowTitle(), QStringLiteral("PC 苍穹棋局2 存档修改器[*]"));
    QVERIFY(!editor.window->isWindowModified());
    // The controls' area lies between the menu bar and the status line,
    // which are all the window adds to it, in a scroll area that shows it
    // whole while the screen has room.
    QWidget* area = editor.window->客户区;
    QCOMPARE(area->size(), QSize(441, 479));
    const int menuHeight = editor.window->菜单栏->height();
    QVERIFY(menuHeight > 0);
    QCOMPARE(area->mapTo(editor.window.get(), QPoint(0, 0)), QPoint(0, menuHeight));
    QCOMPARE(area->parentWidget()->size(), QSize(441, 479));
    QCOMPARE(editor.window->size(), QSize(441, menuHeight + 479 + editor.window->状态栏->height()));
    auto* scroller = qobject_cast<QScrollArea*>(area->parentWidget()->parentWidget());
    QVERIFY(scroller);
    for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(area->rect().contains(child->geometry()), qPrintable(child->objectName()));
    QSet<QWidget*> parts;
    for (QWidget* child : editor.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())  // not a menu's popup
            parts << child;
    QCOMPARE(parts, (QSet<QWidget*>{scroller, editor.window->菜单栏, editor.window->状态栏}));

    auto* label = control<ui::Label>(editor.window.get(), "魔法防御标签");
    QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(128, 128, 128));
    // No address is built in: the button tells what it opens, and names no site.
    auto* link = control<QPushButton>(editor.window.get(), "超级按钮1");
    QCOMPARE(link->text(), QStringLiteral("PC 苍穹棋局2 存档修改器 · 关于"));
    QCOMPARE(link->toolTip(), QStringLiteral("关于本程序：名称和版本"));
}

void WindowStartupTest::troopGridPlacesAndPictures()
{
    Editor editor;
    QCOMPARE(editor.window->兵种格->count(), 67);
    const struct {
        int number;
        QPoint place;
    } places[] = {{1, {10, 20}}, {17, {10, 116}}, {19, {58, 116}}, {20, {10, 140}}, {52, {10, 332}}, {67, {82, 404}}};
    for (const auto& p : places) {
        const playerinput::Toggle button = editor.troopButton(p.number);
        QCOMPARE(button->pos(), p.place);
        QCOMPARE(button->size(), QSize(24, 24));
        QVERIFY(button->isVisible());
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->parentWidget(), editor.window->分组框1);
    }
    QVERIFY(!editor.window->兵种按钮->isVisible());

    // Picture n of list L is the piece of the 1x strip of list L at x = 24 n.
    const struct {
        int number;
        int list;
        int picture;
    } pictures[] = {{20, 2, 1}, {39, 2, 20}, {40, 3, 1}};
    for (const auto& p : pictures) {
        const QImage shown = editor.troopButton(p.number)->icon().pixmap(24, 24).toImage();
        const QImage expected = ui::troopStrip(p.list, 1.0).copy(24 * p.picture, 0, 24, 24);
        QVERIFY(!expected.isNull());
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }
}

void WindowStartupTest::stageAndClassListsAreFilled()
{
    Editor editor;
    ui::ComboBox* stages = editor.window->关数选择框;
    QCOMPARE(stages->count(), 78);
    QCOMPARE(stages->selection(), 0);
    QCOMPARE(stages->itemValue(0), 1);
    QCOMPARE(stages->itemValue(77), 78);
    QVERIFY(stages->itemText(0).startsWith(QStringLiteral("01 序章")));

    ui::ComboBox* classes = editor.window->职业选择框;
    QCOMPARE(classes->count(), 19);
    QCOMPARE(classes->selection(), -1);
    QCOMPARE(classes->itemText(0), QStringLiteral("法术师(0)"));
    QCOMPARE(classes->itemValue(0), 14);

    ui::ComboBox* characters = editor.window->人物选择框;
    QCOMPARE(characters->count(), 18);
    QCOMPARE(characters->selection(), 0);
    QCOMPARE(characters->itemValue(17), 845);
    QCOMPARE(characters->itemText(2), characters->itemText(9));
}

void WindowStartupTest::magicButtonsCarryCaptionAndTooltip()
{
    Editor editor;
    const playerinput::Toggle chaos = editor.magicButton("混乱");
    QCOMPARE(chaos->toolTip(), QStringLiteral("使目标暂时转化为我放友军"));
    QCOMPARE(editor.magicButton("召唤1")->text(), QStringLiteral("英灵殿女战士"));
    for (const ui::MagicButtonDescription& d : ui::magicButtonDescriptions) {
        const playerinput::Toggle button = editor.magicButton(d.name);
        QVERIFY(!button->isOn());
        // Every caption is readable at its width.
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 4,
                 qPrintable(button->objectName()));
    }
}

void WindowStartupTest::clicksBeforeALoadChangeNothing()
{
    Editor editor;
    QTest::mouseClick(editor.window->保存按钮, Qt::LeftButton);
    playerinput::click(editor.troopButton(1));
    playerinput::click(editor.magicButton("魔法箭"));
    QTest::mouseClick(editor.window->人物选择框, Qt::LeftButton);
    QVERIFY(!editor.troopButton(1)->isOn());
    QVERIFY(!editor.magicButton("魔法箭")->isOn());
    QVERIFY(editor.state.saveImage.empty());
    QCOMPARE(editor.state.moneyEdited + editor.state.stageEdited, 0);
    for (const save::FieldPlace& place : save::fieldPlaces)
        QCOMPARE(save::editedFlags(editor.state, place.field), save::EditedFlags{});
    QVERIFY(QDir(editor.folder.path()).isEmpty());
}

// Every label starts grey (128, 128, 128), also inside the disabled 基础能力栏,
// and so does that group's caption; a load turns them black but 魔法防御标签.
void WindowStartupTest::labelsAreGreyUntilALoad()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const QList<ui::Label*> labels = w.findChildren<ui::Label*>();
    QCOMPARE(labels.size(), 13);
    const QFontMetrics captionMetrics(w.基础能力栏->font());
    const QRect caption(w.基础能力栏->mapTo(&w, QPoint(8, 0)),
                        QSize(captionMetrics.horizontalAdvance(w.基础能力栏->title()) + 4, captionMetrics.height()));
    const auto shownColours = [&] {
        const QImage image = w.grab().toImage();
        QMap<QString, QColor> colours;
        for (const ui::Label* label : labels)
            colours[label->objectName()] = darkest(image, QRect(label->mapTo(&w, QPoint()), label->size()));
        colours[QStringLiteral("基础能力")] = darkest(image, caption);
        return colours;
    };

    // Smoothing only lightens a stroke's pixels, and a thin stroke may cover
    // none whole: a text drawn in (128, 128, 128) is that grey at its darkest,
    // or a shade lighter; the disabled grey would be about 190.
    const auto isGrey = [](const QColor& c) {
        return c.red() == c.green() && c.green() == c.blue() && c.red() >= 128 && c.red() <= 136;
    };
    for (const auto& [name, colour] : shownColours().asKeyValueRange())
        QVERIFY2(isGrey(colour), qPrintable(name + QStringLiteral(": ") + colour.name()));

    editor.loadByButton(editor.writeSave(sampleSave()));
    for (const auto& [name, colour] : shownColours().asKeyValueRange())
        QVERIFY2(name == QStringLiteral("魔法防御标签") ? isGrey(colour) : colour.lightness() < 64,
                 qPrintable(name + QStringLiteral(": ") + colour.name()));
}

// Each group's frame is drawn where the fixed places of its controls expect
// it: the top line through the middle of the caption line, and no control on
// any of its lines.
void WindowStartupTest::groupFramesRunClearOfTheControls()
{
    Editor editor;
    for (ui::GroupBox* group : editor.window->findChildren<ui::GroupBox*>()) {
        const QString name = group->objectName();
        QImage frame(group->size(), QImage::Format_RGB32);
        group->render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QColor background = frame.pixelColor(group->width() / 2, group->height() / 2);
        const int w = group->width();
        const int h = group->height();
        const auto top = firstLine(frame, {w - 10, 0}, {0, 1}, background);
        const auto bottom = firstLine(frame, {w / 2, h - 1}, {0, -1}, background);
        const auto left = firstLine(frame, {0, h / 2}, {1, 0}, background);
        const auto right = firstLine(frame, {w - 1, h / 2}, {-1, 0}, background);
        QVERIFY2(std::abs(top.first.y() - group->fontMetrics().height() / 2) <= 1, qPrintable(name));

        const QRect clear(QPoint(left.second.x() + 1, top.second.y() + 1),
                          QPoint(right.second.x() - 1, bottom.second.y() - 1));
        for (const QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(group))
                QVERIFY2(clear.contains(child->geometry()), qPrintable(name + QLatin1Char('/') + child->objectName()));
    }
}

// The stage lines are padded into columns for a font in which a Chinese or
// kana character is exactly two Latin characters wide; the list and its
// popup show them in one.
// The stage list draws each line as three columns, number, name and route,
// in the window's own font; the hexadecimal column, the number again, is
// not shown. The open list lines them up; the closed box shows its entry's
// three, which fit.
void WindowStartupTest::stageListLinesUpInColumns()
{
    Editor editor;
    ui::ComboBox* stages = editor.window->关数选择框;
    QCOMPARE(stages->font(), editor.window->font());
    QCOMPARE(stages->itemText(10), QStringLiteral("11 圣剑クエルマルチャ光辉11         0B "));
    const QList<int> edges = stages->columnEdges();
    QCOMPARE(edges.size(), 4);
    const QFontMetrics metrics(stages->font());
    QVERIFY(edges[2] - edges[1] >= metrics.horizontalAdvance(QStringLiteral("圣剑クエルマルチャ")));
    QVERIFY(edges[3] - edges[2] >= metrics.horizontalAdvance(QStringLiteral("光辉?1")));
    QVERIFY2(edges.back() < stages->width() - 20, qPrintable(QString::number(edges.back())));

    // The closed box draws its entry's own columns: ink in the number, the
    // name and the route, and none past the route.
    editor.loadByButton(editor.writeSave(sampleSave()));
    stages->select(10);
    const QList<int> shown = stages->entryEdges(stages->currentText());
    QCOMPARE(shown.size(), 4);
    QVERIFY(shown.back() <= edges.back());
    const QImage drawn = stages->grab().toImage();
    const auto inkBetween = [&](int from, int to) {
        int ink = 0;
        for (int x = from; x < to; ++x)
            for (int y = 3; y < drawn.height() - 3; ++y)
                ink += drawn.pixelColor(x, y).lightness() < 100;
        return ink;
    };
    for (int column = 0; column < 3; ++column)
        QVERIFY2(inkBetween(4 + shown[column], 4 + shown[column + 1]) > 0, qPrintable(QString::number(column)));
    QCOMPARE(inkBetween(4 + shown[3] + 2, stages->width() - 16), 0);
}

EDITOR_TEST_MAIN(WindowStartupTest)
#include "window_startup_test.moc"
