#include "import/frmCommon.h"

#include <cmath>
#include <exception>

#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "shared/error_handler.h"

namespace importer {

int Twips(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect TwipsRect(int left, int top, int width, int height) {
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

QSize TwipsSize(int width, int height) { return {Twips(width), Twips(height)}; }

QFont WindowFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void RunEventHandler(const std::function<void()>& handler) {
    try {
        try {
            handler();
        } catch (const vb::Error& error) {
            shared::ShowError(error);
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
