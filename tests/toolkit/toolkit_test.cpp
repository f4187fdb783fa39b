// Tests of the toolkit layer: the event rule (program writes run edit-box
// handlers, program selections run none) and the seams the window tests rely on.
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/drop_target.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/alert.h"
#include "ui/toolkit/alt_letters.h"
#include "ui/toolkit/screen_fit.h"
#include "ui/toolkit/toggle_button.h"
#include "ui/toolkit/toggle_grid.h"
#include "ui/toolkit/web_link.h"
#include "modal_watcher.h"
#include "player_input.h"
#include "support/patience.h"
#include "support/test_main.h"
#include "support/scratch_settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using ui::EditBox;

// Window code cannot reach QLineEdit::setText on an edit box by accident.
template <typename Box>
concept CanSetText = requires(Box& box)
{
    // The requirement holds only if setText can be called with a QString on a non-const box, so
    // the assertion below fails the build as soon as EditBox offers a reachable setText.
    box.setText(QString());
};
template <typename Box>
concept CanClear = requires(Box& box)
{
    // Same test for clear, the other way a window could empty an edit box without going through
    // writeText.
    box.clear();
};
// The QLineEdit half of each assertion proves the concept can be satisfied at all; without it a
// concept that never compiles would make the EditBox half pass for the wrong reason.
static_assert(CanSetText<QLineEdit> && !CanSetText<EditBox>);
static_assert(CanClear<QLineEdit> && !CanClear<EditBox>);

namespace {

// Counts the reddish pixels of a widget as drawn, to see a colour reach the screen.
int redPixels(QWidget& widget)
{
    // grab paints the widget into a pixmap even when it has never been shown, so the count
    // reflects what painting produces rather than what the palette holds.
    const QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only nearly pure red counts: (255, 0, 0) does, while antialiased edges blended with
            // a light background, such as (255, 128, 128), do not. So the count stays zero until
            // some text is actually drawn red.
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                ++count;
        }
    }
    return count;
}

}  // namespace

// QtTest runs each private slot as a test in the order declared; a slot named X_data supplies the
// rows that X reads with QFETCH.
class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot, so the style it sets holds for all pixel checks below.
    void initTestCase();

    void programWriteRunsHandlerOnce_data();
    void programWriteRunsHandlerOnce();
    void handlerMayCorrectItsOwnBox();
    void typingRunsHandlerPerChange_data();
    void typingRunsHandlerPerChange();
    void leavingNumberBoxClampsIt_data();
    void leavingNumberBoxClampsIt();
    void digitsArriveEveryWay_data();
    void digitsArriveEveryWay();

    void programSelectionClampsAndRunsNothing_data();
    void programSelectionClampsAndRunsNothing();
    void itemValueOutsideListIsMinusOne();
    void userChoiceRunsHandler_data();
    void userChoiceRunsHandler();

    void setOnRunsNothing();
    void clickFlipsThenRunsHandler_data();
    void clickFlipsThenRunsHandler();
    void faceShowsTheState_data();
    void faceShowsTheState();
    // Reuses the face test's rows, so the focus ring is checked in the same four states with the
    // same expected background and frame colours.
    void focusRingKeepsTheState_data() { faceShowsTheState_data(); }
    void focusRingKeepsTheState();

    void darkPaletteKeepsPicturesAndFocusLegible();
    void gridIsOneTabStopMovedThroughByArrows_data();
    void gridIsOneTabStopMovedThroughByArrows();
    void gridComesBackToTheButtonLastUsed();
    void gridCellsLookLikeToggleButtons_data();
    void gridCellsLookLikeToggleButtons();
    void gridCellsAreToldToScreenReaders();
    void altShowsLettersThatReachTheirFields();

    void columnsAlignAndKeepTheEntries();
    void columnsFollowNewEntriesAndFont();

    void windowTooLargeForTheScreenScrollsItsContent();
    void dialogTooLargeForTheScreenIsMadeSmaller();

    void colourShowsOnScreen_data();
    void colourShowsOnScreen();
    void groupFrameRunsThroughTheCaption_data();
    void groupFrameRunsThroughTheCaption();

    void dropDeliversLocalPaths_data();
    void dropDeliversLocalPaths();

    void fileDialogSeamAnswersWithoutShowing();
    void messagesAreRecordedInsteadOfShown();
    void questionBoxAnswersByKey_data();
    void questionBoxAnswersByKey();
    void webAddressGoesToOpener();
};

void ToolkitTest::initTestCase()
{
    testsupport::nameAsTestProgram();
    // The editor runs in Fusion, which draws captions in WindowText.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// ---- edit box ----

void ToolkitTest::programWriteRunsHandlerOnce_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("written");
    // clang-format off
    QTest::newRow("unchanged text") << "42" << "42";
    QTest::newRow("changed text") << "42" << "43";
    QTest::newRow("empty over empty") << "" << "";
    // clang-format on
}

// The first write happens before the handler is attached, so only the second write can show up in
// the list.
void ToolkitTest::programWriteRunsHandlerOnce()
{
    QFETCH(QString, before);
    QFETCH(QString, written);
    EditBox box;
    box.writeText(before);
    QStringList seen;
    box.onTextChanged([&] { seen.append(box.text()); });

    box.writeText(written);

    // The whole list is compared, so a second run (for example one from a change signal and one
    // from the write itself) fails the test.
    QCOMPARE(seen, QStringList{written});
}

// A write from inside the handler re-enters it: the handler sees "12", writes "10", then runs
// again and sees "10". Since 10 is not above 10, it writes nothing more and the recursion ends.
void ToolkitTest::handlerMayCorrectItsOwnBox()
{
    EditBox box;
    QStringList seen;
    box.onTextChanged([&] {
        seen.append(box.text());
        if (box.text().toInt() > 10)
            box.writeText(QStringLiteral("10"));
    });

    box.writeText(QStringLiteral("12"));

    QCOMPARE(box.text(), QStringLiteral("10"));
    // Both runs are expected, in that order: the outer one for the program write and the inner one
    // for the correction.
    QCOMPARE(seen, (QStringList{QStringLiteral("12"), QStringLiteral("10")}));
}

void ToolkitTest::typingRunsHandlerPerChange_data()
{
    QTest::addColumn<EditBox::InputMode>("mode");
    QTest::addColumn<int>("maxCharacters");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("normal") << EditBox::InputMode::Normal << 32 << "a1" << QStringList{"a", "a1"};
    // For "1x2" the x is refused, and a refused key runs nothing, so only two runs are seen: "1"
    // and "12".
    QTest::newRow("byte rejects letters") << EditBox::InputMode::Byte << 32 << "1x2" << QStringList{"1", "12"};
    QTest::newRow("byte rejects minus") << EditBox::InputMode::Byte << 32 << "-5" << QStringList{"5"};
    // Of the six keys only 3 and 4 get through; the minus signs, the blank and the letter each
    // leave the text as it was.
    QTest::newRow("unsigned rejects minus, blanks and letters")
        << EditBox::InputMode::Unsigned << 32 << "-3 x-4" << QStringList{"3", "34"};
    // Each full-width digit is taken as its ASCII digit and counts as one change, just like typing
    // the ASCII digit.
    QTest::newRow("full-width digits become ASCII, one change each")
        << EditBox::InputMode::Unsigned << 32 << "１２" << QStringList{"1", "12"};
    QTest::newRow("full-width digits in a byte box") << EditBox::InputMode::Byte << 32 << "９a" << QStringList{"9"};
    // The full-width minus, the full-width letter and the ideographic space are all refused, so
    // only the final 7 runs the handler.
    QTest::newRow("full-width letters and minus are refused")
        << EditBox::InputMode::Unsigned << 32 << "－ａ　7" << QStringList{"7"};
    // With a limit of two characters the third key is refused, so the handler runs twice rather
    // than three times.
    QTest::newRow("length limit") << EditBox::InputMode::Normal << 2 << "abc" << QStringList{"a", "ab"};
}

