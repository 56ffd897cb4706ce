#pragma once
// The export dialog ("Dataset Export"): writes a whole dataset to an XML, CSV
// or HTML file (datasetexport.h) with the options of the chosen format.
//
//     TFormDSExport dlg(table, "Dolgozók");   // the title; also the proposed file name
//     ExecModal(dlg);                         // "Adatok exportálva." when written

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Tunisqldataset;

namespace wz {

class TFormDSExport : public QDialog {
    Q_OBJECT
public:
    TFormDSExport(Tunisqldataset &dataset, const QString &title, QWidget *parent = nullptr);

    QComboBox *CBForma; // "XML", "CSV", "HTM"
    QLineEdit *EditOnev;
    QPushButton *BtnTallozas;
    QGroupBox *GroupCsv, *GroupXml, *GroupHtm;
    QCheckBox *CBCSVMezonevek, *CBCSVidezojel;
    QRadioButton *RBCSVpontosvesszo, *RBCSVtabulator;
    QRadioButton *RBXMLalap, *RBXMLTable;
    QCheckBox *CBHTMFejlec, *CBHTMOszlopfejlec, *CBHTMCenter;
    QPushButton *BtnOK, *BtnMegsem;

    // The file name with the format's extension appended unless the name
    // already holds "." and the format (in any letter case).
    static QString FileNameWithExtension(const QString &name, const QString &format);

private:
    void FormatChanged();
    void BtnTallozasClick();
    void BtnOKClick();

    Tunisqldataset &m_dataset;
    QString m_title;
};

} // namespace wz
