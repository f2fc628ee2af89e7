/*
 * Checks a main window built on Qt widgets as it opens, after Clear, and as text is laid out in
 * it. Most checks run from tables: a case names a control and the property, rectangle or row count
 * it must have, and a parameterised test looks the control up by name and compares. Controls that
 * repeat per slot are named by an array name plus the slot number, so those tests loop over the
 * slots. The later tests work on geometry: they compute the ink of each text row from font metrics
 * and compare it with the visible area. They use the fixture's window, and those that change it
 * set up their own state first.
 */
#include "window/form1.h"

#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include "tests/window/window_fixture.h"

#include <memory>

// Failures read as text rather than bytes.
static void PrintTo(const QVariant& value, std::ostream* out) {
    *out << value.typeName() << " " << value.toString().toStdString();
}

namespace quorvane {
namespace {

// The number follows the name with no separator or padding: ("Browse", 7) gives "Browse7" and slot
// 11 gives "Browse11". Slots count from 0, so the first button is "Browse0".
QString slotName(const char* control, int slot) { return QString::fromLatin1(control) + QString::number(slot); }

// A main window as it opens, with seams that never block.
using Opened = WindowFixture;

// One property that must hold the same value in all slots. The property is looked up by name at
// run time, so a misspelt one shows only when the test runs, not when it compiles.
struct StateCase {
    const char* name;
    const char* control;  // array name, the slot follows
    const char* property;
    // The value is kept with its type, as the comparison is between variants: a count is given as
    // an int, a caption as a QString and a switch as a bool.
    QVariant expected;
};

// gtest finds this through the type's own namespace, so it has to stay beside the struct. A
// failing parameter then prints as its case name instead of its raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class SlotStateAfterClear : public Opened, public testing::WithParamInterface<StateCase> {};

// One test covers all slots of a case. A missing control ends the test at once, because the
// pointer is used on the next line, while a wrong value is recorded and the loop goes on, so one
// run lists all the slots that differ.
TEST_P(SlotStateAfterClear, HoldsInEverySlot) {
    const StateCase& c = GetParam();
    for (int slot = 0; slot < SlotCount; ++slot) {
        QWidget* widget = control(slotName(c.control, slot));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->property(c.property), c.expected) << c.control << slot << "." << c.property;
    }
}

// Shared by the opening table and the Clear test, which holds the labels to the same text after a
// session as at the start.
const QString kEmptyHeight = QStringLiteral("0.00 mm");

// Some rows stand for behaviour. With tracking off, a scroll bar reports a new value only when the
// drag ends, and without inverted appearance a vertical bar has its minimum at the top. The
// warning's text is compared with the program's own constant, so that row proves the caption
// reaches the label, not how it is worded.
INSTANTIATE_TEST_SUITE_P(
    Form1, SlotStateAfterClear,
    testing::Values(StateCase{"BrowseCaption", "Browse", "text", QStringLiteral("浏览Browse")},
                    StateCase{"BrowseEnabled", "Browse", "enabled", true},
                    StateCase{"FilePathEmpty", "FilePath", "text", QString()},
                    StateCase{"FilePathEditable", "FilePath", "readOnly", false},
                    StateCase{"LayerListEmpty", "LayerList", "count", 0},
                    StateCase{"HeightScrollMinimum", "HeightScroll", "minimum", 0},
                    StateCase{"HeightScrollMaximum", "HeightScroll", "maximum", 32766},
                    StateCase{"HeightScrollAtTop", "HeightScroll", "value", 0},
                    StateCase{"HeightScrollArrowStep", "HeightScroll", "singleStep", 1},
                    StateCase{"HeightScrollPageStep", "HeightScroll", "pageStep", 10},
                    StateCase{"HeightScrollWaitsForDragEnd", "HeightScroll", "tracking", false},
                    StateCase{"HeightScrollMinimumOnTop", "HeightScroll", "invertedAppearance", false},
                    StateCase{"StartLayerSelectEmpty", "StartLayerSelect", "text", kEmptyHeight},
                    StateCase{"LayerNumberFromEmpty", "LayerNumberFrom", "text", QString()},
                    StateCase{"LayerNumberFromLocked", "LayerNumberFrom", "readOnly", true},
                    StateCase{"LayerNumberToEmpty", "LayerNumberTo", "text", QString()},
                    StateCase{"LayerNumberToLocked", "LayerNumberTo", "readOnly", true},
                    StateCase{"LayerFromCaption", "LayerFrom", "text", QStringLiteral("从From")},
                    StateCase{"LayerFromDisabled", "LayerFrom", "enabled", false},
                    StateCase{"LayerToCaption", "LayerTo", "text", QStringLiteral("止To")},
                    StateCase{"LayerToDisabled", "LayerTo", "enabled", false},
                    StateCase{"ConfirmCaption", "Confirm", "text", QStringLiteral("确认Confirm")},
                    StateCase{"ConfirmDisabled", "Confirm", "enabled", false},
                    StateCase{"LayerHeightInfoEmpty", "LayerHeightInfo", "text", kEmptyHeight},
                    StateCase{"SelectedEmpty", "Selected", "text", kEmptyHeight},
                    StateCase{"EndLayerSelectEmpty", "EndLayerSelect", "text", kEmptyHeight},
                    StateCase{"WarningCaption", "Warning", "text", QString::fromUtf8(WarningCaption)},
                    StateCase{"WarningHidden", "Warning", "visible", false},
                    StateCase{"WarningWraps", "Warning", "wordWrap", true}),
    CaseName<StateCase>);

// Has the same fields as the slot cases, but here the control's name is complete and no slot
// number is added.
struct SingleCase {
    const char* name;
    const char* control;
    const char* property;
    QVariant expected;
};

void PrintTo(const SingleCase& c, std::ostream* out) { *out << c.name; }

class SingleStateAfterClear : public Opened, public testing::WithParamInterface<SingleCase> {};

TEST_P(SingleStateAfterClear, Holds) {
    const SingleCase& c = GetParam();
    QWidget* widget = control(QString::fromLatin1(c.control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->property(c.property), c.expected);
}

// The scroll bar policy is wrapped with fromValue so that the variant holds the enum type which
// the property returns.
INSTANTIATE_TEST_SUITE_P(
    Form1, SingleStateAfterClear,
    testing::Values(SingleCase{"SuggestionHidden", "Suggestion", "visible", false},
                    SingleCase{"SuggestionLocked", "Suggestion", "readOnly", true},
                    SingleCase{"OrderListEmpty", "LayerOrderInfo", "plainText", QString()},
                    SingleCase{"OrderListLocked", "LayerOrderInfo", "readOnly", true},
                    SingleCase{"OrderListWithoutScrollBars", "LayerOrderInfo", "verticalScrollBarPolicy",
                               QVariant::fromValue(Qt::ScrollBarAlwaysOff)},
                    SingleCase{"ResetAllCaption", "ResetAll", "text", QStringLiteral("重设所有Reset All")},
                    SingleCase{"ResetAllEnabled", "ResetAll", "enabled", true},
                    SingleCase{"HelpCaption", "Help", "text", QStringLiteral("帮助 Help and Credit")},
                    SingleCase{"HelpEnabled", "Help", "enabled", true},
                    SingleCase{"GenerateCaption", "Generate", "text", QStringLiteral("生成Generate")},
                    SingleCase{"GenerateDisabledUntilAnEntry", "Generate", "enabled", false},
                    SingleCase{"NoDefaultButton", "Generate", "autoDefault", false}),
    CaseName<SingleCase>);

struct PlaceCase {
    const char* name;
    const char* control;
    // Twips are 1440 to the inch. Position and size are both in twips, while the panel origins are
    // in pixels, so the two can't be added before conversion.
    QRect twips;  // relative to the panel's origin
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class SlotPlaces : public Opened, public testing::WithParamInterface<PlaceCase> {};

// The panels' origins in pixels: two rows of six, 208 apart across and 288 apart down.
constexpr QPoint kPanelOrigin[SlotCount] = {{16, 32},  {224, 32},  {432, 32},  {640, 32},  {848, 32},  {1056, 32},
                                            {16, 320}, {224, 320}, {432, 320}, {640, 320}, {848, 320}, {1056, 320}};

// The geometry of a widget counts from its parent, so adding the panel origin is right only while
// the parent's own origin is the one the panels are measured from. Giving each panel a container
// widget would change these numbers even if nothing moved on screen.
TEST_P(SlotPlaces, SitAtThePanelOriginPlusOffset) {
    const QRect& t = GetParam().twips;
    for (int slot = 0; slot < SlotCount; ++slot) {
        QWidget* widget = control(slotName(GetParam().control, slot));
        ASSERT_NE(widget, nullptr);
        // The offset is converted first and moved by the origin afterwards, since the origin is
        // already in pixels.
        const QRect expected = twipsRect(t.x(), t.y(), t.width(), t.height()).translated(kPanelOrigin[slot]);
        EXPECT_EQ(widget->geometry(), expected) << GetParam().control << slot;
    }
}

// Neighbours may share a thin strip. LayerNumberFrom ends at 1800 + 615 = 2415 while LayerNumberTo
// starts at 2400, and EndLayerSelect ends at 3360 + 375 = 3735 while Warning starts at 3720. A
// test that no two controls overlap would therefore fail on this layout.
INSTANTIATE_TEST_SUITE_P(Form1, SlotPlaces,
                         testing::Values(PlaceCase{"Browse", "Browse", {0, 0, 1215, 495}},
                                         PlaceCase{"FilePath", "FilePath", {0, 600, 1215, 270}},
                                         PlaceCase{"LayerList", "LayerList", {0, 960, 1215, 2580}},
                                         PlaceCase{"HeightScroll", "HeightScroll", {1320, 0, 375, 3615}},
                                         PlaceCase{"StartLayerSelect", "StartLayerSelect", {1800, 0, 1215, 375}},
                                         PlaceCase{"LayerNumberFrom", "LayerNumberFrom", {1800, 480, 615, 375}},
                                         PlaceCase{"LayerNumberTo", "LayerNumberTo", {2400, 480, 615, 375}},
                                         PlaceCase{"LayerFrom", "LayerFrom", {1800, 840, 615, 375}},
                                         PlaceCase{"LayerTo", "LayerTo", {2400, 840, 615, 375}},
                                         PlaceCase{"Confirm", "Confirm", {1800, 1200, 1215, 495}},
                                         PlaceCase{"LayerHeightInfo", "LayerHeightInfo", {1800, 1920, 1215, 855}},
                                         PlaceCase{"Selected", "Selected", {1800, 2880, 1215, 375}},
                                         PlaceCase{"EndLayerSelect", "EndLayerSelect", {1800, 3360, 1215, 375}},
                                         PlaceCase{"Warning", "Warning", {0, 3720, 2895, 495}}),
                         CaseName<PlaceCase>);

// These rectangles are plain pixels and are compared without conversion. The band starts right
// below the second row of panels: 320 + 288 = 608, the top of Suggestion. The order list and the
// buttons end at 736 + 33 = 769, inside the window's height of 772.
TEST_F(Opened, SingleControlsSitInTheBottomBand) {
    const struct {
        const char* control;
        QRect pixels;
    } places[] = {
        {"Suggestion", {72, 608, 1105, 121}}, {"LayerOrderInfo", {8, 736, 689, 33}}, {"ResetAll", {960, 736, 81, 33}},
        {"Help", {1056, 736, 81, 33}},        {"Generate", {1152, 736, 81, 33}},
    };
    for (const auto& place : places) {
        QWidget* widget = control(QString::fromLatin1(place.control));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), place.pixels) << place.control;
    }
}

TEST_F(Opened, WindowHasAFixedFrameWithOnlyACloseBox) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Quorvane"));
    EXPECT_EQ(form_->size(), QSize(1274, 772));
    // Equal minimum and maximum sizes are what stops the user from resizing; the size alone would
    // only be the one the window opens with.
    EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form_->windowIcon().isNull());
    EXPECT_FALSE(form_->testAttribute(Qt::WA_DeleteOnClose));  // the owner deletes it
    EXPECT_TRUE(form_->testAttribute(Qt::WA_QuitOnClose));     // closing it may end the program
}

