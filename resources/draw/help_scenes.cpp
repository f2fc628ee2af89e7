#include "help_scenes.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <memory>

#include "window/form1.h"

namespace quorvane::draw {
namespace {

QString Numbered(const char* name, int slot) { return QString::fromLatin1(name) + QString::number(slot); }

template <class Control>
Control* Find(Form1& form, const QString& name)
{
    return form.findChild<Control*>(name);
}

QString MoveScroll(Form1& form, int slot, int layer)
{
    auto* scroll = Find<QScrollBar>(form, Numbered("HeightScroll", slot));
    if (scroll == nullptr) {
        return QStringLiteral("the window has no %1").arg(Numbered("HeightScroll", slot));
    }
    scroll->setValue(layer);
    return {};
}

// The text a height label shows: ".3 mm" for 0.3.
QString HeightCaption(QString number)
{
    if (number.startsWith(QLatin1String("0."))) {
        number.remove(0, 1);
    }
    return number + QStringLiteral(" mm");
}

void SetCaption(Form1& form, const char* name, int slot, const QString& text)
{
    if (auto* label = Find<QLabel>(form, Numbered(name, slot))) {
        label->setText(text);
    }
}

// Stands in for the Browse handler while the window cannot load files itself yet: the layers
// are read by the engine and the slot's controls are filled by name, as the handler would.
QString LoadByHand(Form1& form, const QString& path, int slot)
{
    const Result read = LayerAnalyze(form.layerTable(), slot, localPath(path));
    auto* list = Find<QListWidget>(form, Numbered("LayerList", slot));
    auto* scroll = Find<QScrollBar>(form, Numbered("HeightScroll", slot));
    if (!read.ok || list == nullptr || scroll == nullptr) {
        return QStringLiteral("cannot load %1 into slot %2").arg(path).arg(slot);
    }
    list->clear();
    for (int k = 0; k <= form.layerTable().LayersIn(slot); ++k) {
        list->addItem(QString::fromLatin1(form.layerTable().HeightText(slot, k)));
    }
    const int middle = list->count() / 2;
    const float step = static_cast<float>(list->item(middle)->text().toDouble() - list->item(middle - 1)->text().toDouble());
    if (auto* box = Find<QLineEdit>(form, Numbered("FilePath", slot))) {
        box->setText(path);
    }
    SetCaption(form, "LayerHeightInfo", slot, HeightCaption(QString::number(step, 'g', 7)));
    SetCaption(form, "StartLayerSelect", slot, list->item(0)->text() + QStringLiteral(" mm"));
    SetCaption(form, "EndLayerSelect", slot, list->item(list->count() - 1)->text() + QStringLiteral(" mm"));
    scroll->setMaximum(list->count() - 1);
    return {};
}

// Stands in for From, To and Confirm in the same way.
void ConfirmByHand(Form1& form, const SectionPlan& plan)
{
    if (auto* box = Find<QLineEdit>(form, Numbered("LayerNumberFrom", plan.slot))) {
        box->setText(QString::number(plan.first));
    }
    if (auto* box = Find<QLineEdit>(form, Numbered("LayerNumberTo", plan.slot))) {
        box->setText(QString::number(plan.last));
    }
    if (auto* order = Find<QPlainTextEdit>(form, QStringLiteral("LayerOrderInfo"))) {
        order->setPlainText(order->toPlainText() +
                            QStringLiteral("%1,%2-%3.").arg(plan.slot).arg(plan.first).arg(plan.last));
    }
}

void SetSelected(Form1& form, int slot)
{
    auto* list = Find<QListWidget>(form, Numbered("LayerList", slot));
    auto* scroll = Find<QScrollBar>(form, Numbered("HeightScroll", slot));
    if (list != nullptr && scroll != nullptr && scroll->value() < list->count()) {
        SetCaption(form, "Selected", slot, list->item(scroll->value())->text() + QStringLiteral(" mm"));
    }
}

QString Play(Form1& form, ScriptedFileDialog& dialog, const QString& fixtures, const SectionPlan& plan)
{
    const QString path = fixtures + QLatin1Char('/') + plan.file;
    if (!QFileInfo::exists(path)) {
        return QStringLiteral("no fixture %1").arg(path);
    }
    dialog.setNextFileName(path);
    form.BrowseClick(plan.slot);
    auto* list = Find<QListWidget>(form, Numbered("LayerList", plan.slot));
    const bool handled = list != nullptr && list->count() >= 2;
    if (!handled) {
        const QString error = LoadByHand(form, path, plan.slot);
        if (!error.isEmpty()) {
            return error;
        }
    }
    if (plan.first < 0 || !handled) {
        const QString error = MoveScroll(form, plan.slot, plan.first < 0 ? plan.scrollTo : plan.last);
        if (!handled) {
            SetSelected(form, plan.slot);
            if (plan.first >= 0) {
                ConfirmByHand(form, plan);
            }
        }
        return error;
    }
    QString error = MoveScroll(form, plan.slot, plan.first);
    if (!error.isEmpty()) {
        return error;
    }
    form.LayerFromClick(plan.slot);
    error = MoveScroll(form, plan.slot, plan.last);
    if (!error.isEmpty()) {
        return error;
    }
    form.LayerToClick(plan.slot);
    form.ConfirmClick(plan.slot);
    return {};
}

}  // namespace

QRect WindowShot::control(const QString& name) const
{
    const auto found = controls.find(name);
    return found == controls.end() ? QRect() : found->second;
}

WindowShot ShootMainWindow(const QString& fixtures, const std::vector<SectionPlan>& plans, QString* error)
{
    auto dialog = std::make_unique<ScriptedFileDialog>();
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
        if (!child->objectName().isEmpty() && child->parentWidget() == &form) {
            shot.controls[child->objectName()] = child->geometry();
        }
    }
    form.hide();
    return shot;
}

}  // namespace quorvane::draw
