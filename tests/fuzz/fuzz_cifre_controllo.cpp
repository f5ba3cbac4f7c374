// The check characters of the identifiers on any identifier of the right
// form (built from the input bytes): always a character of the form its
// identifier needs, and an IBAN completed with its check digits checks.

#include "Fuzz.h"

#include "checks/CifreControllo.h"

namespace {

// A letter or digit (A-Z, 0-9), or a digit only, for each input byte.
QString Forma(const uint8_t *dati, size_t dimensione, size_t da, int quanti, bool soloCifre)
{
    static const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString testo;
    for (int i = 0; i < quanti; ++i) {
        const uint8_t b = da + size_t(i) < dimensione ? dati[da + size_t(i)] : uint8_t(i);
        testo += soloCifre ? QChar(u'0' + b % 10) : QChar::fromLatin1(alfabeto[b % 36]);
    }
    return testo;
}

int Mod97(const QString &testo)
{
    int resto = 0;
    for (QChar c : testo) {
        const int v = c.isDigit() ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
        resto = (v > 9 ? resto * 100 + v : resto * 10 + v) % 97;
    }
    return resto;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QChar codice = CarattereControlloCodiceFiscale(Forma(dati, dimensione, 0, 15, false));
    ORV_PROPRIETA(codice >= u'A' && codice <= u'Z');
    const QChar partitaIva = CifraControlloPartitaIva(Forma(dati, dimensione, 0, 10, true));
    ORV_PROPRIETA(partitaIva >= u'0' && partitaIva <= u'9');
    const QChar cin = CinIban(Forma(dati, dimensione, 0, 22, false));
    ORV_PROPRIETA(cin >= u'A' && cin <= u'Z');

    QString paese = Forma(dati, dimensione, 0, 2, false);
    for (QChar &c : paese)
        c = QChar(u'A' + (c.unicode() % 26));
    const int lunghezza = dimensione > 2 ? int(dati[2] % 30) + 1 : 23;
    const QString bban = Forma(dati, dimensione, 3, lunghezza, false);
    const QString cifre = CifreControlloIban(paese, bban);
    ORV_PROPRIETA(cifre.size() == 2 && cifre[0].isDigit() && cifre[1].isDigit());
    ORV_PROPRIETA(Mod97(bban + paese + cifre) == 1);
    return 0;
}
