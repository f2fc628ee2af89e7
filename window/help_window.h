#pragma once

#include <QWidget>

class QLabel;

namespace quorvane {

// The help window: one picture that teaches the steps, in a fixed tool window with only a
// close box. It has no behaviour of its own; the main window shows and unloads it.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

private:
    void createImage1();

    QLabel* image1_ = nullptr;
};

}  // namespace quorvane
