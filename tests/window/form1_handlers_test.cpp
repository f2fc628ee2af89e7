// The main window's handlers through its real widgets: loading slots, the From and To checks,
// the warning's suggestion, Confirm, Generate and Reset All.
#include "window/form1.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/window/window_fixture.h"
#include "window/slot_rules.h"

namespace quorvane {
namespace {

// Millimetres from tenths as a slicer writes them: no leading or trailing zero (".5", "1", "1.5").
std::string mm(int tenths) {
    std::string text = tenths >= 10 ? std::to_string(tenths / 10) : std::string();
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text.empty() ? "0" : text;
}

// What follows the Z of each layer's first line: a height and, as slicers write it, a feed rate.
std::vector<std::string> ladder(int firstTenths, int stepTenths, int layers) {
    std::vector<std::string> zTexts;
    for (int i = 0; i < layers; ++i) zTexts.push_back(mm(firstTenths + stepTenths * i) + " F7800");
    return zTexts;
}

// Start code with a lift that starts no layer, one short layer per Z text, and end code.
std::string gcode(const std::vector<std::string>& zTexts) {
    std::string text = "G28 ; home\nG1 Z5 F5000 ; lift\n";
    for (const std::string& z : zTexts) text += "G1 Z" + z + "\nG1 X10 Y10 E.5\n";
    return text + "M84\n";
}

// A slot panel and the slot's table, everything a load or a refused load could touch.
struct SlotSnapshot {
    QString path, info, start, end, selected, from, to;
    QStringList entries;
    int maximum = 0;
    int value = 0;
    bool fromEnabled = false, toEnabled = false, confirmEnabled = false, warningShown = false;
    int layers = 0;
    std::string code;

    bool operator==(const SlotSnapshot&) const = default;
};

void PrintTo(const SlotSnapshot& s, std::ostream* out) {
    *out << s.path.toStdString() << " | " << s.entries.size() << " entries | " << s.info.toStdString() << " | "
         << s.start.toStdString() << " | " << s.end.toStdString() << " | " << s.selected.toStdString() << " | range 0.."
         << s.maximum << " at " << s.value << " | from/to/confirm/warning " << s.fromEnabled << s.toEnabled
         << s.confirmEnabled << s.warningShown << " | " << s.layers << " layers";
}

class Window : public WindowFixture {
protected:
    bool shown(const char* name, int slot = -1) const { return control(name, slot)->isVisible(); }
    bool enabled(const char* name, int slot = -1) const { return control(name, slot)->isEnabled(); }
    QScrollBar* scroll(int slot) const { return control<QScrollBar>("HeightScroll", slot); }

    QString write(const char* name, const std::string& bytes) const {
        const QString path = folder_.filePath(QString::fromLatin1(name));
        std::ofstream out(localPath(path), std::ios::binary);
        out << bytes;
        out.close();
        EXPECT_TRUE(out) << name;
        return path;
    }

    void from(int slot, int layer) {
        scroll(slot)->setValue(layer);
        click("LayerFrom", slot);
    }
    void to(int slot, int layer) {
        scroll(slot)->setValue(layer);
        click("LayerTo", slot);
    }

    // Moves the pointer over a slot's warning label, in pixels of the label.
    void hover(int slot, double x, double y) {
        Label* warning = control<Label>("Warning", slot);
        const QPointF at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, warning->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(warning, &move);
    }

