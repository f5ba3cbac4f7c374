#include "registry/ui/TfrmDipendenti.h"

#include "access/ui/TfrmAvvio.h"
#include "app/Testo.h"
#include "app/ui/TfrmConflitto.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/ui/UiFotoDipendente.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

using namespace Anagrafica;

namespace {

// How often the window looks whether the card shown was saved elsewhere.
// A poll, since file-change notices do not cross a network share.
constexpr int SorveglianzaMs = 2000;

const QString TestoAltrove = QStringLiteral("Scheda modificata da un'altra postazione");

// The fields of the card that differ, with their captions: the user's text
// and the one on disk.
QList<TfrmConflitto::Differenza> Differenze(const Valori &tue, const Valori &loro)
{
    QList<TfrmConflitto::Differenza> differenze;
    const auto aggiungi = [&](TSchedaDipendente::Campo campo, const QString &didascalia) {
        const QString tua = Testo::Rifila(tue[campo]);
        if (tua != loro[campo])
            differenze.append({didascalia, tua, loro[campo]});
    };
    for (const Edit &e : Edits)
        aggiungi(e.campo, QString::fromUtf16(e.didascalia).chopped(1));
    for (int i = 0; i < 3; ++i) {
        aggiungi(TSchedaDipendente::Campo(TSchedaDipendente::File01 + i), QStringLiteral("Allegato %1").arg(i + 1));
        aggiungi(TSchedaDipendente::Campo(TSchedaDipendente::Desc01 + i),
                 QStringLiteral("Descrizione allegato %1").arg(i + 1));
    }
    return differenze;
}

} // namespace

TfrmDipendenti::TfrmDipendenti(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmDipendenti"));
    setWindowTitle(QStringLiteral(" Orvanta - Anagrafica e Lavori"));
    costruisci();
    applicaConvenzioni();
    collega();
    subMostraSegnaposto();
    m_sorveglianza = new QTimer(this);
    m_sorveglianza->setInterval(SorveglianzaMs);
    connect(m_sorveglianza, &QTimer::timeout, this, &TfrmDipendenti::ControllaAltrove);
}

void TfrmDipendenti::applicaConvenzioni()
{
    m_convenzioni = new TConvenzioniInput(this);
    TConvenzioniInput &c = *m_convenzioni;
    for (int i = 0; i < NumeroEdit; ++i) {
        QLineEdit *campo = edit(Edits[i].campo);
        c.sfondo(campo);
        c.invio(campo, edit(Edits[(i + 1) % NumeroEdit].campo));
        campo->installEventFilter(this);
    }
    c.maiuscolo(txtSesso);
    c.maiuscolo(txtCodFisc);
    c.maiuscoloSenzaBlanchi(txtIban);
    c.rifilato(txtEmail);
    c.soloCifre(txtCel);
    c.soloCifre(txtPartitaIva);

    c.lineaStato(panInfo);
    for (const Suggerimento &s : Suggerimenti)
        c.suggerimento(findChild<QWidget *>(QString::fromLatin1(s.nome)), QString::fromUtf16(s.testo));
    // The boxes and panels are drawn through to the panel beneath, which
    // therefore stands for all of them.
    c.sfondoSuggerimenti(this);
    c.sfondoSuggerimenti(panContainer);
    c.sfondoSuggerimenti(imgFoto);
}

