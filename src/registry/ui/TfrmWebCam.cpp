/*
 * Runs the camera dialog. Turning the camera on opens m_passaggio and hands the camera a callback
 * that feeds it frames; the passage calls the constructor's lambda, which paints each frame into
 * imgCamera and sets m_fotogramma. Capture copies the live picture into imgTarget, which can then
 * be saved as a file or imported into the registry window's photo box. Every way out of the window
 * (Cancel, import, destruction) goes through btnSpegniClick, so the passage is closed before the
 * camera is stopped.
 */
#include "registry/ui/TfrmWebCam.h"

#include "app/FileSicuro.h"
#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiCamera.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "registry/Webcam.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/UiFotoDipendente.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgRenderer>

namespace {

// Renders the SVG stretched over a white image of the given size, so transparent parts come out
// white.
QPixmap Disegno(const QString &svg, const QSize &dimensione)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    QPainter pittore(&immagine);
    QSvgRenderer(svg).render(&pittore, QRectF(immagine.rect()));
    pittore.end();
    return QPixmap::fromImage(immagine);
}

// Each frame is 382 by 290; the pictures placed inside at 8,8 measure 366 by 274, leaving an
// 8-pixel border on every side (382 − 2·8 = 366).
TRettangolo *Cornice(QWidget *genitore, const char *nome, int x, int y)
{
    auto *cornice = Crea<TRettangolo>(genitore, nome, x, y, 382, 290);
    cornice->impostaRiempimento(Qt::white);
    cornice->impostaBordo(QColor(0x4F, 0x73, 0x97));
    return cornice;
}

QPushButton *Pulsante(QWidget *genitore, const char *nome, QRect area, const QString &testo)
{
    auto *pulsante = Crea<QPushButton>(genitore, nome, area.x(), area.y(), area.width(), area.height());
    pulsante->setText(testo);
    pulsante->setFont(Carattere("Verdana", 12));
    pulsante->setCursor(Qt::PointingHandCursor);
    return pulsante;
}

} // namespace

// Builds the fixed layout, fills both pictures with placeholders, and wires the buttons.
TfrmWebCam::TfrmWebCam(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmWebCam"));
    setWindowTitle(QString::fromUtf16(Webcam::Testi::Titolo));
    FinestraFissa(this, 807, 405);
    SfondoGradiente(this, QColor(0x4F, 0x73, 0x97), Qt::white);

    panCamera = Cornice(this, "panCamera", 16, 16);
    imgCamera = Crea<TImmagine>(panCamera, "imgCamera", 8, 8, 366, 274);
    lblMemory = Crea<QLabel>(panCamera, "lblMemory", 0, 0);
    lblMemory->setText(QStringLiteral("lblMemory"));
    lblMemory->hide();
    panTarget = Cornice(this, "panTarget", 408, 16);
    imgTarget = Crea<TImmagine>(panTarget, "imgTarget", 8, 8, 366, 274);
    // Sits where imgCamera sits (16 + 8 = 24) but stays hidden; it only holds the placeholder
    // pixmap, which is copied into the live picture and drawn over when there is no camera.
    imgBianco = Crea<TImmagine>(this, "imgBianco", 24, 24, 366, 274);
    imgBianco->impostaPixmap(Disegno(QStringLiteral(":/registry/webcam_spenta.svg"), imgBianco->size()));
    imgBianco->hide();
    imgCamera->impostaPixmap(imgBianco->pixmap());
    // The photo placeholder is the registry's silhouette at its own size.
    imgTarget->impostaPixmap(Disegno(QStringLiteral(":/registry/segnaposto.svg"), QSize(307, 394)));

    btnAccendi = Pulsante(this, "btnAccendi", QRect(16, 312, 382, 34), QStringLiteral("Accendi webcam"));
    btnCattura = Pulsante(this, "btnCattura", QRect(408, 312, 188, 34), QStringLiteral("Cattura foto"));
    btnSalvaFotogramma =
        Pulsante(this, "btnSalvaFotogramma", QRect(603, 312, 188, 34), QStringLiteral("Salva foto su disco"));
    btnSpegni = Pulsante(this, "btnSpegni", QRect(16, 352, 382, 34), QStringLiteral("Spegni webcam"));
    btnImportaFoto =
        Pulsante(this, "btnImportaFoto", QRect(408, 352, 188, 34), QStringLiteral("Importa foto in scheda"));
    btnClose = Pulsante(this, "btnClose", QRect(603, 352, 188, 34), QStringLiteral("Annulla"));
    setTabOrder(btnAccendi, btnCattura);
    setTabOrder(btnCattura, btnSalvaFotogramma);
    setTabOrder(btnSalvaFotogramma, btnSpegni);
    setTabOrder(btnSpegni, btnImportaFoto);
    setTabOrder(btnImportaFoto, btnClose);

    auto *convenzioni = new TConvenzioniInput(this);
    for (QPushButton *pulsante : {btnAccendi, btnCattura, btnSalvaFotogramma, btnSpegni, btnImportaFoto, btnClose})
        convenzioni->pulsante(pulsante);

    // Nothing captured yet: the placeholder is no photo to import.
    btnImportaFoto->setEnabled(false);

    // Frames reach the window only through this passage; the lambda runs for each one it delivers,
    // and only while it is open.
    m_passaggio = new TPassaggioFotogrammi(
        [this](const QImage &fotogramma) {
            imgCamera->impostaPixmap(QPixmap::fromImage(fotogramma));
            m_fotogramma = true;
        },
        this);

    connect(btnAccendi, &QPushButton::clicked, this, &TfrmWebCam::btnAccendiClick);
    connect(btnSpegni, &QPushButton::clicked, this, &TfrmWebCam::btnSpegniClick);
    connect(btnCattura, &QPushButton::clicked, this, &TfrmWebCam::btnCatturaClick);
    connect(btnSalvaFotogramma, &QPushButton::clicked, this, &TfrmWebCam::btnSalvaFotogrammaClick);
    connect(btnImportaFoto, &QPushButton::clicked, this, &TfrmWebCam::btnImportaFotoClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmWebCam::btnCloseClick);
}

