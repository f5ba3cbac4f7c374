#pragma once
// The one decoder of photo files, shared by every window that shows a photo
// and by the card report. It decodes JPEG and bitmap files only, within fixed
// limits of size, memory and time, and at the size the picture is shown.

#include "registry/ControlliFoto.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

// Decodes a JPEG or bitmap picture from dati. With a valid riquadro a larger
// picture is decoded scaled to fit it, proportions kept; without one it is
// given at its own size, or reduced by a half, a quarter or an eighth when
// that size would not fit the decoder's memory. A damaged, truncated or
// oversized picture, one that takes too long, a decoding stopped through
// annulla, or any other format gives a null image.
QImage DecodificaFoto(const QByteArray &dati, const QSize &riquadro = QSize(),
                      const std::atomic_bool *annulla = nullptr);

// The photo file percorso decoded the same way, read a piece at a time so
// that its bytes are never held whole; a pipe, a device or a file over
// ControlliFoto::MassimoByte gives a null image.
QImage DecodificaFileFoto(const QString &percorso, const QSize &riquadro = QSize(),
                          const std::atomic_bool *annulla = nullptr);
// The photo decoded from its bytes or from its file, as fonte keeps it.
QImage DecodificaFoto(const ControlliFoto::FonteFoto &fonte, const QSize &riquadro = QSize(),
                      const std::atomic_bool *annulla = nullptr);

// True when decoding dati is quick enough to be done while a window waits
// (a small picture of one scan); larger ones are decoded in the background.
bool DecodificaRapida(const QByteArray &dati);
// A photo kept by its file is always decoded in the background.
bool DecodificaRapida(const ControlliFoto::FonteFoto &fonte);

// The picture encoded in the format that the extension of nomeFile names
// (".jpg" gives JPEG); empty when the extension has no encoder.
QByteArray CodificaFoto(const QImage &immagine, const QString &nomeFile);

// A photo decoded away from the user-interface thread for one owner at a time.
// Starting a decoding drops the one under way; the picture reaches fatto on
// the user-interface thread, null when it cannot be decoded, unless the
// decoding was dropped first. The object must be a member of proprietario
// (or live as long as it): nothing reaches fatto once proprietario is gone.
class TDecodificaInSottofondo
{
public:
    TDecodificaInSottofondo() = default;
    TDecodificaInSottofondo(const TDecodificaInSottofondo &) = delete;
    TDecodificaInSottofondo &operator=(const TDecodificaInSottofondo &) = delete;
    ~TDecodificaInSottofondo() { annulla(); }

    void avvia(QObject *proprietario, ControlliFoto::FonteFoto fonte, QSize riquadro,
               std::function<void(const QImage &)> fatto);
    void annulla();
    bool inCorso() const { return m_annulla != nullptr; }

private:
    std::shared_ptr<std::atomic_bool> m_annulla; // stops the decoding under way
};