void TfrmDipendenti::collega()
{
    const std::pair<TImmagine *, void (TfrmDipendenti::*)()> comandi[] = {
        {cmdNuovo, &TfrmDipendenti::cmdNuovoClick},
        {cmdDuplica, &TfrmDipendenti::cmdDuplicaClick},
        {cmdSalva, &TfrmDipendenti::cmdSalvaClick},
        {cmdTrova, &TfrmDipendenti::cmdTrovaClick},
        {cmdFile, &TfrmDipendenti::cmdFileClick},
        {cmdAnteprima, &TfrmDipendenti::cmdAnteprimaClick},
        {cmdStampa, &TfrmDipendenti::cmdStampaClick},
        {cmdPrimo, &TfrmDipendenti::cmdPrimoClick},
        {cmdIndietro, &TfrmDipendenti::cmdIndietroClick},
        {cmdAvanti, &TfrmDipendenti::cmdAvantiClick},
        {cmdUltimo, &TfrmDipendenti::cmdUltimoClick},
        {cmdSlideshow, &TfrmDipendenti::cmdSlideshowClick},
        {cmdGuida, &TfrmDipendenti::cmdGuidaClick},
        {cmdEsci, &TfrmDipendenti::cmdEsciClick},
        {btnCaricaFoto, &TfrmDipendenti::btnCaricaFotoClick},
        {btnWebcam, &TfrmDipendenti::btnWebcamClick},
        {btnSalvaFoto, &TfrmDipendenti::btnSalvaFotoClick},
        {btnCancFoto, &TfrmDipendenti::btnCancFotoClick},
        {btnZoomFoto, &TfrmDipendenti::btnZoomFotoClick},
        {btnCodFisc, &TfrmDipendenti::btnCodFiscClick},
        {btnPartitaIva, &TfrmDipendenti::btnPartitaIvaClick},
        {btnIban, &TfrmDipendenti::btnIbanClick},
        {btnEmail, &TfrmDipendenti::btnEmailClick},
        {btnLavori, &TfrmDipendenti::btnLavoriClick},
    };
    for (const auto &[comando, gestore] : comandi)
        connect(comando, &TImmagine::clicked, this, gestore);
    connect(btnFocus, &QPushButton::clicked, this, &TfrmDipendenti::btnFocusClick);
    for (QLineEdit *campo : m_edits)
        connect(campo, &QLineEdit::textChanged, this, &TfrmDipendenti::aggiornaSegnoModifiche);
}

bool TfrmDipendenti::modificata() const
{
    return m_fotoCambiata || ValoriScheda() != m_letti;
}

void TfrmDipendenti::ricordaLetti(const Valori &letti)
{
    m_letti = letti;
    m_fotoCambiata = false;
    aggiornaSegnoModifiche();
}

void TfrmDipendenti::aggiornaSegnoModifiche()
{
    const bool segno = modificata();
    lblModificata->setVisible(segno);
    if (segno && !cmdSalva->graphicsEffect()) {
        auto *alone = new QGraphicsDropShadowEffect(cmdSalva);
        alone->setColor(QColor(0xFF, 0x8C, 0x00));
        alone->setOffset(0, 0);
        alone->setBlurRadius(18);
        cmdSalva->setGraphicsEffect(alone);
    } else if (!segno && cmdSalva->graphicsEffect()) {
        cmdSalva->setGraphicsEffect(nullptr);
    }
}

void TfrmDipendenti::MostraValori(const Valori &valori)
{
    for (int i = 0; i < NumeroEdit; ++i) {
        m_edits[i]->setText(valori[i]);
        // setText leaves the caret at the end, which scrolls a long text to
        // its tail: a card is read from its beginning.
        m_edits[i]->setCursorPosition(0);
    }
    for (std::size_t i = 0; i < m_allegati.size(); ++i)
        m_allegati[i]->setText(valori[EtichetteAllegati[i].campo]);
}

Valori TfrmDipendenti::ValoriScheda() const
{
    Anagrafica::Valori valori;
    for (int i = 0; i < NumeroEdit; ++i)
        valori[i] = m_edits[i]->text();
    for (std::size_t i = 0; i < m_allegati.size(); ++i)
        valori[EtichetteAllegati[i].campo] = m_allegati[i]->text();
    return valori;
}

void TfrmDipendenti::MostraScheda(int numero, const TSchedaDipendente &scheda)
{
    MostraValori(ValoriDaScheda(scheda));
    lblPosizione->setText(QString::number(numero));
    annotaLetta(scheda);
    subLeggiFoto();
    ricordaLetti(ValoriScheda());
}

