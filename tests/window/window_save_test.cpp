// Toggling spells, summons and troop types, and saving with a backup.

#include <QApplication>
#include <QFileDevice>
#include <QStatusBar>
#include <QTimer>

#include "io/save_file_io.h"
#include "save/money.h"
#include "history_input.h"
#include "menu_input.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;
using save::CharacterField;

namespace {

// Reads character c's four magicBits bytes straight from a raw save image, byte index 0 first, so
// they can be compared with what the editor holds pending.
std::vector<std::uint8_t> magicBytes(const std::vector<std::uint8_t>& image, int c)
{
    std::vector<std::uint8_t> bytes;
    for (int b = 0; b < 4; ++b)
        bytes.push_back(image[addressOf(c, CharacterField::magicBits, b)]);
    return bytes;
}

// Collects character c's pending magicBits, one entry per byte index up to save::magicByteCount;
// pendingBytes gives one value per character, so index c picks this character's column.
std::vector<std::uint8_t> pendingMagic(const save::EditingState& state, int c)
{
    std::vector<std::uint8_t> bytes;
    for (int b = 0; b < save::magicByteCount; ++b)
        bytes.push_back(save::pendingBytes(state, CharacterField::magicBits, b)[static_cast<std::size_t>(c)]);
    return bytes;
}

}  // namespace

// Qt Test object whose private slots each run as a test; a slot with a _data twin runs once per
// row added there and reads that row through QFETCH.
class WindowSaveTest : public QObject {
    Q_OBJECT

private slots:
    void magicClickRebuildsAllFourBytes_data();
    void magicClickRebuildsAllFourBytes();
    void magicOnThenOffGivesTheShownBytes();
    void troopClickKeepsBitsWithoutButton();
    void saveRightAfterLoadWritesTheSameBytes();
    void editsLandInExactlyTheirBytes();
    void stageAndMoneyAreWrittenAsChosen_data();
    void stageAndMoneyAreWrittenAsChosen();
    void secondSaveBacksUpTheFirst();
    void failedWritesAreToldAndKeepTheEdits_data();
    void failedWritesAreToldAndKeepTheEdits();
    void aFolderAtTheBackupsNameStopsTheSave();
    void aSaveDeletedMeanwhileIsWrittenAnewOnlyWhenAsked();
    void changeByAnotherProgramIsAsked_data();
    void changeByAnotherProgramIsAsked();
    void longNamesAreRefusedBeforeWriting_data();
    void longNamesAreRefusedBeforeWriting();
    void historyKeepsTheFileAsItWasBeforeTheFirstSave();
    void changedOnDiskQuestionAnswersByKey_data();
    void changedOnDiskQuestionAnswersByKey();
    void restoreKeepsTheFileOnDiskAndLoadsTheVersion_data();
    void restoreKeepsTheFileOnDiskAndLoadsTheVersion();
};

// Each row names a magic button and the four bytes a single click must leave pending when all four
// start at zero; the lone 1 or 128 shows which bit of which byte that button owns.
void WindowSaveTest::magicClickRebuildsAllFourBytes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::vector<std::uint8_t>>("pending");
    QTest::newRow("魔法箭") << "魔法箭" << std::vector<std::uint8_t>{1, 0, 0, 0};
    QTest::newRow("召唤6") << "召唤6" << std::vector<std::uint8_t>{0, 0, 0, 128};
    QTest::newRow("加速") << "加速" << std::vector<std::uint8_t>{0, 0, 128, 0};
}

void WindowSaveTest::magicClickRebuildsAllFourBytes()
{
    QFETCH(QString, button);
    QFETCH(std::vector<std::uint8_t>, pending);
    Editor editor;
    auto bytes = sampleSave();
    // Character 0's four magic bytes are zeroed before loading, so the expected pending bytes come
    // from the click alone.
    for (int b = 0; b < 4; ++b)
        fieldByte(bytes, 0, CharacterField::magicBits, b) = 0;
    editor.loadByButton(editor.writeSave(bytes));
    const playerinput::Toggle clicked = editor.magicButton(button.toUtf8().constData());
    playerinput::click(clicked);
    // The field is marked edited and all four bytes are pending, not only the byte whose bit
    // changed.
    QCOMPARE(editor.edited(CharacterField::magicBits, 0), 1);
    QCOMPARE(pendingMagic(editor.state, 0), pending);
    QVERIFY(clicked->isOn());
}

