#pragma once
// Pictures and photo files made up for the tests.

#include <QByteArray>
#include <QImage>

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
