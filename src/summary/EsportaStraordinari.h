#pragma once
// The month's overtime as a table for the payroll office: one row per
// employee (name, fiscal code, note, entries, total hours, then the hours of
// each day of the grid as numbers) and a total row; written as an .xlsx
// workbook or a CSV file.

#include "reports/Foglio.h"
#include "summary/StraordinariMese.h"

#include <QString>

namespace StraordinariMese {

Foglio FoglioStraordinari(const Esito &esito);

// The proposed file name, without extension: "Straordinari_2026-11" for a
// month, "Straordinari_2026-11-03_2026-11-17" for another period.
QString NomeFile(const Periodo &periodo);

enum class Formato { Xlsx, Csv };

// Writes the table of esito at percorso; a workbook has the warnings on a
// second sheet, "Avvisi". On failure returns false and sets
// errore to an Italian sentence; an existing file stays as it was.
bool Esporta(const Esito &esito, const QString &percorso, Formato formato, QString *errore);

} // namespace StraordinariMese
