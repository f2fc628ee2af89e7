#include "window/help_window.h"

#include <QLabel>
#include <QPixmap>

#include "window/toolkit_frame.h"
#include "window/toolkit_units.h"

namespace quorvane {

Form2::Form2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString());
    setFixedSize(twipsRect(0, 0, 19110, 10410).size());
    keepOnlyMoveAndClose(*this);
    createImage1();
}

// Stretched to its box, which overhangs the client area at the top and bottom and stops
// short of the right edge; the window cuts off what lies outside.
void Form2::createImage1() {
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    image1_->setPixmap(QPixmap(QStringLiteral(":/quorvane/help.jpg")));
    image1_->setGeometry(twipsRect(0, -240, 19080, 10800));
}

}  // namespace quorvane
