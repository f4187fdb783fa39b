// Opening a save by the dialog or by a drop, showing every character, and
// holding every edit as a pending edit of its own character. Files the load
// refuses are in window_bad_files_test.cpp.

#include <QApplication>
#include <QDir>

#include "ui/startup/colour_scheme.h"

#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;
using save::CharacterField;

class WindowLoadTest : public QObject {
    Q_OBJECT

private slots:
    void loadByDialogShowsTheSaveAndEnablesEditing();
    void loadByDropShowsTheSave();
    void stageByteSelectsItsEntry_data();
    void stageByteSelectsItsEntry();
    void valuesOutsideTheLimitsAreShownAndKept();
    void typedNumbersKeepTheirLimits_data();
    void typedNumbersKeepTheirLimits();
    void pendingChoicesAndTogglesSurviveSwitchingCharacters();
    void equipmentCodeWithoutEntryShowsNoSelection();
    void loadingTwiceKeepsTheListsWhole();
    void aSecondLoadStartsThePendingEditsAfresh();
    void aThemeSwitchRedrawsTheLabels();
};

void WindowLoadTest::loadByDialogShowsTheSaveAndEnablesEditing()
{
    Editor editor;
    auto bytes = sampleSave();
    const QString path = editor.writeSave(bytes);
    // Loading by the button goes through the file dialog, whose request (title and filter) is
    // recorded and checked below; the path box then shows the path with the system's native
    // separators.
    editor.loadByButton(path);

    ui::MainWindow& w = *editor.window;
    QCOMPARE(ui::FileDialog::lastRequest().title, QStringLiteral("读取存档"));
    QCOMPARE(ui::FileDialog::lastRequest().filter, QStringLiteral("苍穹棋局2存档文件 (*.dat);;全部文件 (*)"));
    QCOMPARE(w.存档路径框->text(), QDir::toNativeSeparators(path));
    // The title still holds Qt's "[*]" placeholder, because windowTitle() returns the text as set;
    // the mark only appears once the window is marked modified.
    QCOMPARE(w.windowTitle(), QStringLiteral("save00.dat[*] - PC 苍穹棋局2 存档修改器"));
    QCOMPARE(w.金钱编辑框->text(), QStringLiteral("12340"));
    QCOMPARE(w.关数选择框->selection(), 4);
    QCOMPARE(w.等级编辑框->text(), QStringLiteral("1"));
    QCOMPARE(w.攻击编辑框->text(), QStringLiteral("20"));
    QCOMPARE(w.魔法值编辑框->text(), QStringLiteral("40"));
    QCOMPARE(w.武器选择框->count(), 20);
    QCOMPARE(w.防具选择框->count(), 17);

    for (QWidget* c : std::initializer_list<QWidget*>{w.保存按钮, w.人物选择框, w.等级编辑框, w.金钱编辑框,
                                                      w.攻击编辑框, w.魔法栏, w.魔法格, w.兵种格})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    // The path box is read-only, and magic defence is not editable; its label is drawn in grey
    // (128,128,128) while labels of editable fields stay black.
    QVERIFY(!w.存档路径框->isEnabled());
    QVERIFY(!w.魔法防御编辑框->isEnabled());
    QCOMPARE(w.等级标签->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(w.魔法防御标签->palette().color(QPalette::Active, QPalette::WindowText), QColor(128, 128, 128));
    QCOMPARE(w.攻击标签->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0));

    // Showing files nothing: no value is pending, nothing is marked.
    QVERIFY(!editor.state.moneyEdited && !editor.state.stageEdited);
    // Every field place is checked on its own, so a field that a load marked as edited fails here
    // by name.
    for (const save::FieldPlace& place : save::fieldPlaces)
        QCOMPARE(save::editedFlags(editor.state, place.field), save::EditedFlags{});
    QVERIFY(!w.isWindowModified());

    // The dialog offers the last chosen path next time.
    ui::FileDialog::setNextCancel();
    QTest::mouseClick(w.读取存档按钮, Qt::LeftButton);
    QCOMPARE(ui::FileDialog::lastRequest().initialPath, path);
    QCOMPARE(w.存档路径框->text(), QDir::toNativeSeparators(path));
}