void TfrmDipendenti::annotaLetta(const TSchedaDipendente &scheda)
{
    const QString cartella = Orvanta().cartellaProgramma();
    m_letta = scheda;
    m_archivioVisto = FileSicuro::ImprontaFile(QDir(cartella).filePath(TArchivioDipendenti::NomeFile));
    const std::optional<int> numero = NumeroScheda(lblPosizione->text());
    m_fotoLetta = numero ? FileSicuro::ImprontaFile(FileFoto(cartella, *numero)) : FileSicuro::Impronta {};
    lblAltrove->clear();
}

void TfrmDipendenti::ControllaAltrove()
{
    // A window opened from this one (attachments, register, a question)
    // works on the card as it stands: nothing changes under it.
    const std::optional<int> numero = NumeroScheda(lblPosizione->text());
    if (!numero || QApplication::activeModalWidget())
        return;
    const QString cartella = Orvanta().cartellaProgramma();
    const FileSicuro::Impronta archivio =
        FileSicuro::ImprontaFile(QDir(cartella).filePath(TArchivioDipendenti::NomeFile));
    const FileSicuro::Impronta foto = FileSicuro::ImprontaFile(FileFoto(cartella, *numero));
    if (archivio == m_archivioVisto && foto == m_fotoLetta && !FileSicuro::Recente(archivio)
        && !FileSicuro::Recente(foto))
        return;
    TSchedaDipendente suDisco;
    try {
        TArchivioDipendenti lettura(cartella);
        lettura.ApriArchivio();
        if (*numero > lettura.ContaSchede())
            return;
        lettura.LeggiScheda(*numero, suDisco);
        lettura.ChiudiArchivio();
    } catch (const ErroreAccesso &) {
        return; // the next look, or the next command, tells
    }
    m_archivioVisto = archivio;
    if (suDisco.stessiValori(m_letta) && foto == m_fotoLetta)
        return;
    if (modificata()) {
        lblAltrove->setText(TestoAltrove);
        return;
    }
    // Nothing typed here: the card is shown as it was saved there, caret,
    // focus and hint bar left alone.
    MostraScheda(*numero, suDisco);
}

void TfrmDipendenti::subPulisciScheda()
{
    MostraValori(Anagrafica::Valori {});
    subMostraSegnaposto();
    lblPosizione->clear();
    annotaLetta({});
    ricordaLetti(ValoriScheda());
    txtDipendente->setFocus();
}

void TfrmDipendenti::subMostraSegnaposto()
{
    imgFoto->impostaImmagine(imgBianco->pixmap().toImage());
}

void TfrmDipendenti::subLeggiFoto()
{
    const QString cartella = Orvanta().cartellaProgramma();
    QDir().mkpath(CartellaFoto(cartella));
    const std::optional<int> numero = NumeroScheda(lblPosizione->text());
    // A photo that cannot be shown (missing, damaged, beyond the decoder's
    // limits) shows the placeholder, and its file stays as it is.
    if (numero)
        imgFoto->leggiFoto(FileFoto(cartella, *numero), imgBianco->pixmap().toImage());
    else
        subMostraSegnaposto();
}

void TfrmDipendenti::subArchiviaFoto()
{
    const QString cartella = Orvanta().cartellaProgramma();
    const bool cartellaPronta = QDir().mkpath(CartellaFoto(cartella));
    const std::optional<int> numero = NumeroScheda(lblPosizione->text());
    if (!numero) {
        subMostraSegnaposto();
        return;
    }
    // A picture that could not be written leaves the placeholder standing for
    // the file as it is, which a later plain save then keeps.
    const QString file = FileFoto(cartella, *numero);
    if (!cartellaPronta || !imgFoto->archivia(file))
        imgFoto->mostraSegnaposto(imgBianco->pixmap().toImage(), file);
}

