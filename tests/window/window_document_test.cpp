// The window draws the open save as the document holds it, whatever the
// player did last: its commands and controls wait for a save and stay as
// the open save has them through a failed or refused open and 另存为.

#include <QMenu>

#include "menu_input.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;

namespace {

const QColor labelGrey(128, 128, 128);
const QColor labelBlack(0, 0, 0);

// What differs from the window as it should be with a save open (`open`) or
// none, by name: empty when every command, control and label is as it should be.
QStringList notAsTheDocument(ui::MainWindow& w, bool open)
{
    QStringList wrong;
    const auto expect = [&](const QObject* thing, bool actual, bool wanted, const char* what) {
        if (actual != wanted)
            wrong << QStringLiteral("%1 %2").arg(thing->objectName(), QString::fromUtf8(what));
    };
    std::vector<QWidget*> controls{w.保存按钮,   w.人物选择框, w.职业选择框, w.武器选择框,  w.防具选择框, w.基础能力栏,
                                   w.魔法栏,     w.关数选择框, w.金钱编辑框, w.等级编辑框,  w.经验编辑框, w.攻击编辑框,
                                   w.防御编辑框, w.攻击修正框, w.防御修正框, w.魔法值编辑框};
    controls.insert(controls.end(), w.magicButtons().begin(), w.magicButtons().end());
    controls.insert(controls.end(), w.troopButtons().begin(), w.troopButtons().end());
    for (QWidget* control : controls)
        expect(control, control->isEnabled(), open, "enabled");

    std::vector<QAction*> commands{w.保存存档动作,       w.另存为动作,     w.历史存档动作,
                                   w.打开存档文件夹动作, w.还原此人物动作, w.还原全部动作,
                                   w.金钱最大动作,       w.复制人物动作,   w.粘贴人物动作};
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("人物菜单"))->actions())
        if (!a->isSeparator())
            commands.push_back(a);  // each command for the shown character, and 对全部人物
    for (QAction* a : commands) {
        const QString name = a->objectName().isEmpty() ? a->text() : a->objectName();
        if (a->isEnabled() != open)
            wrong << name + QStringLiteral(" enabled");
    }

    for (const ui::Label* label : {w.金钱标签, w.关数标签, w.等级标签, w.职业标签, w.经验标签, w.武器标签, w.防具标签,
                                   w.攻击标签, w.防御标签, w.攻击修正标签, w.防御修正标签, w.魔法值标签})
        expect(label, label->palette().color(QPalette::Active, QPalette::WindowText) == labelBlack, open, "black");
    expect(w.基础能力栏, w.基础能力栏->palette().color(QPalette::Active, QPalette::WindowText) == labelBlack, open,
           "caption black");

    // Whatever is open: the file is chosen with 读取存档, the path box and
    // 魔法防御 only show, and the status line offers 存档一览 while none is.
    expect(w.读取存档按钮, w.读取存档按钮->isEnabled(), true, "enabled");
    expect(w.读取存档动作, w.读取存档动作->isEnabled(), true, "enabled");
    expect(w.存档路径框, w.存档路径框->isEnabled(), false, "enabled");
    expect(w.魔法防御编辑框, w.魔法防御编辑框->isEnabled(), false, "enabled");
    expect(w.魔法防御标签, w.魔法防御标签->palette().color(QPalette::Active, QPalette::WindowText) == labelGrey, true,
           "grey");
    expect(w.存档一览按钮, w.存档一览按钮->isVisibleTo(&w), !open, "shown");
    return wrong;
}

// A shortcut pressed in the editor's window once it is the active one.
bool pressInEditor(ui::MainWindow& w, QKeyCombination key)
{
    if (!QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, testsupport::patienceMs))
        return false;
    w.activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, testsupport::patienceMs))
        return false;
    QTest::keyClick(&w, key.key(), key.keyboardModifiers());
    return true;
}

// Ctrl+Shift+S with the name the player gives the dialog.
bool saveAsByKeys(Editor& editor, const QString& path)
{
    ui::FileDialog::setNextFileName(path);
    return pressInEditor(*editor.window, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
}

}  // namespace

class WindowDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowIsDrawnFromTheOpenSaveAfterEveryOpen();
};

// Opening fails, is refused or is another name: each command and control
// stays as the document says, a save open or none.
void WindowDocumentTest::theWindowIsDrawnFromTheOpenSaveAfterEveryOpen()
{
    Editor editor;
    ui::MainWindow& w = *editor.window;
    const QString missing = editor.pathOf(QStringLiteral("missing.dat"));
    const QString notASave = editor.writeSave(randomBytes(4096), QStringLiteral("config.dat"));
    QCOMPARE(notAsTheDocument(w, false), QStringList());

    editor.loadByButton(missing);
    QCOMPARE(notAsTheDocument(w, false), QStringList());
    editor.loadByButton(notASave);  // 取消, as Escape
    QCOMPARE(notAsTheDocument(w, false), QStringList());
    QCOMPARE(w.windowTitle(), ui::programTitle + QStringLiteral("[*]"));

    const QString save = editor.writeSave(sampleSave());
    editor.loadByButton(save);
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    editor.loadByButton(notASave);
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    editor.loadByButton(missing);
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    QCOMPARE(w.存档路径框->text(), QDir::toNativeSeparators(save));

    ui::FileDialog::setNextCancel();
    QVERIFY(pressShortcut(&w, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    const QString other = editor.pathOf(QStringLiteral("other.dat"));
    QVERIFY(saveAsByKeys(editor, other));
    QCOMPARE(notAsTheDocument(w, true), QStringList());
    QCOMPARE(w.存档路径框->text(), QDir::toNativeSeparators(other));
    QCOMPARE(w.windowTitle(), QStringLiteral("other.dat[*] - ") + ui::programTitle);
    QCOMPARE(errorsOnly(ui::Alert::takeRecorded()).size(), 2);  // the missing file, twice
}

EDITOR_TEST_MAIN(WindowDocumentTest)
#include "window_document_test.moc"
