/*
 * Converts between 8-bit text and QString one unit at a time. Bytes 0x80–0x9F go through
 * Tabella80, and every other byte keeps its own code. Encoding reverses the table with a linear
 * search, so both directions agree on every table entry.
 */
#include "app/CodePage.h"

#include <array>

namespace {

// Unicode of the bytes 0x80 to 0x9F; the undefined ones keep their own code.
constexpr std::array<char16_t, 32> Tabella80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Codes below 0x80 and from 0xA0 to 0xFF become their own byte. Any other code is looked up in
// Tabella80, where index i gives byte 0x80 + i; for example 0x0081 at index 1 gives 0x81 again. A
// code not in the table gives Sostituto.
char Codifica(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < Tabella80.size(); ++i) {
        if (Tabella80[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return CodePage::Sostituto;
}

} // namespace

namespace CodePage {

QString DaAnsi(const char *byte, qsizetype lunghezza)
{
    // One QChar per byte, so the string has exactly lunghezza units and every slot is written.
    QString testo(lunghezza, Qt::Uninitialized);
    QChar *out = testo.data();
    for (qsizetype i = 0; i < lunghezza; ++i) {
        const auto b = static_cast<unsigned char>(byte[i]);
        out[i] = QChar((b >= 0x80 && b < 0xA0) ? Tabella80[b - 0x80] : char16_t(b));
    }
    return testo;
}

QByteArray InAnsi(QStringView testo, qsizetype massimo)
{
    QByteArray byte;
    byte.reserve(massimo < 0 ? testo.size() : qMin(massimo, testo.size()));
    for (qsizetype i = 0; i < testo.size(); ++i) {
        // The limit is checked before each character, so massimo 0 yields an empty array and
        // massimo 3 yields at most 3 bytes.
        if (massimo >= 0 && byte.size() >= massimo)
            break;
        char16_t c = testo[i].unicode();
        // A character beyond the basic plane is one '?', not two.
        if (QChar::isHighSurrogate(c) && i + 1 < testo.size() && testo[i + 1].isLowSurrogate())
            ++i;
        byte.append(Codifica(c));
    }
    return byte;
}

} // namespace CodePage
