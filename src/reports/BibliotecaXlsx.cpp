#include "reports/BibliotecaXlsx.h"

#include "app/BibliotecaDinamica.h"

namespace {

// The major version the program was built against: the one whose calls it makes.
constexpr int VersioneXlsx = 4;

const BibliotecaXlsx *Carica()
{
    static BibliotecaXlsx xlsx;
    const QList<QFunctionPointer> funzioni =
        BibliotecaDinamica::Carica(QStringLiteral("xlsxwriter"), VersioneXlsx, {ORV_FUNZIONI_XLSX(ORV_NOME_FUNZIONE)});
    if (funzioni.isEmpty())
        return nullptr;
    qsizetype indice = 0;
#define ORV_ASSEGNA_XLSX(nome) ORV_ASSEGNA_FUNZIONE(xlsx, funzioni, indice, nome)
    ORV_FUNZIONI_XLSX(ORV_ASSEGNA_XLSX)
#undef ORV_ASSEGNA_XLSX
    return &xlsx;
}

} // namespace

const BibliotecaXlsx *Xlsx()
{
    static const BibliotecaXlsx *const xlsx = Carica();
    return xlsx;
}
