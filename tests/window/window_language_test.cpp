// Qt's own texts as the player meets them, in Chinese whatever the system's
// language: the open dialog, the error box's button and the edit boxes' menu,
// with the application set up as the editor sets it up.

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <memory>

#include "ui/editor_app.h"
#include "../toolkit/modal_watcher.h"
#include "window_fixture.h"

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
    return QTest::qWaitFor([&] { return watcher.answered(); }) && !watcher.closedOne();
}

}  // namespace

class WindowLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void openDialogIsChinese();
    void errorBoxButtonIsChinese();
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
    const bool inspected = inspectModal<QMessageBox>(
        [] { ui::Alert::showError(nullptr, QStringLiteral("无法读取存档"), QStringLiteral("原因")); },
        [&](QMessageBox& box) {
            for (const QAbstractButton* button : box.buttons())
                buttons << button->text();
            box.buttons().front()->click();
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
    QCOMPARE(notChinese(texts), QStringList{});
}

QTEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
