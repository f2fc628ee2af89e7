/*
 * Checks the splash window and the hand-over to the main window by driving real widgets. A fixture
 * shows a fresh splash window for each test and finds its controls by object name. Caption tests
 * raise the timer's event by hand, then compare texts and label boxes between the English and
 * Chinese sets. Input tests send keys and clicks to the native window, let Qt route them to a
 * control, and count the signals that ask to continue. The startup tests run the whole program in
 * an event loop that has to end on its own before a watchdog stops it.
 */
#include "startup/splash.h"
#include "startup/startup.h"
#include "window/form1.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace quorvane {
namespace {

// Typed out here rather than taken from splashCaptions(), so a slip in either copy shows.
const SplashCaptions English{
    QStringLiteral("Quorvane V0.85a"), QStringLiteral("Helps you print your models in balanced time and quality."),
    QStringLiteral("This is an app run under Microsoft Windows. Programmed by Brannick in January "
                   "2017.Click to continue.")};
const SplashCaptions Chinese{QStringLiteral("Quorvane切片辅助工具V0.85a"),
                             QStringLiteral("让你的模型成型具有多种密度与层高"),
                             QStringLiteral("运行环境为Windows，Brannick编写于2017年1月。点击选择继续……")};

class SplashTest : public ::testing::Test {
protected:
    // The window must be exposed before a test body runs, because the input helpers work through
    // windowHandle(). EXPECT is used since the fatal ASSERT macros cannot be used in a
    // constructor.
    SplashTest() {
        splash.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&splash));
    }

    // The search covers all descendants and needs both the type and the object name to match, so
    // renaming a control or changing its class shows up here as a failure that prints the name.
    template <class Child>
    Child* child(const char* name) {
        auto* found = splash.findChild<Child*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLabel* label(const char* name) { return child<QLabel>(name); }

    // Raises the timer's event the way the event loop would, without waiting 1.5 s for it.
    void tick() { QMetaObject::invokeMethod(child<QTimer>("Timer1"), "timeout"); }

    void expectCaptions(const SplashCaptions& expected) {
        EXPECT_EQ(label("AppName")->text(), expected.appName);
        EXPECT_EQ(label("Comment")->text(), expected.comment);
        EXPECT_EQ(label("Author")->text(), expected.author);
    }

    // Built before the constructor body and destroyed with the fixture, so language, timer state
    // and geometry do not carry over from one test to the next.
    frmSplash splash;
};

TEST_F(SplashTest, LaysOutTheWindowAndItsControls) {
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.windowType(), Qt::Tool);
    auto* frame = child<QWidget>("Frame1");
    QWidget* client = frame->parentWidget();
    EXPECT_EQ(client->size(), QSize(692, 571));
    // The frame is placed relative to its parent, the client area, and is taller than the space
    // left for it: it starts at y = 8 and is 565 high, so its bottom row is 8 + 565 - 1 = 572,
    // while the client's last row is 570.
    EXPECT_EQ(frame->geometry(), QRect(8, 8, 672, 565));
    EXPECT_GT(frame->geometry().bottom(), client->rect().bottom()) << "the frame's bottom edge is cut off";
    EXPECT_EQ(label("imgLogo")->geometry(), QRect(16, 16, 635, 420));
    EXPECT_EQ(label("AppName")->pos(), QPoint(16, 440));
    EXPECT_EQ(label("Comment")->pos(), QPoint(32, 496));
    EXPECT_EQ(label("Author")->geometry(), QRect(8, 528, 625, 17));
    // Centring is measured against the whole screen, not the part left free by panels or a
    // taskbar.
    EXPECT_EQ(splash.frameGeometry().center(), splash.screen()->geometry().center());
    // A control that accepted focus could take key presses away from the window, so every
    // descendant widget has to refuse it.
    for (const QWidget* control : splash.findChildren<QWidget*>())
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << control->objectName().toStdString();
    auto* timer = child<QTimer>("Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1500);
}

// The set shown depends on whether the number of ticks is odd: 0 and 2 give English, 1 and 5 give
// Chinese. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct CaptionCase {
    int ticks;
    bool chinese;
    const char* name;
};

