#include "registry/ControlliFoto.h"

#include <QFile>
#include <QFileInfo>

namespace ControlliFoto {

namespace {
constexpr uchar Marcatore = 0xFF;
constexpr uchar InizioImmagine = 0xD8; // SOI
constexpr uchar FineImmagine = 0xD9; // EOI
constexpr uchar InizioScansione = 0xDA; // SOS

uchar Byte(QByteArrayView dati, qsizetype i)
{
    return static_cast<uchar>(dati[i]);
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
} // namespace

bool JpegTroncato(QByteArrayView dati)
{
    if (dati.size() < 2 || Byte(dati, 0) != Marcatore || Byte(dati, 1) != InizioImmagine)
        return false;
    // Walk the marker segments up to the first scan of the main picture; an
    // embedded thumbnail lies inside an APPn segment and is skipped whole.
    qsizetype i = 2;
    while (i + 1 < dati.size()) {
        if (Byte(dati, i) != Marcatore)
            return true;
        const uchar tipo = Byte(dati, i + 1);
        if (tipo == Marcatore) { // fill byte
            ++i;
            continue;
        }
        if (tipo == 0x01 || (tipo >= 0xD0 && tipo <= 0xD7)) { // markers without a segment
            i += 2;
            continue;
        }
        if (tipo == FineImmagine)
            return false; // no scan at all: the decoder refuses it by itself
        if (i + 3 >= dati.size())
            return true;
        const qsizetype lunghezza = (qsizetype(Byte(dati, i + 2)) << 8) | Byte(dati, i + 3);
        if (lunghezza < 2)
            return true;
        const qsizetype dopo = i + 2 + lunghezza;
        if (dopo > dati.size())
            return true;
        if (tipo == InizioScansione) {
            // Entropy-coded data never holds FF D9 (an FF there is followed
            // by 00 or a restart marker), so the first one ends the picture.
            const char fine[] = {char(Marcatore), char(FineImmagine)};
            return dati.sliced(dopo).indexOf(QByteArrayView(fine, 2)) < 0;
        }
        i = dopo;
    }
    return true;
}

bool BitmapTroncato(QByteArrayView dati)
{
    if (dati.size() < 2 || dati[0] != 'B' || dati[1] != 'M')
        return false;
    if (dati.size() < 26)
        return true;
    if (Intero32(dati, 2) > quint64(dati.size())) // the file size its header declares
        return true;
    const qint64 inizioPixel = Intero32(dati, 10);
    const quint32 intestazione = Intero32(dati, 14);
    qint64 larghezza = 0, altezza = 0;
    quint32 bit = 0, compressione = 0;
    if (intestazione == 12) {
        larghezza = Intero16(dati, 18);
        altezza = Intero16(dati, 20);
        bit = Intero16(dati, 24);
    } else if (intestazione >= 40 && dati.size() >= 34) {
        larghezza = qint32(Intero32(dati, 18));
        altezza = qAbs(qint64(qint32(Intero32(dati, 22))));
        bit = Intero16(dati, 28);
        compressione = Intero32(dati, 30);
    } else {
        return false; // a header the decoder judges by itself
    }
    // Compressed rows have no fixed size; oversized pictures are refused anyway.
    if ((compressione != 0 && compressione != 3) || bit == 0 || bit > 32 || !DimensioneAmmessa(larghezza, altezza))
        return false;
    const qint64 riga = (larghezza * bit + 31) / 32 * 4;
    return inizioPixel + riga * altezza > dati.size();
}

QByteArray LeggiFileFoto(const QString &percorso)
{
    if (!QFileInfo(percorso).isFile())
        return {};
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > MassimoByte)
        return {};
    return file.readAll();
}

} // namespace ControlliFoto