    SlotSnapshot snapshot(int slot) const {
        SlotSnapshot s;
        s.path = text("FilePath", slot);
        s.info = text("LayerHeightInfo", slot);
        s.start = text("StartLayerSelect", slot);
        s.end = text("EndLayerSelect", slot);
        s.selected = text("Selected", slot);
        s.from = text("LayerNumberFrom", slot);
        s.to = text("LayerNumberTo", slot);
        const auto* list = control<QListWidget>("LayerList", slot);
        for (int i = 0; i < list->count(); ++i) s.entries << list->item(i)->text();
        s.maximum = scroll(slot)->maximum();
        s.value = scroll(slot)->value();
        s.fromEnabled = enabled("LayerFrom", slot);
        s.toEnabled = enabled("LayerTo", slot);
        s.confirmEnabled = enabled("Confirm", slot);
        s.warningShown = shown("Warning", slot);
        const LayerTable& table = form_->layerTable();
        s.layers = table.LayersIn(slot);
        for (int k = 0; k <= s.layers; ++k) s.code += table.CodeText(slot, k);
        return s;
    }
};

// ---- Loading a slot ----

struct LoadCase {
    const char* name;
    std::vector<std::string> zTexts;
    int entries;
    const char* layerHeight;
    const char* end;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadFillsPanel : public Window, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFillsPanel, FromTheFilesHeights) {
    const LoadCase& c = GetParam();
    const QString path = write("slot.gcode", gcode(c.zTexts));
    load(4, path);
    ASSERT_TRUE(messages_->messages().empty()) << messages_->lastMessage().toStdString();
    const SlotSnapshot s = snapshot(4);
    EXPECT_EQ(s.path, path);
    ASSERT_EQ(s.entries.size(), c.entries);
    EXPECT_EQ(s.entries.front(), QStringLiteral("0"));
    EXPECT_EQ(s.info, QString::fromLatin1(c.layerHeight));
    EXPECT_EQ(s.start, QStringLiteral("0 mm"));
    EXPECT_EQ(s.end, QString::fromLatin1(c.end));
    EXPECT_EQ(s.selected, QStringLiteral("0 mm"));
    EXPECT_EQ(s.maximum, c.entries - 1);
    EXPECT_TRUE(s.fromEnabled && s.toEnabled);
    EXPECT_FALSE(s.confirmEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Form1, LoadFillsPanel,
    testing::Values(
        // 401 entries: the middle pair is entries 200 and 199, 0.2 apart; the first layer's 0.3 does not show.
        LoadCase{"FourHundredLayersUseTheMiddlePair", ladder(3, 2, 400), 401, ".2 mm", "80.1  mm"},
        // With one or two layers the height of layer 1 itself is the layer height.
        LoadCase{"OneLayerIsItsOwnHeight", {".3 F7800"}, 2, ".3 mm", ".3  mm"},
        LoadCase{"TwoLayersUseLayerOne", {".3 F7800", ".5 F7800"}, 3, ".3 mm", ".5  mm"},
        // Four entries: entries 2 and 1, not 1 and 0 nor 3 and 2.
        LoadCase{"ThreeLayersUseLayersTwoAndOne", {".3 F7800", ".5 F7800", ".6 F7800"}, 4, ".2 mm", ".6  mm"},
        // A Z at the end of its line has no blank, so the label has one blank before mm.
        LoadCase{"HeightWithoutBlank", {".2", ".4"}, 3, ".2 mm", ".4 mm"}),
    CaseName<LoadCase>);

TEST_F(Window, ListStopsOneShortOfTheTable) {
    load(0, write("full.gcode", gcode(ladder(1, 1, 32766))));
    const SlotSnapshot s = snapshot(0);
    EXPECT_EQ(s.layers, 32766);
    ASSERT_EQ(s.entries.size(), 32766);
    EXPECT_EQ(s.entries.back(), QStringLiteral("3276.5 "));
    EXPECT_EQ(s.end, QStringLiteral("3276.5  mm"));
    EXPECT_EQ(s.maximum, 32765);
    scroll(0)->setValue(32765);
    EXPECT_EQ(text("Selected", 0), QStringLiteral("3276.5  mm"));
}

// A shorter file pulls the position down to its last layer; the section controls keep their state.
TEST_F(Window, ReloadKeepsSectionControls) {
    load(0, write("fine.gcode", gcode(ladder(1, 1, 100))));
    from(0, 0);
    to(0, 80);
    ASSERT_TRUE(enabled("Confirm", 0));
    load(0, write("coarse.gcode", gcode(ladder(5, 5, 20))));
    const SlotSnapshot s = snapshot(0);
    EXPECT_EQ(s.entries.size(), 21);
    EXPECT_EQ(s.value, 20);
    EXPECT_EQ(s.selected, QStringLiteral("10  mm"));
    EXPECT_EQ(s.info, QStringLiteral(".5 mm"));
    EXPECT_EQ(s.from, QStringLiteral("0"));
    EXPECT_EQ(s.to, QStringLiteral("80"));
    EXPECT_TRUE(s.confirmEnabled);
    EXPECT_FALSE(s.warningShown);

    // The last layer is gone: Confirm appends nothing, warns and disables itself.
    click("Confirm", 0);
    EXPECT_EQ(orderList(), QString());
    EXPECT_FALSE(enabled("Generate"));
    EXPECT_TRUE(shown("Warning", 0));
    EXPECT_FALSE(enabled("Confirm", 0));
    EXPECT_EQ(form_->previousEndHeight(), 0.0f);

    // A start check that would pass still warns while the last layer names nothing listed.
    from(0, 0);
    EXPECT_TRUE(shown("Warning", 0));
    EXPECT_FALSE(enabled("Confirm", 0));
}

TEST_F(Window, CancelledOpenKeepsTheSlot) {
    load(2, write("fine.gcode", gcode(ladder(1, 1, 100))));
    scroll(2)->setValue(30);
    const SlotSnapshot before = snapshot(2);
    dialog_->setNextCancel();
    click("Browse", 2);
    EXPECT_EQ(dialog_->openCount(), 2);
    EXPECT_EQ(snapshot(2), before);
    EXPECT_TRUE(messages_->messages().empty());
}

struct RefusedCase {
    const char* name;
    const char* file;
    const char* bytes;  // null: no file of that name is made
    bool folder;
    bool loadedBefore;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedLoad : public Window, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLoad, TellsWhyAndKeepsTheSlot) {
    const RefusedCase& c = GetParam();
    if (c.loadedBefore) {
        load(3, write("good.gcode", gcode(ladder(1, 1, 100))));
        scroll(3)->setValue(42);
        from(3, 42);
    }
    const SlotSnapshot before = snapshot(3);
    QString path = folder_.filePath(QString::fromLatin1(c.file));
    if (c.folder)
        ASSERT_TRUE(QDir().mkpath(path));
    else if (c.bytes)
        path = write(c.file, c.bytes);
    load(3, path);

    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->messages().front().title, QStringLiteral("错误Error"));
    const QString message = messages_->lastMessage();
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.reason))) << message.toStdString();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_EQ(snapshot(3), before);
}