// Feeds the typed string key by key through the player-input helper and expects one handler run
// for each character the box accepts, with the text as it stands after that character.
void ToolkitTest::typingRunsHandlerPerChange()
{
    QFETCH(EditBox::InputMode, mode);
    QFETCH(int, maxCharacters);
    QFETCH(QString, typed);
    QFETCH(QStringList, seen);
    EditBox box;
    box.setInputMode(mode);
    box.setMaxCharacters(maxCharacters);
    QStringList texts;
    box.onTextChanged([&] { texts.append(box.text()); });

    playerinput::typeText(&box, typed);

    QCOMPARE(texts, seen);
}

void ToolkitTest::leavingNumberBoxClampsIt_data()
{
    QTest::addColumn<EditBox::InputMode>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("settled");
    // clang-format off
    QTest::newRow("byte above range") << EditBox::InputMode::Byte << "300" << "255";
    QTest::newRow("byte empty") << EditBox::InputMode::Byte << "" << "0";
    QTest::newRow("byte leading zeros") << EditBox::InputMode::Byte << "007" << "7";
    QTest::newRow("byte in range") << EditBox::InputMode::Byte << "200" << "200";
    // Eleven digits are past what an int can hold, and the box still settles at 255.
    QTest::newRow("byte far above range") << EditBox::InputMode::Byte << "99999999999" << "255";
    // The unsigned box's ceiling is 2147483647, the largest 32-bit signed int, whether the typed
    // number is just past it or far past it.
    QTest::newRow("unsigned far above range")
        << EditBox::InputMode::Unsigned << "123456789012345678901234567890" << "2147483647";
    QTest::newRow("unsigned just above range") << EditBox::InputMode::Unsigned << "2147483648" << "2147483647";
    QTest::newRow("unsigned at the top") << EditBox::InputMode::Unsigned << "2147483647" << "2147483647";
    // An empty number box settles at "0", so leaving it never leaves it blank.
    QTest::newRow("unsigned empty") << EditBox::InputMode::Unsigned << "" << "0";
    QTest::newRow("unsigned leading zeros") << EditBox::InputMode::Unsigned << "0017" << "17";
    QTest::newRow("unsigned in range") << EditBox::InputMode::Unsigned << "327670" << "327670";
    // A normal box is not treated as a number, so leading zeros survive leaving it.
    QTest::newRow("normal left alone") << EditBox::InputMode::Normal << "007" << "007";
    // clang-format on
}

void ToolkitTest::leavingNumberBoxClampsIt()
{
    QFETCH(EditBox::InputMode, mode);
    QFETCH(QString, typed);
    QFETCH(QString, settled);
    // A second edit box after the one under test gives Tab somewhere to move the focus, so that
    // leaving actually happens.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new EditBox;
    box->setInputMode(mode);
    layout->addWidget(box);
    layout->addWidget(new EditBox);
    window.show();
    // Keyboard focus and key clicks need an active window; without the wait, setFocus could do
    // nothing and the Tab would go nowhere.
    QVERIFY(QTest::qWaitForWindowActive(&window, testsupport::patienceMs));
    box->setFocus();
    QTest::keyClicks(box, typed);
    QStringList seen;
    // The handler is attached after typing, so only a change made by leaving the box is recorded.
    box->onTextChanged([&] { seen.append(box->text()); });

    QTest::keyClick(box, Qt::Key_Tab);

    QVERIFY(!box->hasFocus());
    QCOMPARE(box->text(), settled);
    // The handler runs only when leaving the box changed its text.
    QCOMPARE(seen, settled == typed ? QStringList{} : QStringList{settled});
}

void ToolkitTest::digitsArriveEveryWay_data()
{
    // Each row starts from the box holding "123", all of it selected.
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("paste, full-width") << "paste" << "" << "４５６" << "456";
    // A paste holding any refused character is refused whole: the box keeps "123" rather than
    // keeping just the digits "45".
    QTest::newRow("paste, minus is refused whole") << "paste" << "" << "-45" << "123";
    QTest::newRow("paste, blanks are refused whole") << "paste" << "" << " 45" << "123";
    QTest::newRow("commit, full-width") << "input method" << "" << "４５" << "45";
    QTest::newRow("commit, letters") << "input method" << "" << "abc" << "123";
    // The preedit is shown while composing, but only the committed full-width digits decide the
    // result, which becomes "45".
    QTest::newRow("composed, then full-width digits") << "input method" << "ｚｈ" << "４５" << "45";
    // A committed Chinese character is refused, so the selected "123" is not replaced.
    QTest::newRow("composed, then a Chinese character") << "input method" << "qian" << "钱" << "123";
    // A composition that commits nothing leaves the selected text in place, even though the
    // preedit would otherwise have replaced the selection.
    QTest::newRow("composed, then nothing") << "input method" << "qian" << "" << "123";
    // clang-format on
}

// Whatever the route, the box ends with digits the player sent or keeps what
// it had; a composition alone never empties it (an empty box counts as 0).
void ToolkitTest::digitsArriveEveryWay()
{
    QFETCH(QString, route);
    QFETCH(QString, preedit);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    EditBox box;
    box.setInputMode(EditBox::InputMode::Unsigned);
    // Six characters leaves room for every input in the table, so no row is cut short by the
    // limit.
    box.setMaxCharacters(6);
    box.writeText(QStringLiteral("123"));
    QStringList texts;
    box.onTextChanged([&] { texts.append(box.text()); });
    // With everything selected, accepted input replaces "123" entirely instead of being inserted
    // into it.
    box.selectAll();

    if (route == QLatin1String("paste"))
        playerinput::paste(&box, input);
    else
        playerinput::inputMethod(&box, preedit, input);

    QCOMPARE(box.text(), shown);
    // The handler runs once when the text changes and never when it does not, so intermediate
    // preedit states must never reach it.
    QCOMPARE(texts, shown == QLatin1String("123") ? QStringList{} : QStringList{shown});
}

// ---- combo box ----

