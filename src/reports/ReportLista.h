#pragma once
// The three list reports (register, summary, search results): what their
// windows put into the title and the body, and how the body is laid out on
// pages. Lengths are in report units of 1/96 inch.

#include <QList>
#include <QString>
#include <QStringList>

// A list report as its window fills it: the title printed at the top of the
// first page, the body lines in a fixed-pitch font, untrimmed, in order.
struct ReportLista {
    QString titolo;
    QStringList righe;
    bool operator==(const ReportLista &) const = default;
};

namespace ReportListaLayout {
constexpr double UnitaPerMm = 3.77953;
constexpr double LarghezzaPagina = 297 * UnitaPerMm; // A4 landscape
constexpr double AltezzaPagina = 210 * UnitaPerMm;
constexpr double Margine = 10 * UnitaPerMm;
constexpr double AltezzaTitolo = 30.23624; // title band
constexpr double AltezzaPiede = 30.23624; // band of the date line
constexpr double AltezzaRiga = 12.822; // one body line
constexpr double SpazioCorpo = 10; // body band beyond its lines
constexpr double AltezzaUtile = AltezzaPagina - 2 * Margine;
} // namespace ReportListaLayout

// Register list: the rows, a separator and the count from the total label.
ReportLista ReportRegistro(const QString &dipendente, const QStringList &righe, const QString &totale);
// Summary list: the rows, a separator and the lines of period, count and hours.
ReportLista ReportRiepilogo(const QString &codiceFiscale, const QStringList &righe, const QString &intervallo,
                            const QString &totaleOre);
// Search results: the rows only.
ReportLista ReportRicerca(const QStringList &righe);

// One printed page: whether it carries the title bar, which body lines, and
// whether the date line closes it.
struct PaginaReport {
    bool titolo = false;
    int primaRiga = 0;
    int righe = 0;
    bool piede = false;
    bool operator==(const PaginaReport &) const = default;
};

// Splits a body of numeroRighe lines over pages: the title only on the first
// page, the date line after the last body line (on a page of its own when it
// no longer fits).
QList<PaginaReport> ImpaginaReportLista(int numeroRighe);