void TfrmDipendenti::showEvent(QShowEvent *evento)
{
    // Each opening starts from the empty card; a window merely restored
    // from the task bar keeps what it shows.
    if (!evento->spontaneous())
        subPulisciScheda();
    m_sorveglianza->start();
    QWidget::showEvent(evento);
}

void TfrmDipendenti::hideEvent(QHideEvent *evento)
{
    m_sorveglianza->stop();
    QWidget::hideEvent(evento);
}

bool TfrmDipendenti::eventFilter(QObject *oggetto, QEvent *evento)
{
    // An edit entered by Tab or Enter has its text selected and its caret at
    // the end; once left, it shows its text from the beginning again, as a
    // card just shown does. A message box or a menu over the window leaves
    // the caret where it is.
    if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        auto *campo = qobject_cast<QLineEdit *>(oggetto);
        if (campo && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            campo->setCursorPosition(0);
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TfrmDipendenti::closeEvent(QCloseEvent *evento)
{
    // Leaving the application brings back the launcher.
    evento->accept();
    Orvanta().frmAvvio()->showMaximized();
    hide();
}

void TfrmDipendenti::cmdEsciClick()
{
    close();
}

void TfrmDipendenti::naviga(Comando comando)
{
    try {
        TArchivioDipendenti archivio(Orvanta().cartellaProgramma());
        archivio.ApriArchivio();
        const Passo passo = PassoNavigazione(comando, lblPosizione->text(), archivio.ContaSchede());
        if (passo.azione == Passo::Mostra) {
            const TSchedaDipendente scheda = archivio.LeggiScheda(passo.scheda);
            archivio.ChiudiArchivio();
            MostraScheda(passo.scheda, scheda);
            return;
        }
        if (passo.svuotaPosizione)
            lblPosizione->clear();
        archivio.ChiudiArchivio();
        if (passo.azione == Passo::ArchivioVuoto)
            Orvanta().messaggi().informazione(QString::fromUtf16(Testi::ArchivioVuoto));
    } catch (const ErroreAccesso &errore) {
        Orvanta().messaggi().errore(MessaggioAccesso(errore));
    }
}

void TfrmDipendenti::cmdPrimoClick()
{
    naviga(Comando::Primo);
}

void TfrmDipendenti::cmdIndietroClick()
{
    naviga(Comando::Indietro);
}

void TfrmDipendenti::cmdAvantiClick()
{
    naviga(Comando::Avanti);
}

void TfrmDipendenti::cmdUltimoClick()
{
    naviga(Comando::Ultimo);
}

void TfrmDipendenti::cmdNuovoClick()
{
    subPulisciScheda();
}

void TfrmDipendenti::cmdSalvaClick()
{
    btnFocus->setFocus();
    const Anagrafica::Valori valori = ValoriScheda();
    if (const Obbligatorio *mancante = PrimoMancante(valori)) {
        Orvanta().messaggi().avviso(QString::fromUtf16(mancante->avviso));
        edit(mancante->campo)->setFocus();
        return;
    }
    const TSchedaDipendente scheda = SchedaDaValori(valori);
    const std::optional<int> numero = NumeroScheda(lblPosizione->text());
    try {
        if (numero) {
            if (!riscrivi(*numero, scheda))
                return;
        } else {
            TArchivioDipendenti archivio(Orvanta().cartellaProgramma());
            archivio.ApriArchivio();
            lblPosizione->setText(QString::number(archivio.AccodaScheda(scheda)));
            archivio.ChiudiArchivio();
            subArchiviaFoto();
            annotaLetta(scheda);
        }
        ricordaLetti(valori);
        Orvanta().messaggi().informazione(QString::fromUtf16(numero ? Testi::SchedaRiscritta : Testi::SchedaInserita));
    } catch (const ErroreAccesso &errore) {
        Orvanta().messaggi().errore(MessaggioAccesso(errore));
    }
}

bool TfrmDipendenti::riscrivi(int numero, const TSchedaDipendente &scheda)
{
    const QString cartella = Orvanta().cartellaProgramma();
    const QString foto = FileFoto(cartella, numero);
    TSchedaDipendente letta = m_letta;
    FileSicuro::Impronta fotoLetta = m_fotoLetta;
    TArchivioDipendenti::ParteUnita parteFoto;
    // The photo is written with its card, under the archive's lock, only
    // when the user changed it; then the file must be as it was read.
    parteFoto.invariata = [&] { return !imgFoto->cambiata() || FileSicuro::ImprontaFile(foto) == fotoLetta; };
    parteFoto.scrivi = [&] { subArchiviaFoto(); };
    for (;;) {
        TArchivioDipendenti archivio(cartella);
        archivio.ApriArchivio();
        const TArchivioDipendenti::Riscrittura esito = archivio.RiscriviScheda(numero, letta, scheda, parteFoto);
        archivio.ChiudiArchivio();
        if (esito.scritta) {
            lblPosizione->setText(QString::number(numero));
            annotaLetta(scheda);
            return true;
        }
        // Someone saved the card meanwhile: nothing is written until the
        // user has seen both versions and chosen.
        QList<TfrmConflitto::Differenza> differenze = Differenze(ValoriScheda(), ValoriDaScheda(esito.suDisco));
        if (esito.parteCambiata)
            differenze.append({QStringLiteral("Foto"), QStringLiteral("modificata su questa postazione"),
                               QStringLiteral("modificata dall'altra postazione")});
        switch (TfrmConflitto::Chiedi(this, QString::fromUtf16(SpiegazioneScheda), differenze)) {
        case TfrmConflitto::Sovrascrivi:
            // Theirs becomes the version this save replaces; if yet another
            // save comes first, the question is asked again.
            letta = esito.suDisco;
            fotoLetta = FileSicuro::ImprontaFile(foto);
            continue;
        case TfrmConflitto::UsaLaLoro:
            MostraScheda(numero, esito.suDisco);
            return false;
        case TfrmConflitto::Annulla:
            return false;
        }
    }
}

void TfrmDipendenti::btnFocusClick()
{
    txtDipendente->setText(Testo::Rifila(txtDipendente->text()));
}

void TfrmDipendenti::cmdDuplicaClick()
{
    if (Testo::Rifila(lblPosizione->text()).isEmpty()) {
        Orvanta().messaggi().avviso(QString::fromUtf16(Testi::DuplicaNonSalvata));
        return;
    }
    for (QLabel *allegato : m_allegati)
        allegato->clear();
    lblPosizione->clear();
    subMostraSegnaposto();
    ricordaLetti({});
    txtDipendente->setFocus();
    Orvanta().messaggi().informazione(QString::fromUtf16(Testi::Duplicata));
}

void TfrmDipendenti::btnCaricaFotoClick()
{
    const QString file = Orvanta().dialoghi().apri(
        this, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
        {{QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)"), {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}},
         {QStringLiteral("Immagine Bitmap (*.bmp)"), {QStringLiteral("*.bmp")}}});
    if (file.isEmpty())
        return;
    imgFoto->caricaFile(file, imgBianco->pixmap().toImage());
    m_fotoCambiata = true;
    aggiornaSegnoModifiche();
}

void TfrmDipendenti::btnSalvaFotoClick()
{
    const QString file = Orvanta().dialoghi().salva(
        this, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        {{QStringLiteral("File Jpeg (*.jpg)"), {QStringLiteral("*.jpg")}}}, QStringLiteral("Foto.jpg"));
    // A failed export leaves the photo in the box: emptying it would lose a
    // picture not yet saved, and a later save would store the placeholder.
    if (!file.isEmpty() && !imgFoto->esporta(file))
        Orvanta().messaggi().avviso(QString::fromUtf16(Testi::FotoNonEsportata));
}

void TfrmDipendenti::btnCancFotoClick()
{
    subMostraSegnaposto();
    m_fotoCambiata = true;
    aggiornaSegnoModifiche();
}
