#pragma once
// TFormWzunoOPTA: the main form of option program A. Started with one of
// its keywords it runs that function over its minimised main form and ends
// (the EU VAT summary leaves the program open; the two import words start
// the main program before the end). Started without, the panel "Panel1"
// offers every function; each ends the program when its form closes, but
// the company switch and the cash export, after which the panel stays.

#include "yearend/optionprogramform.h"

#include <functional>

class QLabel;

namespace wz {

// The hand-over import of a named file (the import form opened with the file
// filled in); empty while the import is not part of the program.
using XmlImportRun =
    std::function<void(TUniSQLDatabase &company, const QString &file, QWidget *owner)>;
XmlImportRun &XmlImportHook();

class TFormWzunoOPTA : public TOptionProgramForm {
public:
    TFormWzunoOPTA(const QStringList &arguments, TFormDB *dataModule, QWidget *parent = nullptr);

    QLabel *LblCegnev;

    void FormCreate();
    void FormActivate() override;
    // "Cég váltás": the company list; the program goes on with the chosen company.
    void BtnCegvaltasClick();

private:
    // XMLIMP and CEGVAL,XMLIMP: the import (with the company list first),
    // then the main program started.
    void XmlImport(TUniSQLDatabase &company, QWidget *owner, bool chooseCompany);
    void StartMainProgram();
};

} // namespace wz
