#include "checks/CifreControllo.h"

#include <array>

namespace {

// Values of the odd positions for 0-9 and A-Z; even positions count a digit
// as itself and a letter as its place in the alphabet from 0.
constexpr std::array<int, 26> ValoriDispari = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                               20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

bool Cifra(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool Lettera(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

int ValoreDispari(char16_t c)
{
    if (Cifra(c))
        return ValoriDispari[static_cast<std::size_t>(c - u'0')];
    if (Lettera(c))
        return ValoriDispari[static_cast<std::size_t>(c - u'A')];
    return 0;
}

int ValorePari(char16_t c)
{
    if (Cifra(c))
        return c - u'0';
    return Lettera(c) ? c - u'A' : 0;
}

// The check letter shared by fiscal codes and the CIN of bank accounts: odd
// and even positions from 1, sum modulo 26. The seven signs between '9' and
// 'A' (':' to '@') count 0 where segni allows them; any other character
// makes the letter null.
QChar LetteraControllo(QStringView testo, bool segni)
{
    int somma = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        const bool segno = c > u'9' && c < u'A';
        if (!Cifra(c) && !Lettera(c) && !(segni && segno))
            return {};
        somma += (i % 2 == 0) ? ValoreDispari(c) : ValorePari(c);
    }
    return QChar(u'A' + somma % 26);
}

} // namespace

QChar CarattereControlloCodiceFiscale(QStringView primi15)
{
    Q_ASSERT(primi15.size() == 15);
    return LetteraControllo(primi15, true);
}

QChar CifraControlloPartitaIva(QStringView primi10)
{
    Q_ASSERT(primi10.size() == 10);
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        const int cifra = primi10[i].unicode() - u'0';
        if (i % 2 == 0) {
            somma += cifra;
        } else {
            const int doppio = 2 * cifra;
            somma += doppio > 9 ? doppio - 9 : doppio;
        }
    }
    return QChar(u'0' + (10 - somma % 10) % 10);
}

QChar CinIban(QStringView bban22)
{
    Q_ASSERT(bban22.size() == 22);
    return LetteraControllo(bban22, false);
}

int Modulo97(QStringView testo)
{
    // Digit by digit: (r * 10 + d) mod 97 gives the same remainder as any
    // split of the digit string into pieces.
    int resto = 0;
    for (QChar c : testo) {
        const char16_t u = c.unicode();
        if (Cifra(u))
            resto = (resto * 10 + (u - u'0')) % 97;
        else if (Lettera(u))
            resto = (resto * 100 + (u - u'A' + 10)) % 97;
        else
            return -1;
    }
    return resto;
}

QString CifreControlloIban(QStringView paese, QStringView bban)
{
    // National part, country code and "00", letters as 10..35, modulo 97.
    const QString testo = bban.toString() + paese + u"00";
    const int resto = Modulo97(testo);
    Q_ASSERT(resto >= 0);
    return QString::number(98 - resto).rightJustified(2, u'0');
}
