/*
 * Drives the Qt-based controls directly and checks what they show, hold and raise. Tests that
 * share the Shown fixture, each group under its own alias, create controls in window_, record
 * events through a lambda or a QSignalSpy, and then write values or send input. Those that send
 * mouse or key input call showWindow after the controls exist. The others build a local window, a
 * bare list or a font, and tables of named cases drive the unit, picture and font checks.
 */
#include "window/toolkit.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

// GoogleTest builds the test's name from this text, so names must be unique within a suite and
// hold only letters, digits and underscores.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct TwipsCase {
    const char* name;
    int twips;
    int pixels;
};

class Twips : public testing::TestWithParam<TwipsCase> {};

TEST_P(Twips, BecomeDeviceIndependentPixels) { EXPECT_EQ(twipsToPixels(GetParam().twips), GetParam().pixels); }

// A pixel is 15 twips: 19110 / 15 = 1274 and -240 / 15 = -16. Plain integer division would turn
// both 8 and -8 into 0, so the last two cases pin the rounding.
INSTANTIATE_TEST_SUITE_P(
    Layout, Twips,
    testing::Values(TwipsCase{"ClientWidth", 19110, 1274},           // the main window's client area
                    TwipsCase{"NegativeTop", -240, -16},             // the help picture starts above the window
                    TwipsCase{"BelowHalfRoundsDown", 7, 0},          // 7 / 15 of a pixel
                    TwipsCase{"HalfOrMoreRoundsUp", 8, 1},           // 8 / 15 of a pixel
                    TwipsCase{"NegativeRoundsAwayFromZero", -8, -1}  // symmetric with the positive side
                    ),
    CaseName<TwipsCase>);

// A window to put controls in, shown so that they are visible and get events.
class Shown : public testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 300);
    }

    // Call this after creating the controls, because a child added to a window already on screen
    // stays hidden until shown itself. A failed assertion here leaves only this helper; the
    // calling test goes on.
    void showWindow() {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Owns the controls too: each is created with it as parent or ancestor and deleted along with
    // it, so the tests never delete them.
    std::unique_ptr<QWidget> window_;
};

using TextBoxChange = Shown;

TEST_F(TextBoxChange, ProgramWriteRaisesChangeBeforeReturningAndSameTextNothing) {
    TextBox* box = new TextBox(window_.get());
    int changes = 0;
    QString seen;
    // Reads the text inside the handler, which proves that the box already holds the new value
    // while Change is being raised.
    QObject::connect(box, &TextBox::Change, [&] {
        ++changes;
        seen = box->text();
    });

    box->setText(QStringLiteral("a.gcode"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, QStringLiteral("a.gcode"));  // the handler sees the new text
    box->setText(QStringLiteral("a.gcode"));
    EXPECT_EQ(changes, 1);
    // A null string clears the box, and going from "a.gcode" to empty counts as a change.
    box->setText(QString());
    EXPECT_EQ(changes, 2);
}

TEST_F(TextBoxChange, TypingRaisesChangeButALockedBoxTakesNone) {
    TextBox* open = new TextBox(window_.get());
    TextBox* locked = new TextBox(window_.get());
    locked->setLocked(true);
    showWindow();
    QSignalSpy openChanges(open, &TextBox::Change);
    QSignalSpy lockedChanges(locked, &TextBox::Change);

    QTest::keyClicks(open, QStringLiteral("ab"));
    QTest::keyClicks(locked, QStringLiteral("ab"));

    // One Change for each key typed, not one for the whole word.
    EXPECT_EQ(openChanges.count(), 2);
    EXPECT_EQ(open->text(), QStringLiteral("ab"));
    EXPECT_EQ(lockedChanges.count(), 0);
    EXPECT_TRUE(locked->text().isEmpty());
    // Locking stops the keyboard only. A program write still goes through and raises one Change
    // for the whole text.
    locked->setText(QStringLiteral("12"));
    EXPECT_EQ(lockedChanges.count(), 1);
}

TEST_F(TextBoxChange, LockedMultiLineBoxKeepsItsTextAndShowsCrLfAsBreak) {
    LockedTextBox* box = new LockedTextBox(window_.get());
    int changes = 0;
    QString seen;
    QObject::connect(box, &LockedTextBox::Change, [&] {
        ++changes;
        seen = box->text();
    });
    // The CR LF matters: the document splits the text into two blocks and its plain text has no
    // CR, so text() has to return what was written and not what toPlainText() gives.
    const QString text = QStringLiteral("0,0-46.\r\n1,47-127.");

    box->setText(text);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, text);
    EXPECT_EQ(box->text(), text);  // given back byte for byte, CR LF included
    EXPECT_EQ(box->document()->blockCount(), 2);
    EXPECT_FALSE(box->toPlainText().contains(QLatin1Char('\r')));
    box->setText(text);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(box->isReadOnly());
}

using ScrollBar = Shown;

