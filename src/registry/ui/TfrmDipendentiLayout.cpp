// The fixed layout of the registry window: command bar, card area with the
// photo and the 25 edits, hint bar, and the controls that are never shown.

#include "registry/ui/TfrmDipendenti.h"

#include "app/ui/UiForme.h"
#include "registry/ui/UiFotoDipendente.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

// A box whose fill and border share one colour, so it shows with no distinct outline. It is
// returned so that a caller can adjust it, as the hint bar does.
TRettangolo *Riquadro(QWidget *genitore, const char *nome, int x, int y, int w, int h, const QColor &colore)
{
    auto *riquadro = Crea<TRettangolo>(genitore, nome, x, y, w, h);
    riquadro->impostaRiempimento(colore);
    riquadro->impostaBordo(colore);
    return riquadro;
}

// Loads ":/registry/<figura>.svg" and makes the image clickable. For example, "salva" loads
// ":/registry/salva.svg", and several check buttons share "controlla".
TImmagine *Comando(QWidget *genitore, const char *nome, const char *figura, int x, int y, int w, int h)
{
    auto *comando = Crea<TImmagine>(genitore, nome, x, y, w, h);
    comando->caricaRisorsa(u":/registry/" + QString::fromLatin1(figura) + u".svg");
    comando->impostaCliccabile(true);
    return comando;
}

// The placeholder: our silhouette drawn once at the size of the photo box.
QPixmap Segnaposto(const QSize &dimensione)
{
    // RGB32 has no alpha, and the white fill makes the transparent parts of the silhouette come
    // out white rather than see-through.
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    QPainter pittore(&immagine);
    // The SVG is stretched over the whole image, so it takes the box's size whatever its own
    // proportions.
    QSvgRenderer(QStringLiteral(":/registry/segnaposto.svg")).render(&pittore, QRectF(immagine.rect()));
    // The painting is ended before the image becomes a pixmap.
    pittore.end();
    return QPixmap::fromImage(immagine);
}

} // namespace

