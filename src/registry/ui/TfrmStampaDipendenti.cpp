/*
 * Prints the employee card. The constructor builds the window through FinestraScheda::Componi,
 * keeps the controls it returns, creates the report and connects the print button. When the
 * program shows the window, FormShow copies the photo through FinestraScheda::CopiaFoto. A click
 * prepares the report around imgLogo and prints it. A failure warns the user, and the window
 * closes either way.
 */
#include "registry/ui/TfrmStampaDipendenti.h"

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "registry/ui/FinestraScheda.h"
#include "reports/ReportScheda.h"

#include <QPushButton>
#include <QShowEvent>

#include <exception>

TfrmStampaDipendenti::TfrmStampaDipendenti(QWidget *genitore) : QDialog(genitore), repDocumento(CreaReportScheda())
{
    setObjectName(QStringLiteral("frmStampaDipendenti"));
    const FinestraScheda::Controlli c =
        FinestraScheda::Componi(*this, QStringLiteral(" Stampa documento"),
                                QStringLiteral(":/reports/istruzioni_stampa.svg"), QStringLiteral("Stampa"));
    panIstruzioni = c.panIstruzioni;
    imgIstruzioni = c.imgIstruzioni;
    btnAnnulla = c.btnAnnulla;
    btnStampa = c.btnStampa;
    imgLogo = c.imgLogo;
    imgTemp = c.imgTemp;
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaDipendenti::btnStampaClick);
}

TfrmStampaDipendenti::~TfrmStampaDipendenti() = default;

void TfrmStampaDipendenti::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only a show asked for by the program copies the photo; a spontaneous one from the window
    // system does not.
    if (!evento->spontaneous())
        FormShow();
}

void TfrmStampaDipendenti::FormShow()
{
    FinestraScheda::CopiaFoto(*imgLogo, *btnStampa);
}

void TfrmStampaDipendenti::btnStampaClick()
{
    try {
        Orvanta().report().stampa(this, FinestraScheda::Prepara(*repDocumento, *imgLogo));
    } catch (const std::exception &) {
        Orvanta().messaggi().avviso(QStringLiteral(
            "Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto."));
    }
    // The window closes whether printing worked or not.
    close();
}