void WindowLoadTest::loadByDropShowsTheSave()
{
    Editor editor;
    auto bytes = sampleSave();
    // The defence byte is set only here, so the box's "77" can only have come from this file.
    fieldByte(bytes, 0, CharacterField::defence) = 77;
    // The name has a space and a .sav suffix: a drop is not bound by the dialog's *.dat filter.
    const QString path = editor.writeSave(bytes, QStringLiteral("any name.sav"));
    bool accepted = false;
    dropFiles(editor.window.get(), {path}, &accepted);
    QVERIFY(accepted);
    QCOMPARE(editor.window->存档路径框->text(), QDir::toNativeSeparators(path));
    QCOMPARE(editor.window->防御编辑框->text(), QStringLiteral("77"));
    // The held image is byte for byte the file as written.
    QCOMPARE(editor.state.saveImage, bytes);
}

void WindowLoadTest::stageByteSelectsItsEntry_data()
{
    QTest::addColumn<int>("stageByte");
    QTest::addColumn<int>("selection");
    // Byte 5 selects entry 4, but byte 200 selects entry 77, so the entry is not simply the byte
    // minus one; byte 0 leaves the box with no selection.
    QTest::newRow("5") << 5 << 4;
    QTest::newRow("0") << 0 << -1;
    QTest::newRow("200") << 200 << 77;
}

void WindowLoadTest::stageByteSelectsItsEntry()
{
    QFETCH(int, stageByte);
    QFETCH(int, selection);
    Editor editor;
    auto bytes = sampleSave();
    bytes[save::stageNumberOffset] = static_cast<std::uint8_t>(stageByte);
    editor.loadByButton(editor.writeSave(bytes));
    QCOMPARE(editor.window->关数选择框->selection(), selection);
    // Selecting the stage's entry while showing the save does not count as an edit.
    QCOMPARE(editor.state.stageEdited, 0);
}

// A number outside its box's limits is shown as the file holds it, marked,
// and written only once the player edits that box.
void WindowLoadTest::valuesOutsideTheLimitsAreShownAndKept()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    auto bytes = sampleSave();
    // Money is two bytes, low byte first, and is shown multiplied by ten: 255,255 is 65535, shown
    // as 655350.
    bytes[save::moneyOffset] = 255;
    bytes[save::moneyOffset + 1] = 255;
    fieldByte(bytes, 0, CharacterField::level) = 0;
    fieldByte(bytes, 0, CharacterField::attack) = 150;
    const QString path = editor.writeSave(bytes);
    editor.loadByButton(path);
    QCOMPARE(w.金钱编辑框->text(), QStringLiteral("655350"));
    QCOMPARE(w.等级编辑框->text(), QStringLiteral("0"));
    QCOMPARE(w.攻击编辑框->text(), QStringLiteral("150"));
    for (ui::EditBox* box : {w.金钱编辑框, w.等级编辑框, w.攻击编辑框}) {
        QVERIFY2(box->toolTip().contains(QStringLiteral("超出了这个范围")), qPrintable(box->objectName()));
        // An out-of-range box is marked by its tooltip and by a text colour that differs from the
        // in-range defence box.
        QVERIFY(box->palette().color(QPalette::Text) != w.防御编辑框->palette().color(QPalette::Text));
    }
    QVERIFY(!w.防御编辑框->toolTip().contains(QStringLiteral("超出")));
    // The marks do not make the window modified; only an edit does.
    QVERIFY(!w.isWindowModified());

    // Looking at another character and back, then only the money changed: the rest stays.
    editor.chooseCharacter(3);
    QVERIFY(!w.攻击编辑框->toolTip().contains(QStringLiteral("超出")));
    editor.chooseCharacter(0);
    QCOMPARE(w.攻击编辑框->text(), QStringLiteral("150"));
    QVERIFY(w.攻击编辑框->toolTip().contains(QStringLiteral("超出了这个范围")));
    typeInto(w.金钱编辑框, QStringLiteral("500"));
    QTest::keyClick(w.金钱编辑框, Qt::Key_Tab);
    // Once a valid value leaves the box, the money box's colour is back to normal.
    QVERIFY(w.金钱编辑框->palette().color(QPalette::Text) == w.防御编辑框->palette().color(QPalette::Text));
    editor.clickSave();
    // Only the money bytes change: 500 is stored as 50, low byte first, so 50,0. Level 0 and
    // attack 150 go back to the file exactly as they were read.
    auto expected = bytes;
    expected[save::moneyOffset] = 50;
    expected[save::moneyOffset + 1] = 0;
    QCOMPARE(readBytes(path), expected);

    // Edited, the box keeps its limits as before.
    typeInto(w.攻击编辑框, QStringLiteral("150"));
    // Typed in, 150 is clamped to attack's upper limit of 99, and the box is no longer marked.
    QCOMPARE(w.攻击编辑框->text(), QStringLiteral("99"));
    QVERIFY(!w.攻击编辑框->toolTip().contains(QStringLiteral("超出")));
}

