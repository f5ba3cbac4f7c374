#pragma once
// Checks made on the bytes of a photo file before it is decoded, so that a
// damaged or oversized file ends as the placeholder instead of a half-grey
// picture or an allocation the window cannot afford.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace ControlliFoto {

// Largest photo file read, and largest picture decoded at full size: a
// 12-megapixel camera photo fits well, a 50-megapixel one does not.
inline constexpr qint64 MassimoByte = 64 * 1024 * 1024;
inline constexpr qint64 MassimoPixel = 32'000'000;
// Memory the image reader may allocate for one picture, in megabytes (32
// megapixels of 32-bit pixels).
inline constexpr int LimiteAllocazioneMB = 128;

// True when dati starts like a JPEG stream but is cut short: its marker
// segments run off the end, or no end-of-image marker follows the first scan
// of the main picture (the decoder would fill the missing part with grey).
// False for complete JPEG streams and for data that is not JPEG at all.
bool JpegTroncato(QByteArrayView dati);

// True when dati starts like a bitmap file but holds fewer bytes than its
// header declares, or than the rows of an uncompressed picture need (the
// decoder would leave the missing rows blank). False for other data.
bool BitmapTroncato(QByteArrayView dati);

// True when a picture of larghezza × altezza may be decoded at full size.
inline bool DimensioneAmmessa(qint64 larghezza, qint64 altezza)
{
    return larghezza > 0 && altezza > 0 && larghezza * altezza <= MassimoPixel;
}

// The bytes of the photo file percorso, read whole: only a regular file of
// at most MassimoByte bytes (a pipe or a device could block for ever); empty
// otherwise.
QByteArray LeggiFileFoto(const QString &percorso);

} // namespace ControlliFoto
