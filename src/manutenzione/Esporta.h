#pragma once
// The cards and the work entries as two CSV files that Italian spreadsheet
// programs open with a double-click: UTF-8 with a byte-order mark, ';'
// between fields, fields quoted when they hold ';', '"' or a line break,
// lines ending in CR LF, dates as dd/mm/yyyy, hours with a decimal comma.
#include "manutenzione/Operazione.h"
#include <QString>
#include <QStringList>

namespace Manutenzione {

inline const QString NomeCsvSchede = QStringLiteral("Orvanta_schede.csv");
inline const QString NomeCsvLavori = QStringLiteral("Orvanta_lavori.csv");

// One CSV line (without its CR LF) of the given fields.
QByteArray RigaCsv(const QStringList &campi);

// Writes both files into the folder destinazione, each whole or not at all.
EsitoOperazione Esporta(const QString &cartella, const QString &destinazione, int annoCorrente,
                        const Avanzamento &avanzamento = {}, const Annullamento *annulla = nullptr);

} // namespace Manutenzione