void ToolkitTest::programSelectionClampsAndRunsNothing_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::newRow("inside") << 3 << 1 << 1;
    // An index past the end clamps to the last entry: 7 with three entries selects 2.
    QTest::newRow("past the end") << 3 << 7 << 2;
    QTest::newRow("none") << 3 << -1 << -1;
    // Any negative index clamps to -1, which means nothing is selected.
    QTest::newRow("below none") << 3 << -5 << -1;
    // In an empty list even index 0 has no entry, so nothing is selected.
    QTest::newRow("empty list") << 0 << 0 << -1;
}

void ToolkitTest::programSelectionClampsAndRunsNothing()
{
    QFETCH(int, entries);
    QFETCH(int, index);
    QFETCH(int, selected);
    ui::ComboBox combo;
    for (int i = 0; i < entries; ++i)
        combo.addEntry(QString::number(i), i * 10);
    // With three entries the combo starts at 0, so the "inside" row really moves the selection
    // from 0 to 1; the test checks that even a real change made by the program runs no handler.
    combo.select(entries > 1 ? 0 : -1);
    int runs = 0;
    // The handler is attached after the initial select, so only the select under test could run
    // it.
    combo.onUserChoice([&] { ++runs; });

    combo.select(index);

    QCOMPARE(combo.selection(), selected);
    QCOMPARE(runs, 0);
}

void ToolkitTest::itemValueOutsideListIsMinusOne()
{
    ui::ComboBox combo;
    combo.addEntry(QStringLiteral("a"), 5);
    combo.addEntry(QStringLiteral("b"), 9);
    // The selection is expected to stay at -1 after two additions, so a window must select an
    // entry itself.
    QCOMPARE(combo.selection(), -1);  // adding selects nothing
    QCOMPARE(combo.itemValue(1), 9);
    // itemValue answers -1 for any index outside the list, on either side.
    QCOMPARE(combo.itemValue(2), -1);
    QCOMPARE(combo.itemValue(-1), -1);
    // After clearing, both the item values and the selection fall back to -1.
    combo.clearEntries();
    QCOMPARE(combo.itemValue(0), -1);
    QCOMPARE(combo.selection(), -1);
}

void ToolkitTest::userChoiceRunsHandler_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("inPopup");
    QTest::addColumn<int>("chosen");
    QTest::newRow("arrow key on the closed list") << 0 << false << 1;
    QTest::newRow("click on another entry") << 0 << true << 2;
    // Clicking the entry already chosen still runs the handler once, with the selection unchanged
    // at 1.
    QTest::newRow("click on the entry already chosen") << 1 << true << 1;
}

void ToolkitTest::userChoiceRunsHandler()
{
    QFETCH(int, start);
    QFETCH(bool, inPopup);
    QFETCH(int, chosen);
    ui::ComboBox combo;
    for (int i = 0; i < 3; ++i)
        combo.addEntry(QString::number(i), i);
    combo.select(start);
    combo.show();
    // Keys and the popup need the combo on screen; without the wait the Down key or the click
    // could be lost.
    QVERIFY(QTest::qWaitForWindowExposed(&combo, testsupport::patienceMs));
    QList<int> seen;
    combo.onUserChoice([&] { seen.append(combo.selection()); });

    if (inPopup) {
        combo.showPopup();
        QAbstractItemView* list = combo.view();
        // The popup is a window of its own, so it is waited for separately before it is clicked.
        QVERIFY(QTest::qWaitForWindowExposed(list->window(), testsupport::patienceMs));
        // The entry's row may reach past a narrow popup; click its visible part.
        const QPoint entry =
            list->visualRect(combo.model()->index(chosen, 0)).intersected(list->viewport()->rect()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
        // A click on an entry closes the popup before the handler's record is checked.
        QVERIFY(!list->isVisible());
    } else {
        // On the closed list, Down moves from entry 0 to entry 1 and counts as the player's
        // choice.
        QTest::keyClick(&combo, Qt::Key_Down);
    }

    QCOMPARE(seen, QList<int>{chosen});
}

// ---- toggle button ----

void ToolkitTest::setOnRunsNothing()
{
    ui::ToggleButton button;
    int runs = 0;
    button.onClick([&] { ++runs; });
    button.setOn(true);
    QVERIFY(button.isOn());
    button.setOn(false);
    QVERIFY(!button.isOn());
    // Neither setOn call runs the click handler, even though each one changes the state.
    QCOMPARE(runs, 0);
}

void ToolkitTest::clickFlipsThenRunsHandler_data()
{
    QTest::addColumn<bool>("before");
    QTest::newRow("off to on") << false;
    QTest::newRow("on to off") << true;
}

void ToolkitTest::clickFlipsThenRunsHandler()
{
    QFETCH(bool, before);
    ui::ToggleButton button;
    button.setOn(before);
    QList<bool> seen;
    button.onClick([&] { seen.append(button.isOn()); });

    // The handler reads isOn while it runs, and the test expects the already flipped state, so the
    // flip happens before the handler.
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(seen, QList<bool>{!before});
}

void ToolkitTest::faceShowsTheState_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("off") << false << true << QColor(0xf6, 0xf6, 0xf6) << QColor(0xa0, 0xa0, 0xa0);
    QTest::newRow("on") << true << true << QColor(0xff, 0xd5, 0x4a) << QColor(0xb3, 0x47, 0x00);
    QTest::newRow("off, disabled") << false << false << QColor(0xec, 0xec, 0xec) << QColor(0xc8, 0xc8, 0xc8);
    QTest::newRow("on, disabled") << true << false << QColor(0xf1, 0xe3, 0xb0) << QColor(0xc9, 0xa2, 0x7a);
}

// The state shows around a picture filling the button: a 24 x 24 troop
// button is known only by its picture.
void ToolkitTest::faceShowsTheState()
{
    QFETCH(bool, on);
    QFETCH(bool, enabled);
    QFETCH(QColor, background);
    QFETCH(QColor, frame);
    ui::ToggleButton button;
    // A 24-pixel-high button carrying a 24 x 24 picture leaves no room above or below the picture,
    // so the state can only show in the frame and in the strip beside the picture.
    button.resize(40, 24);
    QPixmap picture(24, 24);
    picture.fill(Qt::blue);
    button.setIcon(QIcon(picture));
    button.setIconSize(picture.size());
    button.setOn(on);
    button.setEnabled(enabled);

    const QImage face = button.grab().toImage();
    // Pixel (4, 12) is expected to show the state's background and column 0 its frame; row 0 at x
    // 20 is expected to show the frame even above the picture.
    QCOMPARE(face.pixelColor(4, 12), background);
    QCOMPARE(face.pixelColor(0, 12), frame);
    QCOMPARE(face.pixelColor(20, 0), frame);
    if (on)  // the on frame is two pixels wide, over the picture too
        QCOMPARE(face.pixelColor(20, 1), frame);
}

