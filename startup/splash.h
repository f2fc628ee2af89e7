#pragma once

#include <QFrame>
#include <QString>

class QKeyEvent;
class QLabel;
class QTimer;

namespace quorvane {

// The three texts of the splash screen; it alternates between an English and a Chinese set.
struct SplashCaptions {
    QString appName;
    QString comment;
    QString author;
};

SplashCaptions splashCaptions(bool chinese);

// True for a key press that types a character. Keys that only move, edit or modify (arrows,
// Delete, function keys, Shift alone) type nothing, although some platforms attach a control
// character to them.
bool typesCharacter(int key, const QString& text);

// The top-left corner that centres a window of the given outer size in the given area.
QPoint centredIn(const QRect& area, const QSize& window);

// The splash screen: picture, name, description and author line, with the texts switching
// language every 1.5 s. A typed character or a click on the frame or the picture asks to go on.
class frmSplash : public QFrame {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // While true the Chinese set is showing; only the timer changes it.
    bool languageToggle() const { return languageToggle_; }

public slots:
    // The handler of Timer1.
    void switchCaptionSet();

signals:
    // Emitted once, after the timer has stopped; the owner unloads the splash screen and
    // shows the main window.
    void continueRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createWindow();
    void createFrame();
    void createLogo();
    void createLabels();
    void createTimer();
    void showCaptions(const SplashCaptions& captions);
    void requestContinue();

    QWidget* client_ = nullptr;
    QFrame* frame_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* appName_ = nullptr;
    QLabel* comment_ = nullptr;
    QLabel* author_ = nullptr;
    QTimer* timer_ = nullptr;
    bool languageToggle_ = false;
    bool continued_ = false;
};

}  // namespace quorvane
