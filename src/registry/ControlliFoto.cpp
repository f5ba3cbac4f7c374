#include "registry/ControlliFoto.h"

#include "app/FileSicuro.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cstring>
#include <tuple>

namespace ControlliFoto {

namespace {
constexpr uchar Marcatore = 0xFF;
constexpr uchar InizioImmagine = 0xD8; // SOI
constexpr uchar FineImmagine = 0xD9; // EOI
constexpr uchar InizioScansione = 0xDA; // SOS
constexpr uchar App1 = 0xE1;

uchar Byte(QByteArrayView dati, qsizetype i)
{
    return static_cast<uchar>(dati[i]);
}

// Big-endian integers of JPEG segments.
quint32 Intero16BE(QByteArrayView dati, qsizetype i)
{
    return quint32(Byte(dati, i)) << 8 | Byte(dati, i + 1);
}

// Little-endian integers of a bitmap header.
quint32 Intero16(QByteArrayView dati, qsizetype i)
{
    return Byte(dati, i) | quint32(Byte(dati, i + 1)) << 8;
}

quint32 Intero32(QByteArrayView dati, qsizetype i)
{
    return Intero16(dati, i) | Intero16(dati, i + 2) << 16;
}

bool FrameSenzaPerdite(uchar tipo)
{
    return tipo == 0xC3 || tipo == 0xC7 || tipo == 0xCB || tipo == 0xCF;
}

// Start-of-frame markers: C0 to CF but C4 (tables), C8 (reserved), CC (tables).
bool InizioFrame(uchar tipo)
{
    return tipo >= 0xC0 && tipo <= 0xCF && tipo != 0xC4 && tipo != 0xC8 && tipo != 0xCC;
}

// The frame header: size, components and their sampling.
void LeggiFrame(QByteArrayView segmento, uchar tipo, Jpeg &jpeg)
{
    if (segmento.size() < 6)
        return;
    jpeg.altezza = Intero16BE(segmento, 1);
    jpeg.larghezza = Intero16BE(segmento, 3);
    jpeg.componenti = Byte(segmento, 5);
    jpeg.progressivo = tipo == 0xC2 || tipo == 0xC6 || tipo == 0xCA || tipo == 0xCE || FrameSenzaPerdite(tipo);
    int hMax = 1, vMax = 1;
    const int componenti = qMin<int>(jpeg.componenti, int((segmento.size() - 6) / 3));
    for (int c = 0; c < componenti; ++c) {
        const uchar campionamento = Byte(segmento, 6 + 3 * c + 1);
        hMax = qMax(hMax, campionamento >> 4);
        vMax = qMax(vMax, campionamento & 0x0F);
    }
    jpeg.blocchi = 0;
    for (int c = 0; c < componenti; ++c) {
        const uchar campionamento = Byte(segmento, 6 + 3 * c + 1);
        const qint64 h = qMax(1, campionamento >> 4), v = qMax(1, campionamento & 0x0F);
        const qint64 larghezza = (jpeg.larghezza * h + hMax - 1) / hMax;
        const qint64 altezza = (jpeg.altezza * v + vMax - 1) / vMax;
        jpeg.blocchi += ((larghezza + 7) / 8) * ((altezza + 7) / 8);
    }
}

// The orientation tag of an Exif block (APP1 "Exif\0\0" followed by a TIFF
// header); 1 when it is missing or out of range.
int OrientamentoExif(QByteArrayView segmento)
{
    if (segmento.size() < 14 || std::memcmp(segmento.data(), "Exif\0\0", 6) != 0)
        return 1;
    const QByteArrayView tiff = segmento.sliced(6);
    const bool intel = tiff[0] == 'I' && tiff[1] == 'I';
    if (!intel && !(tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    const auto u16 = [&](qsizetype i) -> quint32 { return intel ? Intero16(tiff, i) : Intero16BE(tiff, i); };
    const auto u32 = [&](qsizetype i) -> quint32 {
        return intel ? Intero32(tiff, i) : (Intero16BE(tiff, i) << 16 | Intero16BE(tiff, i + 2));
    };
    const qint64 ifd = u32(4);
    if (ifd < 8 || ifd + 2 > tiff.size())
        return 1;
    const qint64 voci = u16(ifd);
    for (qint64 v = 0; v < voci; ++v) {
        const qint64 voce = ifd + 2 + v * 12;
        if (voce + 12 > tiff.size())
            return 1;
        if (u16(voce) == 0x0112) {
            const quint32 valore = u16(voce + 8);
            return valore >= 1 && valore <= 8 ? int(valore) : 1;
        }
    }
    return 1;
}

// The bytes of a picture, whole in memory or read from a file piece by piece,
// looked at from the start towards the end: a file's bytes behind the last
// place asked for are let go, so a picture of any size passes through a
// buffer of a piece and a segment.
class Finestra
{
public:
    explicit Finestra(QByteArrayView dati) : m_dati(dati) {}
    Finestra(QIODevice &file, qint64 pezzo) : m_file(&file), m_pezzo(qMax<qint64>(pezzo, 1)) {}

    // Up to n bytes from pos on, fewer where the data ends. A view stays
    // valid until the next call; pos never goes back before an earlier one.
    QByteArrayView vedi(qint64 pos, qint64 n)
    {
        if (!m_file)
            return pos < m_dati.size() ? m_dati.sliced(pos, qMin(n, m_dati.size() - pos)) : QByteArrayView();
        if (pos < m_base)
            return {};
        if (pos - m_base + n > m_buffer.size() && !m_finito)
            leggiFinoA(pos, n);
        const qint64 inizio = pos - m_base;
        if (inizio >= m_buffer.size())
            return {};
        return QByteArrayView(m_buffer).sliced(inizio, qMin(n, m_buffer.size() - inizio));
    }

    // The piece the scans are looked through in.
    qint64 pezzo() const { return m_file ? m_pezzo : qMax<qint64>(m_dati.size(), 1); }

private:
    void leggiFinoA(qint64 pos, qint64 n)
    {
        const qint64 tenuti = pos - m_base;
        if (tenuti >= m_buffer.size()) {
            // Nothing held is wanted: whatever lies between is skipped.
            const qint64 salto = tenuti - m_buffer.size();
            m_buffer.clear();
            m_base = pos;
            if (salto > 0 && m_file->skip(salto) != salto) {
                m_finito = true;
                return;
            }
        } else {
            m_buffer.remove(0, tenuti);
            m_base = pos;
        }
        while (m_buffer.size() < n) {
            const QByteArray letti = m_file->read(qMax(m_pezzo, n - m_buffer.size()));
            if (letti.isEmpty()) {
                m_finito = true;
                return;
            }
            m_buffer.append(letti);
        }
    }

    QByteArrayView m_dati;
    QIODevice *m_file = nullptr;
    qint64 m_pezzo = 0;
    QByteArray m_buffer; // the file's bytes from m_base on
    qint64 m_base = 0;
    bool m_finito = false; // the file has no more bytes
};

// The place after the entropy-coded data that starts at inizio: the first
// marker that is neither a stuffed zero nor a restart; -1 when the data runs
// to the end.
qint64 FineDatiScansione(Finestra &dati, qint64 inizio)
{
    qint64 i = inizio;
    for (;;) {
        const QByteArrayView pezzo = dati.vedi(i, dati.pezzo());
        if (pezzo.isEmpty())
            return -1;
        const void *trovato = std::memchr(pezzo.data(), Marcatore, std::size_t(pezzo.size()));
        if (!trovato) {
            i += pezzo.size();
            continue;
        }
        i += static_cast<const char *>(trovato) - pezzo.data();
        const QByteArrayView coppia = dati.vedi(i, 2);
        if (coppia.size() < 2)
            return -1;
        const uchar dopo = Byte(coppia, 1);
        if (dopo != 0 && dopo != Marcatore && !(dopo >= 0xD0 && dopo <= 0xD7))
            return i;
        i += dopo == Marcatore ? 1 : 2;
    }
}

std::optional<Jpeg> Analizza(Finestra &dati)
{
    const QByteArrayView inizio = dati.vedi(0, 2);
    if (inizio.size() < 2 || Byte(inizio, 0) != Marcatore || Byte(inizio, 1) != InizioImmagine)
        return std::nullopt;
    Jpeg jpeg;
    qint64 i = 2;
    for (;;) {
        const QByteArrayView testa = dati.vedi(i, 4);
        if (testa.size() < 2 || Byte(testa, 0) != Marcatore)
            return jpeg; // the end, or not a marker where one must stand
        const uchar tipo = Byte(testa, 1);
        if (tipo == Marcatore) { // fill byte
            ++i;
            continue;
        }
        if (tipo == 0x01 || (tipo >= 0xD0 && tipo <= 0xD7)) { // markers without a segment
            i += 2;
            continue;
        }
        if (tipo == FineImmagine) {
            jpeg.fine = jpeg.scansioni > 0;
            jpeg.segmentiInteri = true;
            return jpeg;
        }
        if (testa.size() < 4)
            return jpeg;
        const qint64 lunghezza = Intero16BE(testa, 2);
        if (lunghezza < 2)
            return jpeg;
        const qint64 dopo = i + 2 + lunghezza;
        const QByteArrayView segmento = dati.vedi(i + 4, lunghezza - 2);
        if (segmento.size() < lunghezza - 2)
            return jpeg;
        if (InizioFrame(tipo) && jpeg.larghezza == 0)
            LeggiFrame(segmento, tipo, jpeg);
        else if (tipo == App1 && jpeg.orientamento == 1)
            jpeg.orientamento = OrientamentoExif(segmento);
        if (tipo == InizioScansione) {
            ++jpeg.scansioni;
            jpeg.segmentiInteri = true;
            const qint64 fine = FineDatiScansione(dati, dopo);
            if (fine < 0)
                return jpeg; // the data runs to the end: no end marker
            i = fine;
            continue;
        }
        i = dopo;
    }
}
} // namespace

std::optional<Jpeg> AnalizzaJpeg(QByteArrayView dati)
{
    Finestra finestra(dati);
    return Analizza(finestra);
}

std::optional<Jpeg> AnalizzaJpeg(QIODevice &file, qint64 pezzo)
{
    Finestra finestra(file, pezzo);
    return Analizza(finestra);
}

bool JpegAmmesso(const Jpeg &jpeg)
{
    if (!jpeg.segmentiInteri || jpeg.scansioni < 1 || jpeg.larghezza <= 0 || jpeg.altezza <= 0
        || jpeg.larghezza * jpeg.altezza > MassimoPixelJpeg)
        return false;
    const bool unaScansione = jpeg.scansioni == 1 && !jpeg.progressivo;
    if (unaScansione)
        return true;
    // Several scans: all coefficients are kept until the last one, and every
    // scan passes over them again.
    return jpeg.fine && jpeg.scansioni <= MassimoScansioni && jpeg.blocchi * 128 <= MemoriaDecodifica
        && jpeg.blocchi * jpeg.scansioni <= MassimoLavoroScansioni;
}

bool JpegTroncato(QByteArrayView dati)
{
    const std::optional<Jpeg> jpeg = AnalizzaJpeg(dati);
    if (!jpeg)
        return false;
    if (!jpeg->segmentiInteri)
        return true;
    if (jpeg->scansioni == 0)
        return false; // no scan at all: the decoder refuses it by itself
    return !jpeg->fine && (jpeg->scansioni > 1 || jpeg->progressivo);
}

std::optional<Bitmap> AnalizzaBitmap(QByteArrayView dati, qint64 dimensione)
{
    if (dati.size() < 2 || dati[0] != 'B' || dati[1] != 'M')
        return std::nullopt;
    Bitmap bitmap;
    if (dati.size() < 26 || Intero32(dati, 2) > quint64(dimensione)) { // the file size its header declares
        bitmap.troncato = true;
        return bitmap;
    }
    const qint64 inizioPixel = Intero32(dati, 10);
    const quint32 intestazione = Intero32(dati, 14);
    if (intestazione == 12) {
        bitmap.larghezza = Intero16(dati, 18);
        bitmap.altezza = Intero16(dati, 20);
        bitmap.bit = Intero16(dati, 24);
    } else if (intestazione >= 40 && dati.size() >= 34) {
        bitmap.larghezza = qint32(Intero32(dati, 18));
        bitmap.altezza = qAbs(qint64(qint32(Intero32(dati, 22))));
        bitmap.bit = Intero16(dati, 28);
        bitmap.compressione = Intero32(dati, 30);
    } else {
        return bitmap; // a header the decoder judges by itself
    }
    // Compressed rows have no fixed size.
    if ((bitmap.compressione != 0 && bitmap.compressione != 3) || bitmap.bit == 0 || bitmap.bit > 32
        || !BitmapAmmesso(bitmap))
        return bitmap;
    const qint64 riga = (bitmap.larghezza * bitmap.bit + 31) / 32 * 4;
    bitmap.troncato = inizioPixel + riga * bitmap.altezza > dimensione;
    return bitmap;
}

std::optional<Bitmap> AnalizzaBitmap(QByteArrayView dati)
{
    return AnalizzaBitmap(dati, dati.size());
}

bool BitmapTroncato(QByteArrayView dati)
{
    const std::optional<Bitmap> bitmap = AnalizzaBitmap(dati);
    return bitmap && bitmap->troncato;
}

bool BitmapAmmesso(const Bitmap &bitmap)
{
    if (bitmap.troncato || bitmap.larghezza <= 0 || bitmap.altezza <= 0 || bitmap.larghezza > 65535
        || bitmap.altezza > 65535)
        return false;
    const qint64 pixel = bitmap.larghezza * bitmap.altezza;
    const qint64 byteLetti = bitmap.bit <= 8 ? 1 + 4 : 4; // a palette picture is turned into colour
    return pixel * byteLetti <= MemoriaDecodifica;
}

QByteArray LeggiFileFoto(const QString &percorso)
{
    FileSicuro::Lettura lettura = FileSicuro::LeggiFileRegolare(percorso, MassimoByte);
    return lettura.esito == FileSicuro::Lettura::Letto ? std::move(lettura.dati) : QByteArray();
}

namespace {
std::pair<qint64, qint64> Identita(const QFileInfo &info)
{
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}
} // namespace

FonteFoto LeggiFonteFoto(const QString &percorso)
{
    FonteFoto fonte;
    const QFileInfo info(percorso);
    if (info.isFile() && info.size() > MassimoByteTenuti && info.size() <= MassimoByte) {
        fonte.percorso = info.absoluteFilePath();
        std::tie(fonte.dimensione, fonte.modificato) = Identita(info);
        return fonte;
    }
    fonte.dati = LeggiFileFoto(percorso);
    return fonte;
}

bool FonteFoto::invariata() const
{
    if (!inFile())
        return true;
    const QFileInfo info(percorso);
    return info.isFile() && Identita(info) == std::pair(dimensione, modificato);
}

bool FonteFoto::jpeg() const
{
    if (!inFile())
        return dati.startsWith("\xFF\xD8");
    QFile file;
    return FileSicuro::ApriFileRegolare(file, percorso, MassimoByte) == FileSicuro::Lettura::Letto
        && file.read(2) == "\xFF\xD8";
}

} // namespace ControlliFoto
