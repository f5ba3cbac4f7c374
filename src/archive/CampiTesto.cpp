/*
 * Reads and writes the length-prefixed text fields of archive records, converting between code
 * page bytes and QString and dropping leading and trailing blanks in both directions.
 */
#include "archive/CampiTesto.h"

#include "app/CodePage.h"
#include "app/Testo.h"

#include <cstring>

namespace CampiTesto {

int Lunghezza(const char *campo, int capacita)
{
    // The cast through unsigned char keeps lengths 128-255 positive: a length byte 0xC8 (200) with
    // capacity 30 reads as 30.
    return qMin(static_cast<int>(static_cast<unsigned char>(campo[0])), capacita);
}

QString Leggi(const char *campo, int capacita)
{
    const int lunghezza = Lunghezza(campo, capacita);
    const char *inizio = campo + 1;
    const char *fine = inizio + lunghezza;
    // Trim on the bytes: codes 0-32 are the same in the code page and Unicode.
    while (inizio < fine && static_cast<unsigned char>(*inizio) <= 32)
        ++inizio;
    while (fine > inizio && static_cast<unsigned char>(fine[-1]) <= 32)
        --fine;
    return CodePage::DaAnsi(inizio, fine - inizio);
}

void Scrivi(char *campo, int capacita, QStringView testo)
{
    const QByteArray byte = CodePage::InAnsi(Testo::Rifila(testo), capacita);
    campo[0] = static_cast<char>(byte.size());
    std::memcpy(campo + 1, byte.constData(), static_cast<std::size_t>(byte.size()));
    std::memset(campo + 1 + byte.size(), 0, static_cast<std::size_t>(capacita - byte.size()));
}

} // namespace CampiTesto
