#pragma once
// Report output: a list report made ready by its window (title and body
// lines) goes to the printer through this seam. The program asks for the
// printer with the print dialog and paints the pages; tests record the report.

#include <QDate>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QWidget;

// A list report as its window fills it: the title printed at the top of the
// first page, the body lines in a fixed-pitch font, untrimmed, in order.
struct ReportLista {
    QString titolo;
    QStringList righe;
    bool operator==(const ReportLista &) const = default;
};

class IUscitaReport
{
public:
    virtual ~IUscitaReport() = default;
    // Shows the print dialog and prints on the printer the user confirms;
    // cancelling prints nothing and reports nothing.
    virtual void stampa(QWidget *genitore, const ReportLista &report) = 0;
};

class UscitaReportQt : public IUscitaReport
{
public:
    void stampa(QWidget *genitore, const ReportLista &report) override;
};

// Paints report on dispositivo, A4 landscape with 10 mm margins, starting new
// pages as the body needs; the closing line carries oggi. With daPagina and
// aPagina (from 1, both included) only those pages are painted; 0 for all.
// Returns the number of pages painted.
int DipingiReportLista(QPagedPaintDevice &dispositivo, const ReportLista &report, const QDate &oggi,
                       int daPagina = 0, int aPagina = 0);