// Keyboard focus adds a blue ring with a white line inside the frame (plain
// over a dark picture and a light one) and leaves the face and the
// frame of the state as they were: on stays on, off stays off.
void ToolkitTest::focusRingKeepsTheState()
{
    QFETCH(bool, on);
    QFETCH(bool, enabled);
    QFETCH(QColor, background);
    QFETCH(QColor, frame);
    // Disabled rows are skipped here but still checked by the face test.
    if (!enabled)
        QSKIP("a disabled button takes no focus");
    QWidget window;
    window.resize(100, 60);
    auto* button = new ui::ToggleButton(&window);
    button->setGeometry(50, 30, 40, 24);  // away from the pointer, so that no hover frame shows
    button->setOn(on);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, testsupport::patienceMs));
    // The Tab focus reason makes this count as keyboard focus, which is what the ring is shown
    // for.
    button->setFocus(Qt::TabFocusReason);
    // Focus can arrive through the event loop, so the check retries instead of testing once.
    QTRY_VERIFY_WITH_TIMEOUT(button->hasFocus(), testsupport::patienceMs);

    const QImage face = button->grab().toImage();
    // Going inward from the left edge: for on, the frame is at x 0 and 1, the blue ring at 2 and
    // 3, the white line at 4 and the background at 5; for off, each of these starts one pixel
    // further left.
    const int frameWidth = on ? 2 : 1;
    QCOMPARE(face.pixelColor(0, 12), frame);
    QCOMPARE(face.pixelColor(frameWidth - 1, 12), frame);
    QCOMPARE(face.pixelColor(frameWidth, 12), QColor(0x00, 0x5a, 0xd2));
    QCOMPARE(face.pixelColor(frameWidth + 1, 12), QColor(0x00, 0x5a, 0xd2));
    // The same ring runs along the top edge, checked over the middle column at row frameWidth + 1.
    QCOMPARE(face.pixelColor(20, frameWidth + 1), QColor(0x00, 0x5a, 0xd2));
    QCOMPARE(face.pixelColor(frameWidth + 2, 12), QColor(Qt::white));
    QCOMPARE(face.pixelColor(frameWidth + 3, 12), background);
    QCOMPARE(face.pixelColor(20, 12), background);
}

// ---- captions ----

// ---- dark mode ----

// In dark mode a caption button turns dark, a picture keeps a light plate
// (the pictures are drawn for one), on stays the same yellow, and the focus
// ring is a light blue with its white line: each plain on its ground.
void ToolkitTest::darkPaletteKeepsPicturesAndFocusLegible()
{
    QWidget window;
    QPalette dark = window.palette();
    // The dark colours are set only on the window; both buttons get them through palette
    // inheritance from their parent.
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    window.setPalette(dark);
    window.resize(200, 60);
    auto* caption = new ui::ToggleButton(&window);
    caption->setGeometry(100, 30, 40, 24);
    caption->setText(QStringLiteral("雷电"));
    auto* picture = new ui::ToggleButton(&window);
    picture->setGeometry(150, 30, 24, 24);
    QPixmap figure(8, 8);
    figure.fill(Qt::blue);
    picture->setIcon(QIcon(figure));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Inside the frame and any focus ring, beside the caption or the picture.
    QVERIFY(caption->grab().toImage().pixelColor(5, 12).lightness() < 100);
    QVERIFY(picture->grab().toImage().pixelColor(5, 5).lightness() > 180);
    caption->setOn(true);
    // When on, the caption button shows the same yellow as the on row of the light face test, so
    // dark mode does not change the on state.
    QCOMPARE(caption->grab().toImage().pixelColor(6, 12), QColor(0xff, 0xd5, 0x4a));
    picture->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(picture->hasFocus(), testsupport::patienceMs);
    const QImage focused = picture->grab().toImage();
    // The unfocused-off layout applies: a one-pixel frame, the light blue ring at x 1 and 2, and
    // the white line at x 3.
    QCOMPARE(focused.pixelColor(1, 12), QColor(0x5e, 0xa8, 0xff));
    QCOMPARE(focused.pixelColor(3, 12), QColor(Qt::white));

    // With the application dark, a label set black, the colour of a loaded
    // save's labels, reads light.
    const QPalette light = QApplication::palette();
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    QApplication::setPalette(dark);
    ui::Label label;
    // The label is created while the dark application palette is in force, and asks for black
    // text.
    label.setTextColour(Qt::black);
    const QColor shown = label.palette().color(QPalette::WindowText);
    // The palette is restored before checking, because a failing QVERIFY returns at once and would
    // otherwise leave the remaining tests in dark mode.
    QApplication::setPalette(light);
    QVERIFY(shown.lightness() > 180);
}

// ---- keyboard grid ----

namespace {

// Toggles in rows of three, two and three, the last row of unequal widths,
// like the spells; a box before the grid and one after it.
struct GridWindow {
    QWidget window;
    // Created first, so it comes before the grid in the default tab order, which follows
    // construction order among siblings.
    QLineEdit* before = new QLineEdit(&window);
    ui::ToggleGrid* grid = nullptr;
    QLineEdit* after = nullptr;
    QList<int> clicked;

    GridWindow()
    {
        window.resize(240, 160);
        before->setGeometry(0, 0, 100, 20);
        // Rows start at y 30, 54 and 86. Cells A to C are at x 0, 56 and 112; D and E are at 0 and
        // 56; F, G and H are at 0, 80 and 124 with widths 80, 44 and 44.
        const QRect places[] = {{0, 30, 56, 24},  {56, 30, 56, 24}, {112, 30, 56, 24}, {0, 54, 56, 24},
                                {56, 54, 56, 24}, {0, 86, 80, 24},  {80, 86, 44, 24},  {124, 86, 44, 24}};
        std::vector<ui::ToggleGrid::Cell> cells;
        for (const QRect& place : places)
            cells.push_back({place, QString(QChar('A' + static_cast<int>(cells.size()))), QIcon()});
        // The second argument gives each cell a tooltip, "tip " followed by its index; the
        // screen-reader test reads these back.
        grid = new ui::ToggleGrid(&window, std::move(cells),
                                  {{}, [](int cell) { return QStringLiteral("tip %1").arg(cell); }});
        // Records each cell the grid reports as clicked, so tests can tell toggles by the player
        // from focus moves.
        grid->onClick([this](int cell) { clicked.append(cell); });
        // Created after the grid, so it follows the grid in tab order.
        after = new QLineEdit(&window);
        after->setGeometry(0, 120, 100, 20);
        window.show();
        window.activateWindow();
    }
    // Maps a letter to its cell index, so button('E') refers to cell 4.
    playerinput::Toggle button(char name) const { return {grid, name - 'A', QString(QChar(name))}; }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Keys go to whichever widget has focus at that moment, so a sequence of presses follows the
    // focus the way a player's keys would.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(focused(), key, modifiers); }
};

}  // namespace