INSTANTIATE_TEST_SUITE_P(Form1, RefusedLoad,
                         testing::Values(
                             // The reader stops at a Z that is no number.
                             RefusedCase{"BadZ", "bad.gcode", "G28\nG1 Z.2 F7800\nG1 X1\nG1 Zq.4 F7800\n", false, true,
                                         "Cannot load the file."},
                             RefusedCase{"EmptyFile", "empty.gcode", "", false, true, "Cannot load the file."},
                             RefusedCase{"Folder", "folder.gcode", nullptr, true, true, "Cannot load the file."},
                             RefusedCase{"MissingFile", "gone.gcode", nullptr, false, true, "Cannot load the file."},
                             // Start code alone would list only "0": refused, the earlier file stays loaded.
                             RefusedCase{"NoLayerAfterAGoodLoad", "start.gcode", "G28\nG1 Z5 F5000\nM84\n", false, true,
                                         "No layer was found"},
                             // ... and an empty slot stays empty: range 0..32766, "0.00 mm", From and To disabled.
                             RefusedCase{"NoLayerIntoAnEmptySlot", "start.gcode", "G28\nG1 Z5 F5000\nM84\n", false,
                                         false, "No layer was found"}),
                         CaseName<RefusedCase>);

TEST_F(Window, SelectedWithoutAnEntryShowsNoHeight) {
    scroll(5)->setValue(7);
    EXPECT_EQ(text("Selected", 5), QStringLiteral("0.00 mm"));
}

// ---- From and To checks ----

enum class Act { From, To, Confirm, ResetAll };

