#pragma once
// The three list reports (register, summary, search results): what their
// windows put into the title and the body, and how the body is laid out on
// pages.

#include "reports/Report.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A list report as its window fills it: the title printed at the top of the
// first page, the body lines in a fixed-pitch font, untrimmed, in order.
struct ReportLista {
    QString titolo;
    QStringList righe;
    bool operator==(const ReportLista &) const = default;
};

// Register list: the rows, a separator and the count from the total label.
ReportLista ReportRegistro(const QString &dipendente, const QStringList &righe, const QString &totale);
// Summary list: the rows, a separator and the lines of period, count and hours.
ReportLista ReportRiepilogo(const QString &codiceFiscale, const QStringList &righe, const QString &intervallo,
                            const QString &totaleOre);
// Search results: the rows only.
ReportLista ReportRicerca(const QStringList &righe);

// One line of the body, in report units.
constexpr double AltezzaRigaLista = 12.822;

// The layout frxReport that the three list reports share: A4 landscape,
// a title band with txtTitolo, the master data band with the body txtRiepilogo
// and, after it, the footer band with the date line txtPagina.
std::unique_ptr<Report> CreaReportLista();

// Fills frxReport for lista: the title, the body lines, and the heights of
// the body box (12.822 units a line) and of its band (10 units more).
void RiempiReportLista(Report &frxReport, const ReportLista &lista);
