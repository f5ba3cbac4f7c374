/*
 * Case-folding find for lists. ContieneMinuscolo is a plain substring scan that folds only A to Z
 * on both sides. TrovaInLista walks the rows in a circle from a start chosen by comparing the text
 * with the one remembered in ultimoTesto.
 */
#include "app/TrovaInLista.h"

#include "app/Testo.h"

namespace {

inline char16_t Minuscola(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

bool ContieneMinuscolo(QStringView testo, QStringView cercato)
{
    const qsizetype n = testo.size();
    const qsizetype m = cercato.size();
    if (m == 0 || m > n)
        return false;
    const char16_t *t = testo.utf16();
    const char16_t *c = cercato.utf16();
    for (qsizetype i = 0; i + m <= n; ++i) {
        qsizetype j = 0;
        while (j < m && Minuscola(t[i + j]) == Minuscola(c[j]))
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

EsitoTrova TrovaInLista(int numeroRighe, const std::function<QString(int)> &riga, int selezionata, QStringView testo,
                        QString &ultimoTesto)
{
    EsitoTrova esito;
    if (numeroRighe <= 0) {
        esito.listaVuota = true;
        return esito;
    }
    // An out-of-range selection counts as the first row, which is also what is reported when
    // nothing matches.
    if (selezionata < 0 || selezionata >= numeroRighe)
        selezionata = 0;
    esito.selezione = selezionata;

    const QString cercato = Testo::Minuscolo(testo);
    const bool nuova = cercato != ultimoTesto;
    // A new find looks at the first row first; a find next looks at the row
    // after the selected one first and at the selected one last.
    const int partenza = nuova ? 0 : selezionata;
    const int primo = nuova ? 0 : 1;
    if (!cercato.isEmpty()) {
        // Example: 5 rows, row 3 selected, same text: passo runs 1 to 5 and i is 4, 0, 1, 2, 3.
        for (int passo = primo; passo < numeroRighe + primo; ++passo) {
            const int i = (partenza + passo) % numeroRighe;
            if (ContieneMinuscolo(riga(i), cercato)) {
                esito.selezione = i;
                esito.trovata = true;
                break;
            }
        }
    }
    // Stored even when nothing is found, so searching again with the same text continues after the
    // selection.
    ultimoTesto = cercato;
    return esito;
}

EsitoTrova TrovaInLista(const QStringList &righe, int selezionata, QStringView testo, QString &ultimoTesto)
{
    return TrovaInLista(
        static_cast<int>(righe.size()), [&righe](int i) { return righe.at(i); }, selezionata, testo, ultimoTesto);
}