void WindowSaveTest::magicOnThenOffGivesTheShownBytes()
{
    Editor editor;
    auto bytes = sampleSave();
    editor.loadByButton(editor.writeSave(bytes));
    editor.chooseCharacter(7);
    // Two clicks on the same button turn the spell on and then off; the field stays marked edited,
    // yet the pending bytes must equal the ones loaded.
    playerinput::click(editor.magicButton("召唤3"));
    playerinput::click(editor.magicButton("召唤3"));
    QCOMPARE(editor.edited(CharacterField::magicBits, 7), 1);
    QCOMPARE(pendingMagic(editor.state, 7), magicBytes(bytes, 7));
}

void WindowSaveTest::troopClickKeepsBitsWithoutButton()
{
    Editor editor;
    auto bytes = sampleSave();
    fieldByte(bytes, 3, CharacterField::troopBits, 0) = 2;  // only the bit without a button
    // Bit 4 of byte 7 is a second bit the click must leave alone.
    fieldByte(bytes, 3, CharacterField::troopBits, 7) |= 4;
    editor.loadByButton(editor.writeSave(bytes));
    editor.chooseCharacter(3);
    // The button's state is read before the click so the test holds for either start: byte 0 is
    // expected to be 2 if it was on and 2 + 16 = 18 if it was off.
    const bool wasOn = editor.troopButton(1)->isOn();
    playerinput::click(editor.troopButton(1));
    QCOMPARE(editor.edited(CharacterField::troopBits, 3), 1);
    QCOMPARE(editor.pending(CharacterField::troopBits, 3, 0), wasOn ? 2 : 2 + 16);
    QCOMPARE(editor.pending(CharacterField::troopBits, 3, 7) & 4, 4);
    // Characters 2 and 4 must stay unedited, so the click touched character 3 only.
    QCOMPARE(editor.edited(CharacterField::troopBits, 2) + editor.edited(CharacterField::troopBits, 4), 0);

    // After saving, the file itself carries the expected byte 0 and an unchanged byte 7.
    editor.clickSave();
    auto saved = readBytes(editor.window->存档路径框->text());
    QCOMPARE(int(fieldByte(saved, 3, CharacterField::troopBits, 0)), wasOn ? 2 : 2 + 16);
    QCOMPARE(int(fieldByte(saved, 3, CharacterField::troopBits, 7)),
             int(fieldByte(bytes, 3, CharacterField::troopBits, 7)));
}

// Loading and saving with no edits must write the same bytes to both the save and its .bak, with
// no alert recorded.
void WindowSaveTest::saveRightAfterLoadWritesTheSameBytes()
{
    Editor editor;
    const auto bytes = sampleSave();
    const QString path = editor.writeSave(bytes);
    editor.loadByButton(path);
    editor.clickSave();
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(readBytes(path + ".bak"), bytes);
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
}

void WindowSaveTest::editsLandInExactlyTheirBytes()
{
    Editor editor;
    const auto bytes = sampleSave();
    const QString path = editor.writeSave(bytes);
    editor.loadByButton(path);
    editor.chooseCharacter(2);
    typeInto(editor.window->攻击编辑框, QStringLiteral("50"));
    editor.clickSave();

    auto expected = bytes;
    // Character 0's attack is read at offset 168 elsewhere; character 2's is expected 80 bytes
    // further on, at 248, with every other byte unchanged.
    expected[248] = 50;
    QCOMPARE(readBytes(path), expected);
}

// The stage byte is the entry plus one (0 gives 1, 77 gives 78, 3 gives 4). Money is stored low
// byte then high byte of the typed amount divided by ten: 12345 gives 1234 = 4 × 256 + 210, and
// 999999 is capped at 127 × 256 + 255 = 32767.
void WindowSaveTest::stageAndMoneyAreWrittenAsChosen_data()
{
    QTest::addColumn<int>("stageEntry");
    QTest::addColumn<QString>("money");
    QTest::addColumn<int>("stageByte");
    QTest::addColumn<int>("moneyLow");
    QTest::addColumn<int>("moneyHigh");
    QTest::newRow("first stage, 12345") << 0 << "12345" << 1 << 210 << 4;
    QTest::newRow("last stage, 0") << 77 << "0" << 78 << 0 << 0;
    QTest::newRow("too much money") << 3 << "999999" << 4 << 255 << 127;
}