TEST_F(ScrollBar, ProgramWritesRaiseChangeOnlyWhenTheValueMoves) {
    VScrollBar* bar = new VScrollBar(window_.get());
    std::vector<int> seen;
    QObject::connect(bar, &VScrollBar::Change, [&] { seen.push_back(bar->value()); });
    // Neither limit moves the starting value 0, so nothing is recorded before the first write.
    bar->setMin(0);
    bar->setMax(100);

    bar->setValue(40);
    bar->setValue(40);
    bar->setMax(30);  // a maximum below the value moves it down
    bar->setMax(32766);
    bar->setValue(0);

    // 40 comes from the first write, 30 from the lowered maximum and 0 from the last write. The
    // repeated 40 and the raised maximum leave the value alone and add nothing.
    EXPECT_EQ(seen, (std::vector<int>{40, 30, 0}));
}

TEST_F(ScrollBar, ArrowsStepOneAndPagesTenWithTheMinimumAtTheTop) {
    VScrollBar* bar = new VScrollBar(window_.get());
    // The click points below depend on this height of 241: y = 235 falls on the bottom arrow, and
    // y = 200 on the track above it. With a range of 32766 the thumb is still near the top at
    // value 1.
    bar->setGeometry(0, 0, 25, 241);
    bar->setMax(32766);
    showWindow();
    QSignalSpy changes(bar, &VScrollBar::Change);

    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(12, 235));  // the arrow at the bottom
    EXPECT_EQ(bar->value(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(12, 200));  // the track below the thumb
    // The arrow took the value from 0 to 1, and the page click adds 10.
    EXPECT_EQ(bar->value(), 11);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ScrollBar, DragRaisesChangeOnceAtTheEndAndNotWhileMoving) {
    VScrollBar* bar = new VScrollBar(window_.get());
    bar->setMax(400);
    std::vector<int> seen;
    QObject::connect(bar, &VScrollBar::Change, [&] { seen.push_back(bar->value()); });

    // Stands in for pressing the thumb: until the slider is released, setSliderPosition moves the
    // thumb without changing value(). The stop at 50 is therefore never reported, only the final
    // 120.
    bar->setSliderDown(true);
    bar->setSliderPosition(50);
    bar->setSliderPosition(120);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(bar->value(), 0);  // the position read during a drag is still the old one
    bar->setSliderDown(false);

    EXPECT_EQ(seen, (std::vector<int>{120}));
}

// The limits are clamped to the signed 16-bit range instead of wrapping round, which would turn
// 40000 into -25536.
TEST_F(ScrollBar, RangeStaysWithinSixteenBits) {
    VScrollBar* bar = new VScrollBar(window_.get());
    bar->setMin(-40000);
    bar->setMax(40000);
    EXPECT_EQ(bar->minimum(), -32768);
    EXPECT_EQ(bar->maximum(), 32767);
}

using MouseLabel = Shown;

TEST_F(MouseLabel, ReportsPointerInTwipsFromItsCornerAndNothingWhenHidden) {
    Label* label = new Label(QStringLiteral("warning"), window_.get());
    label->setGeometry(100, 50, 193, 33);
    showWindow();
    std::vector<std::pair<double, double>> moves;
    QObject::connect(label, &Label::MouseMove, [&](double x, double y) { moves.emplace_back(x, y); });

    // No button is down, and Qt delivers such moves only to widgets with mouse tracking on. The
    // point is 10 and 4 pixels from the label's corner at (100, 50), hence 150 and 60 twips.
    QTest::mouseMove(window_.get(), QPoint(110, 54));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_DOUBLE_EQ(moves[0].first, 150.0);
    EXPECT_DOUBLE_EQ(moves[0].second, 60.0);
    // 193 pixels * 15 = 2895 twips, and 33 * 15 = 495, the same unit as the pointer position, so
    // the two can be compared directly.
    EXPECT_DOUBLE_EQ(label->widthTwips(), 2895.0);
    EXPECT_DOUBLE_EQ(label->heightTwips(), 495.0);

    label->hide();
    // This point still lies within the label's rectangle, so only its being hidden can explain the
    // missing event.
    QTest::mouseMove(window_.get(), QPoint(120, 60));
    EXPECT_EQ(moves.size(), 1u);
}

// Qt hands a mouse event that a child ignores on to its parent, so the label has to accept the
// click or the frame would raise Click as well.
TEST_F(MouseLabel, ClickOnALabelStaysWithTheLabelNotTheFrameBeneath) {
    Frame* frame = new Frame(window_.get());
    frame->setGeometry(0, 0, 300, 200);
    Label* label = new Label(QStringLiteral("Author"), frame);
    label->setGeometry(10, 10, 100, 20);
    showWindow();
    QSignalSpy frameClicks(frame, &Frame::Click);
    QSignalSpy labelClicks(label, &Label::Click);

    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(labelClicks.count(), 1);
    EXPECT_EQ(frameClicks.count(), 0);
    // Outside the label, which ends at x = 109 and y = 29, to show that the frame does raise Click
    // for itself.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(frameClicks.count(), 1);
}

// The window is never shown here, so the new size must come from setCaption itself and not from a
// later layout or paint.
TEST_F(MouseLabel, AutoSizedLabelFollowsItsCaption) {
    Label* label = new Label(QStringLiteral("Quorvane"), window_.get());
    label->setAutoSize(true);
    const int shortWidth = label->width();
    label->setCaption(QStringLiteral("Quorvane, now with a much longer caption"));
    EXPECT_GT(label->width(), shortWidth);
    EXPECT_EQ(label->size(), label->sizeHint());
}

