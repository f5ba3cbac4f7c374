#pragma once
// Generator of program folders filled with made-up but realistic data: an
// employee archive and work-log files, byte for byte in the program's own
// formats. Used by the demo tool orv_genera and by the benchmarks. The same
// seed always gives the same bytes, on every platform.

#include "archive/TSchedaDipendente.h"
#include "archive/TSchedaLavoro.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

namespace Generatore {

// SplitMix64: small, fast and fully defined, unlike the distributions of the
// standard library, whose results differ between implementations.
class Casuale
{
public:
    explicit Casuale(std::uint64_t seme) : m_stato(seme) {}
    std::uint64_t prossimo();
    // Uniform in 0 .. n-1 (n > 0).
    int sotto(int n);
    // Uniform in da .. a, both included.
    int tra(int da, int a) { return da + sotto(a - da + 1); }
    // True with the given chance in percent.
    bool percento(int p) { return sotto(100) < p; }

private:
    std::uint64_t m_stato;
};

// --- Identifiers -----------------------------------------------------------

// The three letters of a surname (nome = false) or first name (nome = true)
// in a fiscal code: consonants, then vowels, then X; a first name with more
// than three consonants gives its first, third and fourth. Letters other than
// A-Z (blanks, apostrophes) are skipped; accented vowels must be given plain.
QString LettereCodiceFiscale(QStringView parte, bool nome);
// A person's 16-character fiscal code. sesso is 'M' or 'F'; comune a code
// such as H501 (Roma) or Z129 (Romania) for people born abroad.
QString CodiceFiscale(QStringView cognome, QStringView nome, QChar sesso, QDate nascita, QStringView comune);

// An 11-digit VAT number: serial of 7 digits, office code of 3, check digit.
QString PartitaIva(int progressivo, int ufficio);

// A 27-character Italian IBAN: IT, check digits, CIN, ABI, CAB, account.
QString IbanItaliano(QStringView abi, QStringView cab, QStringView conto);

// --- Records ---------------------------------------------------------------

// One employee card with every field filled as a clerk would (the attached
// document fields stay empty).
TSchedaDipendente SchedaCasuale(Casuale &caso);
// One overtime entry on the given day.
Lavoro LavoroCasuale(Casuale &caso, QDate giorno);

// --- Files -----------------------------------------------------------------
// Files are written in large blocks to a temporary name, synced once and then
// renamed, so a file under its real name is always complete. An existing file
// is never overwritten: the call fails instead. Failures throw ErroreAccesso.

// Writes Archivio_Dipendenti.pro with `schede` cards into the program folder
// (created when missing). Every card has a fiscal code of its own. Returns the
// fiscal codes in record order.
QStringList GeneraArchivio(const QString &cartellaProgramma, int schede, std::uint64_t seme);

// Writes the work-log file of codiceFiscale with `voci` entries whose dates
// run from dal to al in roughly chronological order, as a clerk types them in.
// Returns the file's path.
QString GeneraLavori(const QString &cartellaProgramma, const QString &codiceFiscale, int voci, QDate dal, QDate al,
                     std::uint64_t seme);

} // namespace Generatore