struct Step {
    int slot;
    Act act;
    int layer;
};

// Slot 0 rises 0.5 a layer up to 10, slot 1 0.1 up to 10, slot 2 0.3 up to 9.
struct CheckCase {
    const char* name;
    std::vector<Step> steps;
    int watched;  // the slot whose warning and Confirm are compared
    bool warn;
    bool confirmEnabled;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// Sections confirmed before the case's own steps.
const std::vector<Step> kEndAt5_5 = {{0, Act::From, 0}, {0, Act::To, 11}, {0, Act::Confirm, 0}};
const std::vector<Step> kEndAt0_3 = {{2, Act::From, 0}, {2, Act::To, 1}, {2, Act::Confirm, 0}};
const std::vector<Step> kEndAtLayer0 = {{0, Act::From, 0}, {0, Act::To, 0}, {0, Act::Confirm, 0}};

std::vector<Step> after(std::vector<Step> before, const std::vector<Step>& steps) {
    before.insert(before.end(), steps.begin(), steps.end());
    return before;
}

class SectionCheckInWindow : public Window, public testing::WithParamInterface<CheckCase> {
protected:
    void SetUp() override {
        Window::SetUp();
        load(0, write("coarse.gcode", gcode(ladder(5, 5, 20))));
        load(1, write("fine.gcode", gcode(ladder(1, 1, 100))));
        load(2, write("thirds.gcode", gcode(ladder(3, 3, 30))));
    }

