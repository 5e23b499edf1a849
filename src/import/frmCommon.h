// What the windows of the import share: positions and sizes given in twips (15 to a pixel),
// their fonts with the fallback to the system's sans-serif, and the guard that keeps whatever a
// handler raises inside the handler, so that it never crosses the window system's code.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace importer {

inline constexpr int kTwipsPerPixel = 15;

int Twips(int twips);  // in pixels
QRect TwipsRect(int left, int top, int width, int height);
QSize TwipsSize(int width, int height);

// The family, or the system's sans-serif where the machine lacks it.
QFont WindowFont(const QString& family, double points, bool bold);

// Runs a handler that an event of the window system called. An error it raises is shown as
// "Error N: description" and ends the program, as an untrapped runtime error does; an end of the
// program that returns by raising ui::ProgramEnded (the scripted service of the tests) stops the
// handler here.
void RunEventHandler(const std::function<void()>& handler);

}  // namespace importer
