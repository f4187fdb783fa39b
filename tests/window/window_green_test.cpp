// The green editor: a marker next to the program keeps the settings, Qt's
// own and the history in 修改器数据 beside it, and the player's home is left
// as it was; a folder there that cannot be written is told once, and the
// user's folders serve. The program's folder is a scratch folder of the test:
// the choice is made from it as the editor makes it from its own.
//
// Runs as a program of its own: where settings are written is chosen once
// for a process. The refused start comes first, as it writes the user's
// settings; the green start then finds the home as it left it.

#include <QApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

#ifdef Q_OS_UNIX
#include <stdlib.h>
#endif

#include "io/save_history.h"
#include "save/save_document.h"
#include "support/file_bytes.h"
#include "support/sample_save.h"
#include "support/test_main.h"
#include "ui/about/about_dialog.h"
#include "ui/editing/main_window.h"
#include "ui/startup/editor_app.h"
#include "ui/startup/green_mode.h"
#include "ui/toolkit/alert.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/file_dialog.h"
#include "../toolkit/modal_watcher.h"
#include "../toolkit/player_input.h"

using namespace testsupport;

namespace {

// Every file and folder under `root`, with its size and time of change.
QStringList everythingUnder(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        found << QStringLiteral("%1 %2 %3")
                     .arg(entry.filePath())
                     .arg(entry.isDir() ? -1 : entry.size())
                     .arg(entry.lastModified().toMSecsSinceEpoch());
    }
    found.sort();
    return found;
}

// The private home of the test run: HOME and the XDG folders beside it.
QString privateHome()
{
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.."));
}

QString greenFolderIn(const QTemporaryDir& program)
{
    return program.filePath(QString::fromUtf8(ui::greenFolderName));
}

}  // namespace

class WindowGreenTest : public QObject {
    Q_OBJECT

public:
    static void initMain();

private slots:
    void initTestCase();
    void aFolderThatCannotBeWrittenIsToldOnceAndTheUsersFoldersServe();
    void aGreenStartWritesNothingOutsideTheProgramsFolder();
};

