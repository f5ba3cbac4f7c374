#pragma once
// A shared library loaded the first time it is needed, so that a program
// starts without it and without the libraries it brings: the commands of
// the maintenance program start on Qt Core alone.

#include <QFunctionPointer>
#include <QList>
#include <QString>

namespace BibliotecaDinamica {

// Loads the library nome of the major version versione (libnome.so.versione)
// and resolves simboli; the functions in their order, or an empty list when
// the library or one of them is missing. The library stays loaded for the
// rest of the run.
QList<QFunctionPointer> Carica(const QString &nome, int versione, const QList<const char *> &simboli);

} // namespace BibliotecaDinamica

// For a struct of function pointers named as the functions: ORV_NOME_FUNZIONE
// lists the names, ORV_ASSEGNA_FUNZIONE fills member nome of struttura from
// the list funzioni, counted by indice.
#define ORV_NOME_FUNZIONE(nome) #nome,
#define ORV_ASSEGNA_FUNZIONE(struttura, funzioni, indice, nome)                                                        \
    struttura.nome = reinterpret_cast<decltype(struttura.nome)>(funzioni[indice++]);
