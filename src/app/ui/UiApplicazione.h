#pragma once
// The application object: the program folder, the seams and the five windows
// that live for the whole run. Reachable from every window through Orvanta().
// The program on top (src/programma) installs the services, creates the
// windows in their fixed order and registers them here; nothing in this
// floor knows the windows beyond their names.

#include "app/Orologio.h"
#include "app/ui/UiCamera.h"
#include "app/ui/UiServizi.h"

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
        std::unique_ptr<ICamera> camera;
    };

    // cartellaProgramma: the executable's folder in the program; a temporary
    // folder in tests.
    TApplicazione(const QString &cartellaProgramma, Servizi servizi);
    ~TApplicazione();
    TApplicazione(const TApplicazione &) = delete;
    TApplicazione &operator=(const TApplicazione &) = delete;

    // Short date format dd/mm/yyyy and decimal comma, for the whole run;
    // applied once, when the application object is made.
    static void ApplicaImpostazioniComuni();

    // The five long-lived windows, owned by the program.
    struct Finestre {
        TfrmPassword *password = nullptr;
        TfrmAvvio *avvio = nullptr;
        TfrmCambiaPassword *cambiaPassword = nullptr;
        TfrmDipendenti *dipendenti = nullptr;
        TfrmMenuRiepStraordinari *menuRiepStraordinari = nullptr;
    };
    void registraFinestre(const Finestre &finestre) { m_finestre = finestre; }

    QString cartellaProgramma() const { return m_cartella; }
    // Test-only: points every file of the program at another folder.
    void impostaCartellaProgramma(const QString &cartella) { m_cartella = cartella; }

    IMessaggi &messaggi() const { return *m_servizi.messaggi; }
    IShell &shell() const { return *m_servizi.shell; }
    IDialoghiFile &dialoghi() const { return *m_servizi.dialoghi; }
    IOrologio &orologio() const { return *m_servizi.orologio; }
    IUscitaReport &report() const { return *m_servizi.report; }
    ICamera &camera() const { return *m_servizi.camera; }
    int annoCorrente() const;

    TfrmPassword *frmPassword() const { return m_finestre.password; }
    TfrmAvvio *frmAvvio() const { return m_finestre.avvio; }
    TfrmCambiaPassword *frmCambiaPassword() const { return m_finestre.cambiaPassword; }
    TfrmDipendenti *frmDipendenti() const { return m_finestre.dipendenti; }
    TfrmMenuRiepStraordinari *frmMenuRiepStraordinari() const { return m_finestre.menuRiepStraordinari; }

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
    Finestre m_finestre;
};

// The one application object of the run.
TApplicazione &Orvanta();