// The parameter interface is added to the existing fixture because TestWithParam would bring in a
// second testing::Test base.
class SplashCaptionTest : public SplashTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(SplashCaptionTest, ShowsTheSetOfTheTick) {
    for (int i = 0; i < GetParam().ticks; ++i) tick();
    EXPECT_EQ(splash.languageToggle(), GetParam().chinese);
    expectCaptions(GetParam().chinese ? Chinese : English);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, SplashCaptionTest,
    ::testing::Values(CaptionCase{0, false, "BeforeTheFirstTickEnglish"},    // the set the window loads with
                      CaptionCase{1, true, "AfterOneTickChinese"},           // 1.5 s
                      CaptionCase{2, false, "AfterTwoTicksEnglishAgain"},    // 3 s
                      CaptionCase{5, true, "KeepsAlternatingWhenLeftAlone"}  // never gives way by itself
                      ),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, NameAndDescriptionFitTheirCaptionFromFixedCornersAuthorKeepsItsBox) {
    // Every glyph of the caption lies inside the box, and the box holds a single line.
    const auto fitsOneLine = [](const QLabel* l) {
        // The label's own font is measured, so the check follows whatever font the platform really
        // supplies.
        const QFontMetrics metrics(l->font());
        // Bottom-aligned text starts where one line height is left above the lower edge; other
        // labels are taken to start at the top. With a box 30 high and a line height of 20, the
        // text starts at 10.
        const int textTop = l->alignment() & Qt::AlignBottom ? l->height() - metrics.height() : 0;
        // tightBoundingRect is relative to the baseline, with glyph tops at negative y. Adding the
        // text's top and the ascent turns it into label coordinates.
        const QRect glyphs = metrics.tightBoundingRect(l->text()).translated(0, textTop + metrics.ascent());
        // The advance is checked besides the glyph box because it includes the blank space around
        // characters. A height below two lines rules out a box sized for wrapped text.
        return l->rect().contains(glyphs) && l->width() >= metrics.horizontalAdvance(l->text()) &&
               l->height() < 2 * metrics.height();
    };
    // These are the English boxes, copied before the tick so that both later sets can be compared
    // with them.
    const QRect appName = label("AppName")->geometry();
    const QRect comment = label("Comment")->geometry();
    const QRect author = label("Author")->geometry();
    tick();
    for (const char* name : {"AppName", "Comment"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fitsOneLine(label(name)));
    }
    EXPECT_EQ(label("AppName")->pos(), appName.topLeft());
    // The Chinese name needs a wider box than the English one and the Chinese description a
    // narrower one, so each label must really be resized while its top left corner stays put.
    EXPECT_GT(label("AppName")->width(), appName.width());
    EXPECT_EQ(label("Comment")->pos(), comment.topLeft());
    EXPECT_LT(label("Comment")->width(), comment.width());
    EXPECT_EQ(label("Author")->geometry(), author);
    // Back in English, the boxes must match exactly, which shows that resizing leaves no drift
    // after a full cycle.
    tick();
    EXPECT_EQ(label("AppName")->geometry(), appName);
    EXPECT_EQ(label("Comment")->geometry(), comment);
    EXPECT_TRUE(fitsOneLine(label("AppName")));
}

TEST_F(SplashTest, PictureAndLabelsDoNotOverlapInEitherSet) {
    // The tick sits in the loop's step, so pass 0 looks at English and pass 1 at Chinese.
    for (int set = 0; set < 2; ++set, tick()) {
        const char* names[] = {"imgLogo", "AppName", "Comment", "Author"};
        // Starting b after a compares each of the six pairs once and no label with itself.
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_FALSE(label(names[a])->geometry().intersects(label(names[b])->geometry()))
                    << names[a] << " and " << names[b] << " in set " << set;
    }
}

// GoogleTest finds this overload by the argument's type and prints the name in a failure instead
// of the struct's bytes.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

// The ways of acting on the splash screen, as the window system delivers them.
void typeKey(frmSplash& splash, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    // The text is passed explicitly because the cases depend on it: a key can arrive with no text,
    // or with a character that should not count.
    QTest::sendKeyEvent(QTest::Click, splash.windowHandle(), key, text, mods);
}

