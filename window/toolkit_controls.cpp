#include "window/toolkit_controls.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "window/toolkit_units.h"

namespace quorvane {

namespace {

int clampTo16Bit(int value) {
    return std::clamp(value, int{std::numeric_limits<short>::min()}, int{std::numeric_limits<short>::max()});
}

// A press and release on the same control makes a click, as with buttons.
bool isClick(const QWidget& control, const QMouseEvent& event) {
    return event.button() == Qt::LeftButton && control.rect().contains(event.position().toPoint());
}

// What a caption keeps clear of its control's edges.
constexpr double CaptionSpare = 1.0;
// How much closer than its font a caption may be drawn to stay on one row.
constexpr int TightestLetterSpacing = 90;

// The rows of a text wrapped between words to a width.
QStringList wrapRows(const QString& text, const QFont& font, double width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList rows;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        rows << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return rows;
}

// Stacks rows `pitch` apart, or closer where their ink would not fit the area's height, and
// centres the ink of the whole stack in the area's height; each row's ink is centred across
// the area or starts at its left.
CaptionLayout stackRows(const QStringList& rows, const QFont& font, const QRectF& area, double pitch, bool centred) {
    const QFontMetricsF metrics(font);
    std::vector<QRectF> inks;
    for (const QString& row : rows) inks.push_back(metrics.tightBoundingRect(row));
    CaptionLayout caption{font, {}};
    if (inks.empty()) return caption;
    const double above = -inks.front().top();
    const double below = inks.back().bottom();
    if (inks.size() > 1)
        pitch = std::min(pitch, (area.height() - above - below) / static_cast<double>(inks.size() - 1));
    const double height = above + below + pitch * static_cast<double>(inks.size() - 1);
    double baseline = area.top() + (area.height() - height) / 2 + above;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const double x = centred ? area.left() + (area.width() - inks[i].width()) / 2 - inks[i].left()
                                 : area.left() - std::min(inks[i].left(), 0.0);
        caption.rows.push_back({rows[static_cast<qsizetype>(i)], QPointF(std::round(x), std::round(baseline))});
        baseline += pitch;
    }
    return caption;
}

void drawCaption(QPainter& painter, const CaptionLayout& caption) {
    painter.setFont(caption.font);
    for (const CaptionLayout::Row& row : caption.rows) painter.drawText(row.baseline, row.text);
}

}  // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
}

// Inside the frame's one-pixel outline, with a pixel to spare.
CaptionLayout CommandButton::captionLayout() const {
    const QRectF face =
        QRectF(rect()).adjusted(1 + CaptionSpare, 1 + CaptionSpare, -1 - CaptionSpare, -1 - CaptionSpare);
    QFont closer = font();
    const int own = closer.letterSpacingType() == QFont::PercentageSpacing && closer.letterSpacing() > 0
                        ? qRound(closer.letterSpacing())
                        : 100;
    for (int spacing = own; spacing >= TightestLetterSpacing; spacing -= 2) {
        closer.setLetterSpacing(QFont::PercentageSpacing, spacing);
        if (QFontMetricsF(closer).tightBoundingRect(text()).width() <= face.width())
            return stackRows({text()}, closer, face, 0, true);
    }
    return stackRows(wrapRows(text(), font(), face.width()), font(), face, QFontMetricsF(font()).lineSpacing(), true);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    drawCaption(painter, captionLayout());
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TextBox::followText);
}

void TextBox::followText(const QString& text) {
    if (text == lastText_) return;
    lastText_ = text;
    emit Change();
}

LockedTextBox::LockedTextBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void LockedTextBox::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
    applyLineSpacing();
    emit Change();
}

void LockedTextBox::setLineSpacing(double ems) {
    lineSpacing_ = ems;
    applyLineSpacing();
}

