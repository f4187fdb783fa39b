// What the window shows besides the save's values: troop pictures drawn for
// the screen's scale, the range of every number box in its tooltip, and a
// keyboard order a player can follow.

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cstdlib>

#include "art/troop_drawing.h"
#include "art/troop_strips.h"
#include "ui/startup/colour_scheme.h"
#include "ui/startup/editor_app.h"
#include "save/field_limits.h"
#include "save/game_tables.h"
#include "ui/editing/troop_pictures.h"
#include "window_fixture.h"
#include "support/test_main.h"

using namespace windowtest;

class WindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void anUnknownClassShowsItsCode();
    void compiledPicturesAreTheDrawingsOwn();
    void picturesAreDrawnForEachScale_data();
    void picturesAreDrawnForEachScale();
    void disabledPicturesAreGreyedAsTheStyleGreysThem_data();
    void disabledPicturesAreGreyedAsTheStyleGreysThem();
    void screensGetPicturesAtTheirOwnScale();
#ifndef Q_OS_WIN
    void windowIconHoldsEachSizeDrawnForIt();
#endif
    void numberBoxesAndLabelsTellTheirRange_data();
    void numberBoxesAndLabelsTellTheirRange();
    void tabGoesThroughTheWindowAndEndsAtTheLink();
    void arrowsMoveThroughTheGridsBySpaceTheyToggle_data();
    void arrowsMoveThroughTheGridsBySpaceTheyToggle();
    void altLettersReachTheFields_data();
    void altLettersReachTheFields();
    void altLettersGoWhenAMenuOpens_data();
    void altLettersGoWhenAMenuOpens();
    void everyTroopPictureHasAName();
    void theFirstStartSaysWhatToDo();
    void darkSettingsAreRead_data();
    void darkSettingsAreRead();
};

namespace {

// The largest difference between two images of one size in any channel of any pixel.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

const std::vector<double> scalesToDraw{1.0, 1.25, 1.5, 2.0, 3.0};

}  // namespace

// The 1x strips compiled in are what the drawing gives at 1x, so a scaled
// screen, whose pictures the program draws, shows the same figures. Another
// build of Qt may round a few edge pixels the other way (the Windows one
// does), so a channel may differ by one.
void WindowLookTest::compiledPicturesAreTheDrawingsOwn()
{
    for (int list = 1; list <= static_cast<int>(save::troopPictureListSizes.size()); ++list) {
        const QImage compiled = ui::troopStrip(list, 1.0);
        const QImage drawn = troop_art::drawTroopStrip(list, 1.0);
        QVERIFY(!compiled.isNull());
        QCOMPARE(compiled.size(), drawn.size());
        QCOMPARE(compiled.format(), drawn.format());
        QVERIFY2(largestChannelDifference(compiled, drawn) <= 1, qPrintable(QStringLiteral("list %1").arg(list)));
    }
}

void WindowLookTest::picturesAreDrawnForEachScale_data()
{
    QTest::addColumn<double>("ratio");
    for (const double scale : scalesToDraw)
        QTest::newRow(qPrintable(QStringLiteral("%1x").arg(scale))) << scale;
}

namespace {

// A picture as Qt's style greys an icon for a disabled button, in the
// application's palette.
QImage styleGreyed(const QPixmap& picture)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    QImage grey = QApplication::style()
                      ->generatedIconPixmap(QIcon::Disabled, picture, &option)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32);
    grey.setDevicePixelRatio(picture.devicePixelRatio());
    return grey;
}

}  // namespace

