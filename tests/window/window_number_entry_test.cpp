// What reaches the number boxes, by keys, paste or input method: the box
// shows digits only, and the save holds exactly the number shown.

#include <QGuiApplication>

#include "window_fixture.h"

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

}  // namespace

class WindowNumberEntryTest : public QObject {
    Q_OBJECT

private slots:
    void boxesShowAndSaveDigitsOnly_data();
    void boxesShowAndSaveDigitsOnly();
};

void WindowNumberEntryTest::boxesShowAndSaveDigitsOnly_data()
{
    // Character 3 shows level 4, experience 30, attack 23, defence 33, modifiers
    // 3 and 6, magic points 43; the money box shows 12340. Every input goes over
    // the whole text, selected.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saved");
    // clang-format off
    QTest::newRow("money, ASCII") << "金钱编辑框" << "keys" << "56780" << "56780" << 5678;
    QTest::newRow("money, a minus first") << "金钱编辑框" << "keys" << "-12340" << "12340" << 1234;
    QTest::newRow("money, a minus inside") << "金钱编辑框" << "keys" << "12-340" << "12340" << 1234;
    QTest::newRow("money, full-width") << "金钱编辑框" << "keys" << "２２２２０" << "22220" << 2222;
    QTest::newRow("money, letters and blanks") << "金钱编辑框" << "keys" << "1a 2b3" << "123" << 12;
    QTest::newRow("money, pasted full-width") << "金钱编辑框" << "paste" << "６５４３０" << "65430" << 6543;
    QTest::newRow("money, pasted with a minus") << "金钱编辑框" << "paste" << "-500" << "12340" << 1234;
    QTest::newRow("money, composed full-width") << "金钱编辑框" << "input method" << "３３３３０" << "33330" << 3333;
    QTest::newRow("money, composed letters") << "金钱编辑框" << "input method" << "qian" << "12340" << 1234;
    QTest::newRow("attack, full-width") << "攻击编辑框" << "keys" << "１２" << "12" << 12;
    QTest::newRow("attack, letters only") << "攻击编辑框" << "keys" << "abc" << "23" << 23;
    QTest::newRow("defence, pasted letters") << "防御编辑框" << "paste" << "abc" << "33" << 33;
    QTest::newRow("attack modifier, hexadecimal") << "攻击修正框" << "keys" << "0x1" << "01" << 1;
    QTest::newRow("defence modifier, full-width minus") << "防御修正框" << "keys" << "－７" << "7" << 7;
    QTest::newRow("magic points, a blank inside") << "魔法值编辑框" << "keys" << "9 9" << "99" << 99;
    QTest::newRow("magic points, composed") << "魔法值编辑框" << "input method" << "８８" << "88" << 88;
    QTest::newRow("level, full-width") << "等级编辑框" << "keys" << "８" << "8" << 8;
    QTest::newRow("experience, composed") << "经验编辑框" << "input method" << "２００" << "200" << 200;
    // clang-format on
}

void WindowNumberEntryTest::boxesShowAndSaveDigitsOnly()
{
    QFETCH(QString, box);
    QFETCH(QString, route);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(int, saved);
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    editor.chooseCharacter(shownCharacter);
    auto* edit = editor.window->findChild<ui::EditBox*>(box);
    QVERIFY(edit);

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (route == QLatin1String("keys"))
        playerinput::typeText(edit, input);
    else if (route == QLatin1String("paste"))
        playerinput::paste(edit, input);
    else
        playerinput::inputMethod(edit, input, input);  // composes the text, then commits it

    QCOMPARE(edit->text(), shown);
    editor.clickSave();
    QCOMPARE(savedNumber(readBytes(path), box), saved);
    // The save holds the number shown (the money box's without its last digit).
    const bool money = edit == editor.window->金钱编辑框;
    QCOMPARE(money ? shown.toInt() / 10 : shown.toInt(), saved);
}

QTEST_MAIN(WindowNumberEntryTest)
#include "window_number_entry_test.moc"
