/*
 * Builds the Qt side of the program: the set of services, the five long-lived windows and a filter
 * that notes when the launcher appears. TProgramma creates and registers the windows, and it
 * unregisters them before any is destroyed. Avvia must run before the event loop, because it takes
 * up an interrupted restore before any window exists. Concludi runs after the loop, and the
 * automatic copy depends on the flag the filter set.
 */
#include "programma/Programma.h"

#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmCambiaPassword.h"
#include "access/ui/TfrmPassword.h"
#include "app/Orologio.h"
#include "app/ui/UiServizi.h"
#include "manutenzione/Copia.h"
#include "manutenzione/CopiaAutomatica.h"
#include "manutenzione/Ripristino.h"
#include "manutenzione/ui/FinestraCopiaAutomatica.h"
#include "registry/ui/TfrmDipendenti.h"
#include "reports/ui/UscitaReport.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <atomic>
#include <memory>

TApplicazione::Servizi ServiziQt()
{
    // Each service is a fresh Qt implementation, owned by the struct that is handed on to
    // TApplicazione.
    TApplicazione::Servizi servizi;
    servizi.messaggi = std::make_unique<MessaggiQt>();
    servizi.shell = std::make_unique<ShellQt>();
    servizi.dialoghi = std::make_unique<DialoghiFileQt>();
    servizi.orologio = std::make_unique<OrologioSistema>();
    servizi.report = std::make_unique<UscitaReportQt>();
    servizi.camera = std::make_unique<CameraQt>();
    return servizi;
}

namespace {

// Tells when the launcher is shown, which happens only after a login.
class OsservaAvvio : public QObject
{
public:
    explicit OsservaAvvio(bool &accesso) : m_accesso(accesso) {}
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        // Any Show event of the watched window counts, so the flag stays set even when the
        // launcher is hidden and shown again.
        if (evento->type() == QEvent::Show)
            m_accesso = true;
        return QObject::eventFilter(oggetto, evento);
    }

private:
    // A reference into TProgramma::m_accesso, so the filter must not outlive the object that owns
    // that flag.
    bool &m_accesso;
};

} // namespace

TProgramma::TProgramma(const QString &cartellaProgramma, TApplicazione::Servizi servizi)
    : m_app(cartellaProgramma, std::move(servizi))
{}

TProgramma::~TProgramma()
{
    // The application is left with no registered windows first, so nothing reaches a window while
    // the windows are destroyed below.
    m_app.registraFinestre({});
    m_frmMenuRiepStraordinari.reset();
    m_frmDipendenti.reset();
    m_frmCambiaPassword.reset();
    // The filter is removed before the launcher is destroyed.
    if (m_frmAvvio && m_osservaAvvio)
        m_frmAvvio->removeEventFilter(m_osservaAvvio.get());
    m_frmAvvio.reset();
    m_frmPassword.reset();
}

void TProgramma::CreaFinestre()
{
    TApplicazione::Finestre finestre;
    m_frmPassword = std::make_unique<TfrmPassword>();
    finestre.password = m_frmPassword.get();
    m_frmAvvio = std::make_unique<TfrmAvvio>();
    finestre.avvio = m_frmAvvio.get();
    m_osservaAvvio = std::make_unique<OsservaAvvio>(m_accesso);
    m_frmAvvio->installEventFilter(m_osservaAvvio.get());
    m_frmCambiaPassword = std::make_unique<TfrmCambiaPassword>();
    finestre.cambiaPassword = m_frmCambiaPassword.get();
    m_frmDipendenti = std::make_unique<TfrmDipendenti>();
    finestre.dipendenti = m_frmDipendenti.get();
    m_frmMenuRiepStraordinari = std::make_unique<TfrmMenuRiepStraordinari>();
    finestre.menuRiepStraordinari = m_frmMenuRiepStraordinari.get();
    m_app.registraFinestre(finestre);
}

bool TProgramma::Avvia()
{
    const QString cartella = m_app.cartellaProgramma();
    // Taking up the restore comes before CreaFinestre, so no window can read an archive that is
    // only half put back.
    if (!Manutenzione::RiprendiRipristino(cartella)) {
        m_app.messaggi().errore(Manutenzione::MessaggioRipresaFallita(cartella));
        return false;
    }
    CreaFinestre();
    m_app.frmPassword()->show();
    return true;
}

void TProgramma::Concludi()
{
    // Without a login, for example when the login window was closed at once, no copy is taken.
    if (!m_accesso)
        return;
    const QString cartella = m_app.cartellaProgramma();
    if (!Manutenzione::LeggiCopiaAutomatica(cartella).attiva)
        return;
    const auto copia = Manutenzione::CopiaAutomaticaConAvanzamento(cartella, m_app.orologio().adesso());
    // A copy stopped by the user is not reported as an error.
    if (!copia.esito.riuscita && !copia.annullata)
        m_app.messaggi().errore(copia.esito.messaggio);
}

void ImpostaApplicazione(QTranslator &traduzione)
{
    QCoreApplication::setApplicationName(QStringLiteral("Orvanta"));
    // When Qt's Italian translation cannot be loaded, no translator is installed and Qt's texts
    // keep their default language.
    if (traduzione.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traduzione);
}
