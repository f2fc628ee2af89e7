#include "window/form1.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPalette>

#include "window/slot_rules.h"

namespace quorvane {

namespace {

// Client area in twips. The last column starts at 240 + 3120 * 5 = 15840 and its widest control
// ends 3015 further on, at 18855; the order list ends at 11040 + 495 = 11535. Moving a panel or
// the bottom row may mean enlarging these.
constexpr int ClientWidth = 19110;
constexpr int ClientHeight = 11580;
constexpr char EmptyHeight[] = "0.00 mm";
// Scroll maximum of a slot without a file; fillSlotPanel lowers it to the last listed entry once a
// file is taken over.
constexpr int LastLayerIndex = LayerCount - 1;

QString slotName(const char* name, int slot) { return QString::fromLatin1(name) + QString::number(slot); }

}  // namespace

Form1::Form1(std::unique_ptr<FileDialog> fileDialog, std::unique_ptr<Messages> messages, QWidget* parent)
    : QWidget(parent), commonDialog1_(std::move(fileDialog)), messages_(std::move(messages)) {
    createWindow();
    for (int slot = 0; slot < SlotCount; ++slot) createSlotPanel(slot);
    createOrderControls();
    createCommands();
    connectHandlers();
    browse_[0]->setFocus();
    Clear();
}

Form1::~Form1() { delete form2_.data(); }

std::string Form1::orderList() const { return layerOrderInfo_->text().toStdString(); }

// A fixed frame with only the close box. A tool window is the one kind Qt keeps out of the
// task bar on X11; it must be told that closing it may end the program.
void Form1::createWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowTitle(QStringLiteral("Quorvane"));
    setWindowIcon(QIcon(QStringLiteral(":/quorvane/quorvane.ico")));
    setFixedSize(twipsToPixels(ClientWidth), twipsToPixels(ClientHeight));
    setFont(defaultWindowFont());
    keepOnlyMoveAndClose(*this);
}

template <class Control>
Control* Form1::place(Control* control, const QString& name, int left, int top, int width, int height) {
    control->setObjectName(name);
    control->setGeometry(twipsRect(left, top, width, height));
    return control;
}

void Form1::createSlotPanel(int slot) {
    const int x0 = PanelLeft(slot);
    const int y0 = PanelTop(slot);
    createFileControls(slot, x0, y0);
    createSectionControls(slot, x0, y0);
    createHeightLabels(slot, x0, y0);
    createWarning(slot, x0, y0);
}

void Form1::createFileControls(int slot, int x0, int y0) {
    browse_[slot] =
        place(new CommandButton(QStringLiteral("浏览Browse"), this), slotName("Browse", slot), x0, y0, 1215, 495);
    filePath_[slot] = place(new TextBox(this), slotName("FilePath", slot), x0, y0 + 600, 1215, 270);
    layerList_[slot] = place(new ListBox(this), slotName("LayerList", slot), x0, y0 + 960, 1215, 2580);
    heightScroll_[slot] = place(new VScrollBar(this), slotName("HeightScroll", slot), x0 + 1320, y0, 375, 3615);
}

void Form1::createSectionControls(int slot, int x0, int y0) {
    startLayerSelect_[slot] = place(new Label(QString::fromLatin1(EmptyHeight), this),
                                    slotName("StartLayerSelect", slot), x0 + 1800, y0, 1215, 375);
    layerNumberFrom_[slot] = place(new TextBox(this), slotName("LayerNumberFrom", slot), x0 + 1800, y0 + 480, 615, 375);
    layerNumberTo_[slot] = place(new TextBox(this), slotName("LayerNumberTo", slot), x0 + 2400, y0 + 480, 615, 375);
    layerNumberFrom_[slot]->setLocked(true);
    layerNumberTo_[slot]->setLocked(true);
    layerFrom_[slot] = place(new CommandButton(QStringLiteral("从From"), this), slotName("LayerFrom", slot), x0 + 1800,
                             y0 + 840, 615, 375);
    layerTo_[slot] = place(new CommandButton(QStringLiteral("止To"), this), slotName("LayerTo", slot), x0 + 2400,
                           y0 + 840, 615, 375);
    confirm_[slot] = place(new CommandButton(QStringLiteral("确认Confirm"), this), slotName("Confirm", slot), x0 + 1800,
                           y0 + 1200, 1215, 495);
    layerFrom_[slot]->setEnabled(false);
    layerTo_[slot]->setEnabled(false);
    confirm_[slot]->setEnabled(false);
}

void Form1::createHeightLabels(int slot, int x0, int y0) {
    const QString empty = QString::fromLatin1(EmptyHeight);
    Label* info = place(new Label(empty, this), slotName("LayerHeightInfo", slot), x0 + 1800, y0 + 1920, 1215, 855);
    QPalette red = info->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    info->setPalette(red);
    info->setFont(captionFont(QStringLiteral("宋体"), 14.25, true));
    layerHeightInfo_[slot] = info;
    selected_[slot] = place(new Label(empty, this), slotName("Selected", slot), x0 + 1800, y0 + 2880, 1215, 375);
    endLayerSelect_[slot] =
        place(new Label(empty, this), slotName("EndLayerSelect", slot), x0 + 1800, y0 + 3360, 1215, 375);
}

