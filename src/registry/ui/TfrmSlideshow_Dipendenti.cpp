/*
 * Runs a timed show of employee photos. Each timer step opens the archive, lets
 * Slideshow::PassoSlideshow pick the next step from the position in lblPosizione and the card
 * count, reads that card, writes back the new position and closes the archive. The step then shows
 * the card's photo, keeps the current picture, or closes the window when the archive is empty. A
 * photo is decoded at the size of the box: at once when it is quick, otherwise through
 * m_decodifica in the background. Any decode still pending is cancelled before a new step and when
 * the window is destroyed. lblPosizione is the only state one step hands to the next.
 */
#include "registry/ui/TfrmSlideshow_Dipendenti.h"

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/ControlliFoto.h"
#include "registry/RegoleAnagrafica.h"
#include "registry/Slideshow.h"
#include "registry/ui/UiDecodificaFoto.h"
#include "registry/ui/UiFotoSchermo.h"

#include <QDir>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>

namespace {
// The one placeholder picture, used both for imgBianco and for imgFoto whenever no photo can be
// shown.
const QString Segnaposto = QStringLiteral(":/registry/segnaposto.svg");
}

TfrmSlideshow_Dipendenti::TfrmSlideshow_Dipendenti(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmSlideshow_Dipendenti"));
    PreparaFinestraFoto(this, QStringLiteral(" Slide show foto dipendenti"), panContainer, imgFoto);
    // The 1x1 size is temporary; showEvent gives imgBianco the geometry of imgFoto once the window
    // has its screen size.
    imgBianco = Crea<TImmagine>(panContainer, "imgBianco", 0, 0, 1, 1);
    imgBianco->caricaRisorsa(Segnaposto);
    imgBianco->hide();
    // Hidden and empty, so the first step starts from no position at all.
    lblPosizione = Crea<QLabel>(panContainer, "lblPosizione", 0, 0);
    lblPosizione->hide();
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(Slideshow::Intervallo);
    connect(Timer, &QTimer::timeout, this, &TfrmSlideshow_Dipendenti::TimerTimer);
}

void TfrmSlideshow_Dipendenti::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, such as a restored window; only the
    // show asked for by the program sizes the window and restarts the timer.
    if (evento->spontaneous())
        return;
    DimensionaAlloSchermo(this, panContainer, imgFoto);
    imgBianco->setGeometry(imgFoto->geometry());
    // The first tick comes only after a full interval, so the placeholder fills the box until
    // then.
    mostraSegnaposto();
    Timer->start();
}

void TfrmSlideshow_Dipendenti::TimerTimer()
{
    using Slideshow::Passo;
    Passo passo;
    try {
        // The archive is opened and closed within each step, so a card saved meanwhile is counted
        // at the next tick.
        TArchivioDipendenti archivio(Orvanta().cartellaProgramma());
        archivio.ApriArchivio();
        passo = Slideshow::PassoSlideshow(lblPosizione->text(), archivio.ContaSchede());
        // The card read only moves the show on: none of its fields is shown.
        if (passo.azione == Passo::Mostra)
            archivio.LeggiScheda(passo.scheda);
        // The position is stored before the archive closes; the next tick starts from it.
        lblPosizione->setText(passo.posizione);
        archivio.ChiudiArchivio();
    } catch (const ErroreAccesso &) {
        // The timer goes on and the next step tries again; while the box is
        // open no other step may start, or boxes would pile up.
        Timer->stop();
        Orvanta().messaggi().errore(MessaggioAccessoArchivio);
        Timer->start();
        return;
    }
    switch (passo.azione) {
    case Passo::ArchivioVuoto:
        // The timer stops before the message, so no tick runs while the box is open and the window
        // closes afterwards.
        Timer->stop();
        Orvanta().messaggi().informazione(QString::fromUtf16(Anagrafica::Testi::ArchivioVuoto));
        close();
        break;
    case Passo::Mostra:
        mostraFoto();
        break;
    // Neither case changes the picture: the photo of the previous step stays.
    case Passo::Riavvolgi:
    case Passo::Niente:
        break;
    }
}

void TfrmSlideshow_Dipendenti::mostraFoto()
{
    const QString cartella = Orvanta().cartellaProgramma();
    const std::optional<int> numero = Anagrafica::NumeroScheda(lblPosizione->text());
    // mkpath also creates the photo folder when it is missing. When that fails or the label holds
    // no card number, any pending decode is cancelled so that it cannot later cover the
    // placeholder.
    if (!QDir().mkpath(Anagrafica::CartellaFoto(cartella)) || !numero) {
        annullaDecodifica();
        mostraSegnaposto();
        return;
    }
    // Decoded at the size shown: a 12-megapixel photo never stands whole in
    // memory. A large one is decoded away from the window, which keeps the
    // picture of the step before meanwhile.
    ControlliFoto::FonteFoto fonte = ControlliFoto::LeggiFonteFoto(Anagrafica::FileFoto(cartella, *numero));
    // The size is in device pixels, e.g. a 307x394 box at ratio 2 asks for 614x788.
    const QSize riquadro = imgFoto->size() * imgFoto->devicePixelRatioF();
    // This cancels the previous step's decode, so a late result of that step cannot replace this
    // step's photo.
    annullaDecodifica();
    if (fonte.vuota() || DecodificaRapida(fonte)) {
        concludi(DecodificaFoto(fonte, riquadro));
        return;
    }
    m_decodifica.avvia(this, std::move(fonte), riquadro, [this](const QImage &foto) { concludi(foto); });
}

void TfrmSlideshow_Dipendenti::concludi(const QImage &foto)
{
    // A null image, from a failed or empty decode, gives the placeholder.
    if (foto.isNull())
        mostraSegnaposto();
    else
        imgFoto->impostaPixmap(QPixmap::fromImage(foto));
}

void TfrmSlideshow_Dipendenti::annullaDecodifica()
{
    m_decodifica.annulla();
}

TfrmSlideshow_Dipendenti::~TfrmSlideshow_Dipendenti()
{
    // Cancels any background decode still pending, since its callback calls concludi on this
    // window.
    annullaDecodifica();
}

void TfrmSlideshow_Dipendenti::mostraSegnaposto()
{
    imgFoto->caricaRisorsa(Segnaposto);
}