    void run(const Step& step) {
        switch (step.act) {
            case Act::From:
                from(step.slot, step.layer);
                break;
            case Act::To:
                to(step.slot, step.layer);
                break;
            case Act::Confirm:
                click("Confirm", step.slot);
                break;
            case Act::ResetAll:
                click("ResetAll");
                break;
        }
    }
};

TEST_P(SectionCheckInWindow, WarnsOrEnablesConfirm) {
    const CheckCase& c = GetParam();
    for (const Step& step : c.steps) run(step);
    EXPECT_EQ(shown("Warning", c.watched), c.warn);
    EXPECT_EQ(enabled("Confirm", c.watched), c.confirmEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Form1, SectionCheckInWindow,
    testing::Values(
        // A first section starts at layer 0; a pass without a last layer has nothing to confirm yet.
        CheckCase{"FirstStartsAtLayer0", {{1, Act::From, 0}}, 1, false, false},
        CheckCase{"FirstStartAboveLayer0Warns", {{1, Act::From, 3}}, 1, true, false},
        CheckCase{"FirstEndOnItsStartPasses", {{1, Act::From, 10}, {1, Act::To, 10}}, 1, false, true},
        CheckCase{"FirstEndBelowItsStartWarns", {{1, Act::From, 10}, {1, Act::To, 9}}, 1, true, false},
        // The button clicked last decides.
        CheckCase{"FirstEndOverridesAWarnedStart", {{1, Act::From, 5}, {1, Act::To, 20}}, 1, false, true},
        CheckCase{"StartPassAfterEndEnables", {{1, Act::To, 20}, {1, Act::From, 0}}, 1, false, true},
        // No first layer yet: nothing to compare, nothing to confirm.
        CheckCase{"EndBeforeAnyStartNeitherWarnsNorEnables", {{1, Act::To, 5}}, 1, false, false},
        // After a section that ended at 5.5: the layer below the start must be the 5.5 layer.
        CheckCase{"After5_5StartOn5_5Passes", after(kEndAt5_5, {{1, Act::To, 100}, {1, Act::From, 56}}), 1, false,
                  true},
        CheckCase{"After5_5StartAtLayer0Warns", after(kEndAt5_5, {{1, Act::To, 100}, {1, Act::From, 0}}), 1, true,
                  false},
        CheckCase{"After5_5StartOn5_4Warns", after(kEndAt5_5, {{1, Act::To, 100}, {1, Act::From, 55}}), 1, true, false},
        CheckCase{"After5_5StartOn5_6Warns", after(kEndAt5_5, {{1, Act::To, 100}, {1, Act::From, 57}}), 1, true, false},
        // The start check does not compare the two ends.
        CheckCase{"After5_5StartIgnoresALastLayerBelowIt", after(kEndAt5_5, {{1, Act::To, 50}, {1, Act::From, 56}}), 1,
                  false, true},
        CheckCase{"After5_5EndFrom5_6To10Passes", after(kEndAt5_5, {{1, Act::From, 56}, {1, Act::To, 100}}), 1, false,
                  true},
        CheckCase{"After5_5EndWithFirstLayerAt5_5Warns", after(kEndAt5_5, {{1, Act::From, 55}, {1, Act::To, 100}}), 1,
                  true, false},
        CheckCase{"After5_5EndAt5_5Warns", after(kEndAt5_5, {{1, Act::From, 56}, {1, Act::To, 55}}), 1, true, false},
        // 0.3 has no exact single; taken from a list it still equals the text it came from.
        CheckCase{"After0_3StartOn0_3Passes", after(kEndAt0_3, {{1, Act::To, 10}, {1, Act::From, 4}}), 1, false, true},
        CheckCase{"After0_3EndWithFirstLayerAt0_3Warns", after(kEndAt0_3, {{1, Act::From, 3}, {1, Act::To, 10}}), 1,
                  true, false},
        // A section that ends at layer 0 makes the next one a first section again.
        CheckCase{"AfterEndAtLayer0StartsAtLayer0", after(kEndAtLayer0, {{1, Act::From, 0}, {1, Act::To, 5}}), 1, false,
                  true},
        CheckCase{"AfterEndAtLayer0StartAbove0Warns", after(kEndAtLayer0, {{1, Act::From, 1}}), 1, true, false},
        CheckCase{"AfterResetAllFirstSectionRulesApply",
                  after(kEndAt5_5, {{0, Act::ResetAll, 0}, {1, Act::From, 0}, {1, Act::To, 5}}), 1, false, true},
        // A check touches its own slot only, and a confirmed slot can give a further section.
        CheckCase{"OtherSlotKeepsItsWarning", {{1, Act::From, 3}, {0, Act::From, 0}, {0, Act::To, 5}}, 1, true, false},
        CheckCase{"ConfirmedSlotGivesAnotherSection", after(kEndAt5_5, {{0, Act::From, 12}, {0, Act::To, 20}}), 0,
                  false, true}),
    CaseName<CheckCase>);

// ---- The warning's suggestion ----

struct HoverCase {
    const char* name;
    double xOfWidth, xPixels;  // x = xOfWidth * width + xPixels
    double yOfHeight, yPixels;
    bool shows;
};

void PrintTo(const HoverCase& c, std::ostream* out) { *out << c.name; }

class Hover : public Window, public testing::WithParamInterface<HoverCase> {};

TEST_P(Hover, ShowsSuggestionOnlyStrictlyInside) {
    const HoverCase& c = GetParam();
    load(0, write("fine.gcode", gcode(ladder(1, 1, 100))));
    from(0, 3);
    ASSERT_TRUE(shown("Warning", 0));
    const QWidget* warning = control("Warning", 0);
    const double w = warning->width();
    const double h = warning->height();
    // Start from the other state, so each case shows that it sets the box.
    hover(0, c.shows ? 0 : w / 2, c.shows ? 0 : h / 2);
    ASSERT_EQ(shown("Suggestion"), !c.shows);
    hover(0, c.xOfWidth * w + c.xPixels, c.yOfHeight * h + c.yPixels);
    EXPECT_EQ(shown("Suggestion"), c.shows);
}

INSTANTIATE_TEST_SUITE_P(Form1, Hover,
                         testing::Values(HoverCase{"InsideShows", 0.5, 0, 0.5, 0, true},
                                         HoverCase{"JustInsideTopLeftShows", 0, 1, 0, 1, true},
                                         HoverCase{"LeftColumnHides", 0, 0, 0.5, 0, false},
                                         HoverCase{"TopRowHides", 0.5, 0, 0, 0, false},
                                         HoverCase{"RightEdgeHides", 1, 0, 0.5, 0, false},
                                         HoverCase{"BottomEdgeHides", 0.5, 0, 1, 0, false},
                                         HoverCase{"LeftOfLabelHides", 0, -1, 0.5, 0, false}),
                         CaseName<HoverCase>);

// A check that hides the warning leaves the suggestion; a hidden label reports no movement; Confirm hides it.
TEST_F(Window, SuggestionOutlivesItsWarningUntilConfirm) {
    load(0, write("fine.gcode", gcode(ladder(1, 1, 100))));
    from(0, 3);
    hover(0, 20, 10);
    ASSERT_TRUE(shown("Suggestion"));
    from(0, 0);
    ASSERT_FALSE(shown("Warning", 0));
    EXPECT_TRUE(shown("Suggestion"));
    hover(0, 0, 0);
    EXPECT_TRUE(shown("Suggestion"));
    to(0, 9);
    click("Confirm", 0);
    EXPECT_FALSE(shown("Suggestion"));
}

// ---- Confirm, Generate and Reset All ----

TEST_F(Window, ConfirmAppendsItsEntryAndEndHeight) {
    load(11, write("tall.gcode", gcode(ladder(3, 2, 400))));
    control<LockedTextBox>("LayerOrderInfo")->setText(QStringLiteral("0,0-46.1,47-127."));
    from(11, 128);
    to(11, 354);
    ASSERT_TRUE(enabled("Confirm", 11));
    click("Confirm", 11);
    EXPECT_EQ(orderList(), QStringLiteral("0,0-46.1,47-127.11,128-354."));
    EXPECT_EQ(form_->previousEndHeight(), 70.9f);  // entry 354 reads "70.9 "
    EXPECT_FALSE(enabled("Confirm", 11));
    EXPECT_FALSE(shown("Warning", 11));
    EXPECT_TRUE(enabled("Generate"));
}

class Generating : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        load(0, write("fine.gcode", gcode(ladder(1, 1, 100))));
        from(0, 0);
        to(0, 10);
        click("Confirm", 0);
        ASSERT_TRUE(out_.isValid());
    }

