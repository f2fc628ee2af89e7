#include <QFile>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/shown_text.h"
#include "window/form1.h"
#include "window/slot_rules.h"

namespace quorvane {

namespace {

// A list shows layer indexes 0..32765: one fewer than the table holds.
constexpr int ListCapacity = LayerCount - 1;

const QString ErrorTitle = QStringLiteral("错误Error");
const QString LoadFailed = QStringLiteral("无法读取文件。Cannot load the file.\n");
const QString NoLayerFound = QStringLiteral("文件中没有找到任何层。No layer was found in the file.\n");
const QString OrderFailed = QStringLiteral("无法读取顺序列表。Cannot read the order list.\n");
const QString OutOfMemory = QStringLiteral("内存不足，无法生成文件。There is not enough memory to build the file.\n");
const QString WriteFailed = QStringLiteral("无法写入文件。Cannot write the file.\n");

// Engine messages quote paths as the file system's bytes; the rest is ASCII.
QString fromEngine(const std::string& message) { return QFile::decodeName(QByteArray::fromStdString(message)); }

QString caption(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The layer boxes only ever hold the digits of a scroll position.
std::string boxText(const TextBox* box) { return box->text().toLatin1().toStdString(); }

// The height texts a load lists: index 0 up, to the first empty one or the list's capacity.
std::vector<std::string> listedHeights(const LayerTable& table, int slot) {
    std::vector<std::string> entries;
    for (int k = 0; k < ListCapacity; ++k) {
        const std::string_view height = table.HeightText(slot, k);
        if (height.empty()) break;
        entries.emplace_back(height);
    }
    return entries;
}

}  // namespace

// The file is read into a spare table and taken over only once it is found fit, so a cancel,
// a file that cannot be read and a file without layers all leave the slot, its panel and its
// path box as they were.
void Form1::BrowseClick(int slot) {
    const std::optional<QString> chosen = commonDialog1_->open(this);
    if (!chosen) return;
    const std::string path = localPath(*chosen);
    LayerTable spare;
    const Result read = LayerAnalyze(spare, slot, path);
    if (!read) {
        showError(LoadFailed, read.message);
        return;
    }
    const std::string quotedPath = '"' + ShownText(path) + '"';
    std::optional<float> layerHeight;
    try {
        std::vector<std::string> entries = listedHeights(spare, slot);
        layerHeight = SlotLayerHeight(entries);
        if (!layerHeight) {
            showError(entries.size() < 2 ? NoLayerFound : LoadFailed, quotedPath);
            return;
        }
        // The list makes every text it shows before it changes, so running out of memory for
        // them leaves the list, like the rest of the panel, as it was.
        layerList_[slot]->setEntries(std::move(entries));
    } catch (const std::bad_alloc&) {
        showError(LoadFailed, quotedPath + ": there is not enough memory to list the file's layers");
        return;
    }
    layerTable_.Swap(slot, spare);
    filePath_[slot]->setText(*chosen);
    fillSlotPanel(slot, *layerHeight);
}

// Everything of a loaded slot's panel but its list, which is filled by then.
void Form1::fillSlotPanel(int slot, float layerHeight) {
    const std::vector<std::string>& entries = listEntries(slot);
    slotLayerHeight_[static_cast<std::size_t>(slot)] = layerHeight;
    layerHeightInfo_[slot]->setCaption(caption(HeightCaption(SingleText(layerHeight))));
    // A position beyond the new end moves to it and raises Change; Selected is set below anyway.
    heightScroll_[slot]->setMax(static_cast<int>(entries.size()) - 1);
    startLayerSelect_[slot]->setCaption(caption(HeightCaption(entries.front())));
    endLayerSelect_[slot]->setCaption(caption(HeightCaption(entries.back())));
    selected_[slot]->setCaption(caption(SelectedCaption(entries, heightScroll_[slot]->value())));
    layerFrom_[slot]->setEnabled(true);
    layerTo_[slot]->setEnabled(true);
}

const std::vector<std::string>& Form1::listEntries(int slot) const { return layerList_[slot]->entries(); }

void Form1::HeightScrollChange(int slot) {
    selected_[slot]->setCaption(caption(SelectedCaption(listEntries(slot), heightScroll_[slot]->value())));
}

void Form1::LayerFromClick(int slot) {
    layerNumberFrom_[slot]->setText(QString::number(heightScroll_[slot]->value()));
    const CheckOutcome outcome = StartCheck(previousEndHeight_, listEntries(slot), boxText(layerNumberFrom_[slot]),
                                            boxText(layerNumberTo_[slot]));
    showCheck(slot, outcome.warn, outcome.confirmEnabled);
}

void Form1::LayerToClick(int slot) {
    layerNumberTo_[slot]->setText(QString::number(heightScroll_[slot]->value()));
    const CheckOutcome outcome =
        EndCheck(previousEndHeight_, listEntries(slot), boxText(layerNumberFrom_[slot]), boxText(layerNumberTo_[slot]));
    showCheck(slot, outcome.warn, outcome.confirmEnabled);
}

void Form1::showCheck(int slot, bool warn, bool confirmEnabled) {
    warning_[slot]->setVisible(warn);
    confirm_[slot]->setEnabled(confirmEnabled);
}

void Form1::WarningMouseMove(int slot, double x, double y) {
    const Label& warning = *warning_[slot];
    if (!warning.isVisible()) return;
    suggestion_->setVisible(SuggestionVisible(static_cast<float>(x), static_cast<float>(y),
                                              static_cast<float>(warning.widthTwips()),
                                              static_cast<float>(warning.heightTwips())));
}

void Form1::ConfirmClick(int slot) {
    const std::string from = boxText(layerNumberFrom_[slot]);
    const std::string to = boxText(layerNumberTo_[slot]);
    const std::optional<float> endHeight = ConfirmHeight(listEntries(slot), to);
    if (!endHeight) {
        // A shorter file came in after the check: the section's last layer is gone, and there
        // is no height for the next section to sit on.
        showCheck(slot, true, false);
        return;
    }
    previousEndHeight_ = *endHeight;
    layerOrderInfo_->setText(layerOrderInfo_->text() + caption(ConfirmEntry(slot, from, to)));
    confirm_[slot]->setEnabled(false);
    warning_[slot]->hide();
    suggestion_->hide();
}

void Form1::LayerOrderInfoChange() { generate_->setEnabled(!layerOrderInfo_->text().isEmpty()); }

void Form1::GenerateClick() {
    const Result parsed = OutputOrder(orderList(), orderEntries_);
    if (!parsed) {
        showError(OrderFailed, parsed.message);
        return;
    }
    FinalGenerator();
}

// The whole text is assembled before the Save dialog opens and goes to the file in one write;
// a cancel writes nothing.
void Form1::FinalGenerator() {
    // The text of the last run goes first, so that it never shares memory with the new one.
    std::string().swap(outputText_);
    try {
        outputText_ = AssembleOutput(layerTable_, orderEntries_);
    } catch (const std::bad_alloc&) {
        showError(OutOfMemory, "The chosen sections hold more G-code than this computer can hold at once.");
        return;
    } catch (const std::length_error&) {
        showError(OutOfMemory, "The chosen sections hold more G-code than one file text can hold.");
        return;
    }
    const std::optional<QString> chosen = commonDialog1_->save(this);
    if (!chosen) return;
    const Result written = WriteOutput(localPath(*chosen), outputText_);
    if (!written) showError(WriteFailed, written.message);
}

void Form1::showError(const QString& what, const std::string& why) {
    messages_->show(this, ErrorTitle, what + fromEngine(why));
}

void Form1::ResetAllClick() {
    layerOrderInfo_->setText(QString());
    previousEndHeight_ = 0.0f;
    for (int slot = 0; slot < SlotCount; ++slot) {
        heightScroll_[slot]->setValue(0);
        warning_[slot]->hide();
    }
}

}  // namespace quorvane
