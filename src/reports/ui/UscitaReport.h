#pragma once
// Report output on paper: the program's side of the report seam. It asks
// for the printer with the print dialog and paints the pages.

#include "app/Orologio.h"
#include "app/ui/UiServizi.h"
#include "reports/ReportLista.h"

#include <QDate>

class QPagedPaintDevice;
class QWidget;

class UscitaReportQt : public IUscitaReport
{
public:
    // The closing line of each report carries the date orologio gives.
    explicit UscitaReportQt(const IOrologio &orologio) : m_orologio(orologio) {}
    void stampa(QWidget *genitore, const ReportLista &report) override;

private:
    const IOrologio &m_orologio;
};

// Paints report on dispositivo, A4 landscape with 10 mm margins, starting new
// pages as the body needs; the closing line carries oggi. With daPagina and
// aPagina (from 1, both included) only those pages are painted; 0 for all.
// Returns the number of pages painted.
int DipingiReportLista(QPagedPaintDevice &dispositivo, const ReportLista &report, const QDate &oggi, int daPagina = 0,
                       int aPagina = 0);