void WindowSaveTest::stageAndMoneyAreWrittenAsChosen()
{
    QFETCH(int, stageEntry);
    QFETCH(QString, money);
    QFETCH(int, stageByte);
    QFETCH(int, moneyLow);
    QFETCH(int, moneyHigh);
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    chooseEntry(editor.window->关数选择框, stageEntry);
    typeInto(editor.window->金钱编辑框, money);
    editor.clickSave();
    const auto saved = readBytes(path);
    // Offsets 20, 130 and 131 hold the stage byte and the two money bytes.
    QCOMPARE(int(saved[20]), stageByte);
    QCOMPARE(int(saved[130]), moneyLow);
    QCOMPARE(int(saved[131]), moneyHigh);
}

// The second Save backs up the file the first one wrote, so afterwards the save and the .bak both
// hold the first Save's bytes.
void WindowSaveTest::secondSaveBacksUpTheFirst()
{
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    typeInto(editor.window->防御编辑框, QStringLiteral("88"));
    editor.clickSave();
    const auto first = readBytes(path);
    editor.clickSave();
    QCOMPARE(readBytes(path), first);
    QCOMPARE(readBytes(path + ".bak"), first);
}

// Two ways for the write to fail: the save made read-only, or the folder holding it removed.
void WindowSaveTest::failedWritesAreToldAndKeepTheEdits_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only save") << "read-only";
    QTest::newRow("folder vanished") << "vanished";
}

void WindowSaveTest::failedWritesAreToldAndKeepTheEdits()
{
    QFETCH(QString, cause);
    Editor editor;
    // The save gets its own temporary folder inside the editor's folder, so the vanished case can
    // remove that folder alone.
    QTemporaryDir inner(editor.pathOf(QStringLiteral("inner-XXXXXX")));
    const auto bytes = sampleSave();
    const QString path = inner.filePath(QStringLiteral("save.dat"));
    QVERIFY(writeBytes(path, bytes));
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QStringLiteral("66"));
    if (cause == "read-only")
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    else
        QVERIFY(inner.remove());

    // By now the read-only case has left only owner and group read permission, and the vanished
    // case has removed the inner folder with the save in it.
    editor.clickSave();
    const QStringList messages = ui::Alert::takeRecorded();
    // Exactly one alert, naming the native path; in the read-only case the file must also still
    // hold the loaded bytes.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().contains(QStringLiteral("没有写入")), qPrintable(messages.front()));
    QVERIFY(messages.front().contains(QDir::toNativeSeparators(path)));
    if (cause == "read-only")
        QCOMPARE(readBytes(path), bytes);
    // The edit stays pending and the window stays marked modified, so nothing typed is lost by the
    // failure.
    QCOMPARE(editor.edited(CharacterField::attack, 0), 1);
    QCOMPARE(editor.pending(CharacterField::attack, 0), 66);
    QVERIFY(editor.window->isWindowModified());

    // Once the cause is gone, saving again writes the edits.
    if (cause == "read-only") {
        // With write permission back, a second Save puts 66 at offset 168, character 0's attack.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        editor.clickSave();
        QCOMPARE(int(readBytes(path)[168]), 66);
    }
}

