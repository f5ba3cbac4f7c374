#pragma once
// The photo box of the registry window. It shows one picture scaled to fit
// and remembers where the picture came from, so that a photo saved again
// without change keeps its file instead of being encoded once more, and so
// that a large photo is decoded at full size only when it is written.

#include "app/ui/UiForme.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a JPEG or bitmap picture from dati. With a valid riquadro a larger
// picture is decoded scaled to fit it, proportions kept. A damaged, truncated
// or oversized picture, or any other format, gives a null image.
QImage DecodificaFoto(const QByteArray &dati, const QSize &riquadro = QSize());

// The picture encoded in the format that the extension of nomeFile names
// (".jpg" gives JPEG); empty when the extension has no encoder.
QByteArray CodificaFoto(const QImage &immagine, const QString &nomeFile);

class TFotoDipendente : public TImmagine
{
    Q_OBJECT
public:
    using TImmagine::TImmagine;

    // Shows the picture of a JPEG or bitmap file. On any failure the box is
    // left as it was and false is returned.
    bool carica(const QString &percorso);
    // Shows immagine, kept at its full size.
    void impostaImmagine(const QImage &immagine);

    // The picture at its full size (a file loaded is decoded again); null
    // when nothing can be decoded. A pixmap put into the box directly counts
    // as the picture at the size it was given.
    QImage immagine() const;
    // The picture fitted into riquadro, proportions kept, never enlarged: a
    // large photo file is decoded straight at that size.
    QImage immagine(const QSize &riquadro) const;

    // Writes the picture to percorso, encoded as its extension says.
    bool esporta(const QString &percorso) const;
    // Writes the picture as the JPEG photo file percorso. When the box still
    // holds the very picture loaded from that file, the file keeps its bytes.
    bool archivia(const QString &percorso) const;

private:
    // True while the box shows the pixmap this class put there last.
    bool invariata() const;
    void mostra(const QImage &anteprima);

    QByteArray m_dati; // bytes of the file loaded, as read
    QString m_origine; // that file's path
    QImage m_piena; // a picture given whole (placeholder, camera)
    qint64 m_chiave = 0; // cache key of the pixmap shown
};
