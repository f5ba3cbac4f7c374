#pragma once
// The checks of the three Italian identifiers the registry keeps: fiscal
// code, IBAN and VAT number, with the VAT office that issued a number. Pure
// functions, and the answers that the check windows show.

#include "app/TipoMessaggio.h"

#include <QString>
#include <QStringView>

// A fiscal code of 16 characters, already in upper case, whose 16th
// character is the check character of the first 15. Any other length is
// not valid.
bool CodFiscValido(QStringView codice);
// The IBAN check digits test: blanks removed, upper-cased, a first "IBAN"
// removed, the first four characters moved to the end, letters as 10-35;
// valid when the remainder modulo 97 is 1. The country and the national
// layout are not looked at.
bool IbanValido(QStringView testo);
// Eleven digits whose last is the check digit of the first ten.
bool PartitaIvaValida(QStringView numero);
// The VAT office of a 3-digit office code; empty for a code without one.
QString UfficioIva(QStringView codice);

namespace Identificativi {

constexpr int LunghezzaCodFisc = 16;
constexpr int LunghezzaIban = 27;
constexpr int LunghezzaPartitaIva = 11;

// What a check window shows for the text of its edit; the window closes
// after the message unless the length was wrong.
struct EsitoControllo {
    TipoMessaggio tipo = TipoMessaggio::Nessuno;
    QString testo;
    bool chiudi = false;
};

EsitoControllo ControllaCodFisc(QStringView testo);
EsitoControllo ControllaIban(QStringView testo);
EsitoControllo ControllaPartitaIva(QStringView testo);

} // namespace Identificativi
