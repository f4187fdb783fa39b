// 另存为 (Ctrl+Shift+S) as a player does it: the edits go to a file of a new
// name that becomes the open save, the old file stays as it was; a file that
// is there is replaced only when the player says so, and its version is kept.

#include <QStatusBar>

#include "io/save_file_io.h"
#include "menu_input.h"
#include "save/save_preview.h"
#include "support/test_main.h"
#include "ui/save_list/save_list_model.h"
#include "ui/startup/recent_saves.h"
#include "window_fixture.h"

using namespace windowtest;
using save::CharacterField;

namespace {

// The attack of the first character, typed in its box and not yet left:
// 另存为 writes it as Save would.
constexpr int typedAttack = 42;

// Opens `bytes` as save00.dat and types the attack, leaving the box as it is.
QString openAndType(Editor& editor, const std::vector<std::uint8_t>& bytes)
{
    const QString path = editor.writeSave(bytes);
    editor.loadByButton(path);
    typeInto(editor.window->攻击编辑框, QString::number(typedAttack));
    return path;
}

// Ctrl+Shift+S with the name the player gives the dialog.
void saveAsByKeys(Editor& editor, const QString& name)
{
    ui::FileDialog::setNextFileName(name);
    QVERIFY(activate(editor.window.get()));
    QTest::keyClick(editor.window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
}

std::vector<std::uint8_t> otherSave()
{
    auto bytes = sampleSave();
    bytes[save::stageNumberOffset] = 3;
    bytes[save::moneyOffset] = 0x39;  // 1337 tens: 13370
    bytes[save::moneyOffset + 1] = 0x05;
    return bytes;
}

}  // namespace

class WindowSaveAsTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheEditsToANewNameThatBecomesTheOpenSave();
    void replacesAnExistingSaveOnlyWhenAskedAndKeepsItsVersion_data();
    void replacesAnExistingSaveOnlyWhenAskedAndKeepsItsVersion();
    void cancellingTheDialogChangesNothing();
    void theOpenSavesOwnNameIsASave();
};

void WindowSaveAsTest::writesTheEditsToANewNameThatBecomesTheOpenSave()
{
    Editor editor;
    const auto bytes = sampleSave();
    const QString path = openAndType(editor, bytes);
    // Named without its extension, as players type it.
    const QString copy = editor.pathOf(QStringLiteral("save05.dat"));
    saveAsByKeys(editor, editor.pathOf(QStringLiteral("save05")));

    // The dialog starts at the open save, in its folder, for saves.
    const ui::FileDialog::Request asked = ui::FileDialog::lastRequest();
    QCOMPARE(asked.initialPath, path);
    QVERIFY(asked.filter.contains(QStringLiteral("*.dat")));
    QCOMPARE(asked.title, QStringLiteral("另存为"));

    auto expected = bytes;
    fieldByte(expected, 0, CharacterField::attack) = typedAttack;
    QCOMPARE(readBytes(copy), expected);
    QCOMPARE(readBytes(path), bytes);  // the old file as it was
    QVERIFY(!QFileInfo::exists(path + ".bak"));
    QVERIFY(ui::Alert::takeRecorded().isEmpty());

    // The copy is the open save: its name in the title and the path box, first of the recent saves,
    // nothing left to save, and the next Save goes to it.
    QCOMPARE(editor.window->savePath(), copy);
    QVERIFY(editor.window->windowTitle().startsWith(QStringLiteral("save05.dat")));
    QCOMPARE(editor.window->存档路径框->text(), QDir::toNativeSeparators(copy));
    QCOMPARE(ui::recentSaves().value(0), copy);
    QVERIFY(!editor.window->isWindowModified());
    QVERIFY(editor.window->statusBar()->currentMessage().contains(QStringLiteral("save05.dat")));
    // Undo goes on in the copy.
    QVERIFY(editor.document.canUndo());
    typeInto(editor.window->攻击编辑框, QStringLiteral("43"));
    editor.clickSave();
    QCOMPARE(int(readBytes(copy)[addressOf(0, CharacterField::attack)]), 43);
    QCOMPARE(readBytes(copy + ".bak"), expected);
    QCOMPARE(readBytes(path), bytes);
}

void WindowSaveAsTest::replacesAnExistingSaveOnlyWhenAskedAndKeepsItsVersion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("替换") << 0;
    QTest::newRow("取消") << 1;
}

void WindowSaveAsTest::replacesAnExistingSaveOnlyWhenAskedAndKeepsItsVersion()
{
    QFETCH(int, answer);
    const bool replace = answer == 0;
    Editor editor;
    const auto bytes = sampleSave();
    const auto theirs = otherSave();
    const QString other = editor.writeSave(theirs, QStringLiteral("save05.dat"));
    const QString path = openAndType(editor, bytes);
    ui::Alert::queueAnswers({answer});
    saveAsByKeys(editor, other);

    // The question names the file, its stage and its money as 存档一览 shows them.
    const QStringList messages = ui::Alert::takeRecorded();
    QCOMPARE(messages.size(), 1);
    const std::optional<save::SavePreview> preview = save::previewOf(theirs);
    QVERIFY(preview);
    for (const QString& named : {QDir::toNativeSeparators(other), ui::stageText(*preview), QStringLiteral("13370")})
        QVERIFY2(messages.front().contains(named), qPrintable(messages.front() + " lacks " + named));

    auto expected = bytes;
    fieldByte(expected, 0, CharacterField::attack) = typedAttack;
    QCOMPARE(readBytes(other), replace ? expected : theirs);
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(editor.window->savePath(), replace ? other : path);
    QCOMPARE(editor.window->isWindowModified(), !replace);
    const std::vector<io::HistoryVersion> kept = io::SaveHistory().versions(other);
    if (replace) {
        // The replaced save's version is in its backup and its history, as after a Save.
        QCOMPARE(readBytes(other + ".bak"), theirs);
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(readBytes(kept.front().file), theirs);
    } else {
        QVERIFY(!QFileInfo::exists(other + ".bak"));
        QVERIFY(kept.empty());
    }
}

void WindowSaveAsTest::cancellingTheDialogChangesNothing()
{
    Editor editor;
    const auto bytes = sampleSave();
    const QString path = openAndType(editor, bytes);
    // Through the menu: 文件 › 另存为….
    ui::FileDialog::setNextCancel();
    QVERIFY(chooseFromMenuBar(editor.window.get(), Qt::Key_F, {Qt::Key_A}));
    QCOMPARE(ui::FileDialog::lastRequest().title, QStringLiteral("另存为"));
    QCOMPARE(QDir(editor.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("save00.dat")});
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(editor.window->savePath(), path);
    QVERIFY(editor.window->isWindowModified());
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
}

void WindowSaveAsTest::theOpenSavesOwnNameIsASave()
{
    Editor editor;
    const auto bytes = sampleSave();
    const QString path = openAndType(editor, bytes);
    saveAsByKeys(editor, path);
    // No question about replacing it: the edits are saved, the old version in the backup.
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
    QCOMPARE(int(readBytes(path)[addressOf(0, CharacterField::attack)]), typedAttack);
    QCOMPARE(readBytes(path + ".bak"), bytes);
    QVERIFY(!editor.window->isWindowModified());
}

EDITOR_TEST_MAIN(WindowSaveAsTest)
#include "window_save_as_test.moc"