// At each device pixel ratio a button's icon gives the picture drawn at that
// scale, pixel for pixel, and not the 1x picture stretched; the same holds
// for the greyed look of a disabled button.
void WindowLookTest::picturesAreDrawnForEachScale()
{
    QFETCH(double, ratio);
    const std::vector<QIcon> icons = ui::troopPictureIcons(2, scalesToDraw);
    QCOMPARE(icons.size(), std::size_t{21});
    const int side = art::troopPicturePixels(ratio);
    const QImage strip = ui::troopStrip(2, ratio);
    QCOMPARE(strip.size(), QSize(21 * side, side));
    for (const int n : {1, 7, 20}) {
        const QPixmap shown = icons[static_cast<std::size_t>(n)].pixmap(QSize(24, 24), ratio);
        QCOMPARE(shown.size(), QSize(side, side));
        QCOMPARE(shown.devicePixelRatio(), ratio);
        QImage expected = strip.copy(n * side, 0, side, side).convertToFormat(QImage::Format_ARGB32);
        expected.setDevicePixelRatio(ratio);
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32), expected);
        if (ratio != 1.0) {
            QImage stretched = icons[static_cast<std::size_t>(n)]
                                   .pixmap(QSize(24, 24), 1.0)
                                   .toImage()
                                   .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_ARGB32);
            stretched.setDevicePixelRatio(ratio);
            QVERIFY(stretched != expected);
        }
        const QImage grey = icons[static_cast<std::size_t>(n)].pixmap(QSize(24, 24), ratio, QIcon::Disabled).toImage();
        QCOMPARE(grey.size(), QSize(side, side));
        QVERIFY(grey.convertToFormat(QImage::Format_ARGB32) != expected);
    }
}

// A disabled button's picture is greyed as Qt's style greys icons, in a
// light, a dark and a strongly coloured palette alike (the scale of greys
// follows the palette's disabled window colour).
void WindowLookTest::disabledPicturesAreGreyedAsTheStyleGreysThem_data()
{
    QTest::addColumn<QColor>("window");
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef);
    QTest::newRow("dark") << QColor(0x2d, 0x2d, 0x2d);
    QTest::newRow("strong blue") << QColor(0x10, 0x20, 0xf0);
}

void WindowLookTest::disabledPicturesAreGreyedAsTheStyleGreysThem()
{
    QFETCH(QColor, window);
    const QPalette before = QApplication::palette();
    QPalette palette = before;
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    QApplication::setPalette(palette);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    const std::vector<QIcon> icons = ui::troopPictureIcons(3, {1.0});
    for (const QIcon& icon : icons) {
        const QImage grey =
            icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = styleGreyed(icon.pixmap(QSize(24, 24), 1.0));
        QCOMPARE(grey.size(), expected.size());
        // Qt's vector code takes the alpha out of a half-transparent edge
        // pixel a step apart from its one-pixel function: a shade or two.
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) {
                const QRgb a = grey.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                QVERIFY2(
                    qAlpha(a) == qAlpha(b) && std::abs(qRed(a) - qRed(b)) <= 2 &&
                        std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2,
                    qPrintable(QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16)));
            }
    }
}

void WindowLookTest::screensGetPicturesAtTheirOwnScale()
{
    // A screen's own scale, a whole number of pixels a side (31 at 130 %).
    const std::pair<double, double> rows[] = {{1.0, 1.0},         {0.75, 1.0},  {1.01, 1.0}, {1.25, 1.25},
                                              {1.3, 31.0 / 24.0}, {1.75, 1.75}, {2.5, 2.5},  {9.0, 6.0}};
    for (const auto& [ratio, scale] : rows)
        QCOMPARE(ui::troopPictureScaleFor(ratio), scale);
    // The window's buttons hold the pictures for this screen, drawn for it.
    Editor editor;
    const double ratio = editor.window->devicePixelRatioF();
    const QPixmap shown = editor.troopButton(20)->icon().pixmap(QSize(24, 24), ratio);
    QCOMPARE(shown.width(), art::troopPicturePixels(ui::troopPictureScaleFor(ratio)));
}

#ifndef Q_OS_WIN
// Outside Windows the window icon comes from the program; the 16-pixel icon
// at each scale is a picture drawn at that size.
void WindowLookTest::windowIconHoldsEachSizeDrawnForIt()
{
    // The program's set-up, but with this test's own settings and data folders.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    setUpEditorApplication(*qApp);
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);

    const QIcon icon = QApplication::windowIcon();
    QList<QSize> expected;
    for (const int size : {16, 24, 32, 48, 64, 96})
        expected << QSize(size, size);
    QCOMPARE(icon.availableSizes(), expected);
    for (const double ratio : {1.0, 1.5, 2.0, 3.0}) {
        const int side = static_cast<int>(16 * ratio);
        const QImage shown = icon.pixmap(QSize(16, 16), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
        QImage drawn = QImage(QStringLiteral(":/icon/program-%1.png").arg(side)).convertToFormat(QImage::Format_ARGB32);
        drawn.setDevicePixelRatio(ratio);
        QCOMPARE(shown, drawn);
    }
}
#endif