TfrmWebCam::~TfrmWebCam()
{
    // The camera never outlives the window, whichever way it ends.
    btnSpegniClick();
}

// Centres the window on the registry window when the program shows it, not when the system
// re-shows it.
void TfrmWebCam::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        CentraSu(this, Orvanta().frmDipendenti());
}

void TfrmWebCam::keyPressEvent(QKeyEvent *evento)
{
    // The window is left through its own buttons only, which switch the
    // camera off first.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// The passage is opened before the camera starts, so the first frames are not dropped. The
// camera's callback captures the passage, not the window.
void TfrmWebCam::btnAccendiClick()
{
    m_passaggio->apri();
    TPassaggioFotogrammi *passaggio = m_passaggio;
    if (Orvanta().camera().attiva([passaggio](const QImage &fotogramma) { passaggio->consegna(fotogramma); }))
        return;
    // No camera at all: the live picture says so instead of staying blank.
    m_passaggio->chiudi();
    // The notice is drawn on a copy of the placeholder, and m_fotogramma is cleared so a capture
    // of it cannot be imported.
    QPixmap avviso = imgBianco->pixmap();
    QPainter pittore(&avviso);
    pittore.setFont(Carattere("Verdana", 14, true));
    pittore.setPen(QColor(0xFF, 0xB0, 0x3B));
    pittore.drawText(avviso.rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                     QString::fromUtf16(Webcam::Testi::NessunaWebcam));
    pittore.end();
    imgCamera->impostaPixmap(avviso);
    m_fotogramma = false;
}

void TfrmWebCam::btnSpegniClick()
{
    // A frame report may be waiting for this thread: it is released first,
    // or stopping the camera would wait for it for ever.
    m_passaggio->chiudi();
    Orvanta().camera().disattiva();
}

// Import is allowed only when what was copied is a real camera frame, not the placeholder or the
// no-camera notice.
void TfrmWebCam::btnCatturaClick()
{
    imgTarget->impostaPixmap(imgCamera->pixmap());
    btnImportaFoto->setEnabled(m_fotogramma);
}

// An empty name means the save dialog was cancelled.
void TfrmWebCam::btnSalvaFotogrammaClick()
{
    const QString scelto =
        Orvanta().dialoghi().salva(this, QString::fromUtf16(Webcam::Testi::TitoloSalva),
                                   {{QString::fromUtf16(Webcam::Testi::FiltroJpeg), {QStringLiteral("*.jpg")}}},
                                   QString::fromUtf16(Webcam::Testi::NomeProposto));
    if (scelto.isEmpty())
        return;
    // Only when Webcam::NomeJpeg changed the chosen name is an existing file at that name asked
    // about here.
    const QString file = Webcam::NomeJpeg(scelto);
    if (file != scelto && QFileInfo::exists(file)
        && !Orvanta().messaggi().conferma(QString::fromUtf16(Webcam::Testi::Sovrascrivi)))
        return;
    // A failed save is told; the captured photo stays, to be saved elsewhere
    // or imported.
    const QByteArray dati = CodificaFoto(imgTarget->pixmap().toImage(), file);
    // Stays −1 unless SalvaAtomico reports an error; an empty encoding is told with that value.
    int errore = -1;
    if (dati.isEmpty() || !FileSicuro::SalvaAtomico(file, dati, &errore))
        Orvanta().messaggi().avviso(Webcam::Testi::FotoNonSalvata(file, errore));
}

void TfrmWebCam::btnImportaFotoClick()
{
    // The camera is switched off before the checks, so it is off even when the import is then
    // refused.
    btnSpegniClick();
    if (!btnImportaFoto->isEnabled())
        return;
    // Only a window whose mark matches Webcam::MarcaAnagrafica hands the photo over; any other
    // stays open, camera off, photo kept.
    if (Testo::Rifila(lblMemory->text()) != QStringView(Webcam::MarcaAnagrafica))
        return;
    Orvanta().frmDipendenti()->imgFoto->impostaImmagine(imgTarget->pixmap().toImage());
    accept();
}

void TfrmWebCam::btnCloseClick()
{
    btnSpegniClick();
    reject();
}
