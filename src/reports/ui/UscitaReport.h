#pragma once
// The report engine's painting side: one renderer that paints a prepared
// page on any paint device, printing through the print dialog, and the
// program's implementation of the report seam.

#include "app/ui/UiServizi.h"
#include "reports/Report.h"

#include <QPageRanges>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// Paints pagina so that the whole sheet covers carta (device coordinates).
// Texts are cut at the edge of their box; pictures are drawn at no more than
// the device's resolution, and never above 300 dots per inch.
void DipingiPagina(QPainter &painter, const PaginaStampata &pagina, const QRectF &carta);

// Paints the pages of report on dispositivo, one sheet each, with the page's
// size, orientation and margins; with scelte, only the pages it holds
// (numbered from 1). Returns the number of pages painted; throws
// ErroreReport when the device cannot be painted on.
int StampaPagine(QPagedPaintDevice &dispositivo, const ReportPreparato &report, const QPageRanges &scelte = {});

// Prints report on stampante as its settings say: all pages, or the range
// chosen in the print dialog.
void StampaSuStampante(QPrinter &stampante, const ReportPreparato &report);

class UscitaReportQt : public IUscitaReport
{
public:
    void stampa(QWidget *genitore, const ReportPreparato &report) override;
    void anteprima(QWidget *genitore, const ReportPreparato &report) override;
};

class Report;
struct ReportLista;

// A list window's print command: fills the window's frxReport with lista,
// prepares it with today's date and prints it through the report seam. A
// failure is the print dialog's and the printer's business: the window
// shows no message of its own.
void StampaReportLista(QWidget *finestra, Report &frxReport, const ReportLista &lista);
