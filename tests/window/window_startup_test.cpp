// The window as it opens: controls, troop grid, lists, and no response
// before a save is loaded.

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

#include "window_fixture.h"

using namespace windowtest;


class WindowStartupTest : public QObject {
    Q_OBJECT

private slots:
    void controlsHaveTheirPlacesAndFirstStates_data();
    void controlsHaveTheirPlacesAndFirstStates();
    void clientAreaHoldsEveryControl();
    void troopGridPlacesAndPictures();
    void stageAndClassListsAreFilled();
    void magicButtonsCarryCaptionTooltipAndTag();
    void clicksBeforeALoadChangeNothing();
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
    QTest::newRow("summon 1") << "召唤1" << QRect(8, 284, 80, 24) << false;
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
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isEnabled(), enabled);
}

void WindowStartupTest::clientAreaHoldsEveryControl()
{
    Editor editor;
    QCOMPARE(editor.window->objectName(), QStringLiteral("窗口"));
    QCOMPARE(editor.window->windowTitle(), QStringLiteral("PC 苍穹棋局2 存档修改器"));
    const QRect client = editor.window->rect();
    for (QWidget* child : editor.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(client.contains(child->geometry()), qPrintable(child->objectName()));

    auto* label = control<ui::Label>(editor.window.get(), "魔法防御标签");
    QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(128, 128, 128));
    QCOMPARE(control<QPushButton>(editor.window.get(), "超级按钮1")->toolTip(),
             QStringLiteral("需要更多功能，请查看是否有更新。"));
}

void WindowStartupTest::troopGridPlacesAndPictures()
{
    Editor editor;
    const auto& buttons = editor.window->troopButtons();
    QCOMPARE(buttons.size(), std::size_t{67});
    const struct {
        int number;
        QPoint place;
    } places[] = {{1, {10, 20}}, {17, {10, 116}}, {19, {58, 116}}, {20, {10, 140}}, {52, {10, 332}}, {67, {82, 404}}};
    for (const auto& p : places) {
        ui::ToggleButton* button = editor.troopButton(p.number);
        QCOMPARE(button->pos(), p.place);
        QCOMPARE(button->size(), QSize(24, 24));
        QVERIFY(button->isVisible());
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->parentWidget(), editor.window->分组框1);
    }
    QVERIFY(!editor.window->兵种按钮->isVisible());

    // Picture n of list L is the piece of the strip :/troops/list<L>.png at x = 24 n.
    const struct {
        int number;
        const char* strip;
        int picture;
    } pictures[] = {{20, ":/troops/list2.png", 1}, {39, ":/troops/list2.png", 20}, {40, ":/troops/list3.png", 1}};
    for (const auto& p : pictures) {
        const QImage shown = editor.troopButton(p.number)->icon().pixmap(24, 24).toImage();
        const QImage expected = QImage(QString::fromUtf8(p.strip)).copy(24 * p.picture, 0, 24, 24);
        QVERIFY2(!expected.isNull(), p.strip);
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

void WindowStartupTest::magicButtonsCarryCaptionTooltipAndTag()
{
    Editor editor;
    ui::ToggleButton* chaos = editor.magicButton("混乱");
    QCOMPARE(chaos->toolTip(), QStringLiteral("使目标暂时转化为我放友军"));
    QCOMPARE(editor.magicButton("召唤1")->text(), QStringLiteral("英灵殿女战士"));
    for (ui::ToggleButton* button : editor.window->magicButtons()) {
        QCOMPARE(button->tag(), QStringLiteral("0"));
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
    QTest::mouseClick(editor.troopButton(1), Qt::LeftButton);
    QTest::mouseClick(editor.magicButton("魔法箭"), Qt::LeftButton);
    QTest::mouseClick(editor.window->人物选择框, Qt::LeftButton);
    QVERIFY(!editor.troopButton(1)->isOn());
    QVERIFY(!editor.magicButton("魔法箭")->isOn());
    QVERIFY(editor.state.saveImage.empty());
    QCOMPARE(editor.state.moneyEdited + editor.state.stageEdited, 0);
    for (const save::FieldPlace& place : save::fieldPlaces)
        QCOMPARE(save::editedFlags(editor.state, place.field), save::EditedFlags{});
    QVERIFY(QDir(editor.folder.path()).isEmpty());
}

// The stage lines are padded into columns for a font in which a Chinese or
// kana character is exactly two Latin characters wide; the list and its
// popup show them in one.
void WindowStartupTest::stageListLinesUpInColumns()
{
    Editor editor;
    ui::ComboBox* stages = editor.window->关数选择框;
    const QFontMetricsF metrics(stages->font());
    const qreal latin = metrics.horizontalAdvance(QLatin1Char('0'));
    for (const char* wide : {"序", "ア", "．"})
        QVERIFY2(std::abs(metrics.horizontalAdvance(QString::fromUtf8(wide)) - 2 * latin) < 1, wide);
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char(' ')), latin);
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('E')), latin);

    // Whole lines: every one has the same number of columns, so the same width.
    const qreal width = metrics.horizontalAdvance(stages->itemText(0));
    for (int i = 1; i < stages->count(); ++i)
        QVERIFY2(std::abs(metrics.horizontalAdvance(stages->itemText(i)) - width) < 1, qPrintable(stages->itemText(i)));

    QCOMPARE(stages->view()->font().family(), stages->font().family());
}

QTEST_MAIN(WindowStartupTest)
#include "window_startup_test.moc"
