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
    mostraFonte(ControlliFoto::LeggiFonteFoto(percorso), segnaposto);
}

void TFotoDipendente::caricaFile(const QString &percorso, const QImage &segnaposto)
{
    m_cambiata = true;
    mostraFonte(ControlliFoto::LeggiFonteFoto(percorso), segnaposto);
}

void TFotoDipendente::mostraFonte(ControlliFoto::FonteFoto fonte, const QImage &segnaposto)
{
    annullaDecodifica();
    m_fonte = std::move(fonte);
    m_piena = QImage();
    const QSize riquadro = size() * devicePixelRatioF();
    if (m_fonte.vuota() || DecodificaRapida(m_fonte)) {
        concludi(DecodificaFoto(m_fonte, riquadro), segnaposto);
        return;
    }
    // The placeholder while the picture is decoded away from the window.
    mostra(segnaposto);
    m_decodifica.avvia(this, m_fonte, riquadro, [this, segnaposto](const QImage &anteprima) {
        concludi(anteprima, segnaposto);
        Q_EMIT decodificata();
    });
}

void TFotoDipendente::concludi(const QImage &anteprima, const QImage &segnaposto)
{
    if (anteprima.isNull()) {
        m_fonte = {};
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
    m_fonte = {};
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
    m_fonte = {};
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
    if (!m_fonte.vuota())
        return DecodificaFoto(m_fonte);
    return m_piena;
}

bool TFotoDipendente::jpegIntatto() const
{
    return invariata() && !m_fonte.vuota() && m_fonte.jpeg();
}

ControlliFoto::FonteFoto TFotoDipendente::fonte() const
{
    return invariata() && m_piena.isNull() ? m_fonte : ControlliFoto::FonteFoto();
}

QImage TFotoDipendente::immagine(const QSize &riquadro) const
{
    if (invariata() && m_piena.isNull())
        return DecodificaFoto(m_fonte, riquadro);
    const QImage intera = immagine();
    if (intera.width() <= riquadro.width() && intera.height() <= riquadro.height())
        return intera;
    // A very thin picture keeps at least one pixel across.
    const QSize adatta = intera.size().scaled(riquadro, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return intera.scaled(adatta, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Writes the file the box shows to percorso as it is when it is a JPEG and
// the extension of comeNome asks for one, else the picture encoded as that
// extension says.
// A large file that has changed since it was shown is not written at all:
// the box no longer knows the picture the user saw.
bool TFotoDipendente::scriviFile(const QString &percorso, const QString &comeNome) const
{
    if (invariata() && m_piena.isNull() && !m_fonte.invariata())
        return false;
    const QString estensione = QFileInfo(comeNome).suffix().toLower();
    if (jpegIntatto() && (estensione == u"jpg" || estensione == u"jpeg")) {
        if (!m_fonte.inFile())
            return FileSicuro::SalvaAtomico(percorso, m_fonte.dati);
        const FileSicuro::EsitoCopia esito = FileSicuro::CopiaAtomica(m_fonte.percorso, percorso);
        return esito == FileSicuro::EsitoCopia::Copiata || esito == FileSicuro::EsitoCopia::StessoFile;
    }
    const QByteArray dati = CodificaFoto(immagine(), comeNome);
    return !dati.isEmpty() && FileSicuro::SalvaAtomico(percorso, dati);
}

bool TFotoDipendente::esporta(const QString &percorso) const
{
    return scriviFile(percorso, percorso);
}

bool TFotoDipendente::archivia(const QString &percorso)
{
    const QFileInfo info(percorso);
    // The file the box stands for, unchanged: whether the box could show it
    // or not, it keeps its bytes.
    if (!cambiata() && StessoFile(m_fileScheda, percorso) && (info.exists() || info.isSymLink()))
        return true;
    // A JPEG loaded as it is keeps its own bytes, at its full size and
    // quality; anything else becomes a JPEG.
    if (!scriviFile(percorso, QStringLiteral("foto.jpg")))
        return false;
    // A large file loaded is read from now on where it has been written.
    if (m_fonte.inFile())
        m_fonte = ControlliFoto::LeggiFonteFoto(percorso);
    m_fileScheda = percorso;
    m_cambiata = false;
    return true;
}
