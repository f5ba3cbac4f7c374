/*
 * Completes the file name a captured photo is saved under, and builds the message shown when
 * saving fails.
 */
#include "registry/Webcam.h"

#include "app/FileSicuro.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Webcam {

QString NomeJpeg(const QString &file)
{
    // An empty name stays empty; "Foto" becomes "Foto.jpg", while "Foto.png" is kept.
    if (file.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    return file + u".jpg";
}

QString Testi::FotoNonSalvata(const QString &file, int errore)
{
    // A negative errore is not a system code: it stands for an unknown image format.
    const QString motivo = errore < 0 ? u"l'estensione del nome non indica un formato di immagine conosciuto"_s
                                      : FileSicuro::Causa(errore);
    return u"Impossibile salvare la foto nel file:\r\n"_s + QDir::toNativeSeparators(file) + u"\r\n\r\nMotivo: "_s
        + motivo + u".\r\n\r\nLa foto catturata resta nella finestra: si può salvarla altrove."_s;
}

} // namespace Webcam
