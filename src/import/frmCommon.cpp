/*
 * Provides what the import windows share: twip measures converted to rounded pixels, a font choice
 * with a fallback family, fonts shrunk step by step until the texts fit, a check box that wraps
 * its text, and the wrapper that turns an error raised in an event handler into a message and the
 * end of the program.
 */
#include "import/frmCommon.h"

#include <QFontDatabase>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

#include <cmath>
#include <exception>

#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "program/error_handler.h"

namespace importer {

int Twips(int twips) {
    // Rounded to the nearest pixel: 2500 twips give 166.67, so 167 pixels; 255 twips give 17.
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect TwipsRect(int left, int top, int width, int height) {
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

QSize TwipsSize(int width, int height) { return {Twips(width), Twips(height)}; }

QFont WindowFont(const QString& family, double points, bool bold) {
    QFont font(QFontDatabase::hasFamily(family) ? family
                                                 : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void FitFonts(std::initializer_list<QWidget*> controls, std::initializer_list<QWidget*> alike) {
    constexpr double kStep = 0.25;
    constexpr double kSmallestPoints = 6;
    const auto fits = [](const QWidget* control) {
        // A control that reports a height for its width fits when its wrapped text is no taller
        // than the control; any other control fits when its preferred width is no wider than it.
        return control->hasHeightForWidth() ? control->heightForWidth(control->width()) <= control->height()
                                            : control->sizeHint().width() <= control->width();
    };
    const auto smaller = [](QWidget* control) {
        QFont font = control->font();
        font.setPointSizeF(font.pointSizeF() - kStep);
        control->setFont(font);
    };
    const auto canShrink = [](const QWidget* control) { return control->font().pointSizeF() - kStep >= kSmallestPoints; };
    // The loop ends once every control fits, or once any control would drop below 6 points. From
    // 8.25 points that is at most nine steps, down to 6.0. The alike controls never decide the
    // loop; they only follow each step.
    while (!std::all_of(controls.begin(), controls.end(), fits) &&
           std::all_of(controls.begin(), controls.end(), canShrink)) {
        std::for_each(controls.begin(), controls.end(), smaller);
        std::for_each(alike.begin(), alike.end(), smaller);
    }
}

int WrappingCheckBox::TextIndent() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
}

int WrappingCheckBox::heightForWidth(int width) const {
    // The text gets the width minus the box and its spacing, never less than one pixel, and no
    // limit on height.
    const QRect room(0, 0, std::max(1, width - TextIndent()), QWIDGETSIZE_MAX);
    return fontMetrics().boundingRect(room, Qt::TextWordWrap, text()).height();
}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text is taken out of the option so that the style draws only the box; the wrapped text
    // is then drawn beside it, vertically centred.
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    painter.drawItemText(rect().adjusted(TextIndent(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         option.palette, isEnabled(), caption, QPalette::WindowText);
}

void RunEventHandler(const std::function<void()>& handler) {
    try {
        // The outer try also catches ui::ProgramEnded raised by EndProgram inside the inner catch
        // blocks, which the inner try cannot catch.
        try {
            handler();
        } catch (const vb::Error& error) {
            program::ShowError(error);
            ui::Ui().EndProgram();
        } catch (const std::exception& error) {
            ui::Ui().MsgBox(error.what());
            ui::Ui().EndProgram();
        }
    } catch (const ui::ProgramEnded&) {
        // The program has ended; nothing more of the handler runs.
    }
}

}  // namespace importer
