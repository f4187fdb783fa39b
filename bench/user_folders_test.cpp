// The benchmarks leave the player's own settings and history as they were.
// The test gives the benchmark program a home folder of its own that stands
// for the player's, with the editor's settings (a remembered folder) and a
// copy in the editor's history put there by the editor's own code, runs every
// benchmark briefly, and compares the player's folders before and after.

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "io/save_history.h"
#include "support/sample_save.h"
#include "ui/startup/editor_app.h"
#include "ui/startup/remembered_folder.h"

namespace {

// Every folder and file under `root`, a file with a digest of its bytes.
QStringList listing(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString entry = QDir(root).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            entry += QLatin1Char('/');
        } else {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                entry += QStringLiteral(" (unreadable)");
            else
                entry += QLatin1Char(' ') +
                    QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        entries << entry;
    }
    entries.sort();
    return entries;
}

// Whether a folder under `root` holds a copy of a save named save00.dat in a history.
bool holdsHistoryOfSave(const QString& root)
{
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.next().contains(QStringLiteral("/history/save00.dat-")))
            return true;
    return false;
}

}  // namespace

class BenchUserFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void benchmarksLeaveThePlayersFoldersAsTheyWere();
};

void BenchUserFoldersTest::benchmarksLeaveThePlayersFoldersAsTheyWere()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString home = scratch.filePath(QStringLiteral("home"));
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // This process and the benchmarks find the standard folders in `home`.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(name);

    // The player's folders, as the editor itself finds them and fills them.
    QStandardPaths::setTestModeEnabled(false);
    setUpEditorApplication(*qApp);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString settingsFile = QSettings().fileName();
    QVERIFY2(settingsFile.startsWith(config + QLatin1Char('/')), qPrintable(settingsFile));
    QVERIFY2(io::defaultHistoryRoot().startsWith(data + QLatin1Char('/')), qPrintable(io::defaultHistoryRoot()));
    const QString playersSave = home + QStringLiteral("/游戏/save00.dat");
    ui::rememberSaveFolder(playersSave);
    QVERIFY(io::SaveHistory()
                .keep(playersSave, testsupport::sampleSave(), io::HistoryVersion::Origin::beforeEditorSave)
                .ok());
    const QStringList configBefore = listing(config);
    const QStringList dataBefore = listing(data);
    QVERIFY(QFile::exists(settingsFile));
    QVERIFY(holdsHistoryOfSave(data));

    QProcess bench;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    bench.setProcessEnvironment(environment);
    bench.setProcessChannelMode(QProcess::MergedChannels);
    bench.start(QStringLiteral(EDITOR_BENCH), {QStringLiteral("--benchmark_min_time=0.01")});
    QVERIFY(bench.waitForFinished(300000));
    const QString output = QString::fromLocal8Bit(bench.readAll());
    QVERIFY2(bench.exitStatus() == QProcess::NormalExit && bench.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("saveThroughWindow")) && !output.contains(QStringLiteral("ERROR")),
             qPrintable(output));
    QCOMPARE(listing(config), configBefore);
    QCOMPARE(listing(data), dataBefore);
    // The saves did go through a history: the test program's own.
    QVERIFY(holdsHistoryOfSave(home + QStringLiteral("/.qttest")));
}

QTEST_MAIN(BenchUserFoldersTest)
#include "user_folders_test.moc"