TEST_F(Opened, WarningAndLayerHeightInfoCarryTheirOwnColoursAndFonts) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        QWidget* warning = control(slotName("Warning", slot));
        QWidget* info = control(slotName("LayerHeightInfo", slot));
        ASSERT_TRUE(warning && info);
        // Qt paints a child widget's Window colour only when it fills its own background. Without
        // this flag the red would be set in the palette but not shown.
        EXPECT_TRUE(warning->autoFillBackground());
        EXPECT_EQ(warning->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(warning->palette().color(QPalette::WindowText), qApp->palette().color(QPalette::HighlightedText));
        // QFontInfo tells which font was really found, while font() tells only which was asked
        // for. The check therefore needs this family installed on the machine that runs the tests,
        // and fails if another font steps in.
        EXPECT_EQ(QFontInfo(warning->font()).family(), QStringLiteral("Noto Serif CJK SC"));
        // Read as a floating-point size, because the whole-number point size would lose the
        // fraction of 7.5 and 14.25.
        EXPECT_DOUBLE_EQ(warning->font().pointSizeF(), 7.5);
        EXPECT_FALSE(warning->font().bold());
        EXPECT_EQ(info->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(QFontInfo(info->font()).family(), QStringLiteral("Noto Serif CJK SC"));
        EXPECT_DOUBLE_EQ(info->font().pointSizeF(), 14.25);
        EXPECT_TRUE(info->font().bold());
    }
    // Every other control shows both scripts in the window's font.
    EXPECT_EQ(QFontInfo(control(QStringLiteral("Browse0"))->font()).family(), QStringLiteral("Noto Sans CJK SC"));
}

