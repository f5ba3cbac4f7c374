#include "registry/Slideshow.h"

#include "app/Testo.h"

namespace Slideshow {

Passo PassoSlideshow(QStringView posizione, int conta)
{
    const QString testo = Testo::Rifila(posizione);
    // The label holds only what this step wrote: empty, "0" or a number.
    const int p = testo.isEmpty() ? 0 : testo.toInt();
    if (conta <= 0)
        return {Passo::ArchivioVuoto, 0, QString()};
    if (p < conta)
        return {Passo::Mostra, p + 1, QString::number(p + 1)};
    if (p == conta)
        return {Passo::Riavvolgi, 0, QStringLiteral("0")};
    return {Passo::Niente, 0, testo};
}

} // namespace Slideshow
