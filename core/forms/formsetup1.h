#pragma once
// The user's appearance settings: colour pairs, Enter mode and size factors
// of the style settings, saved into [STILUS] of the user settings file.
// Choices take effect in memory at once; only "&Rendben" saves them.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// A colour as the settings files keep it (0x00BBGGRR).
int ColorNumberOf(const QColor &colour);

class TSetup1 : public QDialog {
    Q_OBJECT
public:
    explicit TSetup1(QWidget *parent = nullptr);

    QFrame *PanelNormal, *PanelSeged, *PanelUzeno;
    QPushButton *ButtonNormal, *ButtonNormalbetu, *ButtonAblak, *ButtonAblakBetu, *ButtonHiba,
        *ButtonHibaBetu;
    QPushButton *ButtonNyomtBeall;
    QRadioButton *RbOK, *RbNext;
    QSpinBox *EditGRSZORZO, *EditFONTSZORZO;
    QCheckBox *CheckBoxAuto;
    QPushButton *BtnOK, *BtnCancel;

    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PaintSamples();
    void ChooseColour(QPushButton *button, int &setting);
    QFrame *Sample(const QString &name, const QString &caption);
};
