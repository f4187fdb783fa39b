// The ways a player opens and saves besides the two buttons: the dialog
// starting in the folder of the last save, Ctrl+O and Ctrl+S, and a save
// named on the command line.

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "io/file_errors.h"
#include "ui/startup/command_line.h"

#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;
using save::CharacterField;

namespace {

// Presses Ctrl+key in the window once it is active; false when it never became active.
bool pressCtrl(QWidget* window, Qt::Key key)
{
    // Shortcuts reach the window only while it is active, so the key press waits for activation
    // and is skipped if activation never comes within the patience limit.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, testsupport::patienceMs))
        return false;
    QTest::keyClick(window, key, Qt::ControlModifier);
    return true;
}

// Restores the working folder when a test has changed it.
struct WorkingFolder {
    // Captured when the object is built, before the test changes folders; the destructor puts it
    // back even when a failed QVERIFY returns early.
    QString before = QDir::currentPath();
    ~WorkingFolder() { QDir::setCurrent(before); }
};

}  // namespace

class WindowOpeningTest : public QObject {
    Q_OBJECT

private slots:
    void theNextRunOpensTheDialogInTheLastSavesFolder_data();
    void theNextRunOpensTheDialogInTheLastSavesFolder();
    void ctrlOLoadsAndCtrlSSavesOnceLoaded();
    void aSaveNamedOnTheCommandLineIsLoaded_data();
    void aSaveNamedOnTheCommandLineIsLoaded();
    void aBadPathOnTheCommandLineIsToldAsABadLoad();
#ifdef Q_OS_UNIX
    void aNameTheSystemCannotDecodeIsToldHowToOpenIt();
#endif
};

// Three routes load save03.dat and should remember its folder; the refused row loads a 100-byte
// file, which must leave the dialog at the documents folder.
void WindowOpeningTest::theNextRunOpensTheDialogInTheLastSavesFolder_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("load button") << "button" << true;
    QTest::newRow("drop") << "drop" << true;
    QTest::newRow("command line") << "command line" << true;
    QTest::newRow("refused file") << "refused" << false;
}

void WindowOpeningTest::theNextRunOpensTheDialogInTheLastSavesFolder()
{
    QFETCH(QString, route);
    QFETCH(bool, remembered);

    Editor editor;
    // The saves sit in a folder with a Chinese name, so the remembered path must keep non-ASCII
    // characters across runs.
    const QString savesFolder = editor.pathOf(QStringLiteral("存档"));
    QVERIFY(QDir().mkpath(savesFolder));
    const QString path = editor.writeSave(sampleSave(), QStringLiteral("存档/save03.dat"));
    if (route == "button")
        editor.loadByButton(path);
    else if (route == "drop")
        dropFiles(editor.window.get(), {path});
    else if (route == "command line")
        ui::openSaveNamedOnCommandLine(*editor.window, {QStringLiteral("editor"), path});
    else
        editor.loadByButton(editor.writeSave(sampleSave(100), QStringLiteral("存档/short.dat")));

    // The next run: a new editing state and window, the same settings.
    editor.window.reset();
    // The first window was destroyed just above; this window has a fresh document but reads the
    // same settings, as a new run would.
    save::SaveDocument nextDocument;
    ui::MainWindow next(nextDocument);
    next.show();
    // With the dialog cancelled, the click only records its request, so initialPath can be checked
    // without loading anything.
    ui::FileDialog::setNextCancel();
    QTest::mouseClick(next.读取存档按钮, Qt::LeftButton);
    // Before any save was opened, the user's documents folder.
    QCOMPARE(ui::FileDialog::lastRequest().initialPath,
             remembered ? savesFolder : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void WindowOpeningTest::ctrlOLoadsAndCtrlSSavesOnceLoaded()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const auto bytes = sampleSave();
    const QString path = editor.writeSave(bytes);

    // Ctrl+S before any save is open must do nothing: no backup file and no message.
    QVERIFY(pressCtrl(&w, Qt::Key_S));
    QVERIFY(!QFile::exists(path + ".bak"));
    QVERIFY(ui::Alert::takeRecorded().isEmpty());

    // The queued file name answers the dialog that Ctrl+O opens.
    ui::FileDialog::setNextFileName(path);
    QVERIFY(pressCtrl(&w, Qt::Key_O));
    QCOMPARE(ui::FileDialog::lastRequest().title, QStringLiteral("读取存档"));
    // The path box shows native separators, so the expected path is converted the same way.
    QCOMPARE(w.存档路径框->text(), QDir::toNativeSeparators(path));

    typeInto(w.防御编辑框, QStringLiteral("88"));
    QVERIFY(pressCtrl(&w, Qt::Key_S));
    // The file should hold the loaded bytes with only the first character's defence changed to 88,
    // while the .bak keeps the bytes exactly as they were loaded.
    auto expected = bytes;
    fieldByte(expected, 0, CharacterField::defence) = 88;
    QCOMPARE(readBytes(path), expected);
    QCOMPARE(readBytes(path + ".bak"), bytes);
    QVERIFY(ui::Alert::takeRecorded().isEmpty());
}

void WindowOpeningTest::aSaveNamedOnTheCommandLineIsLoaded_data()
{
    // Names are files in the test's folder; "./" marks one given relative to the working folder.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("messages");
    // An empty argument or no argument loads nothing and says nothing; two names also load nothing
    // but produce one message.
    QTest::newRow("one save") << QStringList{"save00.dat"} << "save00.dat" << 0;
    QTest::newRow("relative path") << QStringList{"./save00.dat"} << "save00.dat" << 0;
    QTest::newRow("Chinese name with spaces") << QStringList{"第二关 存档.dat"} << "第二关 存档.dat" << 0;
    QTest::newRow("nothing") << QStringList{} << "" << 0;
    QTest::newRow("an empty argument") << QStringList{""} << "" << 0;
    QTest::newRow("two saves") << QStringList{"save00.dat", "第二关 存档.dat"} << "" << 1;
}

void WindowOpeningTest::aSaveNamedOnTheCommandLineIsLoaded()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, loaded);
    QFETCH(int, messages);

    Editor editor;
    const WorkingFolder restore;
    // The working folder becomes the test folder so that "./save00.dat" resolves to the file
    // written there; restore returns it afterwards.
    QVERIFY(QDir::setCurrent(editor.folder.path()));
    const auto bytes = sampleSave();
    editor.writeSave(bytes, QStringLiteral("save00.dat"));
    editor.writeSave(bytes, QStringLiteral("第二关 存档.dat"));
    QStringList commandLine{QStringLiteral("cangqiong2-save-editor")};
    // Empty and "./" names pass through unchanged to test those forms; every other name is made an
    // absolute path in the test folder.
    for (const QString& name : arguments)
        commandLine << (name.isEmpty() || name.startsWith("./") ? name : editor.pathOf(name));

    ui::openSaveNamedOnCommandLine(*editor.window, commandLine);
    QCOMPARE(ui::Alert::takeRecorded().size(), messages);
    // When nothing is loaded the path box stays empty.
    QCOMPARE(editor.window->存档路径框->text(),
             loaded.isEmpty() ? QString() : QDir::toNativeSeparators(editor.pathOf(loaded)));
    // The save button is enabled only once a save is loaded.
    QCOMPARE(editor.window->保存按钮->isEnabled(), !loaded.isEmpty());
    if (!loaded.isEmpty())
        QCOMPARE(editor.state.saveImage, bytes);
}

