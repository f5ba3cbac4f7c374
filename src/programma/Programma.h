#pragma once
// The program on top of everything: the Qt implementations of the seams and
// the five long-lived windows, created in their fixed order and registered
// with the application object.

#include "app/ui/UiApplicazione.h"

#include <memory>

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

    TApplicazione &app() { return m_app; }

private:
    TApplicazione m_app;
    std::unique_ptr<TfrmPassword> m_frmPassword;
    std::unique_ptr<TfrmAvvio> m_frmAvvio;
    std::unique_ptr<TfrmCambiaPassword> m_frmCambiaPassword;
    std::unique_ptr<TfrmDipendenti> m_frmDipendenti;
    std::unique_ptr<TfrmMenuRiepStraordinari> m_frmMenuRiepStraordinari;
};
