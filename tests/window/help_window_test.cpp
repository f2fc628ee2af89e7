/*
 * Checks Form2 first by itself, for its frame, flags and painted picture, and then through the
 * main window's Help button, for when it is created, reused and destroyed. The lifetime tests hold
 * the form in a QPointer and run the pending deletions before they look at it. The last test runs
 * a real event loop to see that closing the main window ends it.
 */
#include "window/help_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "tests/window/window_fixture.h"
#include "window/form1.h"

namespace quorvane {
namespace {

// deleteLater only posts an event, and outside a running event loop nothing delivers it. The null
// receiver flushes the deletions of all objects.
void unloadPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(HelpWindow, FixedToolFrameWithTheStretchedPictureCutOffByTheClientArea) {
    Form2 help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_EQ(help.size(), QSize(1274, 694));
    EXPECT_EQ(help.minimumSize(), help.maximumSize());
    EXPECT_EQ(help.windowType(), Qt::Tool);
    EXPECT_TRUE(help.windowTitle().isEmpty());
    EXPECT_FALSE(help.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(help.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    auto* image = help.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(0, -16, 1272, 720));
    EXPECT_TRUE(image->hasScaledContents());  // the placeholder picture is too plain to show it

    // What shows is the picture stretched to 1272 x 720, less the 16 rows above the window,
    // and the window's own background in the two columns at the right.
    const QImage stretched = QPixmap(QStringLiteral(":/quorvane/help.jpg"))
                                 .toImage()
                                 .scaled(1272, 720, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A picture that fails to load stays null through the scaling, so this stops the test before
    // pixels are read from it.
    ASSERT_FALSE(stretched.isNull());
    const QImage shown = help.grab().toImage();
    // Window point (1271, 693) is picture point (1271, 709), the last picture column and still
    // inside its 720 rows.
    for (const QPoint at : {QPoint(0, 0), QPoint(636, 347), QPoint(1271, 693)}) {
        const QColor expected = stretched.pixelColor(at + QPoint(0, 16));
        const QColor seen = shown.pixelColor(at);
        EXPECT_NEAR(seen.red(), expected.red(), 24) << at.x() << "," << at.y();
        EXPECT_NEAR(seen.green(), expected.green(), 24) << at.x() << "," << at.y();
    }
    // The picture covers columns 0 to 1271, so 1273 is bare background.
    EXPECT_EQ(shown.pixelColor(1273, 300), help.palette().color(QPalette::Window));
}

class WithMainWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        help_ = control<QPushButton>("Help");
        ASSERT_NE(help_, nullptr);
    }

    // Searches the application's top-level widgets instead of asking form_, so a second window
    // that form_ no longer points to is counted too.
    int helpWindowsShown() const {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += qobject_cast<Form2*>(window) && window->isVisible();
        return count;
    }

    QPushButton* help_ = nullptr;
};

TEST_F(WithMainWindow, HelpShowsOneWindowAndShowsItAgainAfterItsCloseBox) {
    QTest::mouseClick(help_, Qt::LeftButton);
    // A QPointer turns null when its window is destroyed, where a plain pointer would dangle.
    QPointer<Form2> first = form_->helpWindow();
    QTest::mouseClick(help_, Qt::LeftButton);
    EXPECT_EQ(form_->helpWindow(), first.data());
    EXPECT_EQ(helpWindowsShown(), 1);

    first->close();
    unloadPending();
    EXPECT_TRUE(first.isNull());  // the close box unloads it
    EXPECT_EQ(form_->helpWindow(), nullptr);
    QTest::mouseClick(help_, Qt::LeftButton);
    EXPECT_EQ(helpWindowsShown(), 1);
}

TEST_F(WithMainWindow, ClosingTheMainWindowUnloadsTheHelpWindowAndEndsTheProgram) {
    QTest::mouseClick(help_, Qt::LeftButton);
    QPointer<Form2> help = form_->helpWindow();
    ASSERT_FALSE(help.isNull());

    // With no window left the event loop ends by itself; the guard only stops a hang.
    QApplication::setQuitOnLastWindowClosed(true);
    // The zero timer fires only once exec runs, so the close happens inside the loop it has to
    // end.
    QTimer::singleShot(0, form_.get(), &QWidget::close);
    bool ended = true;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ended = false;
        QApplication::exit(1);
    });
    guard.start(5000);
    QApplication::exec();
    // This setting belongs to the whole application and would otherwise carry over into later
    // tests.
    QApplication::setQuitOnLastWindowClosed(false);
    unloadPending();

    EXPECT_TRUE(ended);
    EXPECT_TRUE(help.isNull());
    EXPECT_FALSE(form_->isVisible());
}

}  // namespace
}  // namespace quorvane
