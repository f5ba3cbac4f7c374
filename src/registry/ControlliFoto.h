#pragma once
// Checks made on the bytes of a photo file before it is decoded, so that a
// damaged or hostile file ends as the placeholder instead of a half-grey
// picture, an allocation the program cannot afford or a decoding that never
// ends. Every estimate here is made from the headers alone.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

class QIODevice;

namespace ControlliFoto {

// Largest photo file read.
inline constexpr qint64 MassimoByte = 64 * 1024 * 1024;
// Largest photo file held in memory while it is shown; a larger one is read
// from its file again at each decoding, so that its bytes and a decoding
// never add up beyond the memory of one decoding and this.
inline constexpr qint64 MassimoByteTenuti = 8 * 1024 * 1024;
// Largest picture a JPEG header may declare: it is decoded at the size shown
// (down to an eighth of each side), so a 100-megapixel camera photo fits.
inline constexpr qint64 MassimoPixelJpeg = 128'000'000;
// Memory one decoding may take beside the file's bytes: the picture it gives,
// or the coefficients a progressive JPEG keeps for all its scans.
inline constexpr qint64 MemoriaDecodifica = 48 * 1024 * 1024;
// Largest picture given at full size (4 bytes a pixel within the memory
// above); a larger JPEG is given reduced by a half, a quarter or an eighth.
inline constexpr qint64 MassimoPixelPieni = MemoriaDecodifica / 4;
// Work allowed for a JPEG of several scans: blocks of 8 × 8 times scans. A
// 16-megapixel progressive photo of ten scans takes under 4 million.
inline constexpr qint64 MassimoLavoroScansioni = 16'000'000;
inline constexpr int MassimoScansioni = 100;
// A decoding that works longer than this (processor time) is abandoned.
inline constexpr int MassimoMillisecondi = 1000;
// Memory the image reader may allocate for one bitmap, in megabytes.
inline constexpr int LimiteAllocazioneMB = int(MemoriaDecodifica / (1024 * 1024));

// What the marker segments of a JPEG stream tell.
struct Jpeg {
    bool segmentiInteri = false; // every segment up to the scans lies whole in the data
    qint64 larghezza = 0;
    qint64 altezza = 0;
    int componenti = 0;
    bool progressivo = false;
    int scansioni = 0; // start-of-scan markers of the main picture
    qint64 blocchi = 0; // 8 × 8 blocks of all components
    bool fine = false; // an end-of-image marker follows the last scan
    int orientamento = 1; // Exif orientation, 1 (upright) to 8
};

// The JPEG stream's structure; nothing when dati does not start like a JPEG.
// An embedded thumbnail lies inside an APPn segment and is skipped whole.
std::optional<Jpeg> AnalizzaJpeg(QByteArrayView dati);
// The same, read from file's start in pieces of pezzo bytes: no more than a
// piece and a segment are held, whatever the file's size.
std::optional<Jpeg> AnalizzaJpeg(QIODevice &file, qint64 pezzo = 1024 * 1024);

// True when a stream so made may be decoded within the limits above. A stream
// whose end marker is missing is taken when it has a single scan: the decoder
// then tells whether its image data is whole.
bool JpegAmmesso(const Jpeg &jpeg);

// True when dati starts like a JPEG stream but is cut short: its marker
// segments run off the end, or a picture of several scans has no end marker.
// False for streams that lack only the end marker of their single scan, for
// complete streams and for data that is not JPEG at all.
bool JpegTroncato(QByteArrayView dati);

// What the header of a bitmap file tells.
struct Bitmap {
    qint64 larghezza = 0;
    qint64 altezza = 0;
    quint32 bit = 0;
    quint32 compressione = 0;
    bool troncato = false; // fewer bytes than its header or its rows need
};

// The bitmap's header; nothing when dati does not start like a bitmap.
std::optional<Bitmap> AnalizzaBitmap(QByteArrayView dati);
// The same from the first bytes of a file of dimensione bytes (the header
// takes 34).
std::optional<Bitmap> AnalizzaBitmap(QByteArrayView testa, qint64 dimensione);

// True when dati starts like a bitmap file but holds fewer bytes than its
// header declares, or than the rows of an uncompressed picture need (the
// decoder would leave the missing rows blank). False for other data.
bool BitmapTroncato(QByteArrayView dati);

// True when a bitmap so made may be decoded at full size within the memory
// allowed: the picture read, and its copy in 32-bit colour when it has a
// palette.
bool BitmapAmmesso(const Bitmap &bitmap);

// The bytes of the photo file percorso, read whole: only a regular file of
// at most MassimoByte bytes (a pipe or a device could block for ever); empty
// otherwise.
QByteArray LeggiFileFoto(const QString &percorso);

// A photo file as a window keeps it while showing it: the bytes of a small
// file, or the place of a larger one, which is read again, piece by piece, at
// each decoding, so that its bytes are never held whole beside a decoding.
struct FonteFoto {
    QByteArray dati; // a file of at most MassimoByteTenuti bytes, as read
    QString percorso; // a larger file
    qint64 dimensione = -1; // the larger file's size and time of change when
    qint64 modificato = -1; // it was looked at, in milliseconds since 1970

    bool vuota() const { return dati.isEmpty() && percorso.isEmpty(); }
    bool inFile() const { return !percorso.isEmpty(); }
    // True unless the larger file has changed or gone since it was looked at.
    bool invariata() const;
    // True when the picture is a JPEG stream (it starts like one).
    bool jpeg() const;
};

// The photo file percorso as a window keeps it; empty when it is not a
// regular file of at most MassimoByte bytes, as for LeggiFileFoto.
FonteFoto LeggiFonteFoto(const QString &percorso);

} // namespace ControlliFoto