void LockedTextBox::setWrapAnywhere(bool anywhere) {
    setWordWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

int LockedTextBox::rowHeight() const { return qRound(QFontInfo(font()).pixelSize() * lineSpacing_); }

// A new text brings new blocks with the default format, so the spacing is laid on again.
void LockedTextBox::applyLineSpacing() {
    QTextBlockFormat rows;
    if (lineSpacing_ > 0.0)
        rows.setLineHeight(rowHeight(), QTextBlockFormat::FixedHeight);
    else
        rows.setLineHeight(100, QTextBlockFormat::SingleHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(rows);
    if (lineSpacing_ > 0.0) {
        verticalScrollBar()->setSingleStep(rowHeight());
        alignLastRows();
    }
}

// Scrolled to the end, the box stops with its last rows whole at the bottom only when the
// height left below the rows that fit counts as margin; otherwise the top row is cut.
void LockedTextBox::alignLastRows() {
    QTextFrame* root = document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    const qreal margin = document()->documentMargin();
    const int free = viewport()->height() - qRound(margin);
    format.setBottomMargin(margin + std::max(free, 0) % rowHeight());
    root->setFrameFormat(format);
}

void LockedTextBox::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    if (lineSpacing_ > 0.0) alignLastRows();
}

// The scroll area would move a page at most, which leaves a row cut off at the top; a notch
// moves one row, like an arrow key.
void LockedTextBox::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (lineSpacing_ <= 0.0 || notches == 0) {
        QTextEdit::wheelEvent(event);
        return;
    }
    for (int i = 0; i < std::abs(notches); ++i)
        verticalScrollBar()->triggerAction(notches > 0 ? QAbstractSlider::SliderSingleStepSub
                                                       : QAbstractSlider::SliderSingleStepAdd);
    event->accept();
}

namespace {

QString fromBytes(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setUniformItemSizes(true);
}

void ListBox::addEntry(std::string_view text) {
    entries_.emplace_back(text);
    addItem(fromBytes(text));
}

void ListBox::setEntries(std::vector<std::string> texts) {
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) shown << fromBytes(text);
    entries_ = std::move(texts);
    clear();
    addItems(shown);
}

void ListBox::clearEntries() {
    entries_.clear();
    clear();
}

std::string ListBox::entry(int index) const {
    const bool inside = index >= 0 && index < entryCount();
    return inside ? entries_[static_cast<std::size_t>(index)] : std::string();
}

VScrollBar::VScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setInvertedAppearance(false);
    setSingleStep(1);
    setPageStep(10);
    setTracking(false);
    setRange(0, 0);
    connect(this, &QAbstractSlider::valueChanged, this, &VScrollBar::Change);
}

void VScrollBar::setMin(int minimum) { setMinimum(clampTo16Bit(minimum)); }

void VScrollBar::setMax(int maximum) { setMaximum(clampTo16Bit(maximum)); }

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setMouseTracking(true);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    if (autoSize_) resize(sizeHint());
}

void Label::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) {
        setWordWrap(false);
        resize(sizeHint());
    }
}

void Label::setLineSpacing(double ems) {
    lineSpacing_ = ems;
    update();
}

CaptionLayout Label::captionLayout() const {
    const QRectF area = QRectF(rect()).adjusted(CaptionSpare, CaptionSpare, -CaptionSpare, -CaptionSpare);
    const double pitch = QFontInfo(font()).pixelSize() * lineSpacing_;
    return stackRows(wrapRows(text(), font(), area.width()), font(), area, pitch, false);
}

void Label::paintEvent(QPaintEvent* event) {
    if (lineSpacing_ <= 0.0 || !wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (autoFillBackground()) painter.fillRect(rect(), palette().color(backgroundRole()));
    painter.setPen(palette().color(foregroundRole()));
    drawCaption(painter, captionLayout());
}

double Label::widthTwips() const { return pixelsToTwips(width()); }

double Label::heightTwips() const { return pixelsToTwips(height()); }

void Label::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseMove(pixelsToTwips(at.x()), pixelsToTwips(at.y()));
    event->accept();
}

void Label::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (isClick(*this, *event)) emit Click();
}

Picture::Picture(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void Picture::setPicture(const QPixmap& picture, bool stretch) {
    setScaledContents(stretch);
    setPixmap(picture);
}

void Picture::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (isClick(*this, *event)) emit Click();
}

Frame::Frame(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::Box | QFrame::Plain); }

void Frame::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Frame::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (isClick(*this, *event)) emit Click();
}

}  // namespace quorvane