void WindowLoadTest::typedNumbersKeepTheirLimits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("pending");
    // clang-format off
    QTest::newRow("level above 10") << "等级编辑框" << "12" << "10" << 10;
    // The lower limit waits until the box is left (window_number_entry_test);
    // what Save would write is the number leaving the box gives.
    QTest::newRow("level 0, still typing") << "等级编辑框" << "0" << "0" << 1;
    QTest::newRow("experience above 255") << "经验编辑框" << "300" << "255" << 255;
    QTest::newRow("attack above 99") << "攻击编辑框" << "100" << "99" << 99;
    // The minus sign is dropped and the digits kept, so "-5" reads "5".
    QTest::newRow("attack: the minus is refused") << "攻击编辑框" << "-5" << "5" << 5;
    // Letters are refused outright, so the box keeps the 6 that character 3's defence modifier
    // holds in the sample.
    QTest::newRow("letters are refused, the value stays") << "防御修正框" << "ab" << "6" << 6;
    // clang-format on
}

void WindowLoadTest::typedNumbersKeepTheirLimits()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, pending);
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    editor.chooseCharacter(3);
    auto* edit = editor.window->findChild<ui::EditBox*>(box);
    typeInto(edit, typed);
    QCOMPARE(edit->text(), shown);
    // The fields here must stay in the same order as the box names on the next line, since indexOf
    // maps the row's box name to its field by position.
    const save::CharacterField fields[] = {CharacterField::level, CharacterField::experience, CharacterField::attack,
                                           CharacterField::defenceModifier};
    const auto field = fields[QStringList{"等级编辑框", "经验编辑框", "攻击编辑框", "防御修正框"}.indexOf(box)];
    // The byte read back is the one Save would write for character 3, taken from bytesToSave
    // rather than from the box.
    QCOMPARE(int(editor.document.bytesToSave()[addressOf(3, field)]), pending);
}

void WindowLoadTest::pendingChoicesAndTogglesSurviveSwitchingCharacters()
{
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    ui::MainWindow& w = *editor.window;
    editor.chooseCharacter(1);
    // Entry 9 stands for class code 248, so a choice is stored as its code, not its position in
    // the list.
    chooseEntry(w.职业选择框, 9);  // 大剑师(3)
    chooseEntry(w.武器选择框, 3);
    chooseEntry(w.防具选择框, 0);
    // Every troop button that is on is turned off before button 23 is turned on, so afterwards
    // exactly one troop is set, whatever the sample held.
    for (int n = 1; n <= 67; ++n)
        if (editor.troopButton(n)->isOn())
            playerinput::click(editor.troopButton(n));
    playerinput::click(editor.troopButton(23));
    QCOMPARE(editor.pending(CharacterField::classCode, 1), 248);
    QCOMPARE(editor.pending(CharacterField::weaponCode, 1), 3);
    // Choosing entry 0 for armour still counts as an edit: the field is flagged and its pending
    // code is 0.
    QCOMPARE(editor.edited(CharacterField::armourCode, 1), 1);
    QCOMPARE(editor.pending(CharacterField::armourCode, 1), 0);

    editor.chooseCharacter(2);
    // Character 2 is offered 13 classes, a different list, which the return to character 1 must
    // rebuild with its pending choice.
    QCOMPARE(w.职业选择框->count(), 13);
    editor.chooseCharacter(1);
    QCOMPARE(w.职业选择框->currentText(), QStringLiteral("大剑师(3)"));
    QCOMPARE(w.武器选择框->selection(), 3);
    QCOMPARE(w.防具选择框->selection(), 0);
    for (int n = 1; n <= 67; ++n)
        QCOMPARE(editor.troopButton(n)->isOn(), n == 23);
    // None of character 1's edits leaked onto character 2.
    QCOMPARE(editor.edited(CharacterField::classCode, 2) + editor.edited(CharacterField::weaponCode, 2) +
                 editor.edited(CharacterField::troopBits, 2),
             0);
}

