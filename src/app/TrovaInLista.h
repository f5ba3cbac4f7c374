#pragma once
// Find in a list of rows, one behaviour for every list that has a "Trova"
// button: the lower-cased find text is looked for in the lower-cased rows
// (letters A to Z only); a new text starts at the first row, the same text
// again goes on after the selected row, wrapping from the last row to the
// first. An empty text is found nowhere.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

struct EsitoTrova {
    // The list has no row: nothing was searched and the last text is kept.
    bool listaVuota = false;
    // The row to be selected afterwards: the row found, or the selection as
    // it stands (the first row when none was selected).
    int selezione = -1;
    bool trovata = false;
};

// riga(i) gives the text of row i, 0 <= i < numeroRighe; selezionata is the
// selected row or -1 for none. ultimoTesto is the lower-cased text of the
// previous find of the same list, and becomes the lower-cased testo.
EsitoTrova TrovaInLista(int numeroRighe, const std::function<QString(int)> &riga, int selezionata, QStringView testo,
                        QString &ultimoTesto);
EsitoTrova TrovaInLista(const QStringList &righe, int selezionata, QStringView testo, QString &ultimoTesto);

// True when cercato, lower-cased, occurs in testo lower-cased; false for an
// empty cercato.
bool ContieneMinuscolo(QStringView testo, QStringView cercato);
