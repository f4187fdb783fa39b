// What reaches the number boxes, by keys, paste or input method: the box
// shows digits only, as typed until it is left; then it shows the number the
// save will hold, and the save holds exactly that.

#include <QGuiApplication>
#include <QStatusBar>

#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;
using save::CharacterField;

namespace {

constexpr int shownCharacter = 3;

struct NumberBox {
    const char* name;
    CharacterField field;
};

constexpr NumberBox characterBoxes[] = {
    {"等级编辑框", CharacterField::level},          {"经验编辑框", CharacterField::experience},
    {"攻击编辑框", CharacterField::attack},         {"防御编辑框", CharacterField::defence},
    {"攻击修正框", CharacterField::attackModifier}, {"防御修正框", CharacterField::defenceModifier},
    {"魔法值编辑框", CharacterField::magicPoints},
};

// The number the save holds for the box: a field of the shown character, or
// the money, which the box shows ten times over.
int savedNumber(const std::vector<std::uint8_t>& bytes, const QString& box)
{
    for (const NumberBox& b : characterBoxes)
        if (box == QString::fromUtf8(b.name))
            return bytes[save::fieldAddress(save::recordBase(shownCharacter), save::recordOffsetOf(b.field))];
    return bytes[save::moneyOffset] + 256 * bytes[save::moneyOffset + 1];
}

// The box named `box` of the shown character, in the active window, focused
// and its text selected as Ctrl+A leaves it; null when it cannot be.
ui::EditBox* selectedBox(Editor& editor, const QString& box)
{
    editor.chooseCharacter(shownCharacter);
    auto* edit = editor.window->findChild<ui::EditBox*>(box);
    editor.window->activateWindow();
    if (!edit || !QTest::qWaitForWindowActive(editor.window.get(), testsupport::patienceMs))
        return nullptr;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    return edit;
}

}  // namespace

class WindowNumberEntryTest : public QObject {
    Q_OBJECT

private slots:
    void statusWhileTypingNamesWhatLeavingGives_data();
    void statusWhileTypingNamesWhatLeavingGives();
    void boxesShowWhatWasTypedThenWhatIsSaved_data();
    void boxesShowWhatWasTypedThenWhatIsSaved();
};

void WindowNumberEntryTest::statusWhileTypingNamesWhatLeavingGives_data()
{
    // Character 3 (雪莉) shows level 4; the money box shows 12340.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("status");
    QTest::newRow("level, cleared") << "等级编辑框"
                                    << "\b"
                                    << "人物等级 4→1（雪莉）";
    QTest::newRow("level, 0") << "等级编辑框"
                              << "0"
                              << "人物等级 4→1（雪莉）";
    QTest::newRow("money, not a ten") << "金钱编辑框"
                                      << "9995"
                                      << "金钱 12340→9990";
}

// The status line names the step while the box is typed in: the number
// leaving the box gives, never one the save will not hold.
void WindowNumberEntryTest::statusWhileTypingNamesWhatLeavingGives()
{
    QFETCH(QString, box);
    QFETCH(QString, input);
    QFETCH(QString, status);
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    ui::EditBox* edit = selectedBox(editor, box);
    QVERIFY(edit);
    playerinput::typeText(edit, input);
    QVERIFY(edit->hasFocus());
    QCOMPARE(editor.window->状态栏->currentMessage(), status);
}

