// The about box: the program's name, version and licence, and the notice of
// every component the build's table lists for it, reachable from the window.

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "ui/about/about_dialog.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;

namespace {

// One component as a row of the build's table gives it: the name that must begin its list item and
// notice, and the licence that must appear in both.
struct TableRow {
    QString name;
    QString licence;
};

// The components licenses/components.txt lists for this build.
std::vector<TableRow> tableRowsOfThisBuild()
{
#ifdef Q_OS_WIN
    // The value that must stand in a row's first field for the row to belong to this build; rows
    // marked for the other platform are skipped.
    const QString build = QStringLiteral("windows");
#else
    const QString build = QStringLiteral("linux");
#endif
    QFile table(QStringLiteral(EDITOR_COMPONENT_TABLE));
    // A table that cannot be opened gives no rows, so the component test then fails on its count
    // check instead of passing with nothing to compare.
    if (!table.open(QIODevice::ReadOnly))
        return {};
    std::vector<TableRow> rows;
    for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u'|');
        // Skipped are lines starting with '#', lines that do not split into exactly seven
        // '|'-separated fields, and rows for another build; field 1 is the name and field 2 the
        // licence.
        if (line.startsWith(u'#') || fields.size() != 7 || fields[0].trimmed() != build)
            continue;
        rows.push_back({fields[1].trimmed(), fields[2].trimmed()});
    }
    return rows;
}

// Presses F1 on the active window, as a player would.
QDialog* openAboutBox(QWidget* window)
{
    window->activateWindow();
    // The key goes to the window only once it is active; if it does not become active within the
    // patience time, there is no box to return.
    if (!QTest::qWaitForWindowActive(window, testsupport::patienceMs))
        return nullptr;
    QTest::keyClick(window, Qt::Key_F1);
    // The box is found by its object name among the window's children, so null means F1 opened
    // nothing.
    return window->findChild<QDialog*>(QStringLiteral("关于对话框"));
}

}  // namespace

class WindowAboutTest : public QObject {
    Q_OBJECT

private slots:
    void f1OpensOneAboutBoxWithNameVersionAndLicence()
    {
        Editor editor;
        QDialog* about = openAboutBox(editor.window.get());
        QVERIFY(about);
        QTRY_VERIFY_WITH_TIMEOUT(about->isVisible(), testsupport::patienceMs);
        QCOMPARE(about->windowTitle(), QStringLiteral("关于 PC 苍穹棋局2 存档修改器"));
        QCOMPARE(control<QLabel>(about, "名称标签")->text(), QStringLiteral("PC 苍穹棋局2 存档修改器"));
        QVERIFY(control<QLabel>(about, "版本标签")->text().contains(QStringLiteral(EDITOR_VERSION)));
        QVERIFY(control<QLabel>(about, "许可说明标签")->text().contains(QStringLiteral("GPL-3.0-or-later")));

        // The licence's full text shows at first and again from its button.
        auto* text = control<QPlainTextEdit>(about, "许可文本框");
        QVERIFY(text->isReadOnly());
        const QString licence = text->toPlainText();
        QVERIFY(licence.contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
        QVERIFY(licence.contains(QStringLiteral("Version 3, 29 June 2007")));
        QVERIFY(licence.contains(QStringLiteral("any later version")));
        auto* components = control<QListWidget>(about, "第三方组件列表");
        QTest::mouseClick(components->viewport(), Qt::LeftButton, {},
                          components->visualItemRect(components->item(0)).center());
        // Clicking the first component replaces the licence text with that component's notice, and
        // the button below must bring the licence back.
        QVERIFY(text->toPlainText() != licence);
        QTest::mouseClick(control<QPushButton>(about, "许可证全文按钮"), Qt::LeftButton);
        QCOMPARE(text->toPlainText(), licence);

        // Asked for again while it is open, the same box comes to the front.
        ui::showAboutDialog(editor.window.get());
        // A second request while the box is open must not create another child dialog.
        QCOMPARE(editor.window->findChildren<QDialog*>(QStringLiteral("关于对话框")).size(), 1);
        about->close();
        QTRY_VERIFY_WITH_TIMEOUT(!editor.window->findChild<QDialog*>(QStringLiteral("关于对话框")),
                                 testsupport::patienceMs);
    }

    void everyComponentOfTheTableIsListedWithItsNotice()
    {
        const std::vector<TableRow> rows = tableRowsOfThisBuild();
        // At least four rows are needed, which also catches a missing or unreadable table.
        QVERIFY(rows.size() >= 4);
        Editor editor;
        QDialog* about = openAboutBox(editor.window.get());
        QVERIFY(about);
        auto* components = control<QListWidget>(about, "第三方组件列表");
        auto* text = control<QPlainTextEdit>(about, "许可文本框");
        // The list must hold the table's rows in the same order, since item i is compared with row
        // i.
        QCOMPARE(components->count(), static_cast<int>(rows.size()));
        QVERIFY(components->item(0)->text().startsWith(QStringLiteral("Qt 6")));
        for (int i = 0; i < components->count(); ++i) {
            const TableRow& row = rows[static_cast<std::size_t>(i)];
            QListWidgetItem* item = components->item(i);
            QVERIFY2(item->text().startsWith(row.name) && item->text().contains(row.licence), qPrintable(item->text()));
            // Scrolling first keeps the item's rectangle inside the viewport, so the click lands
            // on that item.
            components->scrollToItem(item);
            QTest::mouseClick(components->viewport(), Qt::LeftButton, {}, components->visualItemRect(item).center());
            const QString notice = text->toPlainText();
            QVERIFY2(notice.startsWith(row.name + u'\n'), qPrintable(row.name));
            QVERIFY2(notice.contains(QStringLiteral("许可证：") + row.licence), qPrintable(row.name));
            QVERIFY2(notice.contains(QStringLiteral("源代码：")), qPrintable(row.name));
            // The licence files themselves follow, each under its name and never empty.
            const QStringList texts = notice.split(QRegularExpression(QStringLiteral("\n?==== [^\n]+ ====\n")));
            QVERIFY2(texts.size() >= 2, qPrintable(row.name));
            // The header piece is skipped; each file's text must be over twenty characters once
            // trimmed.
            for (qsizetype t = 1; t < texts.size(); ++t)
                QVERIFY2(texts[t].trimmed().size() > 20, qPrintable(row.name));
        }
        about->close();
    }
};

EDITOR_TEST_MAIN(WindowAboutTest)
#include "window_about_test.moc"
