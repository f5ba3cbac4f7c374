#pragma once
// The program on top of everything: the Qt implementations of the seams and
// the five long-lived windows, created in their fixed order and registered
// with the application object.

#include "app/Postazioni.h"
#include "app/ui/UiApplicazione.h"

#include <memory>

class QObject;
class QTranslator;

class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmDipendenti;
class TfrmMenuRiepStraordinari;
class TfrmPassword;

// The Qt implementations of every seam.
TApplicazione::Servizi ServiziQt();

// The settings both programs start with: the application's name and Qt's own
// texts (file dialogs, the overwrite question, edit menus) in Italian, through
// traduzione, which must live as long as the application.
void ImpostaApplicazione(QTranslator &traduzione);

class TProgramma
{
public:
    TProgramma(const QString &cartellaProgramma, TApplicazione::Servizi servizi);
    ~TProgramma();
    TProgramma(const TProgramma &) = delete;
    TProgramma &operator=(const TProgramma &) = delete;

    // Creates the five long-lived windows: login, launcher, change password,
    // registry, summary period. The login window is the main window.
    void CreaFinestre();

    // Opens the run: a restore that was interrupted is taken up first, before
    // any window opens or any archive is read, then the program marks its
    // presence in the folder, the windows are created and the login window
    // is shown. False, once the user has been told, when
    // the old data could not be put back whole: the run must end there.
    bool Avvia();

    // Closes a run that ended normally: after a login, the automatic copy of
    // the folder is taken when it is switched on; a failure is told to the
    // user and the run ends all the same.
    void Concludi();

    // True once the launcher has been shown, that is after a login.
    bool accessoEseguito() const { return m_accesso; }

    TApplicazione &app() { return m_app; }

private:
    TApplicazione m_app;
    std::unique_ptr<TfrmPassword> m_frmPassword;
    std::unique_ptr<TfrmAvvio> m_frmAvvio;
    std::unique_ptr<TfrmCambiaPassword> m_frmCambiaPassword;
    std::unique_ptr<TfrmDipendenti> m_frmDipendenti;
    std::unique_ptr<TfrmMenuRiepStraordinari> m_frmMenuRiepStraordinari;
    std::unique_ptr<QObject> m_osservaAvvio;
    std::unique_ptr<Postazioni::Presenza> m_presenza;
    bool m_accesso = false;
};