void WindowLoadTest::equipmentCodeWithoutEntryShowsNoSelection()
{
    Editor editor;
    auto bytes = sampleSave();
    fieldByte(bytes, 0, CharacterField::weaponCode) = 3;
    // Weapon 40, armour 5 and class 7 are codes with no entry for character 1, so each box shows
    // no selection rather than a wrong item.
    fieldByte(bytes, 1, CharacterField::weaponCode) = 40;
    fieldByte(bytes, 1, CharacterField::armourCode) = 5;
    fieldByte(bytes, 1, CharacterField::classCode) = 7;
    editor.loadByButton(editor.writeSave(bytes));
    QCOMPARE(editor.window->武器选择框->currentText(), QStringLiteral("巨剑"));
    editor.chooseCharacter(1);
    QCOMPARE(editor.window->职业选择框->count(), 12);
    QCOMPARE(editor.window->职业选择框->selection(), -1);
    QCOMPARE(editor.window->武器选择框->selection(), -1);
    QCOMPARE(editor.window->防具选择框->selection(), -1);
}

void WindowLoadTest::loadingTwiceKeepsTheListsWhole()
{
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    // Reloading the same file must not append a second copy of the lists or lose their first
    // entry.
    editor.loadByButton(path);
    QCOMPARE(editor.window->武器选择框->count(), 20);
    QCOMPARE(editor.window->防具选择框->count(), 17);
    QCOMPARE(editor.window->防具选择框->itemText(0), QStringLiteral("未装备"));
}

void WindowLoadTest::aSecondLoadStartsThePendingEditsAfresh()
{
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave(), QStringLiteral("a.dat")));
    editor.chooseCharacter(5);
    typeInto(editor.window->攻击编辑框, QStringLiteral("66"));
    playerinput::click(editor.magicButton("魔法箭"));
    chooseEntry(editor.window->关数选择框, 10);

    auto second = sampleSave();
    fieldByte(second, 5, CharacterField::attack) = 12;
    fieldByte(second, 0, CharacterField::attack) = 13;
    // The second load asks about the unsaved edits first; the queued answer 1 is 不保存, which drops
    // them.
    ui::Alert::queueAnswers({1});  // 不保存
    editor.loadByButton(editor.writeSave(second, QStringLiteral("b.dat")));
    // The character shown before the load stays shown, now with the second file's attack of 12.
    QCOMPARE(editor.window->攻击编辑框->text(), QStringLiteral("12"));  // character 5 is still shown
    QVERIFY(!editor.state.stageEdited);
    for (const save::FieldPlace& place : save::fieldPlaces)
        QCOMPARE(save::editedFlags(editor.state, place.field), save::EditedFlags{});

    // Saving now writes the second file back unchanged.
    editor.clickSave();
    // With every pending edit gone, Save writes back exactly the second file's bytes.
    QCOMPARE(readBytes(editor.pathOf(QStringLiteral("b.dat"))), second);
}

// The system switching between light and dark while a save is open: every
// label and caption takes the new ordinary text colour, the greyed ones stay
// grey.
void WindowLoadTest::aThemeSwitchRedrawsTheLabels()
{
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    ui::MainWindow& w = *editor.window;
    // The light palette is kept so that the switch back can be checked against the starting
    // colours.
    const QPalette light = QApplication::palette();
    const auto textOf = [](const QWidget* widget) {
        return widget->palette().color(QPalette::Active, QPalette::WindowText);
    };

    // Qt passes a new palette on to the windows a moment later.
    QApplication::setPalette(ui::darkPalette());
    // The new palette reaches the window only after events are processed, so the check is retried
    // until its window colour turns dark.
    QTRY_VERIFY(w.palette().color(QPalette::Window).lightness() < 128);
    const QColor darkText = ui::darkPalette().color(QPalette::WindowText);
    for (const QWidget* label : std::initializer_list<const QWidget*>{w.等级标签, w.金钱标签, w.攻击标签, w.基础能力栏})
        QCOMPARE(textOf(label), darkText);
    // The greyed label keeps its fixed grey under both palettes instead of taking the palette's
    // text colour.
    QCOMPARE(textOf(w.魔法防御标签), QColor(128, 128, 128));

    QApplication::setPalette(light);
    QTRY_VERIFY(w.palette().color(QPalette::Window).lightness() >= 128);
    for (const QWidget* label : std::initializer_list<const QWidget*>{w.等级标签, w.金钱标签, w.攻击标签, w.基础能力栏})
        QCOMPARE(textOf(label), QColor(0, 0, 0));
    QCOMPARE(textOf(w.魔法防御标签), QColor(128, 128, 128));
}

EDITOR_TEST_MAIN(WindowLoadTest)
#include "window_load_test.moc"
