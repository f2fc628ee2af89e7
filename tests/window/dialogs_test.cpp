#include "window/dialogs.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace quorvane {
namespace {

// Works for any case struct with a name member, so each parameterised test is listed by that name
// instead of an index.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct FilterCase {
    const char* name;
    const char* filter;
    const char* expected;
};

class NameFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(NameFilter, BecomesQtsForm) {
    // The input alternates descriptions and patterns between bars. In the first case the semicolon
    // between two patterns becomes a space and the list moves into brackets after its description.
    EXPECT_EQ(qtNameFilter(GetParam().filter), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, NameFilter,
    testing::Values(FilterCase{"Gcode", "Gcode|*.gcode;*.gco", "Gcode (*.gcode *.gco)"},  // the window's one filter
                    FilterCase{"TwoEntries", "Gcode|*.gcode|All|*.*",
                               "Gcode (*.gcode);;All (*.*)"},              // pairs become entries
                    FilterCase{"DescriptionWithoutPatterns", "Gcode", ""}  // an unpaired part adds nothing
                    ),
    CaseName<FilterCase>);

TEST(ScriptedDialog, AnswersInTurnAndCancelsOnceTheScriptRunsOut) {
    ScriptedFileDialog dialog;
    dialog.setNextFileName(QStringLiteral("/tmp/a.gcode"));
    dialog.setNextCancel();
    // open and save draw on one queue in the order it was filled: the two opens use up the name
    // and the cancel, so this answer is left for the first save.
    dialog.setNextFileName(QStringLiteral("/tmp/out.gcode"));

    EXPECT_EQ(dialog.open(nullptr), QStringLiteral("/tmp/a.gcode"));
    EXPECT_EQ(dialog.open(nullptr), std::nullopt);
    EXPECT_EQ(dialog.save(nullptr), QStringLiteral("/tmp/out.gcode"));
    EXPECT_EQ(dialog.save(nullptr), std::nullopt);
    // Cancelled calls and calls made after the script ran out are counted too.
    EXPECT_EQ(dialog.openCount(), 2);
    EXPECT_EQ(dialog.saveCount(), 2);
}

TEST(ScriptedMessageBox, RecordsInsteadOfBlocking) {
    ScriptedMessages messages;
    EXPECT_TRUE(messages.lastMessage().isEmpty());
    messages.show(nullptr, QStringLiteral("Quorvane"), QStringLiteral("cannot read a.gcode"));
    messages.show(nullptr, QStringLiteral("Quorvane"), QStringLiteral("cannot write out.gcode"));

    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("cannot read a.gcode"));
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("cannot write out.gcode"));
}

// Drives the modal dialog from inside its own event loop, once it is showing.
void whenDialogOpens(std::function<void(QFileDialog&)> act) {
    // Must be called before the blocking open or save. The action is captured by value because
    // this function returns before the timer fires; locals the action refers to stay alive, as the
    // caller is still waiting in the dialog call.
    QTimer::singleShot(10, [act] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            // Top-level widgets can include hidden ones, so only a visible file dialog is acted
            // on.
            if (dialog && dialog->isVisible()) {
                act(*dialog);
                if (dialog->isVisible()) dialog->reject();  // a failed step must not leave the test waiting
                return;
            }
        }
        ADD_FAILURE() << "no file dialog is open";
    });
}

TEST(QtDialog, ShowsTheGcodeFilterAndProposesTheNameChosenLast) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = QDir(folder.path()).filePath(QStringLiteral("layers.gcode"));
    QFile file(chosen);
    // An empty file is enough, but it has to exist, because the test waits for the dialog to
    // recognise it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QtFileDialog dialog;

    QStringList filters;
    whenDialogOpens([&](QFileDialog& shown) {
        filters = shown.nameFilters();
        // The object names of the edit and the button box belong to Qt's own widget dialog; a
        // native platform dialog would not offer these children.
        auto* name = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // A failed ASSERT leaves only this lambda. The helper then rejects the dialog, so open()
        // returns and the test can go on to report.
        ASSERT_NE(name, nullptr);
        shown.setDirectory(folder.path());
        QTest::keyClicks(name, QStringLiteral("layers.gcode"));
        // An open completion popup would take the mouse click meant for the button.
        if (QCompleter* completer = name->completer()) completer->popup()->hide();
        // The folder is read in the background; Open becomes available once the file is known.
        auto* buttons = shown.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QPushButton* openButton = buttons->button(QDialogButtonBox::Open);
        // Waits by processing events, which lets the folder listing arrive; a plain sleep would
        // block it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return openButton->isEnabled(); }));
        QTest::mouseClick(openButton, Qt::LeftButton);
    });
    // Only the bare name was typed, so the full path shows that the dialog joined it with the
    // folder being displayed.
    EXPECT_EQ(dialog.open(nullptr), chosen);
    EXPECT_EQ(filters, QStringList{QStringLiteral("Gcode (*.gcode *.gco)")});

    QString proposed;
    QString folderShown;
    // The same dialog object is used again, since the proposal comes from the name it kept from
    // the first call.
    whenDialogOpens([&](QFileDialog& shown) {
        proposed = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        folderShown = shown.directory().absolutePath();
        shown.reject();
    });
    EXPECT_EQ(dialog.save(nullptr), std::nullopt);
    // The remembered path is split: the edit shows the bare name, and the folder is set as the
    // dialog's directory.
    EXPECT_EQ(proposed, QStringLiteral("layers.gcode"));
    EXPECT_EQ(folderShown, QDir(folder.path()).absolutePath());
    EXPECT_EQ(dialog.fileName(), chosen);  // a cancel keeps the name chosen last
}

}  // namespace
}  // namespace quorvane
