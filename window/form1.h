#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "window/dialogs.h"
#include "window/help_window.h"
#include "window/toolkit.h"

namespace quorvane {

// The caption every Warning label carries; it wraps inside the label.
inline constexpr char WarningCaption[] =
    "将会导致质量问题，中止选项。将鼠标移动到这里察看建议。"
    "May cause quality error. Move mouse to here to see suggestion.";

// The main window: twelve slot panels in two rows of six, and along the bottom the order list
// with Reset All, Help and Generate.
//
// The file dialog and the message box are seams: the constructor takes both, by default
// Qt's own dialog and a modal warning box; tests pass a ScriptedFileDialog and a
// ScriptedMessages (keep a raw pointer before moving them in, or reach them through
// fileDialog() and messages()).
//
// Constructing the window loads it: the controls are made and Clear runs, so the window is in
// its opening state before it is first shown. Closing it unloads the help window, then hides
// this one; it never asks. It does not delete itself on close: whoever made it deletes it.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(std::unique_ptr<FileDialog> fileDialog = std::make_unique<QtFileDialog>(),
                   std::unique_ptr<Messages> messages = std::make_unique<QtMessages>(), QWidget* parent = nullptr);
    ~Form1() override;

    // Empties the tables, the order list and every slot panel (run once, by the load).
    void Clear();

    // State the window owns for its whole life.
    LayerTable& layerTable() { return layerTable_; }
    const LayerTable& layerTable() const { return layerTable_; }
    std::vector<OrderEntry>& orderEntries() { return orderEntries_; }
    const std::vector<OrderEntry>& orderEntries() const { return orderEntries_; }
    std::array<float, SlotCount>& slotLayerHeight() { return slotLayerHeight_; }
    const std::array<float, SlotCount>& slotLayerHeight() const { return slotLayerHeight_; }
    float& previousEndHeight() { return previousEndHeight_; }
    float previousEndHeight() const { return previousEndHeight_; }
    std::string& outputText() { return outputText_; }
    const std::string& outputText() const { return outputText_; }
    // The order list is the text of LayerOrderInfo, ASCII only.
    std::string orderList() const;

    FileDialog& fileDialog() { return *commonDialog1_; }
    Messages& messages() { return *messages_; }
    // The help window while it is loaded, otherwise null.
    Form2* helpWindow() const { return form2_.data(); }

public slots:
    // Handlers of the control arrays take the slot first.
    void BrowseClick(int slot);
    void HeightScrollChange(int slot);
    void LayerFromClick(int slot);
    void LayerToClick(int slot);
    void WarningMouseMove(int slot, double x, double y);  // x, y in twips within the label
    void ConfirmClick(int slot);
    void LayerOrderInfoChange();
    void GenerateClick();
    void HelpClick();
    void ResetAllClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createWindow();
    void createSlotPanel(int slot);
    void createFileControls(int slot, int x0, int y0);
    void createSectionControls(int slot, int x0, int y0);
    void createHeightLabels(int slot, int x0, int y0);
    void createWarning(int slot, int x0, int y0);
    void createOrderControls();
    void createCommands();
    void connectHandlers();
    void clearSlot(int slot);

    // Helpers of the handlers (form1_handlers.cpp).
    void FinalGenerator();
    void fillSlotPanel(int slot, float layerHeight);
    // The entries of the slot's layer list, as the bytes they were listed from.
    const std::vector<std::string>& listEntries(int slot) const;
    void showCheck(int slot, bool warn, bool confirmEnabled);
    void showError(const QString& what, const std::string& why);

    template <class Control>
    using SlotArray = ControlArray<Control, SlotCount>;

    template <class Control>
    Control* place(Control* control, const QString& name, int left, int top, int width, int height);

    // Slot panels, one element per slot.
    SlotArray<CommandButton> browse_;
    SlotArray<TextBox> filePath_;
    SlotArray<ListBox> layerList_;
    SlotArray<VScrollBar> heightScroll_;
    SlotArray<Label> startLayerSelect_;
    SlotArray<TextBox> layerNumberFrom_;
    SlotArray<TextBox> layerNumberTo_;
    SlotArray<CommandButton> layerFrom_;
    SlotArray<CommandButton> layerTo_;
    SlotArray<CommandButton> confirm_;
    SlotArray<Label> layerHeightInfo_;
    SlotArray<Label> selected_;
    SlotArray<Label> endLayerSelect_;
    SlotArray<Label> warning_;

    // The single controls.
    LockedTextBox* suggestion_ = nullptr;
    LockedTextBox* layerOrderInfo_ = nullptr;
    CommandButton* resetAll_ = nullptr;
    CommandButton* help_ = nullptr;
    CommandButton* generate_ = nullptr;

    std::unique_ptr<FileDialog> commonDialog1_;
    std::unique_ptr<Messages> messages_;
    QPointer<Form2> form2_;

    LayerTable layerTable_;
    std::vector<OrderEntry> orderEntries_;
    std::array<float, SlotCount> slotLayerHeight_{};
    float previousEndHeight_ = 0.0f;
    std::string outputText_;
};

// Where slot s's panel begins, in twips: two rows of six.
constexpr int PanelLeft(int slot) { return 240 + 3120 * (slot % 6); }
constexpr int PanelTop(int slot) { return 480 + 4320 * (slot / 6); }

}  // namespace quorvane
