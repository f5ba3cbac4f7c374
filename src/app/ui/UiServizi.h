#pragma once
// The seams through which windows reach whatever would block a test or leave
// the process: message boxes, the shell, file dialogs, report output. The
// program uses the Qt implementations; tests install fakes that record and
// answer. The clock's seam is plain logic and lives in app/Orologio.h.

#include <QList>
#include <QString>
#include <QStringList>

class ErroreAccesso;
class QWidget;
struct ReportPreparato;

// The five kinds of message box. Warning, error and information boxes have
// OK and Cancel, and their answer is not used.
class IMessaggi
{
public:
    virtual ~IMessaggi() = default;
    virtual void avviso(const QString &testo) = 0;
    virtual void errore(const QString &testo) = 0;
    virtual void informazione(const QString &testo) = 0;
    // Yes and No; true for Yes.
    virtual bool conferma(const QString &testo) = 0;
    // OK only, no icon.
    virtual void messaggio(const QString &testo) = 0;
};

// Hands a quoted path, a web address or a "mailto:" text to the desktop.
// Whether anything opened is not reported.
class IShell
{
public:
    virtual ~IShell() = default;
    virtual void apri(const QString &comando) = 0;
};

// A filter of a file dialog: the text the user reads in the list of filters,
// shown exactly as written, and the patterns that choose the files it lists,
// applied as given ("*" lists every file, "*.*" only names with a dot):
// {"Immagine JPEG (*.jpg; *.jpeg)", {"*.jpg", "*.jpeg"}}.
struct FiltroFile {
    QString testo;
    QStringList schemi;
    bool operator==(const FiltroFile &) const = default;
};

class IDialoghiFile
{
public:
    virtual ~IDialoghiFile() = default;
    // The chosen file, or empty when cancelled. The first filter is selected.
    virtual QString apri(QWidget *genitore, const QString &titolo, const QList<FiltroFile> &filtri) = 0;
    // The chosen file, or empty when cancelled; the dialog asks before
    // overwriting an existing file.
    virtual QString salva(QWidget *genitore, const QString &titolo, const QList<FiltroFile> &filtri,
                          const QString &nomeProposto) = 0;
    // The chosen existing folder, or empty when cancelled; the dialog opens
    // on iniziale when it exists.
    virtual QString cartella(QWidget *genitore, const QString &titolo, const QString &iniziale) = 0;
};

// Report output: a report laid out on pages goes to the printer or to the
// preview window. A failure throws ErroreReport (reports/Report.h).
class IUscitaReport
{
public:
    virtual ~IUscitaReport() = default;
    // Shows the print dialog, the system's default printer chosen first, and
    // prints the pages chosen on the printer the user confirms; cancelling
    // prints nothing and reports nothing.
    virtual void stampa(QWidget *genitore, const ReportPreparato &report) = 0;
    // Shows the pages in the modal preview window, opened maximised, and
    // returns when it closes.
    virtual void anteprima(QWidget *genitore, const ReportPreparato &report) = 0;
};

class MessaggiQt : public IMessaggi
{
public:
    void avviso(const QString &testo) override;
    void errore(const QString &testo) override;
    void informazione(const QString &testo) override;
    bool conferma(const QString &testo) override;
    void messaggio(const QString &testo) override;
};

class ShellQt : public IShell
{
public:
    void apri(const QString &comando) override;
};

class DialoghiFileQt : public IDialoghiFile
{
public:
    QString apri(QWidget *genitore, const QString &titolo, const QList<FiltroFile> &filtri) override;
    QString salva(QWidget *genitore, const QString &titolo, const QList<FiltroFile> &filtri,
                  const QString &nomeProposto) override;
    QString cartella(QWidget *genitore, const QString &titolo, const QString &iniziale) override;
};

// The one text shown when an archive file cannot be opened, read or written.
extern const QString MessaggioAccessoArchivio;
// The text shown when the folder's file system keeps no locks, so that no
// save can be made safe from another workstation's.
extern const QString MessaggioBlocchiNonSupportati;
// The text for a failure of an archive action: the shared one, or the one of
// the file system without locks.
QString MessaggioAccesso(const ErroreAccesso &errore);
