// The viewer of the text or RTF file that a caller hands to the report
// printer with a report: shown after the preview, or printed at once.
#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

class TFormTXTnezo : public QDialog {
    Q_OBJECT
public:
    explicit TFormTXTnezo(QWidget *parent = nullptr);

    // An RTF file is shown formatted, any other file as plain Windows-1250 text.
    bool LoadFile(const QString &path);
    // Prints the box's content on the current printer as one job titled with
    // the file's name.
    void Print();

    QTextEdit *Box() const { return box; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTextEdit *box;
    QPushButton *btnPrint, *btnClose;
    QString fileName, filePath;
};

// Nothing when the path is empty or names no file.
void ShowTextFile(const QString &path);
void PrintTextFile(const QString &path);
