// The print panel of the preview window: page range, copies, printer with
// its extended set-up, margins, scaling and font size. The preview window
// shows it, prints from it and, in the printer set-up mode, stores it.
#pragma once

#include "reportprinter/pageprinter.h"
#include "reportprinter/previewsettings.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The printing values of the panel's fields: the margins as percentages of
// 210 (across) and 280 (down), 4 millimetres each when either is not a
// number; the scaling divided by the screen's pixels per inch / 96.
TPrintValues PanelPrintValues(const QString &top, const QString &left, int xPercent, int yPercent,
                              int fontPercent, double screenScale);

class TPrintPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPrintPanel(QWidget *parent);

    // The fields from the settings (printer list filled, stored printer
    // selected by name).
    void Load(const TFtPreviewSettings &settings);
    // The fields into the settings (other keys kept).
    void Store(TFtPreviewSettings &settings) const;
    TPrintValues Values(double screenScale) const;
    // From and to are enabled only while "Oldalak" is chosen.
    void UpdateRange();

    QGroupBox *gbRange, *gbCopies;
    QRadioButton *rbAll, *rbPages;
    QSpinBox *edFrom, *edTo, *edCopies;
    QComboBox *cbMode, *cbPrinter;
    QPushButton *btnSetup;
    QCheckBox *cbExtended;
    QLineEdit *edTop, *edLeft;
    QSpinBox *edX, *edY, *edFont;
    QPushButton *btnPrint, *btnCancel, *btnStore;
};
