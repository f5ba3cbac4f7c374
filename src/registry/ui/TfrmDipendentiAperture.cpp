// The commands of the registry window that open other windows. Each window
// is made afresh, owned by this one, shown modally and destroyed when it
// closes; what it needs is written into it before it is shown.

#include "registry/ui/TfrmDipendenti.h"

#include "access/ui/TfrmGuida.h"
#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "checks/ui/TfrmCodFisc.h"
#include "checks/ui/TfrmIban.h"
#include "checks/ui/TfrmPartitaIva.h"
#include "register/ui/TfrmLavori_Svolti.h"
#include "registry/Allegati.h"
#include "registry/Webcam.h"
#include "registry/ui/TfrmAllegaCartella.h"
#include "registry/ui/TfrmAnteprimaDipendenti.h"
#include "registry/ui/TfrmSlideshow_Dipendenti.h"
#include "registry/ui/TfrmStampaDipendenti.h"
#include "registry/ui/TfrmStorico.h"
#include "registry/ui/TfrmWebCam.h"
#include "registry/ui/TfrmZoom.h"
#include "registry/ui/UiFotoDipendente.h"
#include "registry/ui/UiFotoSchermo.h"
#include "search/ui/TfrmTrovaDipendenti.h"

#include <QLabel>
#include <QLineEdit>

using namespace Anagrafica;

void TfrmDipendenti::cmdTrovaClick()
{
    // A card picked there is shown here, through MostraScheda.
    TfrmTrovaDipendenti ricerca(this);
    ricerca.lblMemory->setText(TfrmTrovaDipendenti::MarcatoreAnagrafica);
    Orvanta().ApriModale(ricerca);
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
    aggiornaSegnoModifiche();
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

void TfrmDipendenti::lnkStoricoClick()
{
    const std::optional<int> numero = NumeroScheda(lblPosizione->text());
    if (!numero) {
        Orvanta().messaggi().informazione(
            QStringLiteral("Lo storico delle modifiche riguarda una scheda salvata in archivio: salvare prima la "
                           "scheda o mostrarne una dall'archivio."));
        return;
    }
    TfrmStorico storico(this, *numero, Testo::Rifila(txtDipendente->text()));
    Orvanta().ApriModale(storico);
}

void TfrmDipendenti::cmdSlideshowClick()
{
    TfrmSlideshow_Dipendenti slideshow(this);
    Orvanta().ApriModale(slideshow);
}

void TfrmDipendenti::btnZoomFotoClick()
{
    TfrmZoom zoom(this);
    // A photo file is decoded again at the size the zoom shows, not its own,
    // the picture of the box standing in meanwhile.
    const ControlliFoto::FonteFoto fonte = imgFoto->fonte();
    if (fonte.vuota()) {
        zoom.impostaFoto(imgFoto->immagine(AreaFoto(screen()) * devicePixelRatioF()));
    } else {
        zoom.impostaFoto(imgFoto->pixmap().toImage());
        zoom.impostaFile(fonte);
    }
    Orvanta().ApriModale(zoom);
}

void TfrmDipendenti::btnWebcamClick()
{
    TfrmWebCam webcam(this);
    webcam.lblMemory->setText(QString::fromUtf16(Webcam::MarcaAnagrafica));
    const qint64 prima = imgFoto->pixmap().cacheKey();
    Orvanta().ApriModale(webcam);
    if (imgFoto->pixmap().cacheKey() != prima)
        m_fotoCambiata = true;
    aggiornaSegnoModifiche();
}

// The check windows show the text whole, even beyond what can be typed in
// them, so that their length test refuses it rather than a cut copy.
void TfrmDipendenti::apriControlloCodFisc(const QString &codice)
{
    TfrmCodFisc controllo(this);
    TestoIntero(controllo.txtCodFisc, codice);
    Orvanta().ApriModale(controllo);
}

void TfrmDipendenti::apriControlloPartitaIva(const QString &partitaIva)
{
    TfrmPartitaIva controllo(this);
    TestoIntero(controllo.txtPartitaIva, partitaIva);
    Orvanta().ApriModale(controllo);
}

void TfrmDipendenti::apriControlloIban(const QString &iban)
{
    TfrmIban controllo(this);
    TestoIntero(controllo.txtIban, iban);
    Orvanta().ApriModale(controllo);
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
