/*
 * Indexes cards by fiscal code, keeping each code's first card in m_prima and any later cards in
 * m_altre.
 */
#include "manutenzione/IndiceCodici.h"

#include <algorithm>

namespace Manutenzione {

// Codes longer than the card field are refused, so aggiungi skips them and prima returns 0. Unused
// slots stay zero, and the hash covers only the first lunghezza units.
bool IndiceCodici::Chiave_(QStringView codice, Chiave &chiave)
{
    if (codice.size() > Massimo)
        return false;
    std::copy(codice.utf16(), codice.utf16() + codice.size(), chiave.caratteri.begin());
    chiave.lunghezza = static_cast<quint8>(codice.size());
    return true;
}

void IndiceCodici::aggiungi(QStringView codice, int numero)
{
    Chiave chiave;
    if (!Chiave_(codice, chiave))
        return;
    // The first card with a code goes to m_prima; every later one is appended to m_altre.
    if (m_prima.contains(chiave))
        m_altre[chiave].append(numero);
    else
        m_prima.insert(chiave, numero);
}

int IndiceCodici::prima(QStringView codice) const
{
    Chiave chiave;
    return Chiave_(codice, chiave) ? m_prima.value(chiave) : 0;
}

// Each duplicate lists its first card and then the later ones, and the list is sorted by the first
// card.
QList<IndiceCodici::Doppio> IndiceCodici::doppi() const
{
    QList<Doppio> doppi;
    for (auto i = m_altre.cbegin(); i != m_altre.cend(); ++i) {
        Doppio d {QString(reinterpret_cast<const QChar *>(i.key().caratteri.data()), i.key().lunghezza),
                  {m_prima.value(i.key())}};
        d.schede += i.value();
        doppi.append(std::move(d));
    }
    std::sort(doppi.begin(), doppi.end(),
              [](const Doppio &a, const Doppio &b) { return a.schede.first() < b.schede.first(); });
    return doppi;
}

} // namespace Manutenzione