void TfrmDipendenti::costruisci()
{
    // The fixed outer size; panContainer, 996x692, holds every control below at coordinates within
    // it.
    resize(1016, 713);
    SfondoGradiente(this, QColor(0x42, 0x7A, 0xA8), Qt::white);
    panContainer = new TPannello(this, 996, 692);
    QWidget *pan = panContainer;

    // Command bar: six white boxes.
    Riquadro(pan, "shpArchivio", 16, 16, 210, 57, Qt::white);
    // The command boxes are laid 5 pixels apart: 16+210=226 and the next starts at 231. The last
    // ends at 886+92=978, the same right edge as the card area, 16+962.
    Riquadro(pan, "shpAnteprima", 231, 16, 162, 57, Qt::white);
    Riquadro(pan, "shpStampa", 398, 16, 162, 57, Qt::white);
    Riquadro(pan, "shpNavigazione", 565, 16, 260, 57, Qt::white);
    Riquadro(pan, "shpSlideshow", 831, 16, 50, 57, Qt::white);
    Riquadro(pan, "shpUscita", 886, 16, 92, 57, Qt::white);

    // Card area, inner panel and the two photo boxes.
    Riquadro(pan, "shpScheda", 16, 80, 962, 554, QColor(0xC8, 0xD6, 0xE3));
    // Inset 8 pixels on each side of shpScheda: 16+8=24 and 962-16=946, leaving a coloured frame.
    Riquadro(pan, "panScheda", 24, 88, 946, 538, Qt::white);
    // The photo box surrounds imgFoto at 38,102 (307x394) with a margin of about 8 pixels.
    Riquadro(pan, "shpFoto", 30, 94, 324, 410, QColor(0xE0, 0xE9, 0xF1));
    Riquadro(pan, "shpComandiFoto", 30, 515, 324, 56, QColor(0xE0, 0xE9, 0xF1));

    // The hint bar keeps its text under the mouse, so it is no background.
    auto *barraInfo = Riquadro(pan, "shpInfo", 16, 642, 962, 32, QColor(0x30, 0x30, 0xDD));
    // With this attribute false, Qt delivers mouse events to the bar instead of passing them to
    // what lies below.
    barraInfo->setAttribute(Qt::WA_TransparentForMouseEvents, false);

    // The five archive commands are 37 wide and 40 apart, from x 24 to 221, inside shpArchivio (16
    // to 226).
    cmdNuovo = Comando(pan, "cmdNuovo", "nuovo", 24, 26, 37, 39);
    cmdDuplica = Comando(pan, "cmdDuplica", "duplica", 64, 26, 37, 39);
    cmdSalva = Comando(pan, "cmdSalva", "salva", 104, 26, 37, 39);
    cmdTrova = Comando(pan, "cmdTrova", "trova", 144, 26, 37, 39);
    cmdFile = Comando(pan, "cmdFile", "allega", 184, 26, 37, 39);
    // Each 148-wide command is centred in its 162-wide box: 231+7=238 and 238+148+7=393.
    cmdAnteprima = Comando(pan, "cmdAnteprima", "anteprima", 238, 28, 148, 32);
    cmdStampa = Comando(pan, "cmdStampa", "stampa", 405, 28, 148, 32);
    cmdPrimo = Comando(pan, "cmdPrimo", "primo", 572, 26, 37, 39);
    cmdIndietro = Comando(pan, "cmdIndietro", "indietro", 614, 26, 37, 39);
    // Between cmdIndietro and cmdAvanti, ending at 740 where cmdAvanti starts. It is empty at
    // first: no card shown.
    lblPosizione = Crea<QLabel>(pan, "lblPosizione", 649, 34, 91, 24);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(Carattere("Verdana", 16, true));
    // Above the card number with the same x and width, its 16 pixels ending at 32, just over the
    // number at 34.
    lblModificata = Etichetta(pan, "lblModificata", QRect(649, 16, 91, 16), QStringLiteral("non salvata"),
                              Carattere("Verdana", 11, true), QStringLiteral("color: #C00000;"), Qt::AlignCenter);
    // Hidden at the start: an empty window has nothing unsaved to mark.
    lblModificata->hide();
    cmdAvanti = Comando(pan, "cmdAvanti", "avanti", 740, 26, 37, 39);
    cmdUltimo = Comando(pan, "cmdUltimo", "ultimo", 782, 26, 37, 39);
    cmdSlideshow = Comando(pan, "cmdSlideshow", "slideshow", 838, 26, 37, 39);
    cmdGuida = Comando(pan, "cmdGuida", "guida", 894, 26, 37, 39);
    cmdEsci = Comando(pan, "cmdEsci", "esci", 936, 26, 37, 39);

    // Photo and its commands; imgBianco holds the placeholder, unseen.
    imgBianco = Crea<TImmagine>(pan, "imgBianco", 38, 102, 307, 394);
    // Drawn at imgBianco's size, which is the same as imgFoto's, so a copy of it fits the photo
    // box as it is.
    imgBianco->impostaPixmap(Segnaposto(imgBianco->size()));
    // imgBianco only stores the picture; imgFoto sits in the same place and is what shows.
    imgBianco->hide();
    imgFoto = Crea<TFotoDipendente>(pan, "imgFoto", 38, 102, 307, 394);
    // One row at y 523 inside shpComandiFoto (515 to 571).
    btnCaricaFoto = Comando(pan, "btnCaricaFoto", "carica", 38, 523, 108, 40);
    btnWebcam = Comando(pan, "btnWebcam", "webcam", 154, 523, 42, 40);
    btnSalvaFoto = Comando(pan, "btnSalvaFoto", "salvafoto", 204, 523, 42, 40);
    btnCancFoto = Comando(pan, "btnCancFoto", "cancfoto", 254, 523, 42, 40);
    btnZoomFoto = Comando(pan, "btnZoomFoto", "zoom", 304, 523, 42, 40);

    // Banner and the shaded bar below it.
    auto *banner = Crea<TImmagine>(pan, "imgIntestazione", 364, 94, 600, 32);
    banner->caricaRisorsa(QStringLiteral(":/registry/intestazione.svg"));
    banner->impostaAdattaTutto(true);
    auto *sfumatura = Crea<QWidget>(pan, "shpSfumatura", 364, 132, 600, 6);
    // A plain QWidget paints a style-sheet background only with this attribute set.
    sfumatura->setAttribute(Qt::WA_StyledBackground);
    sfumatura->setStyleSheet(QStringLiteral(
        "#shpSfumatura { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4682B4, stop:1 #FFFFFF); }"));

    // The 25 edits in tab order, each with its caption 18 above it.
    QLineEdit *TfrmDipendenti::*const membri[Anagrafica::NumeroEdit] = {
        &TfrmDipendenti::txtDipendente,   &TfrmDipendenti::txtSesso,         &TfrmDipendenti::txtDataNasc,
        &TfrmDipendenti::txtCittadinanza, &TfrmDipendenti::txtLuogoNasc,     &TfrmDipendenti::txtIndirizzo,
        &TfrmDipendenti::txtCitta,        &TfrmDipendenti::txtCap,           &TfrmDipendenti::txtNazione,
        &TfrmDipendenti::txtCodFisc,      &TfrmDipendenti::txtCivile,        &TfrmDipendenti::txtPartitaIva,
        &TfrmDipendenti::txtStudio,       &TfrmDipendenti::txtLingue,        &TfrmDipendenti::txtEmail,
        &TfrmDipendenti::txtTel,          &TfrmDipendenti::txtCel,           &TfrmDipendenti::txtQualifica,
        &TfrmDipendenti::txtReparto,      &TfrmDipendenti::txtDisponibilita, &TfrmDipendenti::txtMansioni,
        &TfrmDipendenti::txtIban,         &TfrmDipendenti::txtDataAss,       &TfrmDipendenti::txtRetribuzione,
        &TfrmDipendenti::txtNote,
    };
    const QFont didascalie = Carattere("Verdana", 11);
    const QFont testi = Carattere("Verdana", 12, true);
    // Each entry of Anagrafica::Edits gives the name, place, width, caption and field of one edit,
    // in tab order.
    for (int i = 0; i < Anagrafica::NumeroEdit; ++i) {
        const Anagrafica::Edit &e = Anagrafica::Edits[i];
        // The caption takes the edit's name after its first three characters, e.g. "txtCodFisc"
        // gives "lblCodFisc".
        const QByteArray nomeDidascalia = "lbl" + QByteArray(e.nome + 3);
        // 16 pixels tall and 18 above the edit, so 2 pixels separate caption and edit.
        auto *didascalia = Crea<QLabel>(pan, nomeDidascalia.constData(), e.x, e.y - 18, e.larghezza, 16);
        didascalia->setText(QString::fromUtf16(e.didascalia));
        didascalia->setFont(didascalie);
        auto *campo = Crea<QLineEdit>(pan, e.nome, e.x, e.y, e.larghezza, 22);
        campo->setFont(testi);
        // The edit cannot take more characters than the card stores for that field.
        campo->setMaxLength(TSchedaDipendente::Capacita[e.campo]);
        // membri and Edits are both read by index i, so the two lists must stay in the same order
        // for each named member to get its own edit.
        this->*membri[i] = campo;
        // m_edits is indexed by field, not by tab position, so edit(campo) finds the right control
        // whatever order Edits uses.
        m_edits[e.campo] = campo;
        // Each edit follows the previous one in tab order; the first starts the chain.
        if (i > 0)
            setTabOrder(m_edits[Anagrafica::Edits[i - 1].campo], campo);
    }
    txtSesso->setAlignment(Qt::AlignCenter);

    // Each check button sits to the right of the field it checks.
    btnCodFisc = Comando(pan, "btnCodFisc", "controlla", 582, 308, 22, 22);
    btnPartitaIva = Comando(pan, "btnPartitaIva", "controlla", 942, 308, 22, 22);
    btnEmail = Comando(pan, "btnEmail", "email", 582, 404, 22, 22);
    btnIban = Comando(pan, "btnIban", "controlla", 626, 548, 22, 22);
    btnLavori = Comando(pan, "btnLavori", "lavori", 766, 580, 197, 40);

    // Inside the hint bar (16,642, 962x32) with a 6 to 8 pixel margin.
    panInfo = Crea<QLabel>(pan, "panInfo", 22, 650, 950, 18);
    panInfo->setFont(Carattere("Tahoma", 12));
    panInfo->setStyleSheet(QStringLiteral("color: white;"));
    panInfo->setText(QString::fromUtf16(Anagrafica::SuggerimentoIniziale));
    // At the bar's right, apart from the hints: the card changed elsewhere.
    lblAltrove = Etichetta(pan, "lblAltrove", QRect(600, 648, 370, 22), {}, Carattere("Tahoma", 12, true),
                           QStringLiteral("color: #FFE45C; background: transparent;"), Qt::AlignRight);

    // Never shown: the attached documents and the button that takes the
    // focus at the start of a save.
    for (std::size_t i = 0; i < m_allegati.size(); ++i) {
        // The labels have no size and stay hidden: they only hold the attachment texts that
        // cmdFileClick and the card read and write.
        m_allegati[i] = Crea<QLabel>(pan, Anagrafica::EtichetteAllegati[i].nome, 0, 0, 0, 0);
        m_allegati[i]->hide();
    }
    // The named pointers alias m_allegati, so both reach the same labels: slots 0 to 2 are the
    // files, 3 to 5 their descriptions.
    lblFile01 = m_allegati[0];
    lblFile02 = m_allegati[1];
    lblFile03 = m_allegati[2];
    lblDesc01 = m_allegati[3];
    lblDesc02 = m_allegati[4];
    lblDesc03 = m_allegati[5];
    // A button of no size: out of sight, yet able to hold the focus.
    btnFocus = Crea<QPushButton>(pan, "btnFocus", 0, 0, 0, 0);
    btnFocus->setFocusPolicy(Qt::NoFocus);
}
