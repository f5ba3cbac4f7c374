#pragma once
// A table for spreadsheet programs, written as an .xlsx workbook or as a CSV
// file that Italian spreadsheet programs open with a double-click. Either
// file is written whole or not at all: an existing file at the path stays as
// it was when the writing fails.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct CellaFoglio {
    enum class Tipo { Vuota, Testo, Numero };
    Tipo tipo = Tipo::Vuota;
    // The text; for a number, its exact decimal text with a comma (2,5).
    QString testo;
    bool grassetto = false;
    bool ombreggiata = false;

    static CellaFoglio DiTesto(const QString &testo, bool grassetto = false)
    {
        return {Tipo::Testo, testo, grassetto, false};
    }
    static CellaFoglio DiNumero(const QString &testoConVirgola, bool grassetto = false)
    {
        return {Tipo::Numero, testoConVirgola, grassetto, false};
    }
};

struct Foglio {
    QString nome; // the worksheet's tab, at most 31 characters
    QList<QList<CellaFoglio>> righe;
    QList<double> larghezze; // column widths in characters; missing ones stay default
    int righeFisse = 0; // rows kept in view while scrolling
};

// One CSV line without its end: fields parted by ';', quoted when they hold
// ';', '"' or a line break. A text that a spreadsheet would take for a
// formula (starting with =, +, -, @, a tab or a carriage return) is led by an
// apostrophe, so it shows as the text it is; numbers are written as they are.
QByteArray RigaCsv(const QList<CellaFoglio> &celle);
// The whole CSV file: UTF-8 with a byte-order mark, lines ending in CR LF.
QByteArray TestoCsv(const Foglio &foglio);

// Writes foglio at percorso; on failure returns false and sets errore to an
// Italian sentence.
bool SalvaCsv(const QString &percorso, const Foglio &foglio, QString *errore);
bool SalvaXlsx(const QString &percorso, const QList<Foglio> &fogli, QString *errore);
