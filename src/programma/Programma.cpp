#include "programma/Programma.h"

#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmCambiaPassword.h"
#include "access/ui/TfrmPassword.h"
#include "app/Orologio.h"
#include "app/ui/UiServizi.h"
#include "registry/ui/TfrmDipendenti.h"
#include "reports/ui/UscitaReport.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TApplicazione::Servizi ServiziQt()
{
    TApplicazione::Servizi servizi;
    servizi.messaggi = std::make_unique<MessaggiQt>();
    servizi.shell = std::make_unique<ShellQt>();
    servizi.dialoghi = std::make_unique<DialoghiFileQt>();
    servizi.orologio = std::make_unique<OrologioSistema>();
    servizi.report = std::make_unique<UscitaReportQt>();
    servizi.camera = std::make_unique<CameraQt>();
    return servizi;
}

TProgramma::TProgramma(const QString &cartellaProgramma, TApplicazione::Servizi servizi)
    : m_app(cartellaProgramma, std::move(servizi))
{}

TProgramma::~TProgramma()
{
    m_app.registraFinestre({});
    m_frmMenuRiepStraordinari.reset();
    m_frmDipendenti.reset();
    m_frmCambiaPassword.reset();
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
    m_frmCambiaPassword = std::make_unique<TfrmCambiaPassword>();
    finestre.cambiaPassword = m_frmCambiaPassword.get();
    m_frmDipendenti = std::make_unique<TfrmDipendenti>();
    finestre.dipendenti = m_frmDipendenti.get();
    m_frmMenuRiepStraordinari = std::make_unique<TfrmMenuRiepStraordinari>();
    finestre.menuRiepStraordinari = m_frmMenuRiepStraordinari.get();
    m_app.registraFinestre(finestre);
}

void ImpostaApplicazione(QTranslator &traduzione)
{
    QCoreApplication::setApplicationName(QStringLiteral("Orvanta"));
    if (traduzione.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traduzione);
}
