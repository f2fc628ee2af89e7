#pragma once

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointF>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QTextEdit>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A caption as a control draws it: the font (a control may draw its caption closer than its
// own font) and each row's text with the start of its baseline, in the control's pixels.
struct CaptionLayout {
    struct Row {
        QString text;
        QPointF baseline;
    };
    QFont font;
    std::vector<Row> rows;
};

// A command button whose caption keeps a pixel clear of its frame: a caption a little too wide
// is drawn slightly closer, a longer one wraps onto further rows, since the boxes are sized for
// captions that wrap.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

    CaptionLayout captionLayout() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A one-line text box. Change follows every change of the text, also the program's own
// setText, and runs before that write returns; a write of the same text raises nothing.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // A locked box takes no typing; the program still writes it.
    void setLocked(bool locked) { setReadOnly(locked); }

signals:
    void Change();

private:
    void followText(const QString& text);

    QString lastText_;
};

// A multi-line box that only the program writes (locked against typing). CR LF in the text
// shows as a line break, and text() gives back exactly what setText was given.
// Write it through setText only: that is where Change is raised, before the write returns.
class LockedTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit LockedTextBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }

    // Rows this many ems apart instead of the font's own spacing, for boxes sized for a font
    // with less leading; the arrow keys and the wheel then move by whole rows. 0 goes back to
    // the font's spacing.
    void setLineSpacing(double ems);
    // Wraps at any character, not only between words: a text without blanks still fills
    // every row.
    void setWrapAnywhere(bool anywhere);

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int rowHeight() const;
    void applyLineSpacing();
    void alignLastRows();

    QString text_;
    double lineSpacing_ = 0.0;
};

// An unsorted list box whose entries are 8-bit texts, kept byte for byte; one entry can be
// selected at a time and selecting changes nothing else. The bytes are kept beside the shown
// items, so the rules read a long list without converting it back. Change it only through
// these members, never through QListWidget's own.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void addEntry(std::string_view text);
    // Replaces every entry at once, much faster than adding a long list one by one.
    void setEntries(std::vector<std::string> texts);
    void clearEntries();
    int entryCount() const { return static_cast<int>(entries_.size()); }
    // Entry i in the order added; the empty text for an index past either end.
    std::string entry(int index) const;
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

// A vertical scroll bar with the minimum at the top, arrow step 1 and page step 10.
// Change is raised after each completed move: an arrow or page step, the release of a dragged
// thumb (not while dragging), and a program write that moves the value, including a new
// maximum below it. Values are kept within 16 bits.
class VScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit VScrollBar(QWidget* parent = nullptr);

    void setMin(int minimum);
    void setMax(int maximum);

signals:
    void Change();
};

// A label that can wrap its caption, size itself to it, and report the pointer over it.
// MouseMove carries X and Y in twips relative to the label's top-left corner; a hidden label
// reports nothing. A click is taken by the label and does not reach the widget below it.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption = {}, QWidget* parent = nullptr);

    // Sets the caption; an auto-sized label then fits itself to it on one line.
    void setCaption(const QString& caption);
    void setAutoSize(bool autoSize);
    // Lines of a wrapped caption this many ems apart instead of the font's own spacing, for
    // boxes sized for a font with less leading; closer still where the rows would not fit
    // with a pixel to spare. 0 goes back to the font's.
    void setLineSpacing(double ems);
    // The rows as drawn while a line spacing is set.
    CaptionLayout captionLayout() const;

    double widthTwips() const;
    double heightTwips() const;

signals:
    void MouseMove(double x, double y);
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool autoSize_ = false;
    double lineSpacing_ = 0.0;
};

// A picture at its own size from the top-left corner, or stretched to the control. A control
// that overhangs its window is cut off by it.
class Picture : public QLabel {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture, bool stretch);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A frame with a plain border and no caption that reports a click on itself.
class Frame : public QFrame {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quorvane