// The save was deleted after it was read: Save asks before writing it anew,
// and then names no backup, for there is none.
void WindowSaveTest::aSaveDeletedMeanwhileIsWrittenAnewOnlyWhenAsked()
{
    // The file is removed after loading and editing, so saveToFile finds no file where the save
    // was read.
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QStringLiteral("61"));
    QVERIFY(QFile::remove(path));
    const QString question = QStringLiteral("question|保存存档|存档“%1”已经不在了（可能被删除或移走了）。"
                                            "要在原来的位置重新写入它吗？|重新写入(&W)/取消")
                                 .arg(QDir::toNativeSeparators(path));

    // Answer index 1 is the second button, 取消, so saveToFile returns false and nothing is written.
    ui::Alert::queueAnswers({1});  // 取消
    QVERIFY(!editor.window->saveToFile());
    QCOMPARE(ui::Alert::takeRecorded(), QStringList{question});
    QVERIFY(!QFileInfo::exists(path));

    // Index 0 is 重新写入: the file is written with the edit, and no backup is made since no file
    // existed to copy.
    ui::Alert::queueAnswers({0});  // 重新写入
    QVERIFY(editor.window->saveToFile());
    QCOMPARE(ui::Alert::takeRecorded(), QStringList{question});
    QCOMPARE(int(readBytes(path)[addressOf(0, CharacterField::attack)]), 61);
    QVERIFY(!QFileInfo::exists(io::backupPathFor(path)));
    QVERIFY2(editor.window->状态栏->currentMessage().endsWith(QStringLiteral(" · 原来的文件已不在，没有备份")),
             qPrintable(editor.window->状态栏->currentMessage()));
}

void WindowSaveTest::aFolderAtTheBackupsNameStopsTheSave()
{
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    QVERIFY(QDir(editor.folder.path()).mkdir(QStringLiteral("save00.dat.bak")));  // the backup cannot be written
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QStringLiteral("61"));
    // A folder already holds the backup's name, so the Save must stop with one alert and leave the
    // file exactly as sampleSave wrote it.
    editor.clickSave();
    const QStringList messages = ui::Alert::takeRecorded();
    QCOMPARE(messages.size(), 1);
    // Saving without a backup would lose the loaded version at the next Save.
    QVERIFY2(messages.front().contains(QStringLiteral("备份的位置")), qPrintable(messages.front()));
    QCOMPARE(readBytes(path), sampleSave());
}

// The answer is the button index in the question: 0 puts the edits on the newer file, 1
// overwrites, 2 reloads and 3 cancels. written is what saveToFile must return, and editsKept says
// whether the defence edit stays pending.
void WindowSaveTest::changeByAnotherProgramIsAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("editsKept");
    QTest::newRow("my edits on the newer file") << 0 << true << true;
    QTest::newRow("overwrite") << 1 << true << true;
    QTest::newRow("reload") << 2 << false << false;
    QTest::newRow("cancel") << 3 << false << true;
}

