#pragma once
// Pictures and photo files made up for the tests.

#include <QByteArray>
#include <QImage>

#include <cstdlib>
#include <functional>

#include <jpeglib.h>

// A picture whose decoding shows if it was cut short: noise everywhere.
inline QImage Rumore(const QSize &dimensione)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    quint32 x = 12345;
    for (int r = 0; r < immagine.height(); ++r) {
        for (int c = 0; c < immagine.width(); ++c) {
            x = x * 1103515245u + 12345u;
            immagine.setPixel(c, r, x >> 8);
        }
    }
    return immagine;
}

// The JPEG stream with APP9 segments after its start marker, grown beyond
// byte bytes: a photo file too large to be held in memory, whose padding the
// decoder skips.
inline QByteArray Imbottito(const QByteArray &jpeg, qint64 byte)
{
    const QByteArray segmento = QByteArray::fromHex("FFE9FFFF") + QByteArray(65533, 'x');
    return jpeg.left(2) + segmento.repeated(int(byte / segmento.size()) + 1) + jpeg.mid(2);
}

// A JPEG of larghezza × altezza made row by row with libjpeg, so that the
// picture never stands whole in memory: riempi fills each row of samples
// (componenti bytes a pixel, RGB or grey).
inline QByteArray JpegARighe(int larghezza, int altezza, int componenti, bool progressivo, int qualita,
                             const std::function<void(int riga, uchar *campioni)> &riempi)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errori {};
    info.err = jpeg_std_error(&errori);
    jpeg_create_compress(&info);
    unsigned char *uscita = nullptr;
    unsigned long dimensione = 0;
    jpeg_mem_dest(&info, &uscita, &dimensione);
    info.image_width = JDIMENSION(larghezza);
    info.image_height = JDIMENSION(altezza);
    info.input_components = componenti;
    info.in_color_space = componenti == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, qualita, TRUE);
    if (progressivo)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    QByteArray riga(qsizetype(larghezza) * componenti, '\0');
    while (info.next_scanline < info.image_height) {
        riempi(int(info.next_scanline), reinterpret_cast<uchar *>(riga.data()));
        JSAMPROW righe[] = {reinterpret_cast<JSAMPROW>(riga.data())};
        jpeg_write_scanlines(&info, righe, 1);
    }
    jpeg_finish_compress(&info);
    const QByteArray dati(reinterpret_cast<const char *>(uscita), qsizetype(dimensione));
    jpeg_destroy_compress(&info);
    std::free(uscita);
    return dati;
}

// The stream with its last scan repeated volte more times.
inline QByteArray ScansioneRipetuta(const QByteArray &jpeg, int volte)
{
    const qsizetype ultima = jpeg.lastIndexOf(QByteArray::fromHex("FFDA"));
    const QByteArray scansione = jpeg.mid(ultima, jpeg.size() - 2 - ultima);
    return jpeg.left(jpeg.size() - 2) + scansione.repeated(volte) + QByteArray::fromHex("FFD9");
}

// The stream with the size in its frame header replaced.
inline QByteArray Dimensioni(QByteArray jpeg, quint16 larghezza, quint16 altezza, const char *frame = "FFC0")
{
    const qsizetype sof = jpeg.indexOf(QByteArray::fromHex(frame));
    const char nuovi[] = {char(altezza >> 8), char(altezza), char(larghezza >> 8), char(larghezza)};
    return jpeg.replace(sof + 5, 4, QByteArray(nuovi, 4));
}

// A bitmap header of 8 bits a pixel, RLE8-compressed, with its palette and a
// few bytes of runs: about 1 KB that declares larghezza × altezza.
inline QByteArray BitmapRle(qint32 larghezza, qint32 altezza)
{
    QByteArray bmp(54 + 1024, '\0');
    const auto intero = [&bmp](int posizione, quint32 valore, int byte) {
        for (int i = 0; i < byte; ++i)
            bmp[posizione + i] = char(valore >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    const QByteArray corse = QByteArray::fromHex("FF01FF01FF010000FF02FF020001");
    intero(2, quint32(bmp.size() + corse.size()), 4);
    intero(10, 54 + 1024, 4);
    intero(14, 40, 4);
    intero(18, quint32(larghezza), 4);
    intero(22, quint32(altezza), 4);
    intero(26, 1, 2);
    intero(28, 8, 2);
    intero(30, 1, 4); // RLE8
    intero(46, 256, 4);
    return bmp + corse;
}