// findChild looks only at descendants, so the window's own name is compared first; the margin
// click relies on that.
QWidget* named(frmSplash& splash, const char* name) {
    const QString objectName = QString::fromLatin1(name);
    return splash.objectName() == objectName ? &splash : splash.findChild<QWidget*>(objectName);
}

QPoint inWindow(frmSplash& splash, const char* name, QPoint local) {
    return named(splash, name)->mapTo(&splash, local);
}

// Clicks `local` in the control's coordinates; a negative coordinate counts from the far edge.
void clickOn(frmSplash& splash, const char* name, QPoint local) {
    const QWidget* target = named(splash, name);
    // On the 635 by 420 picture, {-1, -1} becomes (634, 419), its last pixel; -10 on the 672 wide
    // frame becomes x = 662.
    const QPoint point(local.x() < 0 ? target->width() + local.x() : local.x(),
                       local.y() < 0 ? target->height() + local.y() : local.y());
    // The click goes to the native window rather than to the named control, so Qt chooses the
    // receiver from what lies under the point.
    QTest::mouseClick(splash.windowHandle(), Qt::LeftButton, {}, inWindow(splash, name, point));
}

struct ContinueCase {
    const char* name;
    std::function<void(frmSplash&)> act;
    bool continues;
};

void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class SplashContinueTest : public SplashTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(SplashContinueTest, ContinuesOnlyOnACharacterOrAClickOnFrameOrPicture) {
    // The spy must exist before the action, since it records only signals emitted after it is
    // connected.
    QSignalSpy continued(&splash, &frmSplash::continueRequested);
    GetParam().act(splash);
    EXPECT_EQ(continued.count(), GetParam().continues ? 1 : 0);
    // Once it goes on, the timer raises nothing more.
    EXPECT_EQ(child<QTimer>("Timer1")->isActive(), !GetParam().continues);
}