void WindowSaveTest::changeByAnotherProgramIsAsked()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    QFETCH(bool, editsKept);
    // Names for the first three answer indices, in the question's button order.
    enum { rebase, overwrite, reload };
    Editor editor;
    const auto loaded = sampleSave();
    const QString path = editor.writeSave(loaded);
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QStringLiteral("66"));
    editor.clickSave();  // the first Save: the file holds the editor's version
    // editorsVersion is what the first Save wrote, attack 66 included.
    const auto editorsVersion = readBytes(path);
    auto gamesVersion = editorsVersion;
    gamesVersion[save::stageNumberOffset] = 9;  // the game saved a later stage meanwhile
    gamesVersion[addressOf(0, CharacterField::attack)] = 12;
    gamesVersion[save::moneyOffset] = 50;  // and spent money: 500 left
    gamesVersion[save::moneyOffset + 1] = 0;
    // Writing the game's version after the first Save leaves the file on disk different from what
    // the editor last wrote, and that difference raises the question.
    QVERIFY(writeBytes(path, gamesVersion));
    // New edits typed after the change, defence 44 and money 99990, so money is changed on both
    // sides.
    typeInto(editor.window->防御编辑框, QStringLiteral("44"));
    typeInto(editor.window->金钱编辑框, QStringLiteral("99990"));

    ui::Alert::queueAnswers({answer});
    QCOMPARE(editor.window->saveToFile(), written);
    const QStringList messages = ui::Alert::takeRecorded();
    QCOMPARE(messages.size(), 1);
    // The question says what the game changed and what the player did, in
    // the player's words, and for the money both changed what each answer keeps.
    const QString money = QString::fromStdString(save::moneyText(editorsVersion));
    QCOMPARE(messages.front(),
             QStringLiteral("question|存档已被修改|存档“%1”在修改器读取之后被其他程序（如游戏）修改过。\n"
                            "其他程序改动了：金钱 %2→500；关数 5→9；艾尔文：人物攻击 66→12\n"
                            "我的修改（还没有保存）：金钱 %2→99990；艾尔文：人物防御 %3→44\n"
                            "两边都改动了：金钱（其他程序 500，我的 99990）\n\n"
                            "放到新存档上：读取现在的存档，再把我的修改放上去保存（可以撤销）。"
                            "两边都改动的，结果是：金钱 99990。\n"
                            "覆盖：整个存档写成修改器里的样子，其他程序的改动都不保留（覆盖前的文件留在备份里）。\n"
                            "重新读取：读取现在的存档，我的修改都会放弃。两边都改动的，留下其他程序的：金钱 500。|"
                            "把我的修改放到新存档上(&A)/用我的修改覆盖(&O)/重新读取（放弃未保存的修改）(&R)/取消")
                 .arg(QDir::toNativeSeparators(path), money, QString::number(editorsVersion[169])));
    // Rebase and overwrite both keep the player's 99990; reload and cancel leave the game's 500.
    QCOMPARE(save::moneyShown(readBytes(path)), answer == rebase || answer == overwrite ? 99990 : 500);

    const auto saved = readBytes(path);
    if (written) {
        // Put on the newer file, the edit joins the game's stage and attack; overwriting drops them.
        QCOMPARE(int(saved[save::stageNumberOffset]), answer == rebase ? 9 : 5);
        QCOMPARE(int(saved[168]), answer == rebase ? 12 : 66);
        QCOMPARE(int(saved[169]), 44);
        QCOMPARE(readBytes(path + ".bak"), gamesVersion);  // never the older copy
        // The game's version is kept in the history as the game's.
        const std::vector<io::HistoryVersion> kept = io::SaveHistory().versions(path);
        QVERIFY(!kept.empty());
        QCOMPARE(readBytes(kept.front().file), gamesVersion);
        QCOMPARE(kept.front().origin, io::HistoryVersion::Origin::otherProgram);
        // Saved now, the next Save asks nothing.
        editor.clickSave();
        QVERIFY(ui::Alert::takeRecorded().isEmpty());
    } else {
        // Reload and cancel write nothing, so the file stays the game's version and the .bak still
        // holds the loaded bytes from the first Save.
        QCOMPARE(saved, gamesVersion);
        QCOMPARE(readBytes(path + ".bak"), loaded);  // untouched since the first Save
    }
    // Rebase, overwrite and cancel keep the defence edit pending; reload drops it.
    QCOMPARE(editor.edited(CharacterField::defence, 0) == 1 && editor.pending(CharacterField::defence, 0) == 44,
             editsKept);
    // Rebase and reload both read the game's file, so the attack box shows its 12.
    if (answer == reload || answer == rebase)
        QCOMPARE(editor.window->攻击编辑框->text(), QStringLiteral("12"));
    if (answer == reload)
        QCOMPARE(editor.state.saveImage, gamesVersion);
    if (answer == rebase) {
        // One undo takes the edits off the game's file again.
        QVERIFY(pressShortcut(editor.window->人物选择框, Qt::CTRL | Qt::Key_Z));
        // The status bar names the undone step; afterwards the defence box shows the game's value
        // and bytesToSave equals the game's file, so the edits are gone in one step.
        QCOMPARE(editor.window->状态栏->currentMessage(), QStringLiteral("已撤销：把修改放到新的存档上"));
        QCOMPARE(editor.window->防御编辑框->text(), QString::number(gamesVersion[169]));
        QCOMPARE(editor.document.bytesToSave(), gamesVersion);
    }
}

// nameBytes is the whole file name length, ".dat" included; the backup adds ".bak", so 250 becomes
// 254 bytes and 252 becomes 256.
void WindowSaveTest::longNamesAreRefusedBeforeWriting_data()
{
    QTest::addColumn<int>("nameBytes");
    QTest::addColumn<bool>("saved");
#ifdef Q_OS_UNIX
    // Windows adds seven characters for the temporary file, so 250 is too long there.
    QTest::newRow("250 bytes: the backup's name still fits") << 250 << true;
#endif
    QTest::newRow("252 bytes: the backup's name does not") << 252 << false;
}

