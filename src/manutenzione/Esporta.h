#pragma once
// The cards, the work entries and the change history as CSV files that Italian spreadsheet
// programs open with a double-click: UTF-8 with a byte-order mark, ';'
// between fields, fields quoted when they hold ';', '"' or a line break,
// lines ending in CR LF, dates as dd/mm/yyyy, hours with a decimal comma.
#include "manutenzione/Operazione.h"
#include <QString>
#include <QStringList>

namespace Manutenzione {

inline const QString NomeCsvSchede = QStringLiteral("Orvanta_schede.csv");
inline const QString NomeCsvLavori = QStringLiteral("Orvanta_lavori.csv");
inline const QString NomeCsvStorico = QStringLiteral("Orvanta_storico.csv");

// One CSV line (without its CR LF) of the given fields.
QByteArray RigaCsv(const QStringList &campi);

// Writes the three files (cards, work entries, the change history: one line
// per field changed) into the folder destinazione, each whole or not at all.
EsitoOperazione Esporta(const QString &cartella, const QString &destinazione, int annoCorrente,
                        const Avanzamento &avanzamento = {}, const Annullamento *annulla = nullptr);

} // namespace Manutenzione
