// A whole session through the main window's own controls: three real slicer files loaded, a
// section of each picked with the scroll bars and From, To and Confirm, then Generate; the file
// written is checked byte for byte against layers cut from the fixtures here, independently of
// the engine.
#include "window/form1.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "tests/window/window_fixture.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {
namespace {

QString fixture(const char* name) { return QStringLiteral(QUORVANE_FIXTURES "/") + QString::fromLatin1(name); }

std::string readBytes(const QString& path) {
    std::ifstream in(localPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixtures' layers as the slicer wrote them: each starts at a line "G1 Z<height> F7800",
// block 0 is the start code, the last block runs to the end; every line gets CR LF.
std::vector<std::string> slicerLayers(const std::string& bytes) {
    std::vector<std::string> blocks(1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view line(bytes.data() + start, end - start);
        if (line.starts_with("G1 Z") && line.ends_with(" F7800")) blocks.emplace_back();
        blocks.back().append(line).append("\r\n");
        start = end + 1;
    }
    return blocks;
}

std::string layersOf(const std::vector<std::string>& blocks, int first, int last) {
    std::string joined;
    for (int k = first; k <= last; ++k) joined += blocks.at(static_cast<std::size_t>(k));
    return joined;
}

class Session : public WindowFixture {
protected:
    // Picks a section the way a user does: scroll, From, scroll, To, Confirm.
    void pick(int slot, int first, int last) {
        auto* scroll = control<QScrollBar>("HeightScroll", slot);
        scroll->setValue(first);
        control<QPushButton>("LayerFrom", slot)->click();
        scroll->setValue(last);
        control<QPushButton>("LayerTo", slot)->click();
        ASSERT_TRUE(control("Confirm", slot)->isEnabled()) << "slot " << slot << " " << first << "-" << last;
        ASSERT_FALSE(control("Warning", slot)->isVisible());
        control<QPushButton>("Confirm", slot)->click();
    }

    std::string generate(const char* name) {
        const QString path = folder_.filePath(QString::fromLatin1(name));
        dialog_->setNextFileName(path);
        control<QPushButton>("Generate")->click();
        return readBytes(path);
    }
};

TEST_F(Session, ThreeFilesStackIntoOneStitchedFile) {
    load(0, fixture("block_0.3mm.gcode"));
    load(1, fixture("block_0.2mm.gcode"));
    load(2, fixture("block_0.1mm.gcode"));
    EXPECT_EQ(text("LayerHeightInfo", 0), QStringLiteral(".3 mm"));
    EXPECT_EQ(text("LayerHeightInfo", 1), QStringLiteral(".2 mm"));
    EXPECT_EQ(text("LayerHeightInfo", 2), QStringLiteral(".1 mm"));
    EXPECT_EQ(text("EndLayerSelect", 0), QStringLiteral("6.9  mm"));
    EXPECT_EQ(control<QScrollBar>("HeightScroll", 2)->maximum(), 69);
    EXPECT_FALSE(control("Generate")->isEnabled());

    pick(0, 0, 4);  // 0 .. 1.2 mm
    EXPECT_TRUE(control("Generate")->isEnabled());
    EXPECT_FLOAT_EQ(form_->previousEndHeight(), 1.2f);
    pick(1, 7, 18);   // 1.4 .. 3.6 mm, on the 1.2 mm layer
    pick(2, 36, 69);  // 3.7 .. 7 mm with the end code
    EXPECT_EQ(orderList(), QStringLiteral("0,0-4.1,7-18.2,36-69."));
    EXPECT_FLOAT_EQ(form_->previousEndHeight(), 7.0f);

    const auto thick = slicerLayers(readBytes(fixture("block_0.3mm.gcode")));
    const auto medium = slicerLayers(readBytes(fixture("block_0.2mm.gcode")));
    const auto thin = slicerLayers(readBytes(fixture("block_0.1mm.gcode")));
    ASSERT_EQ(thick.size(), 24u);
    ASSERT_EQ(medium.size(), 36u);
    ASSERT_EQ(thin.size(), 70u);
    const std::string expected =
        std::string(OutputHeader) + "\r\n" + layersOf(thick, 0, 4) + layersOf(medium, 7, 18) + layersOf(thin, 36, 69);

    const std::string first = generate("stitched.gcode");
    EXPECT_TRUE(first == expected) << "written " << first.size() << " bytes, expected " << expected.size();
    EXPECT_TRUE(form_->outputText() == expected);
    // The order list and the slots stay, so the same file can be made again.
    EXPECT_TRUE(generate("again.gcode") == first);
    EXPECT_EQ(dialog_->saveCount(), 2);
    EXPECT_TRUE(messages_->messages().empty()) << messages_->lastMessage().toStdString();
    EXPECT_TRUE(control("Generate")->isEnabled());
}

}  // namespace
}  // namespace quorvane
