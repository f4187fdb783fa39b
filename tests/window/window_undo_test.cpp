// Undo and redo as a player uses them, with the marks that show which edits
// Save would write: the title's mark and the marks in the character list.

#include <QAction>
#include <QStatusBar>

#include "menu_input.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;
using save::CharacterField;

namespace {

// The characters marked in the list, by index.
QList<int> marked(ui::MainWindow& w)
{
    QList<int> found;
    for (int c = 0; c < w.人物选择框->count(); ++c)
        if (w.人物选择框->itemText(c).startsWith(QStringLiteral("● ")))
            found << c;
    return found;
}

}  // namespace

class WindowUndoTest : public QObject {
    Q_OBJECT

private slots:
    void undoAndRedoWalkBackAndForth();
    void undoInANumberBoxUndoesTheNumber();
    void troopStepsNameTheButtonAsItsTooltipDoes();
    void undoAndRedoCrossASave();
    void aBoxLeftAnyWayIsOneStep_data();
    void aBoxLeftAnyWayIsOneStep();
};

void WindowUndoTest::undoAndRedoWalkBackAndForth()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const auto file = sampleSave();
    const QString path = editor.writeSave(file);
    editor.loadByButton(path);
    const QString attackBefore = w.攻击编辑框->text();
    const int attackInFile = file[addressOf(0, CharacterField::attack)];
    const QString toggle =
        QString(file[addressOf(3, CharacterField::magicBits)] & 1 ? "取消" : "选中") + "魔法箭（雪莉）";

    // Step 1: a number, finished with Enter.
    typeInto(w.攻击编辑框, QStringLiteral("55"));
    QTest::keyClick(w.攻击编辑框, Qt::Key_Return);
    QCOMPARE(marked(w), QList<int>{0});
    // Step 2: a toggle of another character.
    editor.chooseCharacter(3);
    playerinput::click(editor.magicButton("魔法箭"));
    QCOMPARE(marked(w), (QList<int>{0, 3}));
    // Step 3: one command for all eighteen.
    QVERIFY(chooseFromMenuBar(&w, Qt::Key_C, {Qt::Key_E, Qt::Key_T}));
    QCOMPARE(marked(w).size(), save::characterCount);
    // Step 4: 还原此人物 on character 3.
    QVERIFY(chooseFromMenuBar(&w, Qt::Key_E, {Qt::Key_C}));
    QVERIFY(!marked(w).contains(3));
    QVERIFY(w.isWindowModified());
    QCOMPARE(readBytes(path), file);

    const struct {
        QKeyCombination key;
        QString status;
        int markedCount;
    } walk[] = {
        {Qt::CTRL | Qt::Key_Z, QStringLiteral("已撤销：还原此人物（雪莉）"), save::characterCount},
        {Qt::CTRL | Qt::Key_Z, QStringLiteral("已撤销：对全部人物：全部兵种"), 2},
        {Qt::CTRL | Qt::Key_Z, "已撤销：" + toggle, 1},
        {Qt::CTRL | Qt::Key_Y, "已重做：" + toggle, 2},
        {Qt::CTRL | Qt::Key_Z, "已撤销：" + toggle, 1},
        {Qt::CTRL | Qt::Key_Z, QStringLiteral("已撤销：人物攻击 %1→55（艾尔文）").arg(attackInFile), 0},
        {Qt::CTRL | Qt::Key_Z, QStringLiteral("已撤销：人物攻击 %1→55（艾尔文）").arg(attackInFile),
         0},  // nothing left
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, QStringLiteral("已重做：人物攻击 %1→55（艾尔文）").arg(attackInFile), 1},
    };
    for (const auto& step : walk) {
        QVERIFY(pressShortcut(w.人物选择框, step.key));
        QCOMPARE(w.状态栏->currentMessage(), step.status);
        QCOMPARE(marked(w).size(), step.markedCount);
        QCOMPARE(w.isWindowModified(), step.markedCount > 0);
        QCOMPARE(readBytes(path), file);
    }
    // The view shows the restored values: the step's character with its number.
    QCOMPARE(w.人物选择框->selection(), 0);
    QCOMPARE(w.攻击编辑框->text(), QStringLiteral("55"));
    QVERIFY(w.重做动作->isEnabled());
    // The menu names the steps its keys take.
    QCOMPARE(w.撤销动作->text(), QStringLiteral("撤销：人物攻击 %1→55（艾尔文）(&U)").arg(attackInFile));
    QCOMPARE(w.重做动作->text(), "重做：" + toggle + "(&R)");

    // Back at the loaded state, closing asks nothing.
    QVERIFY(pressShortcut(w.人物选择框, Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.攻击编辑框->text(), attackBefore);
    QVERIFY(!w.撤销动作->isEnabled());
    QCOMPARE(w.撤销动作->text(), QStringLiteral("撤销(&U)"));
    QVERIFY(w.close());
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
}

// The first click on a troop button and every later one are named alike,
// with the number the button's tooltip gives.
void WindowUndoTest::troopStepsNameTheButtonAsItsTooltipDoes()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const auto file = sampleSave();
    editor.loadByButton(editor.writeSave(file));
    const playerinput::Toggle button = editor.troopButton(3);
    QVERIFY(button->toolTip().startsWith(QStringLiteral("兵种 3（")));
    const save::TroopBit bit = save::troopBitOf(3);
    const bool wasOn =
        file[addressOf(0, CharacterField::troopBits) + static_cast<std::size_t>(bit.byteIndex)] & bit.mask;
    const auto named = [](bool on) { return QString(on ? "选中" : "取消") + "兵种 3（艾尔文）"; };

    playerinput::click(button);
    QCOMPARE(w.撤销动作->text(), "撤销：" + named(!wasOn) + "(&U)");
    playerinput::click(button);
    QCOMPARE(w.撤销动作->text(), "撤销：" + named(wasOn) + "(&U)");
    QVERIFY(pressShortcut(w.人物选择框, Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.状态栏->currentMessage(), "已撤销：" + named(wasOn));
}

