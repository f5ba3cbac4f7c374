/*
 * Loads libzip at run time, at most once, and hands out its function pointers. Carica fills a
 * static BibliotecaZip from the list that BibliotecaDinamica returns for the names in
 * ORV_FUNZIONI_ZIP, and Zip keeps the outcome.
 */
#include "manutenzione/BibliotecaZip.h"

#include "app/BibliotecaDinamica.h"

namespace Manutenzione {

namespace {

// The major version the program was built against: the one whose calls it makes.
constexpr int VersioneZip = 4;

const BibliotecaZip *Carica()
{
    static BibliotecaZip zip;
    const QList<QFunctionPointer> funzioni =
        BibliotecaDinamica::Carica(QStringLiteral("zip"), VersioneZip, {ORV_FUNZIONI_ZIP(ORV_NOME_FUNZIONE)});
    // An empty list means the library, or one of its functions, could not be had; then no member
    // is filled.
    if (funzioni.isEmpty())
        return nullptr;
    qsizetype indice = 0;
#define ORV_ASSEGNA_ZIP(nome) ORV_ASSEGNA_FUNZIONE(zip, funzioni, indice, nome)
    ORV_FUNZIONI_ZIP(ORV_ASSEGNA_ZIP)
#undef ORV_ASSEGNA_ZIP
    return &zip;
}

} // namespace

const BibliotecaZip *Zip()
{
    // A function-local static is initialised only once, so a failed load is remembered and Carica
    // is never retried.
    static const BibliotecaZip *const zip = Carica();
    return zip;
}

QString MessaggioZipMancante()
{
    return QStringLiteral("la libreria libzip (versione %1) non è installata o non si può caricare").arg(VersioneZip);
}

} // namespace Manutenzione
