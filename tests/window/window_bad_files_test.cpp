// Whatever file the player picks, the load either shows it whole or refuses
// it with one message naming it, leaving the save already open and its
// pending edits as they were. The sanitizer build shows that no load reads
// past a file's end.

#include <QDir>

#include "support/load_cases.h"
#include "support/test_main.h"
#include "support/same_state.h"
#include "window_fixture.h"

using namespace windowtest;

Q_DECLARE_METATYPE(const testsupport::LoadCase*)

class WindowBadFilesTest : public QObject {
    Q_OBJECT

private slots:
    void loadShowsTheFileOrRefusesIt_data();
    void loadShowsTheFileOrRefusesIt();
};

void WindowBadFilesTest::loadShowsTheFileOrRefusesIt_data()
{
    QTest::addColumn<const testsupport::LoadCase*>("file");  // none: two files dropped at once
    for (const testsupport::LoadCase& row : testsupport::loadCases)
        QTest::newRow(row.name) << &row;
    QTest::newRow("two files dropped") << static_cast<const testsupport::LoadCase*>(nullptr);
}

void WindowBadFilesTest::loadShowsTheFileOrRefusesIt()
{
    QFETCH(const testsupport::LoadCase*, file);

    Editor editor;
    const QString firstPath = editor.writeSave(sampleSave(), QStringLiteral("first.dat"));
    editor.loadByButton(firstPath);
    editor.chooseCharacter(4);
    typeInto(editor.window->攻击编辑框, QStringLiteral("55"));
    const save::EditingState before = editor.state;
    ui::Alert::takeRecorded();
    // 不保存 when asked about the edit; 仍然读取 for a file that does not look like a save.
    ui::Alert::queueAnswers({1, 0});

    testsupport::MadeFile made;
    if (file) {
        made = testsupport::makeLoadCaseFile(*file, editor.folder.path());
        QVERIFY(made.ok);
        editor.loadByButton(made.path);
    } else {
        dropFiles(editor.window.get(), {firstPath, firstPath});
    }

    const QStringList recorded = ui::Alert::takeRecorded();
    const QStringList messages = errorsOnly(recorded);
    if (file && file->taken) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        // Random bytes are no save: the player was asked and opened them anyway.
        QCOMPARE(recorded.filter(QStringLiteral("这个文件看起来不是苍穹棋局2的存档")).size(), 1);
        QCOMPARE(editor.window->存档路径框->text(), QDir::toNativeSeparators(made.path));
        QVERIFY(editor.state.saveImage == made.bytes);
        return;
    }
    QCOMPARE(messages.size(), 1);
    if (file) {
        QVERIFY2(messages.front().contains(QDir::toNativeSeparators(made.path)), qPrintable(messages.front()));
        QVERIFY2(messages.front().contains(QString::fromUtf8(file->said)), qPrintable(messages.front()));
    }
    QCOMPARE(editor.window->存档路径框->text(), QDir::toNativeSeparators(firstPath));
    QCOMPARE(editor.window->攻击编辑框->text(), QStringLiteral("55"));
    QCOMPARE(editor.window->人物选择框->selection(), 4);
    QVERIFY(testsupport::sameState(editor.state, before));
}

EDITOR_TEST_MAIN(WindowBadFilesTest)
#include "window_bad_files_test.moc"
