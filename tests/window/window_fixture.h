#pragma once

// A real main window per test, with the file dialog and the message box scripted, and its
// controls found by objectName ("Browse3", "LayerOrderInfo").
#include <gtest/gtest.h>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>

#include "window/form1.h"

// Failures read as text rather than UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorvane {

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        auto dialog = std::make_unique<ScriptedFileDialog>();
        auto messages = std::make_unique<ScriptedMessages>();
        dialog_ = dialog.get();
        messages_ = messages.get();
        form_ = std::make_unique<Form1>(std::move(dialog), std::move(messages));
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        ASSERT_TRUE(folder_.isValid());
    }

    template <class Control = QWidget>
    Control* control(const QString& name) const {
        auto* found = form_->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // An element of a control array when a slot is given ("Browse" and 3 name "Browse3").
    template <class Control = QWidget>
    Control* control(const char* name, int slot = -1) const {
        QString full = QString::fromLatin1(name);
        if (slot >= 0) full += QString::number(slot);
        return control<Control>(full);
    }

    QString text(const char* name, int slot = -1) const { return control(name, slot)->property("text").toString(); }
    QString orderList() const { return control<LockedTextBox>("LayerOrderInfo")->text(); }
    void click(const char* name, int slot = -1) { control<QPushButton>(name, slot)->click(); }

    void load(int slot, const QString& path) {
        dialog_->setNextFileName(path);
        click("Browse", slot);
    }

    QTemporaryDir folder_;
    ScriptedFileDialog* dialog_ = nullptr;
    ScriptedMessages* messages_ = nullptr;
    std::unique_ptr<Form1> form_;
};

}  // namespace quorvane
