#include "startup/help_window.h"

#include <QLabel>
#include <QPixmap>

namespace quorvane {

namespace {

// Twips to Qt's device-independent pixels, as everywhere in the windows' layouts.
constexpr int px(int twips) { return twips / 15; }

}  // namespace

Form2::Form2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString());
    setFixedSize(px(19110), px(10410));
    createImage1();
}

// Stretched to its box, which overhangs the client area at the top and bottom and stops
// short of the right edge; the window cuts off what lies outside.
void Form2::createImage1()
{
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    image1_->setPixmap(QPixmap(QStringLiteral(":/quorvane/help.jpg")));
    image1_->setGeometry(px(0), px(-240), px(19080), px(10800));
}

}  // namespace quorvane
