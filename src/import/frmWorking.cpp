/*
 * Lays out the conversion notice at a fixed twips size and drives its blinking from a repeating
 * timer that the form owns.
 */
#include "import/frmWorking.h"

#include "import/frmCommon.h"

namespace importer {

frmWorking::frmWorking(QWidget* parent) : QWidget(parent), lblCaption("Working....", this) {
    setWindowTitle("Database Conversion");
    setFixedSize(TwipsSize(4680, 1395));
    lblCaption.setGeometry(TwipsRect(120, 360, 4335, 615));
    lblCaption.setAlignment(Qt::AlignCenter);
    lblCaption.setFont(WindowFont("Comic Sans MS", 21.75, true));
    FitFonts({&lblCaption});
    tmrBlink.setInterval(2000);
    connect(&tmrBlink, &QTimer::timeout, this, [this] { tmrBlink_Timer(); });
    // The first timeout, 2000 ms after loading, hides the caption, which starts out shown.
    tmrBlink.start();
}

void frmWorking::tmrBlink_Timer() { lblCaption.setHidden(!lblCaption.isHidden()); }

}  // namespace importer