void WindowNumberEntryTest::boxesShowWhatWasTypedThenWhatIsSaved_data()
{
    // Character 3 shows level 4, experience 30, attack 23, defence 33, modifiers
    // 3 and 6, magic points 43; the money box shows 12340. Every input goes over
    // the whole text, selected ("\b" is BackSpace). "typing" is the box while
    // it has the focus, "left" the box once it is left by Tab, or Enter or
    // Ctrl+S is pressed in it, "saved" the number the save holds (money in tens).
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("typing");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("saved");
    // clang-format off
    QTest::newRow("money, ASCII") << "金钱编辑框" << "keys" << "56780" << "Tab" << "56780" << "56780" << 5678;
    QTest::newRow("money, a minus first") << "金钱编辑框" << "keys" << "-12340" << "Tab" << "12340" << "12340" << 1234;
    QTest::newRow("money, a minus inside") << "金钱编辑框" << "keys" << "12-340" << "Tab" << "12340" << "12340" << 1234;
    QTest::newRow("money, full-width") << "金钱编辑框" << "keys" << "２２２２０" << "Tab" << "22220" << "22220" << 2222;
    QTest::newRow("money, letters and blanks") << "金钱编辑框" << "keys" << "1a 2b3" << "Tab" << "123" << "120" << 12;
    QTest::newRow("money, not a ten") << "金钱编辑框" << "keys" << "12345" << "Tab" << "12345" << "12340" << 1234;
    QTest::newRow("money, under ten") << "金钱编辑框" << "keys" << "5" << "Tab" << "5" << "0" << 0;
    QTest::newRow("money, not a ten, Ctrl+S") << "金钱编辑框" << "keys" << "12345" << "Ctrl+S" << "12345" << "12340" << 1234;
    QTest::newRow("money, cleared, Ctrl+S") << "金钱编辑框" << "keys" << "\b" << "Ctrl+S" << "" << "0" << 0;
    QTest::newRow("money, pasted full-width") << "金钱编辑框" << "paste" << "６５４３０" << "Tab" << "65430" << "65430" << 6543;
    QTest::newRow("money, pasted with a minus") << "金钱编辑框" << "paste" << "-500" << "Tab" << "12340" << "12340" << 1234;
    QTest::newRow("money, pasted too much") << "金钱编辑框" << "paste" << "999999" << "Tab" << "327670" << "327670" << 32767;
    QTest::newRow("money, composed full-width") << "金钱编辑框" << "input method" << "３３３３０" << "Tab" << "33330" << "33330" << 3333;
    QTest::newRow("money, composed, not a ten") << "金钱编辑框" << "input method" << "１２３４５" << "Tab" << "12345" << "12340" << 1234;
    QTest::newRow("money, composed letters") << "金钱编辑框" << "input method" << "qian" << "Tab" << "12340" << "12340" << 1234;
    QTest::newRow("attack, full-width") << "攻击编辑框" << "keys" << "１２" << "Tab" << "12" << "12" << 12;
    QTest::newRow("attack, letters only") << "攻击编辑框" << "keys" << "abc" << "Tab" << "23" << "23" << 23;
    QTest::newRow("attack, too big") << "攻击编辑框" << "keys" << "150" << "Tab" << "99" << "99" << 99;
    QTest::newRow("defence, pasted letters") << "防御编辑框" << "paste" << "abc" << "Tab" << "33" << "33" << 33;
    QTest::newRow("attack modifier, hexadecimal") << "攻击修正框" << "keys" << "0x1" << "Tab" << "01" << "1" << 1;
    QTest::newRow("defence modifier, full-width minus") << "防御修正框" << "keys" << "－７" << "Tab" << "7" << "7" << 7;
    QTest::newRow("magic points, a blank inside") << "魔法值编辑框" << "keys" << "9 9" << "Tab" << "99" << "99" << 99;
    QTest::newRow("magic points, composed") << "魔法值编辑框" << "input method" << "８８" << "Tab" << "88" << "88" << 88;
    QTest::newRow("level, full-width") << "等级编辑框" << "keys" << "８" << "Tab" << "8" << "8" << 8;
    QTest::newRow("level, cleared, then 7") << "等级编辑框" << "keys" << "\b7" << "Tab" << "7" << "7" << 7;
    QTest::newRow("level, cleared") << "等级编辑框" << "keys" << "\b" << "Tab" << "" << "1" << 1;
    QTest::newRow("level, cleared, Ctrl+S") << "等级编辑框" << "keys" << "\b" << "Ctrl+S" << "" << "1" << 1;
    QTest::newRow("level, 0") << "等级编辑框" << "keys" << "0" << "Tab" << "0" << "1" << 1;
    QTest::newRow("level, 0, Enter") << "等级编辑框" << "keys" << "0" << "Enter" << "0" << "1" << 1;
    QTest::newRow("money, not a ten, Enter") << "金钱编辑框" << "keys" << "12345" << "Enter" << "12345" << "12340" << 1234;
    QTest::newRow("level, 0, Ctrl+S") << "等级编辑框" << "keys" << "0" << "Ctrl+S" << "0" << "1" << 1;
    QTest::newRow("level, too big") << "等级编辑框" << "keys" << "12" << "Tab" << "10" << "10" << 10;
    QTest::newRow("level, pasted 0") << "等级编辑框" << "paste" << "0" << "Tab" << "0" << "1" << 1;
    QTest::newRow("level, pasted 07") << "等级编辑框" << "paste" << "07" << "Tab" << "07" << "7" << 7;
    QTest::newRow("level, composed 0") << "等级编辑框" << "input method" << "０" << "Tab" << "0" << "1" << 1;
    QTest::newRow("level, composed 9") << "等级编辑框" << "input method" << "９" << "Ctrl+S" << "9" << "9" << 9;
    QTest::newRow("experience, composed") << "经验编辑框" << "input method" << "２００" << "Tab" << "200" << "200" << 200;
    QTest::newRow("experience, too big") << "经验编辑框" << "paste" << "300" << "Tab" << "255" << "255" << 255;
    // clang-format on
}

void WindowNumberEntryTest::boxesShowWhatWasTypedThenWhatIsSaved()
{
    QFETCH(QString, box);
    QFETCH(QString, route);
    QFETCH(QString, input);
    QFETCH(QString, then);
    QFETCH(QString, typing);
    QFETCH(QString, left);
    QFETCH(int, saved);
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    ui::EditBox* edit = selectedBox(editor, box);
    QVERIFY(edit);
    if (route == QLatin1String("keys"))
        playerinput::typeText(edit, input);
    else if (route == QLatin1String("paste"))
        playerinput::paste(edit, input);
    else
        playerinput::inputMethod(edit, input, input);  // composes the text, then commits it
    QCOMPARE(edit->text(), typing);

    if (then == QLatin1String("Tab")) {
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), left);
        editor.clickSave();
    } else if (then == QLatin1String("Enter")) {
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), left);
        editor.clickSave();
    } else {
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), left);
    }
    const int inFile = savedNumber(readBytes(path), box);
    QCOMPARE(inFile, saved);
    // What the box shows after Save is what the file holds (money ten times over).
    const bool money = edit == editor.window->金钱编辑框;
    QCOMPARE(edit->text(), QString::number(money ? 10 * inFile : inFile));
}

EDITOR_TEST_MAIN(WindowNumberEntryTest)
#include "window_number_entry_test.moc"