TEST_F(Opened, FocusStartsOnTheFirstBrowseButton) {
    form_->activateWindow();
    // Qt reports a focus widget only while one of the program's windows is active, and activation
    // arrives later from the window system. Without the wait the next line could read null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    EXPECT_EQ(QApplication::focusWidget(), control(QStringLiteral("Browse0")));
}

TEST_F(Opened, SuggestionHoldsItsEightLines) {
    auto* suggestion = control<LockedTextBox>(QStringLiteral("Suggestion"));
    ASSERT_NE(suggestion, nullptr);
    const QString text = suggestion->text();
    // Counts UTF-16 units, so each CR LF adds two. Any edit to the wording changes this number.
    EXPECT_EQ(text.size(), 1043);
    // The pairs are counted in the box's own text, as a Qt document keeps line breaks as block
    // boundaries and gives them back as a single LF. The last pair ends the text and so opens one
    // more, empty block: 8 + 1 = 9.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 8);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"Reset All\" button.\r\n")));
    EXPECT_EQ(suggestion->document()->blockCount(), 9);  // each CR LF shows as a line break
}

// Everything a session leaves behind, then Clear: the tables, lists and labels go back to
// their opening state, while what only the layout sets stays.
TEST_F(Opened, ClearEmptiesTablesListsAndHeights) {
    LayerTable& table = form_->layerTable();
    // Slot 3 gets real layers first, and the next line proves that it has height text. Otherwise
    // the checks for empty text after Clear would pass without anything having been emptied.
    ASSERT_TRUE(LayerAnalyze(table, 3, QUORVANE_FIXTURES "/block_0.2mm.gcode"));
    ASSERT_FALSE(table.HeightText(3, 0).empty());
    // The entries and the text set below describe the same list: {3, 0, 46} is written "3,0-46."
    // and {1, 47, 127} follows as "1,47-127.".
    form_->orderEntries() = {OrderEntry{3, 0, 46}, OrderEntry{1, 47, 127}};
    form_->slotLayerHeight()[3] = 0.2f;
    form_->previousEndHeight() = 5.5f;
    control<LockedTextBox>(QStringLiteral("LayerOrderInfo"))->setText(QStringLiteral("3,0-46.1,47-127."));
    control(QStringLiteral("Generate"))->setEnabled(true);
    control<QLineEdit>(QStringLiteral("FilePath3"))->setText(QStringLiteral("/tmp/a.gcode"));
    control<ListBox>(QStringLiteral("LayerList3"))->setEntries({"0", "0.3", "0.5"});
    control(QStringLiteral("Confirm3"))->setEnabled(true);
    auto* scroll = control<VScrollBar>(QStringLiteral("HeightScroll3"));
    // The maximum is lowered from 32766 so that its return can be seen. The value 2 fits both
    // ranges, so widening the range again has no cause to move it.
    scroll->setMax(2);
    scroll->setValue(2);
    for (const char* label : {"LayerHeightInfo3", "StartLayerSelect3", "EndLayerSelect3", "Selected3"})
        control<Label>(QString::fromLatin1(label))->setCaption(QStringLiteral("0.5 mm"));
    control<QLineEdit>(QStringLiteral("LayerNumberFrom3"))->setText(QStringLiteral("1"));

    form_->Clear();

    // Only slot 3 was filled, but the loop looks at all of them, so a Clear that missed that slot
    // or left something in another one would be noticed.
    for (int slot = 0; slot < SlotCount; ++slot) {
        EXPECT_EQ(table.LayersIn(slot), 0);
        EXPECT_EQ(table.HeightText(slot, 0), "");  // not "0": no file is loaded
        EXPECT_EQ(table.CodeText(slot, 0), "");
        EXPECT_EQ(form_->slotLayerHeight()[slot], 0.0f);
    }
    // The list does not become empty: one entry of zeros remains, and the order text is still "".
    // Code that reads the entries after Clear has to expect that one element.
    EXPECT_EQ(form_->orderEntries(), (std::vector<OrderEntry>{OrderEntry{0, 0, 0}}));
    EXPECT_EQ(form_->previousEndHeight(), 0.0f);
    EXPECT_EQ(form_->orderList(), "");
    EXPECT_FALSE(control(QStringLiteral("Generate"))->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(QStringLiteral("FilePath3"))->text().isEmpty());
    EXPECT_EQ(control<QListWidget>(QStringLiteral("LayerList3"))->count(), 0);
    EXPECT_FALSE(control(QStringLiteral("Confirm3"))->isEnabled());
    EXPECT_EQ(scroll->maximum(), 32766);
    EXPECT_EQ(scroll->value(), 2);  // the range is set, the position is not
    for (const char* label : {"LayerHeightInfo3", "StartLayerSelect3", "EndLayerSelect3", "Selected3"})
        EXPECT_EQ(control<Label>(QString::fromLatin1(label))->text(), kEmptyHeight) << label;
    // The number typed into the From box outlives Clear, unlike the file path and the layer list
    // of the same slot.
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("LayerNumberFrom3"))->text(), QStringLiteral("1"));
    EXPECT_TRUE(form_->outputText().empty());
}

