#include "app/ui/UiApplicazione.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLocale>
#include <QSettings>

namespace {
TApplicazione *g_applicazione = nullptr;
}

TApplicazione &Orvanta()
{
    Q_ASSERT(g_applicazione);
    return *g_applicazione;
}

TApplicazione::TApplicazione(const QString &cartellaProgramma, Servizi servizi)
    : m_cartella(cartellaProgramma), m_servizi(std::move(servizi)), m_termina([] { QCoreApplication::quit(); })
{
    Q_ASSERT(!g_applicazione);
    g_applicazione = this;
    ApplicaImpostazioniComuni();
    // The file dialogs keep their state (last folder, history) in Qt's
    // user settings, under ~/.config unless told otherwise: the program
    // keeps nothing outside its folder, so they go there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_cartella);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_cartella);
}

TApplicazione::~TApplicazione()
{
    g_applicazione = nullptr;
}

void TApplicazione::ApplicaImpostazioniComuni()
{
    // Italian conventions: dd/mm/yyyy and the decimal comma.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

int TApplicazione::annoCorrente() const
{
    return m_servizi.orologio->annoCorrente();
}

int TApplicazione::ApriModale(QDialog &finestra)
{
    if (m_apriModale)
        return m_apriModale(finestra);
    return finestra.exec();
}

void TApplicazione::Termina()
{
    m_terminata = true;
    if (m_termina)
        m_termina();
}
