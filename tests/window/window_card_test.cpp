// 复制人物 and 粘贴人物 as a player uses them: a character copied from one
// save with its key, pasted on another character of a second save and taken
// back with Ctrl+Z; a card edited by hand; a broken card refused with the
// line it names, nothing changed.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QStatusBar>

#include "menu_input.h"
#include "save/game_tables.h"
#include "support/test_main.h"
#include "window_fixture.h"

using namespace windowtest;
using save::CharacterField;

namespace {

// 艾尔文 at his best: 骑士长(3), level 10, every number 99, every troop type.
std::vector<std::uint8_t> maxedSave()
{
    // Starts from the sample save and changes only character 0's bytes, so every other character
    // and the rest of the file stay as sampleSave() has them.
    auto bytes = sampleSave();
    fieldByte(bytes, 0, CharacterField::classCode) = 76;
    fieldByte(bytes, 0, CharacterField::level) = 10;
    for (const auto field : {CharacterField::attack, CharacterField::defence, CharacterField::attackModifier,
                             CharacterField::defenceModifier, CharacterField::magicPoints})
        fieldByte(bytes, 0, field) = 99;
    fieldByte(bytes, 0, CharacterField::weaponCode) = 8;  // 圣剑
    // Each troop byte gets exactly the bits that have a button, so every button shows on, while
    // the bits no button maps to end up zero.
    for (int b = 0; b < save::troopByteCount; ++b)
        fieldByte(bytes, 0, CharacterField::troopBits, b) = save::troopButtonMask[static_cast<std::size_t>(b)];
    return bytes;
}

// aCharacterGoesToAnotherSave presses the paste key while a number box has focus, so the window's
// action must still take it.
const QKeyCombination copyKey = Qt::CTRL | Qt::SHIFT | Qt::Key_C;
const QKeyCombination pasteKey = Qt::CTRL | Qt::SHIFT | Qt::Key_V;

}  // namespace

class WindowCardTest : public QObject {
    Q_OBJECT

private slots:
    void aCharacterGoesToAnotherSave();
    void aHandEditedCardIsPasted();
    void aBrokenCardIsRefusedAndChangesNothing();
    void theCommandsWaitForASave();
};

// Copy from character 0 of one file, paste onto character 3 of a second file, then undo. The class
// travels by its name and is turned into the target's own code, and the whole paste is undone as
// one step.
void WindowCardTest::aCharacterGoesToAnotherSave()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    editor.loadByButton(editor.writeSave(maxedSave(), QStringLiteral("old.dat")));
    QVERIFY(pressShortcut(&w, copyKey));
    // The card is plain text on the system clipboard. Its first lines give the heading, then the
    // name, class and level, in that order.
    const QString card = QGuiApplication::clipboard()->text();
    QVERIFY2(card.startsWith(QStringLiteral("苍穹棋局2 人物卡\n人物：艾尔文\n职业：骑士长(3)\n人物等级：10\n")),
             qPrintable(card));
    QVERIFY2(card.contains(QStringLiteral("\n武器：圣剑\n")), qPrintable(card));
    QCOMPARE(w.状态栏->currentMessage(), QStringLiteral("已复制艾尔文的人物卡"));

    // Kept so that, after the undo, bytesToSave() can be compared with it: undo must give back
    // every byte, not only what the controls show.
    const auto newer = sampleSave();
    editor.loadByButton(editor.writeSave(newer, QStringLiteral("new.dat")));
    editor.chooseCharacter(3);  // 雪莉
    const QString attackBefore = w.攻击编辑框->text();
    // Captured before the paste, so the undo check compares with what 雪莉 had, whatever the sample
    // holds for button 67.
    const bool troop67Before = editor.troopButton(67)->isOn();
    w.攻击编辑框->setFocus();  // the key is the window's, even in a number box
    QVERIFY(pressShortcut(w.攻击编辑框, pasteKey));
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
    QCOMPARE(w.攻击编辑框->text(), QStringLiteral("99"));
    QCOMPARE(w.等级编辑框->text(), QStringLiteral("10"));
    // 骑士长(3) is code 75 in 雪莉's own list (76 is 艾尔文's).
    QCOMPARE(w.职业选择框->itemText(w.职业选择框->selection()), QStringLiteral("骑士长(3)"));
    // pending reads the unsaved byte for character 3, so this checks the code actually written,
    // not only the combo's text.
    QCOMPARE(editor.pending(CharacterField::classCode, 3), 75);
    QCOMPARE(w.武器选择框->itemText(w.武器选择框->selection()), QStringLiteral("圣剑"));
    QVERIFY(editor.troopButton(67)->isOn());
    QCOMPARE(w.状态栏->currentMessage(), QStringLiteral("粘贴人物（雪莉）"));
    // The undo action names the paste and its target, which shows that the whole card went in as
    // one undo entry.
    QCOMPARE(w.撤销动作->text(), QStringLiteral("撤销：粘贴人物（雪莉）(&U)"));
    QVERIFY(w.isWindowModified());

    // After one Ctrl+Z every field is back at once, and the window drops its modified mark because
    // the bytes equal the file again.
    QVERIFY(pressShortcut(&w, Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.攻击编辑框->text(), attackBefore);
    QCOMPARE(editor.troopButton(67)->isOn(), troop67Before);
    QVERIFY(!w.isWindowModified());
    QCOMPARE(editor.document.bytesToSave(), newer);
}

