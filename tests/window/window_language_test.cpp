// Qt's own texts as the player meets them, in Chinese whatever the system's
// language: the open dialog, the error box's button and the edit boxes' menu,
// with the application set up as the editor sets it up.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <memory>

#include "ui/startup/editor_app.h"
#include "../toolkit/modal_watcher.h"
#include "ui/toolkit/file_columns.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;

namespace {

// A text as read: without its accelerator ("打开(&O)" reads "打开") or the
// shortcut a menu shows after a tab.
QString asRead(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return text.remove(QLatin1Char('&'));
}

// The texts among `texts` that hold a Latin letter.
QStringList notChinese(const QStringList& texts)
{
    QStringList found;
    for (const QString& text : texts)
        if (asRead(text).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            found << text;
    return found;
}

// Runs `inspect` on the modal window that `open` brings up, once it is up,
// and closes it; true when such a window came and the inspection closed it.
template <typename Dialog>
bool inspectModal(const std::function<void()>& open, const std::function<void(Dialog&)>& inspect)
{
    modaltest::ModalWatcher<Dialog> watcher(inspect);
    open();
    return QTest::qWaitFor([&] { return watcher.answered(); }, testsupport::patienceMs) && !watcher.closedOne();
}

}  // namespace

class WindowLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void openDialogIsChinese();
    void errorBoxButtonIsChinese();
    void programLocaleIsChineseWhateverTheSystems();
    void fileColumnsAreChinese_data();
    void fileColumnsAreChinese();
    void openDialogKeepsTheSizeItWasLeftAt();
    void editBoxMenuIsChinese();
};

void WindowLanguageTest::initTestCase()
{
    setUpEditorApplication(*qApp);
    // Named as a test program, away from the player's settings and history.
    nameAsTestProgram();
}

void WindowLanguageTest::openDialogIsChinese()
{
    Editor editor;
    QStringList texts;
    QString lookIn, fileName;
    const bool inspected =
        inspectModal<QFileDialog>([&] { QTest::mouseClick(editor.window->读取存档按钮, Qt::LeftButton); },
                                  [&](QFileDialog& dialog) {
                                      texts << dialog.windowTitle();
                                      for (const QLabel* label : dialog.findChildren<QLabel*>())
                                          texts << label->text();
                                      for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                                          texts << button->text() << button->toolTip();
                                      const QAbstractItemModel* files = dialog.findChild<QTreeView*>()->model();
                                      for (int column = 0; column < files->columnCount(); ++column)
                                          texts << files->headerData(column, Qt::Horizontal).toString();
                                      lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
                                      fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
                                      dialog.reject();
                                  });
    QVERIFY(inspected);

    QCOMPARE(lookIn, QStringLiteral("查找范围："));
    QCOMPARE(asRead(fileName), QStringLiteral("文件名称："));
    QVERIFY(texts.contains(QStringLiteral("读取存档")));
    QVERIFY(texts.contains(QStringLiteral("取消")));
    QCOMPARE(notChinese(texts), QStringList{});
}

void WindowLanguageTest::errorBoxButtonIsChinese()
{
    ui::Alert::recordInsteadOfShowing(false);
    QStringList buttons;
    const bool inspected = inspectModal<QDialog>(
        [] { ui::Alert::showError(nullptr, QStringLiteral("无法读取存档"), QStringLiteral("原因")); },
        [&](QDialog& box) {
            const QList<QAbstractButton*> shown = box.findChildren<QAbstractButton*>();
            for (const QAbstractButton* button : shown)
                buttons << button->text();
            shown.front()->click();
        });
    QVERIFY(inspected);
    QCOMPARE(buttons, QStringList{QStringLiteral("确定")});
}

void WindowLanguageTest::editBoxMenuIsChinese()
{
    ui::EditBox box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    QVERIFY(texts.join(QLatin1Char('|')).contains(QStringLiteral("粘贴")));
    // Undo in the program's word, as its 编辑 menu says it.
    QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("撤销(&U)")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(!texts.join(QLatin1Char('|')).contains(QStringLiteral("撤消")), qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(notChinese(texts), QStringList{});
}

void WindowLanguageTest::programLocaleIsChineseWhateverTheSystems()
{
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
    QCOMPARE(QLocale().toString(QDate(2026, 12, 13), QLocale::ShortFormat), QStringLiteral("2026/12/13"));
}

void WindowLanguageTest::fileColumnsAreChinese_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");  // -1: a folder
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("typeText");
    QTest::newRow("save") << "save00.dat" << qint64(884) << "884 字节"
                          << "dat 文件";
    QTest::newRow("backup") << "save00.dat.bak" << qint64(884) << "884 字节"
                            << "bak 文件";
    QTest::newRow("kilobytes") << "big.dat" << qint64(5000) << "4.9 KB"
                               << "dat 文件";
    QTest::newRow("megabytes") << "huge.dat" << qint64(3 << 20) << "3.0 MB"
                               << "dat 文件";
    QTest::newRow("no suffix") << "readme" << qint64(10) << "10 字节"
                               << "文件";
    QTest::newRow("folder") << "存档" << qint64(-1) << ""
                            << "文件夹";
}

// The open dialog's size, type and date columns, which Qt's file model would
// write in the system's locale ("884 bytes", "Folder", an English date).
void WindowLanguageTest::fileColumnsAreChinese()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, sizeText);
    QFETCH(QString, typeText);
#ifdef Q_OS_WIN
    // Under Wine, Qt's file model lists the folder but none of the files in
    // it; the columns' texts are the same code on both systems.
    if (size >= 0)
        QSKIP("Qt's file model lists no files under Wine");
#endif
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (size < 0) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QVERIFY(writeSparseFile(path, size));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(3, 17, 28)), QFileDevice::FileModificationTime));
    }
    QFileSystemModel files;
    ui::FileColumns columns;
    columns.setSourceModel(&files);
    const QModelIndex root = files.setRootPath(folder.path());
    QTRY_COMPARE_WITH_TIMEOUT(files.rowCount(root), 1, testsupport::patienceMs);
    const QModelIndex row = columns.mapFromSource(files.index(0, 0, root));
    const auto shown = [&](int column) { return columns.index(row.row(), column, row.parent()).data().toString(); };
    QCOMPARE(shown(0), name);
    QCOMPARE(shown(1), sizeText);
    QCOMPARE(shown(2), typeText);
    if (size >= 0)
        QCOMPARE(shown(3), QStringLiteral("2026-12-13 03:17:28"));  // as every window dates things
}

// The dialog opens wide enough for a name, a size and a date, and the next
// time at the size the player left it.
void WindowLanguageTest::openDialogKeepsTheSizeItWasLeftAt()
{
    QSettings().remove(QStringLiteral("openDialogSize"));
    Editor editor;
    QList<QSize> opened;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened << dialog->size();
            dialog->resize(820, 520);
            dialog->reject();
        }
    });
    answer.start();
    QTest::mouseClick(editor.window->读取存档按钮, Qt::LeftButton);
    QTest::mouseClick(editor.window->读取存档按钮, Qt::LeftButton);
    answer.stop();
    QCOMPARE(opened.size(), 2);
    QVERIFY2(opened[0].width() >= 700, qPrintable(QString::number(opened[0].width())));
    QCOMPARE(opened[1], QSize(820, 520));
}

EDITOR_TEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