void WindowOpeningTest::aBadPathOnTheCommandLineIsToldAsABadLoad()
{
    Editor editor;
    // Loading the missing file by button first records the message for that problem, which becomes
    // the reference for the command line.
    const QString missing = editor.pathOf(QStringLiteral("missing.dat"));
    editor.loadByButton(missing);
    const QStringList byButton = ui::Alert::takeRecorded();
    QCOMPARE(byButton.size(), 1);

    ui::openSaveNamedOnCommandLine(*editor.window, {QStringLiteral("cangqiong2-save-editor"), missing});
    // A bad command-line path must produce exactly the same messages as the button, and the window
    // must stay open and empty.
    QCOMPARE(ui::Alert::takeRecorded(), byButton);
    QVERIFY(editor.window->isVisible());
    QVERIFY(editor.window->存档路径框->text().isEmpty());
    QVERIFY(!editor.window->保存按钮->isEnabled());
}

#ifdef Q_OS_UNIX
void WindowOpeningTest::aNameTheSystemCannotDecodeIsToldHowToOpenIt()
{
    // A folder named in GBK (存 is B4 E6) on a UTF-8 system: the command line
    // reaches the program with U+FFFD in place of the bytes.
    Editor editor;
    // The raw bytes are appended to the encoded folder path, not passed through a QString, so the
    // name on disk is not valid UTF-8.
    const QByteArray folder = QFile::encodeName(editor.folder.path()) + "/\xb4\xe6";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QByteArray save = folder + "/save00.dat";
    const auto bytes = sampleSave();
    // The file is written with stdio because its path exists only as bytes that a decoded QString
    // would not reproduce.
    FILE* file = std::fopen(save.constData(), "wb");
    QVERIFY(file);
    QCOMPARE(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);

    // decodeName replaces the undecodable bytes, so the program receives a name that does not
    // match the file on disk.
    ui::openSaveNamedOnCommandLine(*editor.window, {QStringLiteral("cangqiong2-save-editor"), QFile::decodeName(save)});
    const QStringList told = ui::Alert::takeRecorded();
    QCOMPARE(told.size(), 1);
    // On failure, VERIFY2 prints the message that was actually shown.
    QVERIFY2(told.front().contains(io::describe(io::FileProblem::undecodableName)), qPrintable(told.front()));
    QVERIFY(!editor.window->保存按钮->isEnabled());
}
#endif

EDITOR_TEST_MAIN(WindowOpeningTest)
#include "window_opening_test.moc"