void WindowLookTest::numberBoxesAndLabelsTellTheirRange_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("range");
    QTest::newRow("level") << "等级编辑框"
                           << "等级标签"
                           << "1–10";
    QTest::newRow("experience") << "经验编辑框"
                                << "经验标签"
                                << "0–255";
    QTest::newRow("attack") << "攻击编辑框"
                            << "攻击标签"
                            << "0–99";
    QTest::newRow("defence") << "防御编辑框"
                             << "防御标签"
                             << "0–99";
    QTest::newRow("attack modifier") << "攻击修正框"
                                     << "攻击修正标签"
                                     << "0–99";
    QTest::newRow("defence modifier") << "防御修正框"
                                      << "防御修正标签"
                                      << "0–99";
    QTest::newRow("magic points") << "魔法值编辑框"
                                  << "魔法值标签"
                                  << "0–99";
    QTest::newRow("money") << "金钱编辑框"
                           << "金钱标签"
                           << "0–327670";
    QTest::newRow("magic defence") << "魔法防御编辑框"
                                   << "魔法防御标签"
                                   << "不能修改";
}

void WindowLookTest::numberBoxesAndLabelsTellTheirRange()
{
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(QString, range);
    Editor editor;
    const QString boxTip = control<ui::EditBox>(editor.window.get(), box.toUtf8().constData())->toolTip();
    const QString labelTip = control<ui::Label>(editor.window.get(), label.toUtf8().constData())->toolTip();
    QVERIFY2(boxTip.contains(range), qPrintable(boxTip));
    QCOMPARE(labelTip, boxTip);
    if (box == QStringLiteral("金钱编辑框"))
        QVERIFY2(boxTip.contains(QStringLiteral("按 10 为单位")), qPrintable(boxTip));
}

// Tab from the load button visits every enabled control once: the
// character's boxes, the spells, the troop types, the stage and the money,
// and the home-page link last.
void WindowLookTest::tabGoesThroughTheWindowAndEndsAtTheLink()
{
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    editor.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get(), testsupport::patienceMs));
    editor.window->读取存档按钮->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited{editor.window->读取存档按钮};
    for (int step = 0; step < 200; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == visited.front())
            break;
        QVERIFY2(!visited.contains(now), qPrintable(now->objectName()));
        visited << now;
    }
    QCOMPARE(visited.back(), editor.window->超级按钮1);
    const auto at = [&](QWidget* w) { return visited.indexOf(w); };
    QVERIFY(at(editor.window->人物选择框) < at(editor.window->等级编辑框));
    QVERIFY(at(editor.window->魔法值编辑框) < at(editor.window->魔法格));
    QVERIFY(at(editor.window->魔法格) < at(editor.window->兵种格));
    QVERIFY(at(editor.window->兵种格) < at(editor.window->关数选择框));
    QVERIFY(at(editor.window->关数选择框) < at(editor.window->金钱编辑框));
    // Two buttons at the top, four lists, seven number boxes, the spells and
    // the troop types as one stop each, stage, money and link.
    QCOMPARE(visited.size(), 2 + 4 + 7 + 1 + 1 + 3);
}

void WindowLookTest::arrowsMoveThroughTheGridsBySpaceTheyToggle_data()
{
    QTest::addColumn<QString>("from");  // a spell's name, or a troop type's number
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("to");
    const auto keys = [](std::initializer_list<int> k) { return QList<int>(k); };
    // clang-format off
    QTest::newRow("troops: down a column") << "1" << keys({Qt::Key_Down, Qt::Key_Down}) << "9";
    QTest::newRow("troops: into the short row") << "16" << keys({Qt::Key_Down}) << "19";
    QTest::newRow("troops: across to the next group") << "19" << keys({Qt::Key_Right}) << "20";
    QTest::newRow("troops: the last") << "1" << keys({Qt::Key_End}) << "67";
    QTest::newRow("spells: along a row") << "魔法箭" << keys({Qt::Key_Right, Qt::Key_Right}) << "雷电";
    QTest::newRow("spells: down over a gap") << "地震" << keys({Qt::Key_Down}) << "回复2";
    QTest::newRow("spells: down to the summons") << "虚弱" << keys({Qt::Key_Down, Qt::Key_Down}) << "召唤4";
    // clang-format on
}

