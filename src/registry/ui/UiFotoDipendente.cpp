#include "registry/ui/UiFotoDipendente.h"

#include "app/FileSicuro.h"
#include "registry/ControlliFoto.h"

#include <QFileInfo>

namespace {

bool StessoFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

TFotoDipendente::~TFotoDipendente()
{
    annullaDecodifica();
}

void TFotoDipendente::annullaDecodifica()
{
    m_decodifica.annulla();
}

void TFotoDipendente::leggiFoto(const QString &percorso, const QImage &segnaposto)
{
    m_fileScheda = percorso;
    m_cambiata = false;
    mostraDati(ControlliFoto::LeggiFileFoto(percorso), segnaposto);
}

void TFotoDipendente::caricaFile(const QString &percorso, const QImage &segnaposto)
{
    m_cambiata = true;
    mostraDati(ControlliFoto::LeggiFileFoto(percorso), segnaposto);
}

void TFotoDipendente::mostraDati(QByteArray dati, const QImage &segnaposto)
{
    annullaDecodifica();
    m_dati = std::move(dati);
    m_piena = QImage();
    const QSize riquadro = size() * devicePixelRatioF();
    if (m_dati.isEmpty() || DecodificaRapida(m_dati)) {
        concludi(DecodificaFoto(m_dati, riquadro), segnaposto);
        return;
    }
    // The placeholder while the picture is decoded away from the window.
    mostra(segnaposto);
    m_decodifica.avvia(this, m_dati, riquadro, [this, segnaposto](const QImage &anteprima) {
        concludi(anteprima, segnaposto);
        Q_EMIT decodificata();
    });
}

void TFotoDipendente::concludi(const QImage &anteprima, const QImage &segnaposto)
{
    if (anteprima.isNull()) {
        m_dati.clear();
        m_piena = segnaposto;
        mostra(segnaposto);
        return;
    }
    mostra(anteprima);
}

void TFotoDipendente::impostaImmagine(const QImage &immagine)
{
    annullaDecodifica();
    m_cambiata = true;
    m_dati.clear();
    m_piena = immagine;
    const QSize riquadro = size() * devicePixelRatioF();
    if (immagine.width() > riquadro.width() || immagine.height() > riquadro.height())
        mostra(immagine.scaled(riquadro, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        mostra(immagine);
}

void TFotoDipendente::mostraSegnaposto(const QImage &segnaposto, const QString &percorso)
{
    annullaDecodifica();
    m_dati.clear();
    m_piena = segnaposto;
    m_fileScheda = percorso;
    m_cambiata = false;
    mostra(segnaposto);
}

void TFotoDipendente::mostra(const QImage &anteprima)
{
    impostaPixmap(QPixmap::fromImage(anteprima));
    m_chiave = pixmap().cacheKey();
}

bool TFotoDipendente::invariata() const
{
    return !pixmap().isNull() && pixmap().cacheKey() == m_chiave;
}

bool TFotoDipendente::cambiata() const
{
    return m_cambiata || !invariata();
}

QImage TFotoDipendente::immagine() const
{
    if (!invariata())
        return pixmap().toImage();
    if (!m_dati.isEmpty())
        return DecodificaFoto(m_dati);
    return m_piena;
}

bool TFotoDipendente::jpegIntatto() const
{
    return invariata() && !m_dati.isEmpty() && m_dati.startsWith("\xFF\xD8");
}

QByteArray TFotoDipendente::datiFile() const
{
    return invariata() && m_piena.isNull() ? m_dati : QByteArray();
}

QImage TFotoDipendente::immagine(const QSize &riquadro) const
{
    if (invariata() && m_piena.isNull())
        return DecodificaFoto(m_dati, riquadro);
    const QImage intera = immagine();
    if (intera.width() <= riquadro.width() && intera.height() <= riquadro.height())
        return intera;
    // A very thin picture keeps at least one pixel across.
    const QSize adatta = intera.size().scaled(riquadro, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return intera.scaled(adatta, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool TFotoDipendente::esporta(const QString &percorso) const
{
    // A JPEG file loaded as it is needs no second encoding to become a JPEG.
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (jpegIntatto() && (estensione == u"jpg" || estensione == u"jpeg"))
        return FileSicuro::SalvaAtomico(percorso, m_dati);
    const QByteArray dati = CodificaFoto(immagine(), percorso);
    return !dati.isEmpty() && FileSicuro::SalvaAtomico(percorso, dati);
}

bool TFotoDipendente::archivia(const QString &percorso)
{
    const QFileInfo info(percorso);
    // The file the box stands for, unchanged: whether the box could show it
    // or not, it keeps its bytes.
    if (!cambiata() && StessoFile(m_fileScheda, percorso) && (info.exists() || info.isSymLink()))
        return true;
    // A JPEG loaded as it is keeps its own bytes, at its full size and quality.
    const QByteArray dati = jpegIntatto() ? m_dati : CodificaFoto(immagine(), QStringLiteral("foto.jpg"));
    if (dati.isEmpty() || !FileSicuro::SalvaAtomico(percorso, dati))
        return false;
    m_fileScheda = percorso;
    m_cambiata = false;
    return true;
}
