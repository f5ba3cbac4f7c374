#pragma once
// The password store unins000.dll: an INI file in the program folder whose
// value Valore of section [Accesso] holds the enciphered password.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace ArchivioPassword {

inline const QString NomeFile = QStringLiteral("unins000.dll");

// The stored cipher text; empty when the file, the section or the key is
// missing; nothing when the file exists but cannot be read.
std::optional<QString> LeggiValore(const QString &cartellaProgramma);
// Writes the cipher text, keeping every other line of the file as it was;
// the file is replaced atomically, so a failure leaves the old one whole.
bool ScriviValore(const QString &cartellaProgramma, const QString &valore);

enum class Verifica { Giusta, Errata, ErroreLettura };
// Compares the typed text, upper-cased and trimmed, with the deciphered store.
Verifica VerificaPassword(const QString &cartellaProgramma, QStringView digitata);
// The form in which a new password is stored: upper-cased, trimmed, enciphered.
QString CifraNuovaPassword(QStringView nuova);

// INI text operations, as Windows reads and writes profile strings: section
// and key names compared without regard to case, blanks around them ignored.
QString ValoreIni(const QByteArray &ini, QStringView sezione, QStringView chiave);
QByteArray ConValoreIni(const QByteArray &ini, QStringView sezione, QStringView chiave, const QString &valore);

} // namespace ArchivioPassword