// Inside a grid the arrow keys go by row and column, and Space toggles the
// button reached as a click does: a pending edit for the character.
void WindowLookTest::arrowsMoveThroughTheGridsBySpaceTheyToggle()
{
    QFETCH(QString, from);
    QFETCH(QList<int>, keys);
    QFETCH(QString, to);
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    editor.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    const auto button = [&](const QString& name) {
        bool number = false;
        const int n = name.toInt(&number);
        return number ? editor.troopButton(n) : editor.magicButton(name.toUtf8().constData());
    };
    button(from)->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(button(from).hasFocus(), testsupport::patienceMs);
    for (const int key : keys)
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QVERIFY(button(to).hasFocus());

    const bool wasOn = button(to)->isOn();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(button(to)->isOn(), !wasOn);
    const auto field = to.toInt() > 0 ? save::CharacterField::troopBits : save::CharacterField::magicBits;
    QCOMPARE(editor.edited(field, 0), 1);
}

void WindowLookTest::altLettersReachTheFields_data()
{
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("field");
    QTest::newRow("level") << int(Qt::Key_L) << "等级编辑框";
    QTest::newRow("money") << int(Qt::Key_Q) << "金钱编辑框";
    QTest::newRow("class") << int(Qt::Key_Z) << "职业选择框";
    QTest::newRow("attack, in its group") << int(Qt::Key_G) << "攻击编辑框";
    QTest::newRow("spells") << int(Qt::Key_P) << "魔法格";
    QTest::newRow("troop types") << int(Qt::Key_B) << "兵种格";
}

// Alt and a field's letter put the focus in the field; holding Alt shows the letters.
void WindowLookTest::altLettersReachTheFields()
{
    QFETCH(int, letter);
    QFETCH(QString, field);
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    editor.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    editor.window->读取存档按钮->setFocus();

    QTest::keyPress(editor.window->读取存档按钮, Qt::Key_Alt, Qt::AltModifier);
    auto* tag = editor.window->findChild<QLabel*>(QStringLiteral("Alt字母L"));
    QVERIFY(tag && tag->isVisible());
    QTest::keyRelease(editor.window->读取存档按钮, Qt::Key_Alt);
    QVERIFY(!tag->isVisible());

    QTest::keyClick(editor.window.get(), static_cast<Qt::Key>(letter), Qt::AltModifier);
    QWidget* expected = editor.window->findChild<QWidget*>(field);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), expected, testsupport::patienceMs);
}

void WindowLookTest::altLettersGoWhenAMenuOpens_data()
{
    QTest::addColumn<int>("menuKey");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "文件菜单";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "编辑菜单";
}

// Alt and a menu's letter open the menu; Alt is let go inside it, as the
// menu holds the keyboard. The letters are gone, with the menu open and
// after it closes, and not drawn over the labels.
void WindowLookTest::altLettersGoWhenAMenuOpens()
{
    QFETCH(int, menuKey);
    QFETCH(QString, menu);
    Editor editor;
    editor.loadByButton(editor.writeSave(sampleSave()));
    editor.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
    QWidget* focused = editor.window->等级编辑框;
    focused->setFocus();

    // The tags are made when Alt is first held.
    QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
    auto* tag = editor.window->findChild<QLabel*>(QStringLiteral("Alt字母L"));
    QVERIFY(tag);
    QVERIFY(tag->isVisible());
    QTest::keyPress(focused, static_cast<Qt::Key>(menuKey), Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), testsupport::patienceMs);
    QWidget* opened = QApplication::activePopupWidget();
    QCOMPARE(opened->objectName(), menu);
    QTest::keyRelease(opened, static_cast<Qt::Key>(menuKey), Qt::AltModifier);
    QTest::keyRelease(opened, Qt::Key_Alt);
    QVERIFY(!tag->isVisible());

    QTest::keyClick(opened, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!opened->isVisible(), testsupport::patienceMs);
    QVERIFY(!tag->isVisible());
}

