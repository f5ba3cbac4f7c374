/*
 * Owns the services and the long-lived windows, and publishes itself through a single global
 * pointer that Orvanta() reads. Creating a second object, or calling Orvanta() when none exists,
 * trips the asserts.
 */
#include "app/UiApplicazione.h"

#include "access/TfrmAvvio.h"
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/Orologio.h"
#include "app/UiServizi.h"
#include "registry/TfrmDipendenti.h"
#include "summary/TfrmMenuRiepStraordinari.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLocale>

namespace {
TApplicazione *g_applicazione = nullptr;
}

TApplicazione &Orvanta()
{
    Q_ASSERT(g_applicazione);
    return *g_applicazione;
}

TApplicazione::Servizi TApplicazione::ServiziQt()
{
    Servizi servizi;
    servizi.messaggi = std::make_unique<MessaggiQt>();
    servizi.shell = std::make_unique<ShellQt>();
    servizi.dialoghi = std::make_unique<DialoghiFileQt>();
    servizi.orologio = std::make_unique<OrologioSistema>();
    servizi.report = std::make_unique<UscitaReportQt>();
    return servizi;
}

TApplicazione::TApplicazione(const QString &cartellaProgramma, Servizi servizi)
    : m_cartella(cartellaProgramma), m_servizi(std::move(servizi)),
      m_termina([] { QCoreApplication::quit(); })
{
    Q_ASSERT(!g_applicazione);
    g_applicazione = this;
}

TApplicazione::~TApplicazione()
{
    // The windows are destroyed here, latest-created first. At this point g_applicazione still
    // points at this object and the services still exist, so Orvanta() and its services stay
    // usable while the windows are torn down.
    m_frmMenuRiepStraordinari.reset();
    m_frmDipendenti.reset();
    m_frmCambiaPassword.reset();
    m_frmAvvio.reset();
    m_frmPassword.reset();
    g_applicazione = nullptr;
}

void TApplicazione::ApplicaImpostazioniComuni()
{
    // Italian conventions: dd/mm/yyyy and the decimal comma.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void TApplicazione::CreaFinestre()
{
    // The locale is set before any window is constructed.
    ApplicaImpostazioniComuni();
    m_frmPassword = std::make_unique<TfrmPassword>();
    m_frmAvvio = std::make_unique<TfrmAvvio>();
    m_frmCambiaPassword = std::make_unique<TfrmCambiaPassword>();
    m_frmDipendenti = std::make_unique<TfrmDipendenti>();
    m_frmMenuRiepStraordinari = std::make_unique<TfrmMenuRiepStraordinari>();
}

int TApplicazione::annoCorrente() const
{
    return m_servizi.orologio->annoCorrente();
}

int TApplicazione::ApriModale(QDialog &finestra)
{
    // A test hook, when set, replaces exec() entirely; its return value is passed straight back as
    // the dialog result.
    if (m_apriModale)
        return m_apriModale(finestra);
    return finestra.exec();
}

void TApplicazione::Termina()
{
    // The flag is set first, so terminata() is true even when impostaTermina installed an empty
    // function.
    m_terminata = true;
    if (m_termina)
        m_termina();
}
