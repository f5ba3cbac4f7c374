#include "registry/ui/UiFotoDipendente.h"

#include "app/FileSicuro.h"
#include "registry/ControlliFoto.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {

constexpr int QualitaJpeg = 92;

QByteArray LeggiFile(const QString &percorso)
{
    // Regular files only: opening a pipe or a device could block for ever.
    if (!QFileInfo(percorso).isFile())
        return {};
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > ControlliFoto::MassimoByte)
        return {};
    return file.readAll();
}

bool StessoFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

QImage DecodificaFoto(const QByteArray &dati, const QSize &riquadro)
{
    if (dati.isEmpty() || dati.size() > ControlliFoto::MassimoByte || ControlliFoto::JpegTroncato(dati)
        || ControlliFoto::BitmapTroncato(dati))
        return {};
    QBuffer buffer;
    buffer.setData(dati);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(ControlliFoto::LimiteAllocazioneMB);
    QImageReader lettore(&buffer);
    const QByteArray formato = lettore.format();
    if (formato != "jpeg" && formato != "bmp")
        return {};
    const QSize dimensione = lettore.size();
    if (!ControlliFoto::DimensioneAmmessa(dimensione.width(), dimensione.height()))
        return {};
    lettore.setAutoTransform(true);
    if (riquadro.isValid()) {
        // The decoder scales before the picture is turned upright.
        QSize adatta = riquadro;
        if (lettore.transformation() & QImageIOHandler::TransformationRotate90)
            adatta.transpose();
        if (dimensione.width() > adatta.width() || dimensione.height() > adatta.height())
            lettore.setScaledSize(dimensione.scaled(adatta, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage immagine;
    if (!lettore.read(&immagine))
        return {};
    return immagine;
}

QByteArray CodificaFoto(const QImage &immagine, const QString &nomeFile)
{
    const QByteArray formato = QFileInfo(nomeFile).suffix().toLower().toLatin1();
    if (immagine.isNull() || formato.isEmpty() || !QImageWriter::supportedImageFormats().contains(formato))
        return {};
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, formato);
    if (formato == "jpg" || formato == "jpeg")
        scrittore.setQuality(QualitaJpeg);
    if (!scrittore.write(immagine))
        return {};
    return dati;
}

bool TFotoDipendente::carica(const QString &percorso)
{
    QByteArray dati = LeggiFile(percorso);
    const QImage anteprima = DecodificaFoto(dati, size() * devicePixelRatioF());
    if (anteprima.isNull())
        return false;
    m_dati = std::move(dati);
    m_origine = percorso;
    m_piena = QImage();
    mostra(anteprima);
    return true;
}

void TFotoDipendente::impostaImmagine(const QImage &immagine)
{
    m_dati.clear();
    m_origine.clear();
    m_piena = immagine;
    const QSize riquadro = size() * devicePixelRatioF();
    if (immagine.width() > riquadro.width() || immagine.height() > riquadro.height())
        mostra(immagine.scaled(riquadro, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        mostra(immagine);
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

QImage TFotoDipendente::immagine() const
{
    if (!invariata())
        return pixmap().toImage();
    if (!m_piena.isNull())
        return m_piena;
    return DecodificaFoto(m_dati);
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
    if (invariata() && m_piena.isNull() && !m_dati.isEmpty() && m_dati.startsWith("\xFF\xD8")
        && (estensione == u"jpg" || estensione == u"jpeg"))
        return FileSicuro::SalvaAtomico(percorso, m_dati);
    const QByteArray dati = CodificaFoto(immagine(), percorso);
    return !dati.isEmpty() && FileSicuro::SalvaAtomico(percorso, dati);
}

bool TFotoDipendente::archivia(const QString &percorso) const
{
    if (invariata() && m_piena.isNull() && StessoFile(m_origine, percorso)) {
        // Encoding a JPEG again at every save would wear it down: the file
        // keeps the bytes that were loaded from it.
        QFile attuale(percorso);
        if (attuale.open(QIODevice::ReadOnly) && attuale.size() == m_dati.size() && attuale.readAll() == m_dati)
            return true;
        return FileSicuro::SalvaAtomico(percorso, m_dati);
    }
    const QByteArray dati = CodificaFoto(immagine(), QStringLiteral("foto.jpg"));
    return !dati.isEmpty() && FileSicuro::SalvaAtomico(percorso, dati);
}
