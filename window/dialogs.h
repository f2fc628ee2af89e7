#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace quorvane {

// The one filter of the window's file dialog, written as description|patterns with the
// patterns joined by ";".
inline constexpr std::string_view GcodeFilter = "Gcode|*.gcode;*.gco";

// The filter as Qt's dialog takes it: "Gcode (*.gcode *.gco)"; several pairs become several
// entries joined by ";;".
QString qtNameFilter(std::string_view filter);

// A path from a dialog or a path box as the bytes the file system takes.
std::string localPath(const QString& path);

// The window's file dialog, shared by Open and Save. Each returns the full path chosen, or
// nothing when the user cancels.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual std::optional<QString> open(QWidget* parent) = 0;
    virtual std::optional<QString> save(QWidget* parent) = 0;
};

// Qt's own file dialog (not the desktop's), modal over the parent, with the G-code filter.
// The name chosen last, in Open or in Save, is proposed by the next use.
class QtFileDialog : public FileDialog {
public:
    std::optional<QString> open(QWidget* parent) override;
    std::optional<QString> save(QWidget* parent) override;

    const QString& fileName() const { return fileName_; }

private:
    std::optional<QString> run(QWidget* parent, bool saving);

    QString fileName_;
};

// Answers from a script, for tests: each open or save takes the next answer given; with none
// left it answers as a cancel.
class ScriptedFileDialog : public FileDialog {
public:
    void setNextFileName(const QString& path) { answers_.push_back({false, path}); }
    void setNextCancel() { answers_.push_back({true, QString()}); }

    std::optional<QString> open(QWidget* parent) override;
    std::optional<QString> save(QWidget* parent) override;

    int openCount() const { return opens_; }
    int saveCount() const { return saves_; }

private:
    std::optional<QString> next();

    struct Answer {
        bool cancel = true;
        QString path;
    };

    std::deque<Answer> answers_;
    int opens_ = 0;
    int saves_ = 0;
};

// Tells the user something went wrong (a file that cannot be read or written).
class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(QWidget* parent, const QString& title, const QString& text) = 0;
};

// A modal warning box.
class QtMessages : public Messages {
public:
    void show(QWidget* parent, const QString& title, const QString& text) override;
};

// Records what would have been shown, for tests; never blocks.
class ScriptedMessages : public Messages {
public:
    struct Message {
        QString title;
        QString text;
    };

    void show(QWidget* parent, const QString& title, const QString& text) override;

    const std::vector<Message>& messages() const { return messages_; }
    // The text of the last message, empty when none was shown.
    QString lastMessage() const;

private:
    std::vector<Message> messages_;
};

}  // namespace quorvane
