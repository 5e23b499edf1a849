// What the windows of the import share: positions and sizes given in twips (15 to a pixel),
// their fonts with the fallback to the system's sans-serif, and the guard that keeps whatever a
// handler raises inside the handler, so that it never crosses the window system's code.
#pragma once

#include <QCheckBox>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace importer {

inline constexpr int kTwipsPerPixel = 15;

int Twips(int twips);  // in pixels
QRect TwipsRect(int left, int top, int width, int height);
QSize TwipsSize(int width, int height);

// The family, or the system's sans-serif where the machine lacks it.
QFont WindowFont(const QString& family, double points, bool bold);

// Makes the controls' fonts smaller together, a quarter point at a time, until each text fits its
// control (a wrapping text by its height): the system's fonts are wider than those the windows
// were drawn for. The `alike` controls take the same steps, so that a window keeps one size.
// Called once the controls have their texts and places.
void FitFonts(std::initializer_list<QWidget*> controls, std::initializer_list<QWidget*> alike = {});

// A check box whose text wraps within its width, as a check box tall enough for two lines does.
class WrappingCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    int TextIndent() const;  // the box and the space after it
};

// Runs a handler that an event of the window system called. An error it raises is shown as
// "Error N: description" and ends the program, as an untrapped runtime error does; an end of the
// program that returns by raising ui::ProgramEnded (the scripted service of the tests) stops the
// handler here.
void RunEventHandler(const std::function<void()>& handler);

}  // namespace importer
