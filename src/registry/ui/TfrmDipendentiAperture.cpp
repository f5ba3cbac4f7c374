// The commands of the registry window that open other windows. Each window
// is made afresh, owned by this one, shown modally and destroyed when it
// closes; what it needs is written into it before it is shown.

#include "registry/ui/TfrmDipendenti.h"

#include "access/ui/TfrmGuida.h"
#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "register/ui/TfrmLavori_Svolti.h"
#include "reports/ui/TfrmAnteprimaDipendenti.h"
#include "reports/ui/TfrmStampaDipendenti.h"

#include <QLabel>
#include <QLineEdit>

using namespace Anagrafica;

void TfrmDipendenti::cmdTrovaClick()
{
    // TfrmTrovaDipendenti, marker "dipendenti", opens here once it lands.
}

void TfrmDipendenti::cmdFileClick()
{
    // The attached-documents window opens here once it lands.
}

void TfrmDipendenti::cmdAnteprimaClick()
{
    // The card report reads this window's edits and photo as they stand.
    TfrmAnteprimaDipendenti anteprima(this);
    Orvanta().ApriModale(anteprima);
}

void TfrmDipendenti::cmdStampaClick()
{
    TfrmStampaDipendenti stampa(this);
    Orvanta().ApriModale(stampa);
}

void TfrmDipendenti::cmdSlideshowClick()
{
    // TfrmSlideshow_Dipendenti opens here once it lands.
}

void TfrmDipendenti::btnZoomFotoClick()
{
    // TfrmZoom, given a copy of imgFoto->immagine(), opens here once it lands.
}

void TfrmDipendenti::btnWebcamClick()
{
    // TfrmWebCam, marker "euro_01", opens here once it lands.
}

void TfrmDipendenti::apriControlloCodFisc(const QString &codice)
{
    Q_UNUSED(codice); // TfrmCodFisc, its txtCodFisc set to codice, opens here once it lands.
}

void TfrmDipendenti::apriControlloPartitaIva(const QString &partitaIva)
{
    Q_UNUSED(partitaIva); // TfrmPartitaIva, its txtPartitaIva set, opens here once it lands.
}

void TfrmDipendenti::apriControlloIban(const QString &iban)
{
    Q_UNUSED(iban); // TfrmIban, its txtIban set, opens here once it lands.
}

void TfrmDipendenti::btnCodFiscClick()
{
    // A code of digits only is a VAT number typed in the fiscal-code field.
    const QString codice = Testo::Rifila(txtCodFisc->text());
    if (CodiceDaPartitaIva(codice))
        apriControlloPartitaIva(codice);
    else
        apriControlloCodFisc(codice);
}

void TfrmDipendenti::btnPartitaIvaClick()
{
    apriControlloPartitaIva(Testo::Rifila(txtPartitaIva->text()));
}

void TfrmDipendenti::btnIbanClick()
{
    apriControlloIban(Testo::Rifila(txtIban->text()));
}

void TfrmDipendenti::btnEmailClick()
{
    Orvanta().shell().apri(ComandoEmail(txtEmail->text()));
}

void TfrmDipendenti::cmdGuidaClick()
{
    TfrmGuida::Mostra(this, TitoloGuida(), TestoGuida());
}

void TfrmDipendenti::btnLavoriClick()
{
    if (Testo::Rifila(lblPosizione->text()).isEmpty()) {
        Orvanta().messaggi().avviso(QString::fromUtf16(Testi::LavoriNonSalvata));
        return;
    }
    if (Testo::Rifila(txtDipendente->text()).isEmpty()) {
        Orvanta().messaggi().avviso(QString::fromUtf16(Testi::LavoriSenzaNome));
        txtDipendente->setFocus();
        return;
    }
    if (Testo::Rifila(txtCodFisc->text()).isEmpty()) {
        Orvanta().messaggi().avviso(QString::fromUtf16(Testi::LavoriSenzaCodice));
        txtCodFisc->setFocus();
        return;
    }
    // The register reads txtDipendente and txtCodFisc as they stand.
    TfrmLavori_Svolti registro(this);
    Orvanta().ApriModale(registro);
}
