/*
 * Enciphers and deciphers text byte by byte with a 16-bit key state. Each character's low byte is
 * XORed with the state's high byte, the result is written as two hex digits, and the state then
 * advances from that cipher byte. Because the next state depends only on the cipher byte, Decrypt
 * can rebuild the same chain of states from the hex text alone.
 */
#include "access/Crypt.h"

namespace {

constexpr quint16 ChiaveIniziale = 9582;

quint16 ProssimaChiave(quint8 cifrato, quint16 chiave)
{
    // The product is unsigned and cut to 16 bits, so the state wraps modulo 65536.
    return static_cast<quint16>((cifrato + chiave) * 40607u + 58566u);
}

int ValoreEsadecimale(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

namespace Crypt {

QString Encrypt(QStringView testo)
{
    static constexpr char16_t Cifre[] = u"0123456789ABCDEF";
    QString risultato;
    risultato.reserve(testo.size() * 2);
    quint16 chiave = ChiaveIniziale;
    for (QChar c : testo) {
        const auto chiaro = static_cast<quint8>(c.unicode() & 0xFF);
        // From the starting state 9582 the high byte is 37, so 'A' (65) becomes 100, written "64".
        const auto cifrato = static_cast<quint8>(chiaro ^ (chiave >> 8));
        risultato.append(QChar(Cifre[cifrato >> 4]));
        risultato.append(QChar(Cifre[cifrato & 0x0F]));
        chiave = ProssimaChiave(cifrato, chiave);
    }
    return risultato;
}

std::optional<QString> Decrypt(QStringView cifrato)
{
    const qsizetype coppie = cifrato.size() / 2;
    QString risultato(coppie, Qt::Uninitialized);
    quint16 chiave = ChiaveIniziale;
    for (qsizetype i = 0; i < coppie; ++i) {
        const int alto = ValoreEsadecimale(cifrato[2 * i]);
        const int basso = ValoreEsadecimale(cifrato[2 * i + 1]);
        if (alto < 0 || basso < 0)
            return std::nullopt;
        const auto byte = static_cast<quint8>(alto * 16 + basso);
        risultato[i] = QChar(static_cast<char16_t>(byte ^ (chiave >> 8)));
        chiave = ProssimaChiave(byte, chiave);
    }
    return risultato;
}

} // namespace Crypt
