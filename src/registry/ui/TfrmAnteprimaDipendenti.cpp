/*
 * Builds the card's print preview window from the shared card-window layout and takes the photo
 * each time the program opens it. On the print command it fills the card report with that photo
 * and shows the preview, then closes, whether or not the preview succeeded.
 */
#include "registry/ui/TfrmAnteprimaDipendenti.h"

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "registry/ui/FinestraScheda.h"
#include "reports/ReportScheda.h"

#include <QPushButton>
#include <QShowEvent>

#include <exception>

TfrmAnteprimaDipendenti::TfrmAnteprimaDipendenti(QWidget *genitore)
    : QDialog(genitore), repDocumento(CreaReportScheda())
{
    setObjectName(QStringLiteral("frmAnteprimaDipendenti"));
    const FinestraScheda::Controlli c = FinestraScheda::Componi(*this, QStringLiteral(" Anteprima di stampa"),
                                                                QStringLiteral(":/reports/istruzioni_anteprima.svg"),
                                                                QStringLiteral("Mostra anteprima"));
    panIstruzioni = c.panIstruzioni;
    imgIstruzioni = c.imgIstruzioni;
    btnAnnulla = c.btnAnnulla;
    btnStampa = c.btnStampa;
    imgLogo = c.imgLogo;
    imgTemp = c.imgTemp;
    connect(btnStampa, &QPushButton::clicked, this, &TfrmAnteprimaDipendenti::btnStampaClick);
}

TfrmAnteprimaDipendenti::~TfrmAnteprimaDipendenti() = default;

void TfrmAnteprimaDipendenti::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A show the window system causes, such as a restore, keeps the photo already taken.
    if (!evento->spontaneous())
        FormShow();
}

void TfrmAnteprimaDipendenti::FormShow()
{
    FinestraScheda::CopiaFoto(*imgLogo, *btnStampa);
}

void TfrmAnteprimaDipendenti::btnStampaClick()
{
    try {
        // Any standard exception from preparing or showing the report ends in a warning rather
        // than leaving the slot.
        Orvanta().report().anteprima(this, FinestraScheda::Prepara(*repDocumento, *imgLogo));
    } catch (const std::exception &) {
        Orvanta().messaggi().avviso(QStringLiteral(
            "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto."));
    }
    close();
}
