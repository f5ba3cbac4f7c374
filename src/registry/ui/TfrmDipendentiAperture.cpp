// The commands of the registry window that open other windows. Each window
// is made afresh, owned by this one, shown modally and destroyed when it
// closes; what it needs is written into it before it is shown.

#include "registry/ui/TfrmDipendenti.h"

#include "access/ui/TfrmGuida.h"
#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "register/ui/TfrmLavori_Svolti.h"
#include "registry/Allegati.h"
#include "registry/Webcam.h"
#include "registry/ui/TfrmAllegaCartella.h"
#include "registry/ui/TfrmSlideshow_Dipendenti.h"
#include "registry/ui/TfrmWebCam.h"
#include "registry/ui/TfrmZoom.h"
#include "registry/ui/UiFotoDipendente.h"

#include <QLabel>
#include <QLineEdit>

using namespace Anagrafica;

void TfrmDipendenti::cmdTrovaClick()
{
    // TfrmTrovaDipendenti, marker "dipendenti", opens here once it lands.
}

void TfrmDipendenti::cmdFileClick()
{
    TfrmAllegaCartella allegati(this);
    allegati.lblMemory->setText(QString::fromUtf16(Allegati::MarcaAnagrafica));
    const std::pair<QLabel *, QLineEdit *> valori[] = {
        {lblFile01, allegati.txtFile01}, {lblDesc01, allegati.txtDesc01}, {lblFile02, allegati.txtFile02},
        {lblDesc02, allegati.txtDesc02}, {lblFile03, allegati.txtFile03}, {lblDesc03, allegati.txtDesc03},
    };
    for (const auto &[etichetta, campo] : valori)
        campo->setText(Testo::Rifila(etichetta->text()));
    Orvanta().ApriModale(allegati);
}

void TfrmDipendenti::cmdAnteprimaClick()
{
    // TfrmAnteprimaDipendenti opens here once it lands.
}

void TfrmDipendenti::cmdStampaClick()
{
    // TfrmStampaDipendenti opens here once it lands.
}

void TfrmDipendenti::cmdSlideshowClick()
{
    TfrmSlideshow_Dipendenti slideshow(this);
    Orvanta().ApriModale(slideshow);
}

void TfrmDipendenti::btnZoomFotoClick()
{
    TfrmZoom zoom(this);
    zoom.impostaFoto(imgFoto->immagine());
    Orvanta().ApriModale(zoom);
}

void TfrmDipendenti::btnWebcamClick()
{
    TfrmWebCam webcam(this);
    webcam.lblMemory->setText(QString::fromUtf16(Webcam::MarcaAnagrafica));
    Orvanta().ApriModale(webcam);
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