void WindowSaveTest::longNamesAreRefusedBeforeWriting()
{
    QFETCH(int, nameBytes);
    QFETCH(bool, saved);
    Editor editor;
    const auto bytes = sampleSave();
    // nameBytes - 4 letters plus the four of ".dat" give an ASCII name of exactly nameBytes bytes.
    const QString path = editor.writeSave(bytes, QString(nameBytes - 4, QLatin1Char('n')) + QStringLiteral(".dat"));
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QStringLiteral("66"));
    QCOMPARE(editor.window->saveToFile(), saved);
    const QStringList messages = ui::Alert::takeRecorded();
    if (saved) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(int(readBytes(path)[168]), 66);
        QCOMPARE(readBytes(path + ".bak"), bytes);
    } else {
        // On refusal there is one alert, the file keeps its bytes, the folder holds only that file
        // (hidden ones counted, so no temporary or backup is left) and the edit stays pending.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(QStringLiteral("文件名太长")), qPrintable(messages.front()));
        QCOMPARE(readBytes(path), bytes);
        QCOMPARE(QDir(editor.folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QCOMPARE(editor.pending(CharacterField::attack, 0), 66);
    }
}

// Two Saves leave one copy in the history folder, and it holds the bytes from before the first
// Save, not the first Save's output.
void WindowSaveTest::historyKeepsTheFileAsItWasBeforeTheFirstSave()
{
    Editor editor;
    const auto bytes = sampleSave();
    const QString path = editor.writeSave(bytes);
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QStringLiteral("66"));
    editor.clickSave();
    editor.clickSave();
    const QDir history(io::SaveHistory().folderFor(path));
    const QStringList copies = history.entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readBytes(history.filePath(copies.front())), bytes);
}

// Each row presses one button's accelerator, or Escape; written and reloaded give the outcome
// expected for that key.
void WindowSaveTest::changedOnDiskQuestionAnswersByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifier");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("reloaded");
    QTest::newRow("Alt+A puts the edits on the newer file") << int(Qt::Key_A) << int(Qt::AltModifier) << true << false;
    QTest::newRow("Alt+O overwrites") << int(Qt::Key_O) << int(Qt::AltModifier) << true << false;
    QTest::newRow("Alt+R reads the save again") << int(Qt::Key_R) << int(Qt::AltModifier) << false << true;
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << false;
}

void WindowSaveTest::changedOnDiskQuestionAnswersByKey()
{
    QFETCH(int, key);
    QFETCH(int, modifier);
    QFETCH(bool, written);
    QFETCH(bool, reloaded);
    Editor editor;
    const QString path = editor.writeSave(sampleSave());
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QStringLiteral("66"));
    // The game's version differs from the loaded file only in character 0's attack: 12 against the
    // typed 66.
    auto gamesVersion = sampleSave();
    gamesVersion[addressOf(0, CharacterField::attack)] = 12;
    QVERIFY(writeBytes(path, gamesVersion));

    // The real question, answered by a key once it is up; should the key
    // miss, the box is closed later so that the test fails instead of hanging.
    ui::Alert::recordInsteadOfShowing(false);
    // Filled from the modal box's title so the test can check that the right question came up.
    QString asked;
    // A zero timer fires once control reaches an event loop, here the modal box's own loop inside
    // saveToFile, so the box is already up.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            asked = box->windowTitle();
            // Accelerators work in the active window, as the box is on a desktop.
            QApplication::setActiveWindow(box);
            QTest::keyClick(box, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifier));
        }
    });
    // leftOpen records whether the fallback had to close the box; a passing run needs it false.
    bool leftOpen = false;
    QTimer::singleShot(3000, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            leftOpen = true;
            box->close();
        }
    });
    // saveToFile blocks in the box until the key or the fallback timer ends it.
    const bool saved = editor.window->saveToFile();
    // Recording is switched back on so later alerts are recorded instead of shown.
    ui::Alert::recordInsteadOfShowing(true);
    QCOMPARE(asked, QStringLiteral("存档已被修改"));
    QVERIFY(!leftOpen);
    QCOMPARE(saved, written);
    // Written answers leave 66 on disk and reload or Escape the game's 12; only reload also puts
    // 12 in the box.
    QCOMPARE(int(readBytes(path)[addressOf(0, CharacterField::attack)]), written ? 66 : 12);
    QCOMPARE(editor.window->攻击编辑框->text(), reloaded ? QStringLiteral("12") : QStringLiteral("66"));
}