// The ink of each row that holds text, in the pixels of the box's viewport as it is scrolled
// now; taken from the font's metrics at the places the box laid the rows out.
std::vector<QRectF> rowInks(LockedTextBox& box) {
    // Qt may lay a document out piece by piece. Asking for its size forces the whole layout,
    // without which later blocks could report no lines yet.
    box.document()->documentLayout()->documentSize();  // lays out every row
    const QFontMetricsF metrics(box.font());
    // The scroll bars keep their values even when they are never displayed, so they still give the
    // offset. A baseline at 40 in the document with the box scrolled by 16 stands at 24 in the
    // viewport.
    const QPointF scrolled(box.horizontalScrollBar()->value(), box.verticalScrollBar()->value());
    std::vector<QRectF> rows;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString text = block.text().mid(line.textStart(), line.textLength()).trimmed();
            // Blank rows add nothing to the result, so an index into it counts rows with text, not
            // lines of the document.
            if (text.isEmpty()) continue;
            // The block's position and the line's y lead to the top of the line, and the ascent
            // leads on to the baseline, which is the origin that the font's tight rectangle is
            // measured from.
            const QPointF baseline = layout->position() + QPointF(line.x(), line.y() + line.ascent());
            rows.push_back(metrics.tightBoundingRect(text).translated(baseline - scrolled));
        }
    }
    return rows;
}

