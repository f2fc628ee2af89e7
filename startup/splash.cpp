#include "startup/splash.h"

#include "window/toolkit_fonts.h"
#include "window/toolkit_units.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace quorvane {

SplashCaptions splashCaptions(bool chinese) {
    if (chinese)
        return {QStringLiteral("Quorvane切片辅助工具V0.85a"), QStringLiteral("让你的模型成型具有多种密度与层高"),
                QStringLiteral("运行环境为Windows，Brannick编写于2017年1月。点击选择继续……")};
    return {QStringLiteral("Quorvane V0.85a"),
            QStringLiteral("Helps you print your models in balanced time and quality."),
            QStringLiteral("This is an app run under Microsoft Windows. Programmed by Brannick in "
                           "January 2017.Click to continue.")};
}

bool typesCharacter(int key, const QString& text) {
    if (text.isEmpty()) return false;
    // Of Qt's special keys only these type a character (ESC, TAB, BS, CR); the rest, Delete
    // among them, may carry a control character on X11 but type nothing.
    const bool special = key >= Qt::Key_Escape && key <= 0x01ffffff;
    return !special || key <= Qt::Key_Enter;
}

QPoint centredIn(const QRect& area, const QSize& window) {
    return {area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2};
}

frmSplash::frmSplash(QWidget* parent) : QFrame(parent) {
    createWindow();
    createFrame();
    createLogo();
    createLabels();
    createTimer();
}

void frmSplash::createWindow() {
    setObjectName(QStringLiteral("frmSplash"));
    // A tool window stays out of the task bar; without a title bar the border is drawn here.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Tool windows don't count as open for Qt's quit on the last window; this one must, or a
    // close from the window system (Alt+F4) would leave the program running without a window.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    setFont(defaultWindowFont());
    setFocusPolicy(Qt::NoFocus);

    const QSize clientSize = twipsRect(0, 0, 10380, 8565).size();
    const int border = frameWidth();
    setFixedSize(clientSize + QSize(2 * border, 2 * border));
    // The client area is a widget of its own so that the frame, which overhangs it at the
    // bottom, is cut off at the client edge and not drawn over the window's border.
    client_ = new QWidget(this);
    client_->setGeometry(QRect(QPoint(border, border), clientSize));
}

void frmSplash::createFrame() {
    frame_ = new QFrame(client_);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame_->setLineWidth(1);
    frame_->setGeometry(twipsRect(120, 120, 10080, 8475));
    frame_->installEventFilter(this);
}

void frmSplash::createLogo() {
    logo_ = new QLabel(frame_);
    logo_->setObjectName(QStringLiteral("imgLogo"));
    const QPixmap picture(QStringLiteral(":/quorvane/splash.png"));
    logo_->setPixmap(picture);
    logo_->setGeometry(QRect(twipsRect(240, 240, 0, 0).topLeft(), picture.size()));
    logo_->setAttribute(Qt::WA_NoMousePropagation);
    logo_->installEventFilter(this);
}

namespace {

// Sizes a label to its caption on one line. The layout was drawn for a font whose line is one
// em high; the stand-in family adds room above its glyphs, which would run the name under the
// description. That room is left out of the box, and the text sits on the box's bottom.
// Qt sizes a label by the text's advance, which cuts off a bold last glyph that reaches past
// it; the box takes the ink's extent as well.
void fitToCaption(QLabel& label) {
    label.adjustSize();
    const QFontMetrics metrics(label.font());
    const int extra = metrics.ascent() - QFontInfo(label.font()).pixelSize();
    const int inkRight = metrics.boundingRect(label.text()).right() + 1;
    label.resize(std::max(label.width(), inkRight), label.height() - std::max(extra, 0));
}

}  // namespace

void frmSplash::createLabels() {
    const auto makeLabel = [this](const char* name, QPoint topLeft) {
        auto* label = new QLabel(frame_);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);  // Window is the face colour the window is painted in
        label->setBackgroundRole(QPalette::Window);
        label->setForegroundRole(QPalette::WindowText);
        // A click on a label is the label's own; it must not reach the frame and continue.
        label->setAttribute(Qt::WA_NoMousePropagation);
        label->move(topLeft);
        return label;
    };
    appName_ = makeLabel("AppName", twipsRect(240, 6600, 0, 0).topLeft());
    appName_->setFont(captionFont(QStringLiteral("宋体"), 32.25, true));
    appName_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    comment_ = makeLabel("Comment", twipsRect(480, 7440, 0, 0).topLeft());
    comment_->setFont(captionFont(QStringLiteral("宋体"), 15, true));
    comment_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    author_ = makeLabel("Author", twipsRect(120, 7920, 0, 0).topLeft());
    author_->setFixedSize(twipsRect(0, 0, 9375, 255).size());
    showCaptions(splashCaptions(false));
}

void frmSplash::createTimer() {
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1500);
    connect(timer_, &QTimer::timeout, this, &frmSplash::switchCaptionSet);
    timer_->start();
}

void frmSplash::showCaptions(const SplashCaptions& captions) {
    // Name and description grow or shrink to their caption from their fixed top-left corner;
    // the author line keeps its box and cuts the caption off.
    appName_->setText(captions.appName);
    fitToCaption(*appName_);
    comment_->setText(captions.comment);
    fitToCaption(*comment_);
    author_->setText(captions.author);
}

void frmSplash::switchCaptionSet() {
    languageToggle_ = !languageToggle_;
    showCaptions(splashCaptions(languageToggle_));
}

void frmSplash::requestContinue() {
    // Keys or clicks already queued behind the first one must not open a second main window.
    if (continued_) return;
    continued_ = true;
    timer_->stop();
    emit continueRequested();
}

bool frmSplash::event(QEvent* event) {
    // Every key reaches the window itself (none of its controls takes the focus), and it is
    // looked at before Qt's Tab focus handling could swallow it.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (typesCharacter(key->key(), key->text())) {
            requestContinue();
            return true;
        }
    }
    return QFrame::event(event);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched != frame_ && watched != logo_) return QFrame::eventFilter(watched, event);
    const bool left = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
                      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!left) return QFrame::eventFilter(watched, event);
    // The release goes to the control that took the press, so a press and release on it make
    // a click only when the pointer is still over it.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) requestContinue();
    }
    event->accept();
    return true;
}

void frmSplash::showEvent(QShowEvent* event) {
    if (const QScreen* where = screen()) move(centredIn(where->geometry(), frameGeometry().size()));
    QFrame::showEvent(event);
}

}  // namespace quorvane
