// Whatever file the player picks, the load either shows it whole or refuses
// it with one message naming it, leaving the save already open and its
// pending edits as they were. The sanitizer build shows that no load reads
// past a file's end.

#include <QDir>
#include <random>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "../safety/same_state.h"
#include "window_fixture.h"

using namespace windowtest;

namespace {

constexpr qsizetype folder = -1;
constexpr qsizetype missing = -2;
constexpr qsizetype fifo = -3;
constexpr qsizetype endlessDevice = -4;            // a link to /dev/zero
constexpr qsizetype sparse4GiB = qsizetype(4) << 30;  // made by resizing, nothing written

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
    QTest::addColumn<QString>("said");  // what the refusal names besides the path
    QTest::newRow("empty") << "empty.dat" << qsizetype(0) << false << "";
    QTest::newRow("1 byte") << "one.dat" << qsizetype(1) << false << "";
    QTest::newRow("876 bytes") << "short.dat" << qsizetype(876) << false << "";
    QTest::newRow("877 bytes") << "shortest.dat" << qsizetype(877) << true << "";
    QTest::newRow("folder") << "folder.dat" << folder << false << "不是普通文件";
    QTest::newRow("missing") << "missing.dat" << missing << false << "找不到";
    QTest::newRow("Chinese name with spaces") << "存档 第二关 备份.dat" << qsizetype(884) << true << "";
    QTest::newRow("1 MiB of random bytes") << "random.dat" << qsizetype(1 << 20) << true << "";
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO nobody writes to") << "fifo.dat" << fifo << false << "不是普通文件";
    QTest::newRow("link to /dev/zero") << "zero.dat" << endlessDevice << false << "不是普通文件";
#endif
    QTest::newRow("4 GiB sparse file") << "huge.dat" << sparse4GiB << false << "4294967296 字节";
}

void WindowBadFilesTest::loadShowsTheFileOrRefusesIt()
{
    QFETCH(QString, name);
    QFETCH(qsizetype, size);
    QFETCH(bool, shown);
    QFETCH(QString, said);

    Editor editor;
    const QString firstPath = editor.writeSave(makeSave(), QStringLiteral("first.dat"));
    editor.loadByButton(firstPath);
    editor.chooseCharacter(4);
    typeInto(editor.window->攻击编辑框, QStringLiteral("55"));
    const save::EditingState before = editor.state;
    ui::Alert::takeRecorded();
    ui::Alert::queueAnswers({1});  // 不保存 when asked about the edit

    const QString path = editor.pathOf(name);
    const auto bytes = randomBytes(size == sparse4GiB ? 0 : std::max<qsizetype>(size, 0));
    if (size == folder)
        QVERIFY(QDir(editor.folder.path()).mkdir(name));
#ifdef Q_OS_UNIX
    else if (size == fifo)
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (size == endlessDevice)
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
#endif
    else if (size == sparse4GiB) {
        writeBytes(path, {});
        QVERIFY(QFile(path).resize(size));
    }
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
        QVERIFY2(messages.front().contains(said), qPrintable(messages.front()));
        QCOMPARE(editor.window->存档路径框->text(), QDir::toNativeSeparators(firstPath));
        QCOMPARE(editor.window->攻击编辑框->text(), QStringLiteral("55"));
        QVERIFY(safetytest::sameState(editor.state, before));
    }
}

QTEST_MAIN(WindowBadFilesTest)
#include "window_bad_files_test.moc"
