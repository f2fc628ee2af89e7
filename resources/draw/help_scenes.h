#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <map>
#include <vector>

namespace quorvane::draw {

// A screenshot of the main window and where its controls lie in it, by objectName.
struct WindowShot {
    QImage image;
    std::map<QString, QRect> controls;

    QRect control(const QString& name) const;  // an empty rect for a name not found
};

// One section to confirm: a fixture loaded into a slot and the layers taken from it.
struct SectionPlan {
    int slot = 0;
    QString file;    // a file name in the fixtures folder
    int first = -1;  // -1: load only, confirm nothing
    int last = -1;
    int scrollTo = 0;  // where the scroll bar is left when nothing is confirmed
};

// Opens the main window offscreen, loads each plan's file into its slot through the window's
// own Browse handler, confirms the planned sections with From, To and Confirm, and grabs it.
// On failure the image is null and *error says why.
WindowShot ShootMainWindow(const QString& fixtures, const std::vector<SectionPlan>& plans, QString* error);

}  // namespace quorvane::draw