// Sections of 900 layers each, the slots taken in turn: 0,0-899.1,900-1799. and so on.
QString orderListOf(int entries) {
    // Each section starts right after the one before. Past the last slot the numbering starts
    // again: entry 12 is "0,10800-11699.". Twenty-four entries make 312 characters.
    QString list;
    for (int i = 0; i < entries; ++i)
        list += QStringLiteral("%1,%2-%3.").arg(i % SlotCount).arg(i * 900).arg(i * 900 + 899);
    return list;
}

struct RowsCase {
    const char* name;
    const char* control;
    // A plain function pointer, so the lambdas in the table can't capture anything. The text is
    // made when the test runs.
    QString (*text)();  // null keeps the box's own text
    int rows;           // rows of text at least
    int shown;          // rows that must show, the first ones; -1 for all
};

void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class BoxRows : public Opened, public testing::WithParamInterface<RowsCase> {};

// Neither box has scroll bars: a row cut off at the lower edge can't be read at all. Rows past
// the ones that show lie wholly below, to be scrolled to.
TEST_P(BoxRows, ShownRowsLieWhollyInsideTheBoxAndApart) {
    // Example: with rows 3 and shown 2, at least three rows must exist, the first two lie inside
    // the viewport, and the third and later ones start at or below its lower edge. With shown -1
    // no row may fall outside.
    const RowsCase& c = GetParam();
    auto* box = control<LockedTextBox>(QString::fromLatin1(c.control));
    ASSERT_NE(box, nullptr);
    if (c.text) box->setText(c.text());
    // Suggestion opens hidden, and Qt holds back a hidden widget's resize event until it is shown.
    // The viewport is therefore measured only after this call.
    box->show();
    const QRectF inside = box->viewport()->rect();
    const std::vector<QRectF> rows = rowInks(*box);
    // The count is checked before the loop, which would otherwise pass with nothing to look at if
    // the layout gave no rows. It is a lower bound, since wrapping depends on the font's widths.
    ASSERT_GE(static_cast<int>(rows.size()), c.rows);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const QRectF& row = rows[static_cast<std::size_t>(i)];
        if (c.shown < 0 || i < c.shown) {
            EXPECT_GE(row.top(), inside.top()) << "row " << i;
            EXPECT_LE(row.bottom(), inside.bottom()) << "row " << i;
            EXPECT_LE(row.right(), inside.right()) << "row " << i;
        } else {
            EXPECT_GE(row.top(), inside.bottom()) << "row " << i;
        }
        if (i > 0) {
            // The ink of neighbouring rows may touch but not overlap: a row that ends at 14 allows
            // the next to begin at 14, not at 13.
            EXPECT_LE(rows[static_cast<std::size_t>(i - 1)].bottom(), row.top()) << "rows " << i - 1 << " and " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Form1, BoxRows,
    testing::Values(RowsCase{"SuggestionEveryRow", "Suggestion", nullptr, 8, -1},  // eight lines, a long one may wrap
                    RowsCase{"OrderListOneEntry", "LayerOrderInfo", [] { return orderListOf(1); }, 1, 1},
                    RowsCase{"OrderListTwelveEntries", "LayerOrderInfo", [] { return orderListOf(12); }, 2, 2},
                    RowsCase{"OrderListPastTwoRows", "LayerOrderInfo", [] { return orderListOf(24); }, 3, 2}),
    CaseName<RowsCase>);

// An order list has no blank to wrap at: each row is filled to the box's width, and the rest
// is reached a row at a time with the arrow keys or the wheel, both rows showing in full.
TEST_F(Opened, LongOrderListFillsItsRowsAndScrollsByWholeRows) {
    auto* box = control<LockedTextBox>(QStringLiteral("LayerOrderInfo"));
    ASSERT_NE(box, nullptr);
    const QString list = orderListOf(24);
    ASSERT_GE(list.size(), 280);
    box->setText(list);
    const QRectF inside = box->viewport()->rect();
    const QTextLine first = box->document()->begin().layout()->lineAt(0);
    const qreal widest = QFontMetricsF(box->font()).maxWidth();
    // The free space at the end of the first row has to be smaller than the widest character. With
    // a viewport of 680, a margin of 4 and a widest character of 20, the row must be wider than
    // 680 - 8 - 20 = 652. A break at an earlier full stop or comma could leave a larger gap and
    // fail.
    EXPECT_GT(first.naturalTextWidth(), inside.width() - 2 * box->document()->documentMargin() - widest);

    // Takes the index of the row expected on top and measures again on each call, because the ink
    // moves with scrolling. That row and the next must be wholly inside, and no other may even
    // touch the viewport, so a scroll that stops between rows fails too. The index matches the row
    // number because an order list has no blank rows.
    const auto showsTwoWholeRows = [&](int top) {
        const std::vector<QRectF> rows = rowInks(*box);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool shown = static_cast<int>(i) == top || static_cast<int>(i) == top + 1;
            if (shown)
                EXPECT_TRUE(inside.contains(rows[i])) << "row " << i << " with row " << top << " on top";
            else
                EXPECT_FALSE(inside.intersects(rows[i])) << "row " << i << " with row " << top << " on top";
        }
    };
    showsTwoWholeRows(0);
    box->setFocus();
    // The box can't be edited, so the arrow key has to move the view by one row rather than a text
    // cursor. Going down and back up checks both directions and returns to the start for the
    // wheel.
    QTest::keyClick(box, Qt::Key_Down);
    showsTwoWholeRows(1);
    QTest::keyClick(box, Qt::Key_Up);
    showsTwoWholeRows(0);
    // An angle of 120 is one notch of a common wheel, and the negative sign turns it towards the
    // user, which scrolls down. The pixel delta is left null, so the angle alone carries the
    // movement.
    QWheelEvent notch(QPointF(20, 10), box->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the viewport because that is the child of a scroll area which gets the wheel events
    // when the pointer is over the text.
    QApplication::sendEvent(box->viewport(), &notch);
    showsTwoWholeRows(1);
    EXPECT_EQ(box->text(), list);  // scrolling leaves the list as it was
}

struct CaptionCase {
    const char* name;
    const char* control;
    int frame;  // pixels of the control's own outline
    int rows;   // as the boxes were laid out for
};

void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.name; }

