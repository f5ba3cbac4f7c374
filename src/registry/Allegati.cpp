#include "registry/Allegati.h"

#include "app/NomiFile.h"
#include "app/Testo.h"

#include <QDir>

namespace Allegati {

QString Cartella(const QString &cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(NomeCartella);
}

QString Documento(const QString &cartellaProgramma, QStringView nome)
{
    const QString rifilato = Testo::Rifila(nome);
    if (!NomeFileAmmesso(rifilato))
        return {};
    return QDir(Cartella(cartellaProgramma)).filePath(rifilato);
}

QString ComandoApri(const QString &cartellaProgramma, QStringView nome)
{
    const QString documento = Documento(cartellaProgramma, nome);
    if (documento.isEmpty())
        return {};
    return u'"' + QDir::toNativeSeparators(documento) + u'"';
}

} // namespace Allegati