void ToolkitTest::gridIsOneTabStopMovedThroughByArrows_data()
{
    QTest::addColumn<char>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<char>("to");
    // clang-format off
    QTest::newRow("right along a row") << 'A' << int(Qt::Key_Right) << 'B';
    QTest::newRow("right at a row's end goes on in the next") << 'C' << int(Qt::Key_Right) << 'D';
    QTest::newRow("left at a row's start goes back to the row above") << 'D' << int(Qt::Key_Left) << 'C';
    QTest::newRow("left at the first stays") << 'A' << int(Qt::Key_Left) << 'A';
    QTest::newRow("right at the last stays") << 'H' << int(Qt::Key_Right) << 'H';
    QTest::newRow("down keeps the column") << 'B' << int(Qt::Key_Down) << 'E';
    // C spans x 112 to 168, past the end of the two-cell middle row, so Down lands on that row's
    // last cell, E.
    QTest::newRow("down from past a short row's end") << 'C' << int(Qt::Key_Down) << 'E';
    // E's centre is at x 84. Below it, F's centre is at 40 and G's at 102, so the nearer one, G,
    // is chosen.
    QTest::newRow("down to the nearest of unequal widths") << 'E' << int(Qt::Key_Down) << 'G';
    // H's centre is at x 146. Above it, E's centre at 84 is nearer than D's at 28, so Up lands on
    // E.
    QTest::newRow("up to the nearest") << 'H' << int(Qt::Key_Up) << 'E';
    QTest::newRow("up at the top stays") << 'B' << int(Qt::Key_Up) << 'B';
    QTest::newRow("down at the bottom stays") << 'F' << int(Qt::Key_Down) << 'F';
    QTest::newRow("home") << 'G' << int(Qt::Key_Home) << 'A';
    QTest::newRow("end") << 'B' << int(Qt::Key_End) << 'H';
    // clang-format on
}

void ToolkitTest::gridIsOneTabStopMovedThroughByArrows()
{
    QFETCH(char, from);
    QFETCH(int, key);
    QFETCH(char, to);
    GridWindow grid;
    QVERIFY(QTest::qWaitForWindowActive(&grid.window));
    grid.button(from)->setFocus(Qt::MouseFocusReason);
    // The focus is checked through the Toggle helper, which stands for a single cell, not just the
    // grid widget.
    QTRY_VERIFY_WITH_TIMEOUT(grid.button(from).hasFocus(), testsupport::patienceMs);

    GridWindow::press(static_cast<Qt::Key>(key));

    // On failure the message names the letter of the cell the grid calls current.
    QVERIFY2(grid.button(to).hasFocus(), qPrintable(QString(QChar('A' + grid.grid->current()))));
    // Moving with keys never clicks, so nothing is recorded.
    QCOMPARE(grid.clicked, QList<int>{});
}

// Tab enters the grid once and leaves it with the next key; coming back,
// it lands on the toggle last reached by arrows or a click. Space toggles.
void ToolkitTest::gridComesBackToTheButtonLastUsed()
{
    GridWindow grid;
    QVERIFY(QTest::qWaitForWindowActive(&grid.window));
    grid.before->setFocus(Qt::TabFocusReason);
    // Tab into a grid that nothing has reached yet lands on its first cell, A.
    GridWindow::press(Qt::Key_Tab);
    QVERIFY(grid.button('A').hasFocus());
    GridWindow::press(Qt::Key_Tab);
    // A second Tab leaves for the box after the grid, so all eight cells together make one tab
    // stop.
    QCOMPARE(GridWindow::focused(), grid.after);

    GridWindow::press(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(grid.button('A').hasFocus());
    // Down from A goes to D, then Right goes to E.
    GridWindow::press(Qt::Key_Down);
    GridWindow::press(Qt::Key_Right);
    QVERIFY(grid.button('E').hasFocus());
    // Space toggles the focused cell, which counts as a click on cell 4.
    GridWindow::press(Qt::Key_Space);
    QVERIFY(grid.button('E')->isOn());
    QCOMPARE(grid.clicked, QList<int>{4});
    GridWindow::press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(GridWindow::focused(), grid.before);
    GridWindow::press(Qt::Key_Tab);
    // Coming back with Tab, the focus returns to E, the cell last reached, rather than to A.
    QVERIFY(grid.button('E').hasFocus());

    // A click also counts as use: G becomes the cell that a later Backtab from the box after the
    // grid returns to.
    playerinput::click(grid.button('G'));
    QVERIFY(grid.button('G')->isOn());
    QCOMPARE(grid.clicked, (QList<int>{4, 6}));
    grid.after->setFocus(Qt::TabFocusReason);
    GridWindow::press(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(grid.button('G').hasFocus());
}

void ToolkitTest::gridCellsLookLikeToggleButtons_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("dark");
    // clang-format off
    QTest::newRow("caption, off")              << false << true  << false << false << false;
    QTest::newRow("caption, on, focused")      << true  << true  << true  << false << false;
    QTest::newRow("caption, off, disabled")    << false << false << false << false << false;
    QTest::newRow("picture, on")               << true  << true  << false << true  << false;
    QTest::newRow("picture, off, focused")     << false << true  << true  << true  << false;
    QTest::newRow("picture, on, disabled")     << true  << false << false << true  << false;
    QTest::newRow("dark: caption, off")        << false << true  << false << false << true;
    QTest::newRow("dark: picture, on, focused") << true << true  << true  << true  << true;
    // clang-format on
}

// A cell of a grid is painted as a toggle button of its size in the same
// state: caption or picture, on or off, enabled or not, focused or not, in
// light and dark mode.
void ToolkitTest::gridCellsLookLikeToggleButtons()
{
    QFETCH(bool, on);
    QFETCH(bool, enabled);
    QFETCH(bool, focused);
    QFETCH(bool, picture);
    QFETCH(bool, dark);
    QWidget window;
    if (dark) {
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        colours.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
        window.setPalette(colours);
    }
    window.resize(240, 80);
    QPixmap figure(16, 16);
    figure.fill(Qt::blue);
    // Each row has either a picture or a caption, never both, matching how toggles are built
    // elsewhere in the tests.
    const QIcon icon = picture ? QIcon(figure) : QIcon();
    const QString caption = picture ? QString() : QStringLiteral("雷电");
    // Away from the pointer, so that no hover frame shows.
    auto* button = new ui::ToggleButton(&window);
    button->setGeometry(60, 40, 56, 24);
    button->setText(caption);
    button->setIcon(icon);
    button->setIconSize(figure.size());
    // A one-cell grid whose cell is the button's size, with the same picture size passed in, so
    // both should paint identically.
    auto* grid = new ui::ToggleGrid(&window, {{QRect(150, 40, 56, 24), caption, icon}}, {}, figure.size());
    auto* elsewhere = new QLineEdit(&window);  // holds the focus while neither toggle has it
    elsewhere->setGeometry(0, 0, 40, 20);
    // Enabled or disabled together, before either is shown.
    for (QWidget* toggle : std::initializer_list<QWidget*>{button, grid})
        toggle->setEnabled(enabled);
    button->setOn(on);
    grid->setOn(0, on);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // In focused rows the button is grabbed while it holds focus; the grid is focused afterwards
    // and grabbed in turn. In other rows the focus stays in the line edit during both grabs.
    QWidget* first = focused ? static_cast<QWidget*>(button) : elsewhere;
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(first->hasFocus(), testsupport::patienceMs);
    const QImage asButton = button->grab().toImage();
    if (focused) {
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(grid->hasFocus(), testsupport::patienceMs);
    }
    // Only the cell's own rectangle is grabbed, so it can be compared with the whole button image.
    const QImage asCell = grid->grab(grid->cellRect(0)).toImage();
    // Comparing sizes first gives a clearer failure when the cell's rectangle differs from the
    // button's size.
    QCOMPARE(asCell.size(), asButton.size());
    QCOMPARE(asCell, asButton);
}

// Screen readers see each cell as a check button of its own: its name, its
// tooltip, its state and the focus, and a press toggles it as a click does.
// The tooltip is given where the mouse rests, and none between cells.
void ToolkitTest::gridCellsAreToldToScreenReaders()
{
    GridWindow grid;
    QVERIFY(QTest::qWaitForWindowActive(&grid.window));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(grid.grid);
    QVERIFY(reader);
    // One accessible child per cell, eight in all.
    QCOMPARE(reader->childCount(), 8);
    for (int cell = 0; cell < 8; ++cell) {
        QAccessibleInterface* child = reader->child(cell);
        QVERIFY(child);
        QCOMPARE(child->text(QAccessible::Name), QString(QChar('A' + cell)));
        QCOMPARE(child->text(QAccessible::Description), QStringLiteral("tip %1").arg(cell));
        QCOMPARE(child->role(), QAccessible::CheckBox);
        QVERIFY(child->state().checkable);
        QVERIFY(!child->state().checked);
        QCOMPARE(reader->indexOfChild(child), cell);
        QCOMPARE(child->parent(), reader);
        QCOMPARE(child->rect().size(), grid.grid->cellRect(cell).size());
        // A point at the centre of each child's rectangle must lead back to that same child, so
        // pointing tools find the right cell.
        QCOMPARE(reader->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }

    QAccessibleInterface* c = reader->child(2);
    QAccessibleActionInterface* press = c->actionInterface();
    QVERIFY(press);
    // The first action a screen reader offers on cell C is expected to toggle it exactly like a
    // click does, and to report it as clicked.
    press->doAction(press->actionNames().value(0));
    QCOMPARE(grid.clicked, QList<int>{2});
    QVERIFY(c->state().checked);
    QVERIFY(grid.button('C')->isOn());

    grid.button('F')->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(grid.grid->hasFocus(), testsupport::patienceMs);
    // Focus on cell F (index 5) is reported as the grid's focus child, while C, toggled earlier,
    // is not focused.
    QCOMPARE(reader->focusChild(), reader->child(5));
    QVERIFY(reader->child(5)->state().focused);
    QVERIFY(!reader->child(2)->state().focused);

    QCOMPARE(grid.button('G')->toolTip(), QStringLiteral("tip 6"));
    // In the window, D ends at y 78 and F begins at y 86, so (20, 80) lies in the gap; the point
    // is mapped into the grid's own coordinates.
    const QPoint between = grid.grid->mapFromParent(QPoint(20, 80));  // below D, above F
    QCOMPARE(grid.grid->cellAt(between), -1);
    QHelpEvent resting(QEvent::ToolTip, between, grid.grid->mapToGlobal(between));
    QCoreApplication::sendEvent(grid.grid, &resting);
    // The tooltip event is left unaccepted, so no tooltip is given for a point between cells.
    QVERIFY(!resting.isAccepted());
}

// ---- Alt letters ----

void ToolkitTest::altShowsLettersThatReachTheirFields()
{
    QWidget window;
    window.resize(200, 80);
    auto* label = new ui::Label(&window);
    label->setText(QStringLiteral("人物等级"));
    label->setGeometry(8, 8, 48, 16);
    auto* field = new QLineEdit(&window);
    field->setGeometry(60, 8, 40, 18);
    auto* button = new QPushButton(QStringLiteral("读取存档"), &window);
    button->setGeometry(8, 40, 60, 24);
    int clicked = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicked; });
    ui::AltLetters letters(&window);
    letters.add('L', label, field);
    letters.add('O', button, button);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();

    // Pressing Alt on its own shows the letter tags; releasing it hides them again.
    QTest::keyPress(button, Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(letters.tagsShown());
    // The tag is found by its object name, which carries the letter it shows.
    auto* tag = window.findChild<QLabel*>(QStringLiteral("Alt字母L"));
    QVERIFY(tag && tag->isVisible() && tag->text() == QStringLiteral("L"));
    // The tag is placed over the label it marks.
    QVERIFY(tag->geometry().intersects(label->geometry()));
    QTest::keyRelease(button, Qt::Key_Alt);
    QVERIFY(!letters.tagsShown());

    // Adding a letter for a label and a field also makes the field the label's buddy.
    QCOMPARE(label->buddy(), field);
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), testsupport::patienceMs);
    // When a letter's target is a button, Alt with that letter clicks the button once instead of
    // only focusing it.
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(clicked, 1);
}

