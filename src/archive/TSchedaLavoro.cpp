/*
 * Moves a Lavoro's five texts into and out of the stored entry one field at a time, and builds its
 * display row.
 */
#include "archive/TSchedaLavoro.h"

#include "app/Testo.h"

TSchedaLavoro::TSchedaLavoro(const Lavoro &lavoro)
{
    impostaCampo(Data, lavoro.data);
    impostaCampo(Attivita, lavoro.attivita);
    impostaCampo(Luogo, lavoro.luogo);
    impostaCampo(Orario, lavoro.orario);
    impostaCampo(TotOre, lavoro.totOre);
}

Lavoro TSchedaLavoro::lavoro() const
{
    return {campo(Data), campo(Attivita), campo(Luogo), campo(Orario), campo(TotOre)};
}

namespace {

// The trimmed text followed by blanks, cut to exactly n characters.
QString Allinea(QStringView testo, qsizetype n)
{
    return Testo::Rifila(testo).leftJustified(n, u' ', true);
}

} // namespace

QString RigaLavoro(const Lavoro &lavoro)
{
    // Each column is padded or cut to its width, so rows line up; an activity of 50 characters
    // shows its first 46, while the hours are never cut.
    return Allinea(lavoro.attivita, 46) + u"   Data: " + Allinea(lavoro.data, 10) + u"  Luogo: "
        + Allinea(lavoro.luogo, 28) + u"  Orario: " + Allinea(lavoro.orario, 26) + u"  Tot. ore: "
        + Testo::Rifila(lavoro.totOre);
}
