#pragma once
// Logic of the access windows that needs no widgets: the maker's addresses,
// the shell commands of the small windows, the launcher's guide topic and
// the password change.

#include <QString>
#include <QStringView>

namespace Accesso {

inline const QString SitoWeb = QStringLiteral("https://www.orvanta.it");
inline const QString Email = QStringLiteral("info@orvanta.it");
inline const QString Crediti = QStringLiteral("a cura di Orvanta Software");
inline const QString NomeGuidaPdf = QStringLiteral("Guida.pdf");

// What a login says when the typed password is wrong, or when the store
// cannot be read.
inline const QString MsgPasswordErrata = QStringLiteral("Attenzione: password errata.");
inline const QString MsgErroreLetturaPassword =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della password. "
                   "Si consiglia di reinstallare il software.");

// The user guide of the program folder, in double quotes.
QString ComandoGuidaPdf(const QString &cartellaProgramma);

inline const QString TitoloGuidaAvvio = QStringLiteral("Uno sguardo a Orvanta");
// Twenty paragraphs joined by CR LF CR LF.
QString TestoGuidaAvvio();

// True when the cipher keeps the new password whole once it is upper-cased
// and trimmed: 1 to 255 characters, each with a code up to 255. A longer
// text, or one with a character like the euro sign, would be stored as
// something the user cannot type back.
bool PasswordMemorizzabile(QStringView nuova);

enum class EsitoCambio {
    Fatto,
    VecchiaErrata,
    NonConfermata,
    NonMemorizzabile,
    Errore, // the store cannot be read, deciphered or written
};

// Checks the old password against the store, the new one against its
// confirmation (trimmed, case-sensitive), and stores the new one. Only
// Fatto changes the store.
EsitoCambio CambiaPassword(const QString &cartellaProgramma, QStringView vecchia, QStringView nuova,
                           QStringView conferma);

} // namespace Accesso
