#pragma once
// The cipher of the stored password: a byte-wise stream cipher with a 16-bit
// key state, written as two upper-case hexadecimal digits per character.

#include <QString>
#include <QStringView>

#include <optional>

namespace Crypt {

// Enciphers each character (its low 8 bits) and returns the hexadecimal text.
QString Encrypt(QStringView testo);
// Deciphers whole pairs of hexadecimal digits (either case; a lone last digit
// is ignored). Empty when a pair is not two hexadecimal digits.
std::optional<QString> Decrypt(QStringView cifrato);

} // namespace Crypt
