#pragma once
// The check characters of the Italian identifiers: the 16th character of a
// fiscal code, the 11th digit of a VAT number, the CIN letter and the two
// ISO 13616 check digits of an IBAN. Plain arithmetic, no windows.

#include <QChar>
#include <QString>
#include <QStringView>

// The check character of the first 15 characters of a fiscal code; a null
// QChar when any of them lies outside '0' to 'Z'. The signs ':' to '@'
// between the digits and the letters count 0.
QChar CarattereControlloCodiceFiscale(QStringView primi15);

// The check digit of the first ten digits of a VAT number (Luhn).
QChar CifraControlloPartitaIva(QStringView primi10);

// The Italian check letter (CIN) of ABI (5 digits) + CAB (5) + account (12
// digits or letters); a null QChar for any other character.
QChar CinIban(QStringView bban22);
// The remainder modulo 97 of testo read as one decimal number, each letter
// A-Z written as its two digits 10-35; -1 when testo holds any other
// character (a lower-case letter included).
int Modulo97(QStringView testo);
// The two ISO 13616 check digits of an IBAN whose check digits are left out:
// country code followed by the national part.
QString CifreControlloIban(QStringView paese, QStringView bban);
