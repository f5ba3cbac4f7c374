#pragma once
// The photo box of the registry window. It shows one picture scaled to fit
// and remembers where the picture came from: a card's photo file is written
// only once the user has changed the picture (loaded one, imported one from
// the camera, removed it), so that a photo the box could not show, or showed
// unchanged, keeps its file byte for byte. Large pictures are decoded in the
// background, with the placeholder shown meanwhile; the bytes of a large file
// are not kept but read again from it when the picture is wanted whole.

#include "app/ui/UiForme.h"
#include "registry/ui/UiDecodificaFoto.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <memory>

class TFotoDipendente : public TImmagine
{
    Q_OBJECT
public:
    using TImmagine::TImmagine;
    ~TFotoDipendente() override;

    // The card's photo file percorso into the box, or segnaposto when it
    // cannot be shown. The box then stands for that file as it is: saving the
    // card leaves the file alone until the user changes the picture.
    void leggiFoto(const QString &percorso, const QImage &segnaposto);
    // A JPEG or bitmap file chosen by the user: a change of the picture. When
    // it cannot be shown, segnaposto takes its place.
    void caricaFile(const QString &percorso, const QImage &segnaposto);
    // Shows immagine, kept at its full size: a change of the picture.
    void impostaImmagine(const QImage &immagine);
    // Shows segnaposto standing for the card's photo file percorso as it is,
    // after the picture could not be written there: no change of the picture,
    // so a later plain save leaves that file alone.
    void mostraSegnaposto(const QImage &segnaposto, const QString &percorso);

    // The picture at its full size (a file loaded is decoded again); null
    // when nothing can be decoded. A pixmap put into the box directly counts
    // as the picture at the size it was given.
    QImage immagine() const;
    // True while a picture is being decoded in the background.
    bool inDecodifica() const { return m_decodifica.inCorso(); }
    // True when the user changed the picture since the card's photo file was
    // read or written.
    bool cambiata() const;
    // The picture fitted into riquadro, proportions kept, never enlarged: a
    // large photo file is decoded straight at that size.
    QImage immagine(const QSize &riquadro) const;
    // The photo file the box shows, as the box keeps it (its bytes, or the
    // place of a large one); empty when the box shows a picture given whole or
    // changed since.
    ControlliFoto::FonteFoto fonte() const;

    // Writes the picture to percorso, encoded as its extension says.
    bool esporta(const QString &percorso) const;
    // Writes the picture as the card's JPEG photo file percorso, unless the
    // box still stands, unchanged, for that very file: then the file keeps
    // its bytes (and when it has gone, the picture shown is written).
    bool archivia(const QString &percorso);

Q_SIGNALS:
    // A background decoding has ended and its result is shown.
    void decodificata();

private:
    // True while the box shows the pixmap this class put there last.
    bool invariata() const;
    void mostra(const QImage &anteprima);
    void mostraFonte(ControlliFoto::FonteFoto fonte, const QImage &segnaposto);
    void concludi(const QImage &anteprima, const QImage &segnaposto);
    void annullaDecodifica();
    bool jpegIntatto() const;
    bool scriviFile(const QString &percorso, const QString &comeNome) const;

    ControlliFoto::FonteFoto m_fonte; // the file loaded
    QImage m_piena; // a picture given whole (placeholder, camera)
    qint64 m_chiave = 0; // cache key of the pixmap shown
    bool m_cambiata = false; // changed by the user since m_fileScheda was read
    QString m_fileScheda; // the card's photo file the box stands for
    TDecodificaInSottofondo m_decodifica;
};
