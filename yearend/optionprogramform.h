#pragma once
// The main form that option programs A and B share: a panel with one button
// per function and a keyword table. Started with a keyword, the program
// minimises its main form, runs that one function and ends; started
// without, the panel offers every function.
//
// Each function is a row of the table (OptionFunction): its keyword and
// button, what opens it and what follows when its form closes. A function
// that is not part of the program yet has no opener: its button is disabled
// and its keyword gets the unknown-keyword message. Plugging a function in
// is giving its row an opener:
//
//     {"MERLEG", "ButtonMerleg", "Mérleg készítés",
//      [](TUniSQLDatabase &company, QWidget *owner) {
//          TFormMerleg form(company, owner);
//          ShowFunctionForm(form);
//      }},

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
class QFrame;
class QPushButton;
class QVBoxLayout;
class TUniSQLDatabase;

namespace wz {

class InstanceLock;
class TFormDB;

// Opens a function's form on the company connection with the given owner
// (none while the main form is minimised) and shows it (ShowFunctionForm).
using FunctionOpener = std::function<void(TUniSQLDatabase &company, QWidget *owner)>;

enum class AfterClose {
    End,            // the program ends
    Stays,          // the panel stays
    CloseIfKeyword, // the main form closes, and the program ends, when started with a keyword
    Restart,        // the program starts itself anew and ends
};

struct OptionFunction {
    QString keyword; // empty: reached from the panel only
    QString button;  // the button's object name; empty: no button
    QString caption;
    FunctionOpener opener{}; // empty: not part of the program yet
    AfterClose after = AfterClose::End;
    bool closesCompany = false; // the company connection is closed when the form closes
    bool adminOnly = false;     // it destroys or replaces data
};

// Shows a function's form modally, normal and active: over a minimised main
// form a window manager may keep the form hidden unless it stands on its own.
int ShowFunctionForm(QDialog &form);

class TOptionProgramForm : public QWidget {
public:
    // The command line is the program's own, without the program itself.
    TOptionProgramForm(const QStringList &arguments, TFormDB *dataModule, QWidget *parent);

    QFrame *Panel1;

    // The keyword table, compared in this order.
    QList<OptionFunction> Functions;

    QString Keyword() const { return m_arguments.value(0); }
    QString Argument(int index) const { return m_arguments.value(index); }
    QPushButton *Button(const QString &name) const;
    const OptionFunction *FunctionOfKeyword(const QString &keyword) const;
    OptionFunction *FunctionOfButton(const QString &button);

    // Runs a function as its button or keyword does.
    void RunFunction(const OptionFunction &function);
    // Disables the buttons of the rows without an opener, and hidden ones.
    void UpdateButtons();

    // Ends the program (the application's event loop); tests replace it.
    std::function<void()> EndProgram;
    bool Ended() const { return m_ended; }
    // The program's single-instance lock, when it holds one.
    InstanceLock *Instance = nullptr;

    virtual void FormActivate() = 0;

protected:
    // The buttons of the table's rows in `order` (every row with a button, in
    // table order, when empty), `columns` to a row.
    void BuildPanel(int columns, const QStringList &order = {});

    // The activation steps both programs take: the two connections connected
    // (a failure is met by the function forms themselves), the report
    // templates written into the private folder, the working date from today.
    void ConnectDataModule();
    void SetTemplateFolderAndWorkDate();
    // The first activation: minimised when started with a keyword, the login
    // (LoginStartedProgram), then the keyword's function or the unknown-keyword
    // message. Later activations leave the function alone.
    void FirstActivationSteps();
    // "Ez a funkció" / "a jelenlegi prg. változatban nem használható"; with the end.
    void ShowUnknownKeywordMessage();
    void UnknownKeyword();
    void End();
    virtual void Restart() {}

    TUniSQLDatabase &Company();
    // The owner of a function form: the main form, none while it is minimised.
    QWidget *FunctionOwner();
    TFormDB *DataModule() const { return m_db; }
    bool FirstActivation() const { return m_firstActivation; }

    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    QVBoxLayout *MainLayout; // the panel, below what the program puts above it

private:
    void Finish(const OptionFunction &function);

    QStringList m_arguments;
    TFormDB *m_db;
    bool m_firstActivation = true;
    bool m_activating = false;
    bool m_ended = false;
};

// The entry routine of an option program once its application object
// exists: the message windows, the help file "Wzuno.hlp", the start-up with
// the program's single-instance lock and its data module, the title, the
// main form and the message loop. A second copy ends at once.
using OptionFormMaker = std::function<std::unique_ptr<TOptionProgramForm>(
    const QStringList &arguments, TFormDB *dataModule)>;
int ExecOptionProgram(const QString &programName, const QString &title,
                      const OptionFormMaker &makeForm);

} // namespace wz
