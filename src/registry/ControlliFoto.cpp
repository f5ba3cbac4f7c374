#include "registry/ControlliFoto.h"

namespace ControlliFoto {

namespace {
constexpr uchar Marcatore = 0xFF;
constexpr uchar InizioImmagine = 0xD8; // SOI
constexpr uchar FineImmagine = 0xD9;   // EOI
constexpr uchar InizioScansione = 0xDA; // SOS

uchar Byte(QByteArrayView dati, qsizetype i)
{
    return static_cast<uchar>(dati[i]);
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

} // namespace ControlliFoto
