#include "manutenzione/BibliotecaZip.h"

#include <QLibrary>

namespace Manutenzione {

namespace {

// The major version the program was built against: the one whose calls it makes.
constexpr int VersioneZip = 4;

const BibliotecaZip *Carica()
{
    static BibliotecaZip zip;
    QLibrary libreria(QStringLiteral("zip"), VersioneZip);
    if (!libreria.load())
        return nullptr;
    bool completa = true;
#define ORV_RISOLVI_ZIP(nome)                                                                                          \
    zip.nome = reinterpret_cast<decltype(zip.nome)>(libreria.resolve(#nome));                                          \
    completa = completa && zip.nome;
    ORV_FUNZIONI_ZIP(ORV_RISOLVI_ZIP)
#undef ORV_RISOLVI_ZIP
    // Left loaded for the rest of the run: the functions stay valid.
    return completa ? &zip : nullptr;
}

} // namespace

const BibliotecaZip *Zip()
{
    static const BibliotecaZip *const zip = Carica();
    return zip;
}

QString MessaggioZipMancante()
{
    return QStringLiteral("la libreria libzip (versione %1) non è installata o non si può caricare").arg(VersioneZip);
}

} // namespace Manutenzione