struct PictureCase {
    const char* name;
    bool stretch;
    bool farCornerPainted;
};

class PictureShown : public testing::TestWithParam<PictureCase> {};

// The white background makes a bare pixel certain not to be red. Unstretched, the 4 x 4 picture
// covers pixels 0 to 3, so (1, 1) is red and (18, 18) is not; stretched, it reaches pixel 19 and
// both are red.
TEST_P(PictureShown, AtOwnSizeOrStretched) {
    QWidget window;
    window.setStyleSheet(QStringLiteral("background: white"));
    window.resize(40, 40);
    QPixmap red(4, 4);
    red.fill(Qt::red);
    Picture* picture = new Picture(&window);
    picture->setGeometry(0, 0, 20, 20);
    picture->setPicture(red, GetParam().stretch);

    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(18, 18) == QColor(Qt::red), GetParam().farCornerPainted);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, PictureShown,
                         testing::Values(PictureCase{"OwnSizeLeavesTheRestBare", false,
                                                     false},                              // 4 x 4 in a 20 x 20 box
                                         PictureCase{"StretchedFillsTheBox", true, true}  // drawn over the whole box
                                         ),
                         CaseName<PictureCase>);

// Keeps the calls in order of arrival. The slot index comes first, ahead of the signal's own
// arguments.
struct Receiver : QObject {
    std::vector<int> clicked;
    std::vector<std::pair<int, double>> moved;
    void click(int slot) { clicked.push_back(slot); }
    void move(int slot, double x, double /*y*/) { moved.emplace_back(slot, x); }
};

TEST(ControlArrays, OneHandlerIsToldWhichElementRaisedTheEvent) {
    QWidget window;
    ControlArray<CommandButton, 12> buttons;
    ControlArray<Label, 12> labels;
    // Both arrays have 12 elements, so one bound serves for both. They are filled before
    // connecting because a Qt connection needs an existing sender.
    for (int slot = 0; slot < buttons.size(); ++slot) {
        buttons[slot] = new CommandButton(QStringLiteral("b"), &window);
        labels[slot] = new Label(QStringLiteral("l"), &window);
    }
    Receiver receiver;
    // Passes on the index alone and drops the checked flag of clicked; the variant below adds the
    // signal's arguments after the index.
    connectSlots(buttons, &QPushButton::clicked, &receiver, &Receiver::click);
    connectSlotsWithArgs(labels, &Label::MouseMove, &receiver, &Receiver::move);

    buttons[7]->click();
    buttons[0]->click();
    emit labels[11]->MouseMove(45.0, 15.0);

    EXPECT_EQ(receiver.clicked, (std::vector<int>{7, 0}));
    EXPECT_EQ(receiver.moved, (std::vector<std::pair<int, double>>{{11, 45.0}}));
}

TEST(ListBoxEntries, KeepEightBitTextsAndAnswerEmptyPastTheEnd) {
    ListBox list;
    // The byte b0 alone is not valid UTF-8, so a list that decoded its entries as UTF-8 could not
    // give this text back.
    const std::string odd = "5.5\xb0 ";  // a byte past ASCII and the blank that ended a Z value
    list.setEntries({"0", odd});
    list.addEntry("0.3");

    EXPECT_EQ(list.entryCount(), 3);
    EXPECT_EQ(list.entry(1), odd);
    EXPECT_EQ(list.entry(2), "0.3");
    // An index out of range reads the same as an empty entry; only entryCount tells them apart.
    EXPECT_EQ(list.entry(3), "");
    EXPECT_EQ(list.entry(-1), "");
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
}

struct FontCase {
    const char* name;
    QFont (*font)();  // made once the application exists
    const char* family;
};

class InstalledFont : public testing::TestWithParam<FontCase> {};

// A missing font package falls back silently to one without Chinese glyphs.
TEST_P(InstalledFont, ResolvesAndShowsChineseAndLatin) {
    const QFont font = GetParam().font();
    // QFontInfo names the font actually found, while QFont::family would just repeat the one asked
    // for.
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(GetParam().family));
    const QFontMetrics metrics(font);
    // These characters each fit in one QChar, so no glyph is tested by halves. A failure prints
    // the character's code number.
    for (QChar c : QStringLiteral("浏览确认生成Browse")) EXPECT_TRUE(metrics.inFont(c)) << int{c.unicode()};
}

// The lambda captures nothing, which lets it convert to the plain function pointer in FontCase.
INSTANTIATE_TEST_SUITE_P(Toolkit, InstalledFont,
                         testing::Values(FontCase{"SongTiStandIn",
                                                  [] { return captionFont(QStringLiteral("宋体"), 7.5); },
                                                  "Noto Serif CJK SC"},  // warning, height labels
                                         FontCase{"WindowDefault", &defaultWindowFont, "Noto Sans CJK SC"}
                                         // every other control
                                         ),
                         CaseName<FontCase>);

}  // namespace
}  // namespace quorvane