void WindowUndoTest::undoInANumberBoxUndoesTheNumber()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const auto file = sampleSave();
    const QString path = editor.writeSave(file);
    editor.loadByButton(path);
    const QString before = w.防御编辑框->text();
    QVERIFY(chooseFromMenuBar(&w, Qt::Key_C, {Qt::Key_M}));
    typeInto(w.防御编辑框, QStringLiteral("7"));
    // Still in the box, not finished: the number is undone first, then the command.
    QVERIFY(pressShortcut(w.防御编辑框, Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.防御编辑框->text(), QStringLiteral("99"));
    QVERIFY(pressShortcut(w.防御编辑框, Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.防御编辑框->text(), before);
    QCOMPARE(w.状态栏->currentMessage(), QStringLiteral("已撤销：属性全满（艾尔文）"));
    QVERIFY(!w.isWindowModified());
    QVERIFY(pressShortcut(w.防御编辑框, Qt::CTRL | Qt::Key_Y));
    QCOMPARE(w.防御编辑框->text(), QStringLiteral("99"));
    editor.clickSave();
    auto expected = file;
    for (const auto field : {CharacterField::attack, CharacterField::defence, CharacterField::attackModifier,
                             CharacterField::defenceModifier, CharacterField::magicPoints})
        fieldByte(expected, 0, field) = 99;
    fieldByte(expected, 0, CharacterField::level) = 10;
    QCOMPARE(readBytes(path), expected);
    // Loading again starts a fresh history.
    editor.loadByButton(path);
    QVERIFY(!w.撤销动作->isEnabled());
}

// 55, Enter, Ctrl+S, Ctrl+Z, Ctrl+S: the file holds the loaded attack again;
// Ctrl+Y, Ctrl+S: the 55 once more.
void WindowUndoTest::undoAndRedoCrossASave()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const auto file = sampleSave();
    const QString path = editor.writeSave(file);
    editor.loadByButton(path);
    auto with55 = file;
    fieldByte(with55, 0, CharacterField::attack) = 55;

    typeInto(w.攻击编辑框, QStringLiteral("55"));
    QTest::keyClick(w.攻击编辑框, Qt::Key_Return);
    QVERIFY(pressShortcut(w.攻击编辑框, Qt::CTRL | Qt::Key_S));
    QCOMPARE(readBytes(path), with55);
    QVERIFY(!w.isWindowModified());
    QVERIFY(w.撤销动作->isEnabled());

    QVERIFY(pressShortcut(w.攻击编辑框, Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.状态栏->currentMessage(),
             QStringLiteral("已撤销：人物攻击 %1→55（艾尔文）").arg(file[addressOf(0, CharacterField::attack)]));
    QVERIFY(w.isWindowModified());
    QVERIFY(w.重做动作->isEnabled());
    QVERIFY(pressShortcut(w.攻击编辑框, Qt::CTRL | Qt::Key_S));
    QCOMPARE(readBytes(path), file);

    QVERIFY(pressShortcut(w.攻击编辑框, Qt::CTRL | Qt::Key_Y));
    QCOMPARE(w.攻击编辑框->text(), QStringLiteral("55"));
    QVERIFY(pressShortcut(w.攻击编辑框, Qt::CTRL | Qt::Key_S));
    QCOMPARE(readBytes(path), with55);
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
}

// Typing in a box and its settling are one step, however the box is left:
// one Ctrl+Z gives the loaded value back, and Save writes it.
void WindowUndoTest::aBoxLeftAnyWayIsOneStep_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("settled");
    QTest::addColumn<QString>("leave");
    for (const char* leave : {"Enter", "Tab", "click", "Save"}) {
        QTest::addRow("money 12345, %s", leave) << "金钱编辑框"
                                                << "12345"
                                                << "12340" << leave;
        QTest::addRow("level 0, %s", leave) << "等级编辑框"
                                            << "0"
                                            << "1" << leave;
    }
}

void WindowUndoTest::aBoxLeftAnyWayIsOneStep()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, settled);
    QFETCH(QString, leave);
    Editor editor;
    ui::MainWindow& w = *editor.window;
    auto file = sampleSave();
    fieldByte(file, 0, CharacterField::level) = 5;
    const QString path = editor.writeSave(file);
    editor.loadByButton(path);
    auto* edit = control<ui::EditBox>(&w, box.toUtf8().constData());
    const QString loaded = edit->text();
    QVERIFY(activate(&w));  // so that Tab moves the focus

    typeInto(edit, typed);
    if (leave == "Enter")
        QTest::keyClick(edit, Qt::Key_Return);
    else if (leave == "Tab")
        QTest::keyClick(edit, Qt::Key_Tab);
    else if (leave == "click")
        playerinput::click(editor.magicButton("魔法箭"));
    else
        editor.clickSave();
    QCOMPARE(edit->text(), settled);
    if (leave == "click")  // the click is a step of its own
        QVERIFY(pressShortcut(w.人物选择框, Qt::CTRL | Qt::Key_Z));

    QVERIFY(pressShortcut(w.人物选择框, Qt::CTRL | Qt::Key_Z));
    QCOMPARE(edit->text(), loaded);
    QVERIFY(!w.撤销动作->isEnabled());
    editor.clickSave();
    QCOMPARE(readBytes(path), file);
}

EDITOR_TEST_MAIN(WindowUndoTest)
#include "window_undo_test.moc"