class CaptionInside : public Opened, public testing::WithParamInterface<CaptionCase> {};

// The ink of every row, from the font's metrics at the place the control draws it, keeps a
// pixel clear of the control's frame, and each row stands below the one before (three rows
// of the warning fill its height, so their ink may touch); no text is lost.
TEST_P(CaptionInside, KeepsAPixelClearOfTheEdges) {
    const CaptionCase& c = GetParam();
    QWidget* widget = control(QString::fromLatin1(c.control));
    ASSERT_NE(widget, nullptr);
    // Stays without rows if the control is neither a button nor a label of the expected classes.
    // The row count below then fails, so a wrong control can't pass unnoticed.
    CaptionLayout caption;
    QString text;
    if (auto* button = qobject_cast<CommandButton*>(widget)) {
        caption = button->captionLayout();
        text = button->text();
    } else if (auto* label = qobject_cast<Label*>(widget)) {
        caption = label->captionLayout();
        text = label->text();
    }
    EXPECT_EQ(static_cast<int>(caption.rows.size()), c.rows);
    // One pixel is added to the frame on each side. For ResetAll, 81 by 33 with a frame of 1, the
    // ink must stay within 2 to 79 across and 2 to 31 down.
    const int clear = c.frame + 1;
    const QRectF inside = QRectF(widget->rect()).adjusted(clear, clear, -clear, -clear);
    // Measured with the font the layout returns, not the widget's own, so that a caption drawn
    // closer together is judged as it is drawn.
    const QFontMetricsF metrics(caption.font);
    QString drawn;
    // Far above any row, so that the first one always passes the comparison with the row before.
    double lastBottom = -1e9;
    for (const CaptionLayout::Row& row : caption.rows) {
        const QRectF ink = metrics.tightBoundingRect(row.text).translated(row.baseline);
        EXPECT_TRUE(inside.contains(ink)) << row.text.toStdString() << ": ink " << ink.left() << "," << ink.top()
                                          << " to " << ink.right() << "," << ink.bottom();
        // Compares the baseline, not the top of the ink, with the bottom of the row before; y
        // grows downwards. If the last ink ended at 12, a baseline at 20 passes even when its tall
        // letters start at 11.
        EXPECT_GT(row.baseline.y(), lastBottom) << row.text.toStdString();
        lastBottom = ink.bottom();
        drawn += row.text;
    }
    // Blanks are taken out of both sides because a row break can swallow the one it falls on. All
    // other characters must come back in their order, which shows up text that was cut off or
    // drawn twice.
    EXPECT_EQ(drawn.remove(QLatin1Char(' ')), text.remove(QLatin1Char(' ')));
}

// The expected row counts belong to these captions at these sizes and in this font, so a longer
// caption or another font may call for new numbers here as well as in the layout.
INSTANTIATE_TEST_SUITE_P(
    Form1, CaptionInside,
    testing::Values(CaptionCase{"WarningThreeRows", "Warning0", 0, 3},
                    CaptionCase{"FromOneRowDrawnCloser", "LayerFrom0", 1, 1},  // a pixel too wide in its font
                    CaptionCase{"To", "LayerTo0", 1, 1}, CaptionCase{"Browse", "Browse0", 1, 1},
                    CaptionCase{"Confirm", "Confirm0", 1, 1}, CaptionCase{"ResetAllTwoRows", "ResetAll", 1, 2},
                    CaptionCase{"HelpTwoRows", "Help", 1, 2}, CaptionCase{"Generate", "Generate", 1, 1}),
    CaseName<CaptionCase>);

}  // namespace
}  // namespace quorvane