// The card is messy on purpose: CRLF endings, blank lines, full-width digits in the heading and
// the number, spaces around a colon, a class without its rank, and spells joined by 、. The paste
// must accept all of it. Only the listed spells end up on, so the unlisted 魔法箭 goes off.
void WindowCardTest::aHandEditedCardIsPasted()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    editor.loadByButton(editor.writeSave(sampleSave()));
    editor.chooseCharacter(1);  // 莉亚娜
    QGuiApplication::clipboard()->setText(QStringLiteral("\r\n苍穹棋局２ 人物卡\r\n\r\n攻击：５５\r\n职业 : 贤士\r\n"
                                                         "魔法与召唤：火球、白龙\r\n"));
    // Reached through the 人物(&C) menu and its &P item, by accelerators only.
    QVERIFY(chooseFromMenuBar(&w, Qt::Key_C, {Qt::Key_P}));
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
    QCOMPARE(w.攻击编辑框->text(), QStringLiteral("55"));
    QCOMPARE(w.职业选择框->itemText(w.职业选择框->selection()), QStringLiteral("贤士(3)"));
    QVERIFY(editor.magicButton("火球")->isOn());
    QVERIFY(editor.magicButton("召唤3")->isOn());
    QVERIFY(!editor.magicButton("魔法箭")->isOn());
    QCOMPARE(w.状态栏->currentMessage(), QStringLiteral("粘贴人物（莉亚娜）"));
}

// All the cases share one editor, so each refusal must also leave no undo entry and no modified
// mark for the next case.
void WindowCardTest::aBrokenCardIsRefusedAndChangesNothing()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    editor.loadByButton(editor.writeSave(sampleSave()));
    const std::vector<std::uint8_t> before = editor.document.bytesToSave();
    const QString attack = w.攻击编辑框->text();
    const struct {
        QString clipboard;
        QString sentence;
    } cases[] = {
        {QStringLiteral("晚上一起打游戏吗？"),
         QStringLiteral("这段文字不是人物卡：人物卡的第一行是“苍穹棋局2 人物卡”。")},
        {QStringLiteral("苍穹棋局2 人物卡\n人物攻击：5\n人物防御：120\n"),
         QStringLiteral("第3行：人物防御可填 0–99，卡上写的是 120。")},
        {QStringLiteral("苍穹棋局2 人物卡\n职业：天使(4)\n"), QStringLiteral("第2行：艾尔文的职业里没有“天使(4)”。")},
    };
    // Each alert is the fixed heading and first sentence followed by the reason. The reason counts
    // lines from the heading, so 人物防御 on the card's third line is reported as 第3行.
    for (const auto& broken : cases) {
        QGuiApplication::clipboard()->setText(broken.clipboard);
        QVERIFY(pressShortcut(&w, pasteKey));
        QCOMPARE(ui::Alert::takeRecorded(),
                 QStringList{QStringLiteral("error|无法粘贴人物|剪贴板里的人物卡没有粘贴，人物没有改变。\n") +
                             broken.sentence});
        QCOMPARE(w.攻击编辑框->text(), attack);
        QCOMPARE(editor.document.bytesToSave(), before);
        QVERIFY(!w.撤销动作->isEnabled());
        QVERIFY(!w.isWindowModified());
    }
}

// Before any load, both card actions are disabled and their keys do nothing. The clipboard keeps
// its text, so copy wrote nothing, and paste raised no alert.
void WindowCardTest::theCommandsWaitForASave()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    QVERIFY(!w.复制人物动作->isEnabled());
    QVERIFY(!w.粘贴人物动作->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(pressShortcut(&w, copyKey));
    QVERIFY(pressShortcut(&w, pasteKey));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
    // Loading a save enables both card actions.
    editor.loadByButton(editor.writeSave(sampleSave()));
    QVERIFY(w.复制人物动作->isEnabled());
    QVERIFY(w.粘贴人物动作->isEnabled());
}

EDITOR_TEST_MAIN(WindowCardTest)
#include "window_card_test.moc"