// ---- list in columns ----

// Entries drawn as columns keep their texts and values; each column starts
// past the widest piece of the one before it, so a short first column and a
// long one put the second at the same place.
void ToolkitTest::columnsAlignAndKeepTheEntries()
{
    ui::ComboBox box;
    box.resize(260, 22);
    // Each entry is three pieces separated by '|'; the second entry's first two pieces are the
    // wider ones.
    const QStringList entries{QStringLiteral("1|序章|光辉1"), QStringLiteral("12|圣剑クエルマルチャ|光辉11")};
    box.addEntry(entries[0], 1);
    box.addEntry(entries[1], 12);
    box.select(1);
    box.showAsColumns([](const QString& text) { return text.split(QLatin1Char('|')); });

    // Showing entries as columns does not alter their stored text or value, including the current
    // entry's text.
    QCOMPARE(box.itemText(1), entries[1]);
    QCOMPARE(box.itemValue(1), 12);
    QCOMPARE(box.currentText(), entries[1]);
    const QFontMetrics metrics = box.fontMetrics();
    const QList<int> edges = box.columnEdges();
    // Three columns give four edges: the start, then the right edge of each column.
    QCOMPARE(edges.size(), 4);
    // The first column is at least as wide as its widest piece, "12", and the second at least as
    // wide as its longer name.
    QVERIFY(edges[1] >= metrics.horizontalAdvance(QStringLiteral("12")));
    QVERIFY(edges[2] - edges[1] >= metrics.horizontalAdvance(QStringLiteral("圣剑クエルマルチャ")));

    // Where each entry's route starts, drawn: the first ink right of the name column's start.
    const auto routeStart = [&](const QString& text) {
        QImage image(400, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        box.drawColumns(painter, image.rect(), text, Qt::black);
        painter.end();
        for (int x = edges[2]; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y).lightness() < 128)
                    return x;
        return -1;
    };
    // Above zero shows that the third piece was actually drawn; equality shows that it starts at
    // the same x for a short name and a long one.
    QVERIFY(routeStart(entries[0]) > 0);
    QCOMPARE(routeStart(entries[0]), routeStart(entries[1]));
    // The open list draws its entries so, each as wide as the columns.
    box.showPopup();
    QVERIFY(box.view()->itemDelegate()->sizeHint(QStyleOptionViewItem(), box.model()->index(1, 0)).width() >=
            edges.back());
    box.hidePopup();
}

