#include "checks/CifreControllo.h"

#include <array>

namespace {

// Values of the odd positions for 0-9 and A-Z; even positions count a digit
// as itself and a letter as its place in the alphabet from 0.
constexpr std::array<int, 26> ValoriDispari = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                               20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

int ValoreDispari(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return ValoriDispari[static_cast<std::size_t>(c - u'0')];
    return ValoriDispari[static_cast<std::size_t>(c - u'A')];
}

int ValorePari(char16_t c)
{
    return (c >= u'0' && c <= u'9') ? c - u'0' : c - u'A';
}

bool CifraOLettera(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

// The check letter shared by fiscal codes and the CIN of bank accounts: odd
// and even positions from 1, sum modulo 26.
QChar LetteraControllo(QStringView testo)
{
    int somma = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        if (!CifraOLettera(c))
            return {};
        somma += (i % 2 == 0) ? ValoreDispari(c) : ValorePari(c);
    }
    return QChar(u'A' + somma % 26);
}

} // namespace

QChar CarattereControlloCodiceFiscale(QStringView primi15)
{
    Q_ASSERT(primi15.size() == 15);
    return LetteraControllo(primi15);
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
    return LetteraControllo(bban22);
}

QString CifreControlloIban(QStringView paese, QStringView bban)
{
    // National part, country code and "00", letters as 10..35, modulo 97.
    int resto = 0;
    auto aggiungi = [&resto](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            resto = (resto * 10 + (u - u'0')) % 97;
        } else {
            Q_ASSERT(u >= u'A' && u <= u'Z');
            resto = (resto * 100 + (u - u'A' + 10)) % 97;
        }
    };
    for (QChar c : bban)
        aggiungi(c);
    for (QChar c : paese)
        aggiungi(c);
    aggiungi(u'0');
    aggiungi(u'0');
    return QString::number(98 - resto).rightJustified(2, u'0');
}
