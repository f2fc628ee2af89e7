/*
 * Drives a real main window as a user would, with scripted dialogs in place of interactive ones,
 * and returns its picture with the rectangles of its direct named children. ShootMainWindow plays
 * the plans in order on one form, so the slots and the order list left by one plan are still there
 * for the next. A step reports failure as a non-empty string, and the first such string ends the
 * run with a null image.
 */
#include "help_scenes.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>
#include <memory>
#include <string>

#include "window/form1.h"

namespace quorvane::draw {
namespace {

QString Numbered(const char* name, int slot) { return QString::fromLatin1(name) + QString::number(slot); }

template <class Control>
Control* Find(Form1& form, const QString& name) {
    return form.findChild<Control*>(name);
}

QString MoveScroll(Form1& form, int slot, int layer) {
    auto* scroll = Find<QScrollBar>(form, Numbered("HeightScroll", slot));
    if (scroll == nullptr) {
        return QStringLiteral("the window has no %1").arg(Numbered("HeightScroll", slot));
    }
    scroll->setValue(layer);
    return {};
}

QString Play(Form1& form, ScriptedFileDialog& dialog, const QString& fixtures, const SectionPlan& plan) {
    const QString path = fixtures + QLatin1Char('/') + plan.file;
    if (!QFileInfo::exists(path)) {
        return QStringLiteral("no fixture %1").arg(path);
    }
    // The answer has to be in place before BrowseClick, whose handler takes the file name from
    // this dialog.
    dialog.setNextFileName(path);
    form.BrowseClick(plan.slot);
    auto* list = Find<QListWidget>(form, Numbered("LayerList", plan.slot));
    // A list with a single row also counts as a failed load.
    if (list == nullptr || list->count() < 2) {
        return QStringLiteral("loading %1 into slot %2 listed no layers").arg(plan.file).arg(plan.slot);
    }
    if (plan.first < 0) {
        return MoveScroll(form, plan.slot, plan.scrollTo);
    }
    QString error = MoveScroll(form, plan.slot, plan.first);
    if (!error.isEmpty()) {
        return error;
    }
    // The window takes its layers from the scroll bar, so the bar is moved to each end before the
    // matching handler is called.
    form.LayerFromClick(plan.slot);
    error = MoveScroll(form, plan.slot, plan.last);
    if (!error.isEmpty()) {
        return error;
    }
    form.LayerToClick(plan.slot);
    form.ConfirmClick(plan.slot);
    // A section the window refused would leave a picture that teaches the wrong thing.
    const std::string entry =
        std::to_string(plan.slot) + ',' + std::to_string(plan.first) + '-' + std::to_string(plan.last) + '.';
    // Slot 2 with layers 10 to 40 gives "2,10-40."; only the tail is compared because earlier
    // plans may have entries before it. The size test comes first so that the subtraction cannot
    // wrap.
    const std::string order = form.orderList();
    if (order.size() < entry.size() || order.compare(order.size() - entry.size(), entry.size(), entry) != 0) {
        return QStringLiteral("the window did not confirm %1").arg(QString::fromStdString(entry));
    }
    return {};
}

}  // namespace

QRect WindowShot::control(const QString& name) const {
    const auto found = controls.find(name);
    return found == controls.end() ? QRect() : found->second;
}

WindowShot ShootMainWindow(const QString& fixtures, const std::vector<SectionPlan>& plans, QString* error) {
    auto dialog = std::make_unique<ScriptedFileDialog>();
    // Taken before the move, which hands ownership to the form and empties the pointer.
    ScriptedFileDialog& answers = *dialog;
    Form1 form(std::move(dialog), std::make_unique<ScriptedMessages>());
    form.show();
    QApplication::processEvents();
    for (const SectionPlan& plan : plans) {
        *error = Play(form, answers, fixtures, plan);
        if (!error->isEmpty()) {
            return {};
        }
    }
    QApplication::processEvents();
    WindowShot shot;
    shot.image = form.grab().toImage();
    for (QWidget* child : form.findChildren<QWidget*>()) {
        // geometry() is relative to the parent, so only direct children have rectangles in the
        // form's own coordinates.
        if (!child->objectName().isEmpty() && child->parentWidget() == &form) {
            shot.controls[child->objectName()] = child->geometry();
        }
    }
    form.hide();
    return shot;
}

}  // namespace quorvane::draw
