#include "window/dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace quorvane {

QString qtNameFilter(std::string_view filter) {
    const QStringList parts =
        QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        entries << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::optional<QString> QtFileDialog::open(QWidget* parent) { return run(parent, false); }

std::optional<QString> QtFileDialog::save(QWidget* parent) { return run(parent, true); }

std::optional<QString> QtFileDialog::run(QWidget* parent, bool saving) {
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(qtNameFilter(GcodeFilter));
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    fileName_ = chosen.front();
    return fileName_;
}

std::optional<QString> ScriptedFileDialog::open(QWidget*) {
    ++opens_;
    return next();
}

std::optional<QString> ScriptedFileDialog::save(QWidget*) {
    ++saves_;
    return next();
}

std::optional<QString> ScriptedFileDialog::next() {
    if (answers_.empty()) return std::nullopt;
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (answer.cancel) return std::nullopt;
    return answer.path;
}

void QtMessages::show(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

void ScriptedMessages::show(QWidget*, const QString& title, const QString& text) { messages_.push_back({title, text}); }

QString ScriptedMessages::lastMessage() const { return messages_.empty() ? QString() : messages_.back().text; }

}  // namespace quorvane