// A troop picture is named by its number and group, the same name wherever the window names it.
void WindowLookTest::everyTroopPictureHasAName()
{
    Editor editor;
    for (int n = 1; n <= 67; ++n) {
        const QString name = QString::fromStdString(save::troopTypeName(n));
        QCOMPARE(editor.troopButton(n)->toolTip(), name);
        QCOMPARE(editor.troopButton(n)->accessibleName(), name);
    }
    QCOMPARE(editor.troopButton(12)->toolTip(), QStringLiteral("兵种 12（第 1 组）"));
    QCOMPARE(editor.troopButton(40)->toolTip(), QStringLiteral("兵种 40（第 3 组）"));
}

// Before a save is loaded, the path box and the status line say how to load one.
void WindowLookTest::theFirstStartSaysWhatToDo()
{
    Editor editor;
    QVERIFY(editor.window->存档路径框->text().isEmpty());
    QVERIFY(editor.window->存档路径框->placeholderText().contains(QStringLiteral("读取存档")));
    QVERIFY(editor.window->状态栏->currentMessage().contains(QStringLiteral("读取存档")));
    editor.loadByButton(editor.writeSave(sampleSave()));
    QVERIFY(!editor.window->状态栏->currentMessage().contains(QStringLiteral("读取存档")));
}

void WindowLookTest::darkSettingsAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dark");
    // clang-format off
    QTest::newRow("GTK prefers dark") << "gtk" << "[Settings]\ngtk-application-prefer-dark-theme=1\n" << true;
    QTest::newRow("GTK prefers dark, spaced") << "gtk" << "[Settings]\ngtk-application-prefer-dark-theme = true\n" << true;
    QTest::newRow("GTK dark theme") << "gtk" << "[Settings]\ngtk-theme-name=Adwaita-dark\n" << true;
    QTest::newRow("GTK light") << "gtk" << "[Settings]\ngtk-theme-name=Adwaita\ngtk-application-prefer-dark-theme=0\n" << false;
    QTest::newRow("GTK nothing") << "gtk" << "" << false;
    QTest::newRow("KDE Breeze Dark") << "kde" << "[General]\nColorScheme=BreezeDark\n" << true;
    QTest::newRow("KDE Breeze") << "kde" << "[General]\nColorScheme=BreezeLight\n" << false;
    QTest::newRow("theme variant") << "theme" << "Adwaita:dark" << true;
    QTest::newRow("theme with dark in a word") << "theme" << "Darkling" << false;
    // clang-format on
}

// What the editor reads of the desktop's light or dark setting on Linux;
// its dark palette is dark, with light text.
void WindowLookTest::darkSettingsAreRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, dark);
    const bool read = kind == QLatin1String("gtk") ? ui::gtkSettingsPreferDark(text)
        : kind == QLatin1String("kde")             ? ui::kdeGlobalsPreferDark(text)
                                                   : ui::themeNameIsDark(text);
    QCOMPARE(read, dark);
    const QPalette palette = ui::darkPalette();
    QVERIFY(palette.color(QPalette::Window).lightness() < 128);
    QVERIFY(palette.color(QPalette::WindowText).lightness() > 200);
}

EDITOR_TEST_MAIN(WindowLookTest)
// A class code the game's table lacks is shown as unknown with its code, and
// its tooltip says so; a known one shows its name and no such tooltip.
void WindowLookTest::anUnknownClassShowsItsCode()
{
    Editor editor;
    auto bytes = sampleSave();
    bytes[addressOf(0, save::CharacterField::classCode)] = 201;
    bytes[addressOf(1, save::CharacterField::classCode)] =
        static_cast<std::uint8_t>(save::classEntries(save::tableLines(), 1).front().value);
    editor.loadByButton(editor.writeSave(bytes));
    ui::ComboBox* classes = editor.window->职业选择框;
    QCOMPARE(classes->selection(), -1);
    QCOMPARE(classes->placeholderText(), QStringLiteral("未知(201)"));
    QVERIFY2(classes->toolTip().contains(QStringLiteral("职业代码是 201")), qPrintable(classes->toolTip()));
    editor.chooseCharacter(1);  // a class the table knows
    QVERIFY(classes->selection() >= 0);
    QCOMPARE(classes->toolTip(), QString());
    QVERIFY(!classes->currentText().isEmpty());
}

#include "window_look_test.moc"