// The columns are measured once and kept: new or rewritten entries and a
// new font measure them again.
void ToolkitTest::columnsFollowNewEntriesAndFont()
{
    ui::ComboBox box;
    box.addEntry(QStringLiteral("1|序章|光辉1"), 1);
    box.showAsColumns([](const QString& text) { return text.split(QLatin1Char('|')); });
    // Edges measured with only the short entry present, kept for comparison later.
    const QList<int> first = box.columnEdges();
    const QString longName = QStringLiteral("圣剑クエルマルチャ");

    box.addEntry(QStringLiteral("2|%1|光辉2").arg(longName), 2);
    QList<int> edges = box.columnEdges();
    // Adding a longer name widens the second column to fit it.
    QVERIFY(edges[2] - edges[1] >= box.fontMetrics().horizontalAdvance(longName));

    box.setEntries({{QStringLiteral("1|序章|光辉1"), 1}});
    // Replacing the entries with the short one alone brings the edges back to what they first
    // were, so columns shrink as well as grow.
    QCOMPARE(box.columnEdges(), first);
    // Rewriting one entry's text also triggers a new measurement.
    box.setEntryText(0, QStringLiteral("1|%1|光辉1").arg(longName));
    edges = box.columnEdges();
    QVERIFY(edges[2] - edges[1] >= box.fontMetrics().horizontalAdvance(longName));

    QFont larger = box.font();
    // QFontInfo gives the pixel size actually in use, even if the font was set in points, so this
    // doubles it.
    larger.setPixelSize(2 * QFontInfo(larger).pixelSize());
    box.setFont(larger);
    QVERIFY(box.columnEdges().back() > edges.back());
}

// ---- fitting the screen ----

// A window of a fixed size taller and wider than the screen: its scrolling
// area shrinks and scrolls, the line below it stays whole and in view.
void ToolkitTest::windowTooLargeForTheScreenScrollsItsContent()
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    auto* content = new QWidget;
    // Content 300 px wider and 400 px taller than the available area, so it must scroll in both
    // directions.
    content->setFixedSize(work.width() + 300, work.height() + 400);
    auto* statusLine = new QLabel(QStringLiteral("已保存"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui::scrollingArea(content));
    layout->addWidget(statusLine);
    // The fixed-size constraint ties the window to its layout's size hint, which would otherwise
    // be larger than the screen.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Placed 200 px in from the top left, so the window must also be moved, not just shrunk.
    window.move(work.topLeft() + QPoint(200, 200));
    ui::fitToScreen(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTRY_VERIFY_WITH_TIMEOUT(work.contains(window.geometry()), testsupport::patienceMs);
    auto* area = window.findChild<QScrollArea*>();
    QTRY_VERIFY_WITH_TIMEOUT(area->verticalScrollBar()->isVisible(), testsupport::patienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(area->horizontalScrollBar()->isVisible(), testsupport::patienceMs);
    QVERIFY(statusLine->isVisible());
    // The status line keeps its full hinted height and is not squeezed to make room.
    QCOMPARE(statusLine->height(), statusLine->sizeHint().height());
    QVERIFY(window.rect().contains(statusLine->geometry()));

    // With room, the content shows whole and nothing scrolls.
    QWidget roomy;
    auto* small = new QWidget;
    small->setFixedSize(200, 150);
    auto* roomyLayout = new QVBoxLayout(&roomy);
    roomyLayout->addWidget(ui::scrollingArea(small));
    roomyLayout->setSizeConstraint(QLayout::SetFixedSize);
    ui::fitToScreen(&roomy);
    roomy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&roomy));
    // The widget directly holding the content is expected to be exactly 200 x 150, so the area
    // neither shrinks nor pads it.
    QCOMPARE(small->parentWidget()->size(), QSize(200, 150));
    QVERIFY(!roomy.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
}

// A dialog larger than the screen, or placed off it, is made smaller and moved onto it.
void ToolkitTest::dialogTooLargeForTheScreenIsMadeSmaller()
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QPlainTextEdit(QStringLiteral("很长的说明\n").repeated(200)));
    // Twice the screen in each direction, with its top left 50 px inside the bottom-right corner,
    // so nearly all of it starts off screen.
    dialog.resize(work.width() * 2, work.height() * 2);
    dialog.move(work.right() - 50, work.bottom() - 50);
    ui::fitToScreen(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY_WITH_TIMEOUT(work.contains(dialog.frameGeometry()), testsupport::patienceMs);
}

void ToolkitTest::colourShowsOnScreen_data()
{
    QTest::addColumn<bool>("groupBox");
    QTest::newRow("label") << false;
    QTest::newRow("group box caption") << true;
}

void ToolkitTest::colourShowsOnScreen()
{
    QFETCH(bool, groupBox);
    const QString caption = QStringLiteral("WMWMWM");
    // The unique_ptr owns the widget; the lambdas capture plain pointers that stay valid while it
    // lives.
    std::unique_ptr<QWidget> widget;
    std::function<void()> makeRed;
    if (groupBox) {
        auto* box = new ui::GroupBox;
        box->setTitle(caption);
        widget.reset(box);
        makeRed = [box] { box->setCaptionColour(Qt::red); };
    } else {
        auto* label = new ui::Label;
        label->setText(caption);
        widget.reset(label);
        makeRed = [label] { label->setTextColour(Qt::red); };
    }
    widget->resize(200, 80);
    // Nothing red is drawn before the change, so any red found later comes from the colour being
    // set.
    QCOMPARE(redPixels(*widget), 0);

    makeRed();

    // Both the Active and Inactive groups are set, so the colour shows whether or not the window
    // has focus.
    QCOMPARE(widget->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(widget->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::red));
    QVERIFY(redPixels(*widget) > 0);
    // The colour holds while disabled, as inside a disabled group box.
    widget->setEnabled(false);
    // The colour is also read from the disabled group once the widget is disabled, and it is still
    // drawn red.
    QCOMPARE(widget->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(redPixels(*widget) > 0);
}

void ToolkitTest::groupFrameRunsThroughTheCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("captioned") << "基础能力";
    QTest::newRow("no caption") << "";
}

// The frame's top line runs through the middle of the caption line, where the
// controls' fixed places expect it, and the caption breaks it.
void ToolkitTest::groupFrameRunsThroughTheCaption()
{
    QFETCH(QString, caption);
    ui::GroupBox box;
    box.setTitle(caption);
    box.resize(104, 123);
    QImage image(box.size(), QImage::Format_RGB32);
    box.render(&image);
    // The centre of the box is empty interior, so its colour is taken as the background.
    const QColor background = image.pixelColor(box.width() / 2, box.height() / 2);
    // Returns the first row in column x that differs from the background, or -1 if the column is
    // plain.
    const auto firstInkedRow = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != background)
                return y;
        return -1;
    };

    const int lineHeight = box.fontMetrics().height();
    // A column near the right edge is away from the caption, so its first ink is the frame's top
    // line.
    const int line = firstInkedRow(box.width() - 10);
    // The line lies at half the font's line height, rounded down: with a height of 17 it is row 8.
    QCOMPARE(line, lineHeight / 2);
    QCOMPARE(box.frameRect().top(), line);
    // The left side of the frame starts at the same row, so the frame does not reach above its top
    // line.
    QCOMPARE(firstInkedRow(0), line);
    if (caption.isEmpty())
        return;
    // The caption reaches above the line, which breaks off beside it.
    const int captionMiddle = 10 + box.fontMetrics().horizontalAdvance(caption) / 2;
    QVERIFY(firstInkedRow(captionMiddle) < line);
    // The line breaks just before the caption at x 9 but is still drawn at x 7.
    QCOMPARE(image.pixelColor(9, line), background);
    QVERIFY(image.pixelColor(7, line) != background);
}

