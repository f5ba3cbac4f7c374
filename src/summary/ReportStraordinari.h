#pragma once
// The printed forms of the month's overtime: the grid of every employee on
// landscape A4 pages, with its column headings repeated on every page; and
// the sheets to be signed, one per employee.

#include "reports/Report.h"
#include "summary/StraordinariMese.h"

#include <memory>

class IOrologio;

namespace StraordinariMese {

// Height of a row of the grid, and of its headings, in report units.
constexpr double AltezzaRigaGriglia = 15;

// The grid: the title bar txtTitolo; the page header PageHeader with the
// column headings (txtColDipendente, txtColCodice, txtColLavori, txtColOre,
// txtGiorno01...); one master data band per employee (txtDipendente,
// txtCodice, txtLavori, txtOre, txtGiorno01...); the totals (txtTotale,
// txtTotLavori, txtTotOre, txtTotGiorno01...); the warnings, when there are
// any (txtAvvisi); then the footer with the date line txtPagina. Days that
// are weekends or holidays are shaded.
std::unique_ptr<Report> CreaReportGriglia(const Esito &esito);

// The title of the grid: "Straordinari del mese di novembre 2026".
QString TitoloGriglia(const Periodo &periodo);
// The title and the totals in one line: "Straordinari del mese di novembre
// 2026: 12 dipendenti, 40 lavori, totale ore 83,5".
QString Sintesi(const Esito &esito);

// One sheet per employee, each starting on a page of its own: the list
// layout with the employee's entries by date and the total, then the two
// signature lines txtFirmaDipendente and txtFirmaResponsabile.
ReportPreparato PreparaFogliFirma(const Esito &esito, const IOrologio &orologio);

} // namespace StraordinariMese
