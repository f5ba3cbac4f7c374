#pragma once
// Length-prefixed 8-bit text fields of fixed capacity: one length byte, then
// capacity bytes of which the first "length" hold the value.

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace CampiTesto {

// Field to text: the used bytes from the code page, trimmed. A length byte
// greater than the capacity reads as the capacity.
QString Leggi(const char *campo, int capacita);
// Length of the value, clamped to the capacity.
int Lunghezza(const char *campo, int capacita);
// Text to field: trimmed, encoded, cut to the capacity; the bytes after the
// value are zero-filled.
void Scrivi(char *campo, int capacita, QStringView testo);

// Offsets of the length bytes of consecutive fields.
template<std::size_t N> constexpr std::array<int, N> Posizioni(const std::array<int, N> &capacita)
{
    std::array<int, N> posizioni {};
    int posizione = 0;
    for (std::size_t i = 0; i < N; ++i) {
        posizioni[i] = posizione;
        posizione += 1 + capacita[i];
    }
    return posizioni;
}

template<std::size_t N> constexpr int Dimensione(const std::array<int, N> &capacita)
{
    int totale = 0;
    for (int c : capacita)
        totale += 1 + c;
    return totale;
}

} // namespace CampiTesto