// ---- drops ----

void ToolkitTest::dropDeliversLocalPaths_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QStringList>("delivered");
    // Paths arrive in the order dropped, in the platform's own separators.
    QTest::newRow("two files in order") << QList<QUrl>{QUrl::fromLocalFile("/saves/b.sav"),
                                                       QUrl::fromLocalFile("/saves/a.sav")}
                                        << QStringList{QDir::toNativeSeparators("/saves/b.sav"),
                                                       QDir::toNativeSeparators("/saves/a.sav")};
    // A web address is refused, because only local files give paths.
    QTest::newRow("web address is refused") << QList<QUrl>{QUrl("https://example.org/a.sav")} << QStringList{};
    QTest::newRow("no address is refused") << QList<QUrl>{} << QStringList{};
}

void ToolkitTest::dropDeliversLocalPaths()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QStringList, delivered);
    QWidget window;
    QList<QStringList> drops;
    ui::DropTarget::registerOn(&window, [&](const QStringList& paths) { drops.append(paths); });
    QVERIFY(window.acceptDrops());
    // Qt hands a drag to the first widget under the mouse that accepts drops:
    // an edit box must pass it on to the window rather than take the address as text.
    QVERIFY(!ui::EditBox(&window).acceptDrops());
    QMimeData mime;
    mime.setUrls(urls);
    if (urls.isEmpty())
        mime.setText(QStringLiteral("just text"));
    const QPoint at(5, 5);

    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The enter is accepted exactly when there are local paths to deliver.
    QCOMPARE(enter.isAccepted(), !delivered.isEmpty());
    if (delivered.isEmpty())
        return;  // Qt sends no drop after a refused enter.
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);

    QVERIFY(drop.isAccepted());
    // Handled after the drop event has returned.
    QVERIFY(drops.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(drops, QList<QStringList>{delivered}, testsupport::patienceMs);
}

// ---- seams ----

void ToolkitTest::fileDialogSeamAnswersWithoutShowing()
{
    namespace FileDialog = ui::FileDialog;
    // Preset answer: the next open call returns this path without showing a dialog.
    FileDialog::setNextFileName(QStringLiteral("/saves/one.sav"));
    QCOMPARE(FileDialog::getOpenFileName(nullptr, "open", "Saves (*.sav)", "/saves"),
             std::optional<QString>(QStringLiteral("/saves/one.sav")));
    // The arguments of the last call are kept, so a test can check the title, filter and starting
    // folder a window asked for.
    const FileDialog::Request request = FileDialog::lastRequest();
    QCOMPARE(request.title, QStringLiteral("open"));
    QCOMPARE(request.filter, QStringLiteral("Saves (*.sav)"));
    QCOMPARE(request.initialPath, QStringLiteral("/saves"));

    // A preset cancel gives nullopt, and that call is still recorded.
    FileDialog::setNextCancel();
    QCOMPARE(FileDialog::getOpenFileName(nullptr, "again", "", ""), std::nullopt);
    QCOMPARE(FileDialog::lastRequest().title, QStringLiteral("again"));
}

void ToolkitTest::messagesAreRecordedInsteadOfShown()
{
    ui::Alert::recordInsteadOfShowing(true);
    ui::Alert::showError(nullptr, QStringLiteral("t1"), QStringLiteral("bad"));
    ui::Alert::showError(nullptr, QStringLiteral("t2"), QStringLiteral("worse"));
    // Each record is kind, title and text joined by '|'; taking the records empties them, as the
    // next line shows.
    QCOMPARE(ui::Alert::takeRecorded(), (QStringList{"error|t1|bad", "error|t2|worse"}));
    QCOMPARE(ui::Alert::takeRecorded(), QStringList{});

    // Questions take the queued answers, then their escape answer.
    const QStringList buttons{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    // One queued answer: the first ask returns 0, and the second, with the queue empty, returns
    // the escape answer given as the last argument, 2.
    ui::Alert::queueAnswers({0});
    QCOMPARE(ui::Alert::ask(nullptr, QStringLiteral("q"), QStringLiteral("why"), buttons, 1, 2), 0);
    QCOMPARE(ui::Alert::ask(nullptr, QStringLiteral("q"), QStringLiteral("why"), buttons, 1, 2), 2);
    // Questions are recorded with their buttons joined by '/'.
    QCOMPARE(ui::Alert::takeRecorded(), (QStringList{"question|q|why|甲/乙/丙", "question|q|why|甲/乙/丙"}));
    // Recording is turned off so that later tests get real boxes, as questionBoxAnswersByKey
    // needs.
    ui::Alert::recordInsteadOfShowing(false);
}

void ToolkitTest::questionBoxAnswersByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    // The fourth argument of ask, 1, is the default button, and the fifth, 2, is the escape
    // answer.
    QTest::newRow("Enter presses the default button") << int(Qt::Key_Return) << 1;
    QTest::newRow("Escape gives the escape answer") << int(Qt::Key_Escape) << 2;
    // S alone, without Alt, presses the button whose caption marks S with '&', which is answer 0.
    QTest::newRow("a button's letter alone presses it") << int(Qt::Key_S) << 0;
}

void ToolkitTest::questionBoxAnswersByKey()
{
    QFETCH(int, key);
    QFETCH(int, answer);
    // The real box: answered by a key press once it is up.
    modaltest::ModalWatcher<QDialog> watcher([key](QDialog& box) { QTest::keyClick(&box, static_cast<Qt::Key>(key)); });
    const QStringList buttons{QStringLiteral("保存(&S)"), QStringLiteral("不保存(&N)"), QStringLiteral("取消")};
    const int given = ui::Alert::ask(nullptr, QStringLiteral("q"), QStringLiteral("why"), buttons, 1, 2);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.answered(), testsupport::patienceMs);
    QVERIFY(!watcher.closedOne());
    QCOMPARE(given, answer);
}

void ToolkitTest::webAddressGoesToOpener()
{
    QList<QUrl> opened;
    // The replacement opener records the address and reports success.
    ui::setWebOpenerForTests([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    ui::openWebAddress(QUrl(QStringLiteral("https://example.org/")));
    // The opener is reset before the comparison, since a failing QCOMPARE returns at once and
    // would otherwise leave it in place.
    ui::setWebOpenerForTests({});
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
}

EDITOR_TEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
