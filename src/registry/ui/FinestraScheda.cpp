/*
 * Builds the shared layout of the card's print and preview dialogs, copies the registry window's
 * photo into a hidden holder, and fills a card report from the registry window's edits. CopiaFoto
 * may finish later through a background decode, and Prepara uses whatever image imgLogo holds at
 * the moment it runs.
 */
#include "registry/ui/FinestraScheda.h"

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/UiFotoDipendente.h"
#include "reports/ReportScheda.h"

#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

const QString Euro = QStringLiteral(":/reports/euro.svg");

// The photo's box, 188 × 140 mm, at 300 dots per inch: no print needs more.
const QSize RiquadroFoto(qRound(188 / 25.4 * 300), qRound(140 / 25.4 * 300));

// A 400 × 400 white square with the Euro resource drawn over it; the fill is needed because a new
// RGB32 image holds undefined pixels.
QImage ImmagineDiScorta()
{
    QSvgRenderer svg(Euro);
    QImage immagine(400, 400, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    QPainter painter(&immagine);
    svg.render(&painter);
    return immagine;
}

} // namespace

namespace FinestraScheda {

Controlli Componi(QDialog &finestra, const QString &titolo, const QString &istruzioni, const QString &azione)
{
    Controlli c;
    finestra.setWindowTitle(titolo);
    FinestraFissa(&finestra, 364, 287);
    SfondoGradiente(&finestra, QColor(0x00, 0x00, 0xCD), Qt::white); // medium blue
    c.panIstruzioni = Crea<QWidget>(&finestra, "panIstruzioni", 18, 18, 326, 215);
    c.panIstruzioni->setAttribute(Qt::WA_StyledBackground);
    c.panIstruzioni->setStyleSheet(QStringLiteral("#panIstruzioni { background: white; border: 1px solid #84ADD0; }"));
    c.imgIstruzioni = Crea<TImmagine>(c.panIstruzioni, "imgIstruzioni", 8, 8, 310, 199);
    c.imgIstruzioni->caricaRisorsa(istruzioni);
    c.btnAnnulla = Crea<QPushButton>(&finestra, "btnAnnulla", 18, 243, 145, 28);
    c.btnAnnulla->setText(QStringLiteral("Annulla"));
    c.btnStampa = Crea<QPushButton>(&finestra, "btnStampa", 200, 243, 145, 28);
    c.btnStampa->setText(azione);
    for (QPushButton *pulsante : {c.btnAnnulla, c.btnStampa}) {
        pulsante->setFont(Carattere("Verdana", 12));
        pulsante->setCursor(Qt::PointingHandCursor);
    }
    // The default button, so Enter in the dialog runs the action.
    c.btnStampa->setDefault(true);
    c.imgLogo = Crea<TFotoScheda>(&finestra, "imgLogo", 0, 0, 1, 1);
    c.imgTemp = Crea<TImmagine>(&finestra, "imgTemp", 0, 0, 1, 1);
    c.imgTemp->caricaRisorsa(Euro);
    c.imgTemp->hide();
    QObject::connect(c.btnAnnulla, &QPushButton::clicked, &finestra, &QDialog::reject);
    CentraSu(&finestra, Orvanta().frmDipendenti());
    return c;
}

void CopiaFoto(TFotoScheda &imgLogo, QPushButton &azione)
{
    const TfrmDipendenti *registro = Orvanta().frmDipendenti();
    const ControlliFoto::FonteFoto fonte = registro ? registro->imgFoto->fonte() : ControlliFoto::FonteFoto();
    // Background path: the action stays disabled until the decode calls back, so it cannot be
    // pressed before the photo is in place. The callback holds imgLogo and azione by reference, so
    // both must outlive the decode.
    if (!fonte.vuota() && !DecodificaRapida(fonte)) {
        azione.setEnabled(false);
        imgLogo.decodifica.avvia(&imgLogo, fonte, RiquadroFoto, [&imgLogo, &azione](const QImage &foto) {
            imgLogo.immagine = foto.isNull() ? ImmagineDiScorta() : foto;
            azione.setEnabled(true);
        });
        return;
    }
    // Direct path at RiquadroFoto, 2220 × 1654 pixels (188 / 25.4 × 300 = 2220.47, rounded to
    // 2220). A missing registry window or a null result falls back to the stock picture.
    imgLogo.immagine = registro ? registro->imgFoto->immagine(RiquadroFoto) : QImage();
    if (imgLogo.immagine.isNull())
        imgLogo.immagine = ImmagineDiScorta();
}

const ReportPreparato &Prepara(Report &repDocumento, const TFotoScheda &imgLogo)
{
    const TfrmDipendenti *registro = Orvanta().frmDipendenti();
    if (!registro)
        throw ErroreReport("finestra anagrafica assente");
    auto foto = std::make_shared<const QImage>(imgLogo.immagine);
    // The size is read before the call because foto is moved within that same call, and the order
    // in which the arguments are initialized is unspecified.
    const QSize dimensione = foto->size();
    RiempiReportScheda(
        repDocumento,
        [registro](const QString &nome) {
            // Edits are looked up by object name each time a memo is filled; a missing edit aborts
            // the report with ErroreReport instead of printing an empty field.
            const auto *edit = registro->findChild<QLineEdit *>(nome);
            if (!edit)
                throw ErroreReport("campo della scheda assente: " + nome.toStdString());
            return edit->text();
        },
        std::move(foto), dimensione);
    return repDocumento.prepara(Orvanta().orologio());
}

} // namespace FinestraScheda
