/*
 * Resolution is all or nothing: the first symbol that cannot be found discards the whole list. The
 * local QLibrary is destroyed on return, but destroying a QLibrary does not unload the library, so
 * the resolved pointers remain usable.
 */
#include "app/BibliotecaDinamica.h"

#include <QLibrary>

namespace BibliotecaDinamica {

QList<QFunctionPointer> Carica(const QString &nome, int versione, const QList<const char *> &simboli)
{
    QLibrary libreria(nome, versione);
    if (!libreria.load())
        return {};
    QList<QFunctionPointer> funzioni;
    for (const char *simbolo : simboli) {
        const QFunctionPointer funzione = libreria.resolve(simbolo);
        if (!funzione)
            return {};
        funzioni << funzione;
    }
    return funzioni;
}

} // namespace BibliotecaDinamica
