// Whatever file the player picks, the load either shows it whole or refuses
// it with one message naming it, leaving the save already open and its
// pending edits as they were. The sanitizer build shows that no load reads
// past a file's end.

#include <QDir>
#include <random>

#include "../safety/same_state.h"
#include "window_fixture.h"

using namespace windowtest;

namespace {

constexpr qsizetype folder = -1;
constexpr qsizetype missing = -2;

std::vector<std::uint8_t> randomBytes(qsizetype size)
{
    std::mt19937 random(static_cast<unsigned>(size));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

}  // namespace

class WindowBadFilesTest : public QObject {
    Q_OBJECT

private slots:
    void loadShowsTheFileOrRefusesIt_data();
    void loadShowsTheFileOrRefusesIt();
};

void WindowBadFilesTest::loadShowsTheFileOrRefusesIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("shown");
    QTest::newRow("empty") << "empty.dat" << qsizetype(0) << false;
    QTest::newRow("1 byte") << "one.dat" << qsizetype(1) << false;
    QTest::newRow("876 bytes") << "short.dat" << qsizetype(876) << false;
    QTest::newRow("877 bytes") << "shortest.dat" << qsizetype(877) << true;
    QTest::newRow("folder") << "folder.dat" << folder << false;
    QTest::newRow("missing") << "missing.dat" << missing << false;
    QTest::newRow("Chinese name with spaces") << "存档 第二关 备份.dat" << qsizetype(884) << true;
    QTest::newRow("1 MiB of random bytes") << "random.dat" << qsizetype(1 << 20) << true;
}

void WindowBadFilesTest::loadShowsTheFileOrRefusesIt()
{
    QFETCH(QString, name);
    QFETCH(qsizetype, size);
    QFETCH(bool, shown);

    Editor editor;
    const QString firstPath = editor.writeSave(makeSave(), QStringLiteral("first.dat"));
    editor.loadByButton(firstPath);
    editor.chooseCharacter(4);
    typeInto(editor.window->攻击编辑框, QStringLiteral("55"));
    const save::EditingState before = editor.state;
    ui::Alert::takeRecorded();
    ui::Alert::queueAnswers({1});  // 不保存 when asked about the edit

    const QString path = editor.pathOf(name);
    const auto bytes = randomBytes(std::max<qsizetype>(size, 0));
    if (size == folder)
        QVERIFY(QDir(editor.folder.path()).mkdir(name));
    else if (size != missing)
        writeBytes(path, bytes);
    editor.loadByButton(path);

    const QStringList messages = errorsOnly(ui::Alert::takeRecorded());
    if (shown) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(editor.window->存档路径框->text(), QDir::toNativeSeparators(path));
        QVERIFY(editor.state.saveImage == bytes);
    } else {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(QDir::toNativeSeparators(path)), qPrintable(messages.front()));
        QCOMPARE(editor.window->存档路径框->text(), QDir::toNativeSeparators(firstPath));
        QCOMPARE(editor.window->攻击编辑框->text(), QStringLiteral("55"));
        QVERIFY(safetytest::sameState(editor.state, before));
    }
}

QTEST_MAIN(WindowBadFilesTest)
#include "window_bad_files_test.moc"
