// The "Database Conversion" notice: "Working...." blinking in large letters, shown for two
// seconds and hidden for the next two, for as long as the window is loaded.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace importer {

class frmWorking : public QWidget {
    Q_OBJECT

public:
    explicit frmWorking(QWidget* parent = nullptr);  // loading starts the blinking

    // Inverts the label's own visibility (also while the window itself is not shown).
    void tmrBlink_Timer();

    QLabel lblCaption;
    QTimer tmrBlink;  // every 2000 ms
};

}  // namespace importer