    bool nothingWritten() const { return QDir(out_.path()).isEmpty(); }

    QTemporaryDir out_;
};

TEST_F(Generating, UnreadableOrderListTellsWhyAndWritesNothing) {
    control<LockedTextBox>("LayerOrderInfo")->setText(QStringLiteral("0,-46."));
    ASSERT_TRUE(enabled("Generate"));
    dialog_->setNextFileName(QDir(out_.path()).filePath(QStringLiteral("out.gcode")));
    click("Generate");
    EXPECT_EQ(dialog_->saveCount(), 0);
    EXPECT_TRUE(nothingWritten());
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->messages().front().title, QStringLiteral("错误Error"));
    EXPECT_TRUE(messages_->lastMessage().contains(QStringLiteral("Cannot read the order list.")))
        << messages_->lastMessage().toStdString();
    EXPECT_TRUE(enabled("Generate"));
}

TEST_F(Generating, FailedWriteTellsWhyAndWritesNothing) {
    const QString path = QDir(out_.path()).filePath(QStringLiteral("missing/out.gcode"));
    dialog_->setNextFileName(path);
    click("Generate");
    EXPECT_TRUE(nothingWritten());
    ASSERT_EQ(messages_->messages().size(), 1u);
    const QString message = messages_->lastMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("Cannot write the file."))) << message.toStdString();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();

    // The window stays usable: the next Generate writes.
    const QString good = QDir(out_.path()).filePath(QStringLiteral("out.gcode"));
    dialog_->setNextFileName(good);
    click("Generate");
    EXPECT_TRUE(QFile::exists(good));
    EXPECT_EQ(messages_->messages().size(), 1u);
}

