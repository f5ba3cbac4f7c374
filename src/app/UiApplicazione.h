#pragma once
// The application object: the program folder, the seams and the five windows
// that live for the whole run, created in their fixed order. Reachable from
// every window through Orvanta().

#include "app/Orologio.h"
#include "app/UiServizi.h"
#include "reports/UscitaReport.h"

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmDipendenti;
class TfrmMenuRiepStraordinari;
class TfrmPassword;

class TApplicazione
{
public:
    struct Servizi {
        std::unique_ptr<IMessaggi> messaggi;
        std::unique_ptr<IShell> shell;
        std::unique_ptr<IDialoghiFile> dialoghi;
        std::unique_ptr<IOrologio> orologio;
        std::unique_ptr<IUscitaReport> report;
    };

    // The Qt implementations of every seam.
    static Servizi ServiziQt();

    // cartellaProgramma: the executable's folder in the program; a temporary
    // folder in tests.
    TApplicazione(const QString &cartellaProgramma, Servizi servizi);
    ~TApplicazione();
    TApplicazione(const TApplicazione &) = delete;
    TApplicazione &operator=(const TApplicazione &) = delete;

    // Short date format dd/mm/yyyy and decimal comma, for the whole run.
    static void ApplicaImpostazioniComuni();

    // Creates the five long-lived windows: login, launcher, change password,
    // registry, summary period. The login window is the main window.
    void CreaFinestre();

    QString cartellaProgramma() const { return m_cartella; }
    // Test-only: points every file of the program at another folder.
    void impostaCartellaProgramma(const QString &cartella) { m_cartella = cartella; }

    IMessaggi &messaggi() const { return *m_servizi.messaggi; }
    IShell &shell() const { return *m_servizi.shell; }
    IDialoghiFile &dialoghi() const { return *m_servizi.dialoghi; }
    IOrologio &orologio() const { return *m_servizi.orologio; }
    IUscitaReport &report() const { return *m_servizi.report; }
    int annoCorrente() const;

    TfrmPassword *frmPassword() const { return m_frmPassword.get(); }
    TfrmAvvio *frmAvvio() const { return m_frmAvvio.get(); }
    TfrmCambiaPassword *frmCambiaPassword() const { return m_frmCambiaPassword.get(); }
    TfrmDipendenti *frmDipendenti() const { return m_frmDipendenti.get(); }
    TfrmMenuRiepStraordinari *frmMenuRiepStraordinari() const { return m_frmMenuRiepStraordinari.get(); }

    // Shows a window made on demand modally and returns when it closes. Tests
    // replace it to look at the window, drive it and close it.
    int ApriModale(QDialog &finestra);
    void impostaApriModale(std::function<int(QDialog &)> apri) { m_apriModale = std::move(apri); }

    // Ends the run with no question asked; tests observe it instead.
    void Termina();
    void impostaTermina(std::function<void()> termina) { m_termina = std::move(termina); }
    bool terminata() const { return m_terminata; }

private:
    QString m_cartella;
    Servizi m_servizi;
    std::function<void()> m_termina;
    std::function<int(QDialog &)> m_apriModale;
    bool m_terminata = false;
    std::unique_ptr<TfrmPassword> m_frmPassword;
    std::unique_ptr<TfrmAvvio> m_frmAvvio;
    std::unique_ptr<TfrmCambiaPassword> m_frmCambiaPassword;
    std::unique_ptr<TfrmDipendenti> m_frmDipendenti;
    std::unique_ptr<TfrmMenuRiepStraordinari> m_frmMenuRiepStraordinari;
};

// The one application object of the run.
TApplicazione &Orvanta();