// Red with the highlight-text colour on it; the caption needs three close lines to fit the box.
void Form1::createWarning(int slot, int x0, int y0) {
    Label* warning =
        place(new Label(QString::fromUtf8(WarningCaption), this), slotName("Warning", slot), x0, y0 + 3720, 2895, 495);
    QPalette colours = warning->palette();
    colours.setColor(QPalette::Window, QColor(255, 0, 0));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
    warning->setPalette(colours);
    warning->setAutoFillBackground(true);
    warning->setFont(captionFont(QStringLiteral("宋体"), 7.5));
    warning->setLineSpacing(1.1);
    warning->hide();
    warning_[slot] = warning;
}

// Neither box has scroll bars, so the rows it is meant to show must fit whole: every row of
// the suggestion, close together with a thin margin (nine would fit, should a line wrap), and
// two rows of the order list, which fill its height so that the top of a third one doesn't
// peek in below them.
void Form1::createOrderControls() {
    suggestion_ = place(new LockedTextBox(this), QStringLiteral("Suggestion"), 1080, 9120, 16575, 1815);
    suggestion_->setLineSpacing(1.2);
    suggestion_->document()->setDocumentMargin(1);
    const std::string_view suggestion = SuggestionText();
    suggestion_->setText(QString::fromLatin1(suggestion.data(), static_cast<qsizetype>(suggestion.size())));
    suggestion_->hide();
    layerOrderInfo_ = place(new LockedTextBox(this), QStringLiteral("LayerOrderInfo"), 120, 11040, 10335, 495);
    layerOrderInfo_->setLineSpacing(1.4);
    layerOrderInfo_->setWrapAnywhere(true);
    layerOrderInfo_->document()->setDocumentMargin(0);
}

void Form1::createCommands() {
    resetAll_ = place(new CommandButton(QStringLiteral("重设所有Reset All"), this), QStringLiteral("ResetAll"), 14400,
                      11040, 1215, 495);
    help_ = place(new CommandButton(QStringLiteral("帮助 Help and Credit"), this), QStringLiteral("Help"), 15840, 11040,
                  1215, 495);
    generate_ = place(new CommandButton(QStringLiteral("生成Generate"), this), QStringLiteral("Generate"), 17280, 11040,
                      1215, 495);
}

void Form1::connectHandlers() {
    connectSlots(browse_, &QPushButton::clicked, this, &Form1::BrowseClick);
    connectSlots(heightScroll_, &VScrollBar::Change, this, &Form1::HeightScrollChange);
    connectSlots(layerFrom_, &QPushButton::clicked, this, &Form1::LayerFromClick);
    connectSlots(layerTo_, &QPushButton::clicked, this, &Form1::LayerToClick);
    connectSlotsWithArgs(warning_, &Label::MouseMove, this, &Form1::WarningMouseMove);
    connectSlots(confirm_, &QPushButton::clicked, this, &Form1::ConfirmClick);
    connect(layerOrderInfo_, &LockedTextBox::Change, this, &Form1::LayerOrderInfoChange);
    connect(generate_, &QPushButton::clicked, this, &Form1::GenerateClick);
    connect(help_, &QPushButton::clicked, this, &Form1::HelpClick);
    connect(resetAll_, &QPushButton::clicked, this, &Form1::ResetAllClick);
}

// The opening state. Each write may raise its control's Change, whose handler runs inside
// the step that caused it; later steps settle what such a handler may have shown.
void Form1::Clear() {
    layerOrderInfo_->setText(QString());
    generate_->setEnabled(false);
    layerTable_.Clear();
    for (int slot = 0; slot < SlotCount; ++slot) clearSlot(slot);
    orderEntries_.assign(1, OrderEntry{0, 0, 0});
    previousEndHeight_ = 0.0f;
}

void Form1::clearSlot(int slot) {
    const QString empty = QString::fromLatin1(EmptyHeight);
    layerList_[slot]->clearEntries();
    filePath_[slot]->setText(QString());
    confirm_[slot]->setEnabled(false);
    heightScroll_[slot]->setMin(0);
    heightScroll_[slot]->setMax(LastLayerIndex);
    layerHeightInfo_[slot]->setCaption(empty);
    startLayerSelect_[slot]->setCaption(empty);
    endLayerSelect_[slot]->setCaption(empty);
    slotLayerHeight_[static_cast<std::size_t>(slot)] = 0.0f;
    selected_[slot]->setCaption(empty);
}

void Form1::HelpClick() { showSingle(form2_); }

void Form1::closeEvent(QCloseEvent* event) {
    unloadWindow(form2_);
    event->accept();
}

}  // namespace quorvane
