#include "registry/Webcam.h"

#include <QFileInfo>

namespace Webcam {

QString NomeJpeg(const QString &file)
{
    if (file.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    return file + u".jpg";
}

} // namespace Webcam