INSTANTIATE_TEST_SUITE_P(
    Input, SplashContinueTest,
    ::testing::Values(
        ContinueCase{"LetterContinues", [](frmSplash& s) { typeKey(s, Qt::Key_Q, "q"); }, true},
        // Enter, Escape and control characters are typed characters as well
        ContinueCase{"EnterContinues", [](frmSplash& s) { typeKey(s, Qt::Key_Return, "\r"); }, true},
        ContinueCase{"EscapeContinues", [](frmSplash& s) { typeKey(s, Qt::Key_Escape, "\x1b"); }, true},
        ContinueCase{"TabContinues", [](frmSplash& s) { typeKey(s, Qt::Key_Tab, "\t"); }, true},
        ContinueCase{"CtrlCContinues", [](frmSplash& s) { typeKey(s, Qt::Key_C, "\x03", Qt::ControlModifier); }, true},
        ContinueCase{"ArrowDoesNothing", [](frmSplash& s) { typeKey(s, Qt::Key_Left, ""); }, false},
        ContinueCase{"FunctionKeyDoesNothing", [](frmSplash& s) { typeKey(s, Qt::Key_F1, ""); }, false},
        ContinueCase{"ShiftAloneDoesNothing", [](frmSplash& s) { typeKey(s, Qt::Key_Shift, "", Qt::ShiftModifier); },
                     false},
        // X11 hands Delete over with a DEL character, yet it types nothing
        ContinueCase{"DeleteDoesNothing", [](frmSplash& s) { typeKey(s, Qt::Key_Delete, "\x7f"); }, false},
        ContinueCase{"TwoKeysContinueOnce",
                     [](frmSplash& s) {
                         typeKey(s, Qt::Key_A, "a");
                         // Both keys are delivered, but the expected count is still exactly one,
                         // so a second signal would fail the case.
                         typeKey(s, Qt::Key_B, "b");
                     },
                     true},
        ContinueCase{"ClickOnPictureContinues",
                     [](frmSplash& s) {
                         clickOn(s, "imgLogo", {300, 200});
                     },
                     true},
        ContinueCase{"ClickOnPictureCornerContinues",
                     [](frmSplash& s) {
                         clickOn(s, "imgLogo", {-1, -1});
                     },
                     true},
        // right of the picture, inside the frame's border
        ContinueCase{"ClickOnFrameContinues",
                     [](frmSplash& s) {
                         clickOn(s, "Frame1", {-10, 200});
                     },
                     true},
        ContinueCase{"ClickOnNameDoesNothing",
                     [](frmSplash& s) {
                         clickOn(s, "AppName", {20, 10});
                     },
                     false},
        ContinueCase{"ClickOnDescriptionDoesNothing",
                     [](frmSplash& s) {
                         clickOn(s, "Comment", {20, 5});
                     },
                     false},
        ContinueCase{"ClickOnAuthorDoesNothing",
                     [](frmSplash& s) {
                         clickOn(s, "Author", {-5, 5});
                     },
                     false},
        ContinueCase{"ClickOnMarginDoesNothing",
                     [](frmSplash& s) {
                         // The frame starts at x = 8, so x = 5 hits the window beside it.
                         clickOn(s, "frmSplash", {5, 300});
                     },
                     false},
        // a press that is dragged off the picture before release is no click
        ContinueCase{"PressOnPictureReleasedOffItDoesNothing",
                     [](frmSplash& s) {
                         // Qt keeps sending mouse events to the widget that was pressed until the
                         // release, so the picture itself receives the release, at a position
                         // outside its box.
                         QTest::mousePress(s.windowHandle(), Qt::LeftButton, {}, inWindow(s, "imgLogo", {300, 200}));
                         QTest::mouseRelease(s.windowHandle(), Qt::LeftButton, {}, inWindow(s, "AppName", {20, 10}));
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt ends the event loop when it sees no visible window left; the tests run with that off, so
// it is switched on here.
class QuitOnLastWindowClosed {
public:
    QuitOnLastWindowClosed() { QApplication::setQuitOnLastWindowClosed(true); }
    // Runs on every way out of a test, including an early return from a failed ASSERT, so the
    // setting does not leak into later tests.
    ~QuitOnLastWindowClosed() { QApplication::setQuitOnLastWindowClosed(false); }
};

// Runs the event loop as the program does; a program that would not end fails instead of
// hanging the run.
int runEventLoop() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Exit code 2 tells a forced stop from a normal end, which the callers expect to be 0.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    watchdog.start(10000);
    return QApplication::exec();
}

TEST(StartupTest, KeepsRunningFromTheSplashScreenToTheMainWindowAndEndsWithIt) {
    // Declared before the program, so it is destroyed after it.
    const QuitOnLastWindowClosed quitting;
    const auto program = Main();
    // A QPointer turns null when its object is deleted, which lets the later check tell a
    // destroyed splash screen from a hidden one.
    const QPointer<frmSplash> splash = program->splash();
    ASSERT_TRUE(splash && splash->isVisible());
    EXPECT_EQ(program->mainWindow(), nullptr);

    bool stillRunningWithMainWindow = false;
    // A zero timer fires only once the event loop runs, so the key arrives while the program is
    // running.
    QTimer::singleShot(0, [&] { QTest::keyClick(splash->windowHandle(), 'x'); });
    // The delay leaves time for the hand-over. If no main window exists by then, nothing is closed
    // here and the test fails on its flag.
    QTimer::singleShot(300, [&] {
        Form1* main = program->mainWindow();
        stillRunningWithMainWindow = splash.isNull() && main && main->isVisible();
        if (main) main->close();
    });
    EXPECT_EQ(runEventLoop(), 0);
    EXPECT_TRUE(stillRunningWithMainWindow) << "ended before the main window, or the splash screen stayed";
}

// The window system can close the splash screen (Alt+F4) although it has no close box; the
// program must not run on without any window.
TEST(StartupTest, EndsWhenTheWindowSystemClosesTheSplashScreen) {
    const QuitOnLastWindowClosed quitting;
    const auto program = Main();
    QTimer::singleShot(0, [&] { program->splash()->close(); });
    EXPECT_EQ(runEventLoop(), 0);
    // Closing is not continuing: the loop ends without a main window having been made.
    EXPECT_EQ(program->mainWindow(), nullptr);
}

}  // namespace
}  // namespace quorvane
