#pragma once
// The cards of an archive by fiscal code, kept small: for each code its
// first card and the count, and the card numbers only of the codes held by
// more than one card. No text of a card is kept, so the memory for a
// million cards stays a few tens of megabytes; a reader that must name a
// card reads it again (LetturaRecord::Consulta).
#include "archive/TSchedaDipendente.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>

namespace Manutenzione {

class IndiceCodici
{
public:
    // Notes card numero under codice (trimmed, as the archive reads it).
    void aggiungi(QStringView codice, int numero);
    // The first card with codice; 0 when no card has it.
    int prima(QStringView codice) const;

    struct Doppio {
        QString codice;
        QList<int> schede; // in archive order
    };
    // The codes held by more than one card, in the order of their first cards.
    QList<Doppio> doppi() const;

private:
    // A code fits the field of its card: one character per stored byte.
    static constexpr int Massimo = TSchedaDipendente::Capacita[TSchedaDipendente::CodFisc];
    struct Chiave {
        std::array<char16_t, Massimo> caratteri {};
        quint8 lunghezza = 0;
        bool operator==(const Chiave &) const = default;
        friend size_t qHash(const Chiave &chiave, size_t seme) noexcept
        {
            return qHashBits(chiave.caratteri.data(), sizeof(char16_t) * chiave.lunghezza, seme);
        }
    };
    static bool Chiave_(QStringView codice, Chiave &chiave);

    QHash<Chiave, int> m_prima; // code -> its first card
    QHash<Chiave, QList<int>> m_altre; // code -> its later cards, for codes held more than once
};

} // namespace Manutenzione