// Under scripts/private-home, a home of its own inside the run's: the tests
// running beside this one write into the run's home (font caches, their
// settings), and this one compares what its home holds before and after.
void WindowGreenTest::initMain()
{
#ifdef Q_OS_UNIX
    const QString runsHome = privateHome();
    if (!qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(runsHome))
        return;
    QByteArray own = QFile::encodeName(runsHome + QStringLiteral("/green-test-XXXXXX"));
    if (!mkdtemp(own.data()))
        return;
    const QString root = QFile::decodeName(own);
    const std::pair<const char*, const char*> folders[] = {{"HOME", "home"},
                                                           {"XDG_CONFIG_HOME", "config"},
                                                           {"XDG_DATA_HOME", "data"},
                                                           {"XDG_CACHE_HOME", "cache"},
                                                           {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [variable, folder] : folders) {
        const QString path = root + QLatin1Char('/') + QLatin1String(folder);
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}

void WindowGreenTest::initTestCase()
{
    // The editor's own names and look, as runEditor sets them.
    setUpEditorApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    // Only under a home of its own: the test looks at what is written there.
    QVERIFY2(qEnvironmentVariableIsSet("XDG_CONFIG_HOME") &&
                 QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).absolutePath().startsWith(privateHome()),
             "run under scripts/private-home");
    ui::Alert::recordInsteadOfShowing(true);
}

void WindowGreenTest::aFolderThatCannotBeWrittenIsToldOnceAndTheUsersFoldersServe()
{
    QTemporaryDir program;
    QVERIFY(writeBytes(program.filePath(QStringLiteral("portable.txt")), {}));
    // A file where the folder should be: no one, not even the administrator, makes the folder.
    QVERIFY(writeBytes(greenFolderIn(program), {1}));

    const ui::Storage chosen = ui::chooseStorage(program.path());
    QCOMPARE(chosen.mode, ui::Storage::Mode::greenRefused);
    QVERIFY(!chosen.problem.isEmpty());
    QVERIFY(!io::defaultHistoryRoot().startsWith(program.path()));
    QVERIFY(!QSettings().fileName().startsWith(program.path()));

    save::SaveDocument document;
    for (const int expectedMessages : {1, 0}) {  // a second start says nothing
        ui::MainWindow window(document);
        ui::tellRefusedGreenOnce(&window);
        const QStringList told = ui::Alert::takeRecorded();
        QCOMPARE(told.size(), expectedMessages);
        if (expectedMessages)
            QVERIFY(told.front().contains(QDir::toNativeSeparators(greenFolderIn(program))));
    }
    QVERIFY(ui::storageDescription().contains(QDir::toNativeSeparators(io::defaultHistoryRoot())));
}

void WindowGreenTest::aGreenStartWritesNothingOutsideTheProgramsFolder()
{
    QTemporaryDir program;
    QTemporaryDir saves;
    QVERIFY(writeBytes(program.filePath(QStringLiteral("绿色版")), {}));
    const std::vector<std::uint8_t> bytes = sampleSave();
    const QString save = saves.filePath(QStringLiteral("save00.dat"));
    QVERIFY(writeBytes(save, bytes));
    // A history the editor kept before, in the user's folders.
    const QString userCopy = io::defaultHistoryRoot() + QStringLiteral("/save00.dat-0123abcd/000001-earlier.dat");
    QVERIFY(QDir().mkpath(QFileInfo(userCopy).absolutePath()));
    QVERIFY(writeBytes(userCopy, bytes));
    const QStringList homeBefore = everythingUnder(privateHome());

    const ui::Storage chosen = ui::chooseStorage(program.path());
    QCOMPARE(chosen.mode, ui::Storage::Mode::green);
    QCOMPARE(io::defaultHistoryRoot(), greenFolderIn(program) + QStringLiteral("/history"));
    {
        save::SaveDocument document;
        ui::MainWindow window(document);
        window.show();
        // It is offered once: declined, it is not asked about again.
        const QString greenCopy =
            greenFolderIn(program) + QStringLiteral("/history/save00.dat-0123abcd/000001-earlier.dat");
        ui::Alert::queueAnswers({1});
        QVERIFY(!ui::offerOtherHistoryOnce(&window));
        const QStringList offered = ui::Alert::takeRecorded();
        QCOMPARE(offered.size(), 1);
        QVERIFY(offered.front().contains(QDir::toNativeSeparators(io::defaultHistoryRoot())));
        QVERIFY(!QFileInfo::exists(greenCopy));
        QVERIFY(!ui::offerOtherHistoryOnce(&window));
        QVERIFY(ui::Alert::takeRecorded().isEmpty());
        // Accepted (the record of the offer gone), it is copied; the user's folders keep theirs.
        QSettings().remove(QStringLiteral("otherHistoryOffered"));
        ui::Alert::queueAnswers({0});
        QVERIFY(ui::offerOtherHistoryOnce(&window));
        QCOMPARE(ui::Alert::takeRecorded().size(), 1);
        QCOMPARE(readBytes(greenCopy), bytes);
        QCOMPARE(readBytes(userCopy), bytes);
        // A player's session: Qt's own file dialog, shown and cancelled, then a save opened,
        // edited and saved (its first version goes to the history), the about box, the window closed.
        modaltest::ModalWatcher<QFileDialog> cancel([](QFileDialog& dialog) { dialog.reject(); });
        QTest::mouseClick(window.读取存档按钮, Qt::LeftButton);
        QVERIFY(cancel.answered());
        ui::FileDialog::setNextFileName(save);
        QTest::mouseClick(window.读取存档按钮, Qt::LeftButton);
        QCOMPARE(window.savePath(), save);
        window.攻击编辑框->setFocus();
        QTest::keyClick(window.攻击编辑框, Qt::Key_A, Qt::ControlModifier);
        playerinput::typeText(window.攻击编辑框, QStringLiteral("77"));
        QTest::mouseClick(window.保存按钮, Qt::LeftButton);
        QCOMPARE(io::SaveHistory().versions(save).size(), std::size_t(1));
        QVERIFY(!ui::offerOtherHistoryOnce(&window));

        ui::showAboutDialog(&window);
        auto* place = window.findChild<QLabel*>(QStringLiteral("存放位置标签"));
        QVERIFY(place);
        QVERIFY(place->text().contains(QStringLiteral("绿色版")));
        QVERIFY(place->text().contains(QDir::toNativeSeparators(io::defaultHistoryRoot())));
        window.close();
    }
    QVERIFY(ui::Alert::takeRecorded().isEmpty());

    // The home is as it was.
    const QStringList homeAfter = everythingUnder(privateHome());
    QStringList added;
    for (const QString& entry : homeAfter)
        if (!homeBefore.contains(entry))
            added << entry;
    QVERIFY2(added.isEmpty(), qPrintable(QStringLiteral("written in the home:\n") + added.join('\n')));

    // The settings and the history are next to the program; Qt's own settings nowhere, not even
    // there: its file dialog, which writes them when destroyed, is kept until the process ends.
    const QStringList kept = everythingUnder(greenFolderIn(program));
    QVERIFY2(!kept.filter(QStringLiteral(".ini ")).isEmpty(), qPrintable(kept.join('\n')));
    QVERIFY2(!kept.filter(QStringLiteral("/history/")).isEmpty(), qPrintable(kept.join('\n')));
    QVERIFY2(kept.filter(QStringLiteral("QtProject")).isEmpty(), qPrintable(kept.join('\n')));
}

EDITOR_TEST_MAIN(WindowGreenTest)
#include "window_green_test.moc"