// A Chinese folder name reads in every message as the user wrote it; a control character in a
// name cannot break the message's lines.
TEST_F(Generating, PathsInOtherScriptsShowAsTheyAre) {
    const QString folder = folder_.filePath(QStringLiteral("模型"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/层.gcode");
    {
        std::ofstream out(localPath(source), std::ios::binary);
        out << gcode(ladder(1, 1, 30));
    }
    load(5, source);
    EXPECT_TRUE(messages_->messages().empty()) << messages_->lastMessage().toStdString();
    EXPECT_EQ(text("FilePath", 5), source);

    load(5, folder + QStringLiteral("/缺.gcode"));
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_TRUE(messages_->lastMessage().contains(folder + QStringLiteral("/缺.gcode\"")))
        << messages_->lastMessage().toStdString();

    load(5, folder + QStringLiteral("/坏\n.gcode"));
    ASSERT_EQ(messages_->messages().size(), 2u);
    EXPECT_TRUE(messages_->lastMessage().contains(folder + QStringLiteral("/坏?.gcode\"")))
        << messages_->lastMessage().toStdString();

    const QString missing = folder + QStringLiteral("/无/出.gcode");
    dialog_->setNextFileName(missing);
    click("Generate");
    ASSERT_EQ(messages_->messages().size(), 3u);
    EXPECT_TRUE(messages_->lastMessage().contains(missing + QLatin1Char('"')))
        << messages_->lastMessage().toStdString();

    const QString written = folder + QStringLiteral("/出.gcode");
    dialog_->setNextFileName(written);
    click("Generate");
    EXPECT_EQ(messages_->messages().size(), 3u);
    EXPECT_TRUE(QFile::exists(written));
}

TEST_F(Generating, CancelledSaveWritesNothingAndSaysNothing) {
    dialog_->setNextCancel();
    click("Generate");
    EXPECT_EQ(dialog_->saveCount(), 1);
    EXPECT_TRUE(nothingWritten());
    EXPECT_TRUE(messages_->messages().empty());
    // The text was assembled before the dialog was asked.
    EXPECT_TRUE(form_->outputText().starts_with(std::string(OutputHeader) + "\r\n"));
}

TEST_F(Window, ResetAllStartsStackingAfresh) {
    load(0, write("fine.gcode", gcode(ladder(1, 1, 100))));
    load(1, write("coarse.gcode", gcode(ladder(5, 5, 20))));
    from(0, 0);
    to(0, 11);
    click("Confirm", 0);  // ends at 1.1
    from(0, 12);
    to(0, 20);   // passes: Confirm 0 enabled
    from(1, 5);  // warns: the layer below lies at 2
    hover(1, 20, 10);
    ASSERT_TRUE(enabled("Confirm", 0));
    ASSERT_TRUE(shown("Warning", 1));
    ASSERT_TRUE(shown("Suggestion"));
    ASSERT_EQ(text("Selected", 0), QStringLiteral("2  mm"));

    click("ResetAll");
    EXPECT_EQ(orderList(), QString());
    EXPECT_FALSE(enabled("Generate"));
    EXPECT_EQ(form_->previousEndHeight(), 0.0f);
    for (int slot : {0, 1}) {
        EXPECT_EQ(scroll(slot)->value(), 0);
        EXPECT_EQ(text("Selected", slot), QStringLiteral("0 mm"));
        EXPECT_FALSE(shown("Warning", slot));
    }
    EXPECT_TRUE(enabled("Confirm", 0));
    EXPECT_FALSE(enabled("Confirm", 1));
    EXPECT_EQ(text("LayerNumberFrom", 0), QStringLiteral("12"));
    EXPECT_EQ(text("LayerNumberTo", 0), QStringLiteral("20"));
    EXPECT_EQ(text("LayerNumberFrom", 1), QStringLiteral("5"));
    EXPECT_TRUE(shown("Suggestion"));
    EXPECT_EQ(text("LayerHeightInfo", 0), QStringLiteral(".1 mm"));

    // A Confirm left enabled gives the first entry of the new list.
    click("Confirm", 0);
    EXPECT_EQ(orderList(), QStringLiteral("0,12-20."));
    EXPECT_EQ(form_->previousEndHeight(), 2.0f);
}

}  // namespace
}  // namespace quorvane