// answer picks the restore question's button: 0 saves the edits and then restores, 1 drops them
// and restores, 2 cancels. history lists the attack of each kept version in the order versions()
// returns them.
void WindowSaveTest::restoreKeepsTheFileOnDiskAndLoadsTheVersion_data()
{
    QTest::addColumn<int>("answer");  // to the restore's question, with edits pending
    QTest::addColumn<bool>("restored");
    QTest::addColumn<int>("backup");  // the attack the backup holds afterwards
    QTest::addColumn<QList<int>>("history");
    // The save holds the editor's first write (66) and the history the file
    // before it (20); 77 is typed and not saved when the oldest is restored.
    // Saving 77 first puts 66 in the backup, which the restore then keeps too.
    QTest::newRow("先保存修改再恢复: the edits are saved first, then kept")
        << 0 << true << 77 << QList<int>{77, 66, 20};
    QTest::newRow("放弃修改并恢复: the file on disk is kept") << 1 << true << 66 << QList<int>{66, 20};
    QTest::newRow("取消: nothing changes") << 2 << false << 20 << QList<int>{20};
}

void WindowSaveTest::restoreKeepsTheFileOnDiskAndLoadsTheVersion()
{
    QFETCH(int, answer);
    QFETCH(bool, restored);
    QFETCH(int, backup);
    QFETCH(QList<int>, history);
    Editor editor;
    const auto original = sampleSave();
    const QString path = editor.writeSave(original);
    const std::size_t attack = addressOf(0, CharacterField::attack);
    // Character 0's attack in the sample is 20, the value the oldest version carries.
    QCOMPARE(int(original[attack]), 20);
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QStringLiteral("66"));
    editor.clickSave();
    typeInto(editor.window->攻击编辑框, QStringLiteral("77"));
    const std::vector<io::HistoryVersion> before = io::SaveHistory().versions(path);
    // After one Save the history holds a single version, the loaded file with attack 20.
    QCOMPARE(before.size(), std::size_t(1));

    // Alerts recorded so far are discarded so only the restore's question is counted.
    ui::Alert::takeRecorded();
    ui::Alert::queueAnswers({answer});
    QVERIFY(restoreRowFromHistory(editor.window.get(), 0));  // the save as loaded, also in the .bak
    const QStringList asked = ui::Alert::takeRecorded();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().startsWith(QStringLiteral("question|恢复此版本|")), qPrintable(asked.front()));

    // A restore writes the version's 20 to the file; a cancel leaves the first Save's 66.
    QCOMPARE(int(readBytes(path)[attack]), restored ? 20 : 66);
    QCOMPARE(int(readBytes(path + ".bak")[attack]), backup);
    QList<int> kept;
    for (const io::HistoryVersion& version : io::SaveHistory().versions(path))
        kept << readBytes(version.file)[attack];
    QCOMPARE(kept, history);
    // The window shows what the save holds, with nothing left to save; a cancel keeps the edits.
    QCOMPARE(editor.window->攻击编辑框->text(), restored ? QStringLiteral("20") : QStringLiteral("77"));
    // After a restore nothing is left to save; after a cancel the typed 77 still differs from the
    // file.
    QCOMPARE(editor.document.saveWouldChangeFile(), !restored);
    if (restored) {
        // The loaded bytes are the sample again.
        QCOMPARE(editor.state.fileBytes, original);
        // Putting the replaced file back is one more restore; with no edits, 恢复 or 取消.
        ui::Alert::queueAnswers({0});
        QVERIFY(restoreRowFromHistory(editor.window.get(), 0));
        // Restoring row 0 again puts back the file the first restore replaced, whose attack is
        // history's first value, 77 or 66.
        QCOMPARE(int(readBytes(path)[attack]), history.front());
        const QStringList askedAgain = ui::Alert::takeRecorded();
        QCOMPARE(askedAgain.size(), 1);
        // With no edits pending, the question offers only 恢复(&R) and 取消.
        QVERIFY2(askedAgain.front().endsWith(QStringLiteral("|恢复(&R)/取消")), qPrintable(askedAgain.front()));
    }
}

EDITOR_TEST_MAIN(WindowSaveTest)
#include "window_save_test.moc"
