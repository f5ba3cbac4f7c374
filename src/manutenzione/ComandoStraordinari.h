#pragma once
// The command --straordinari AAAA-MM DEST of the maintenance program: the
// month's overtime of every employee written for the payroll by a scheduled
// job, as an .xlsx workbook or a CSV file (DEST ending in .xlsx or .csv), or
// both under their proposed names in DEST when it is a folder.
#include <QDateTime>
#include <QStringList>
#include <QTextStream>

namespace Manutenzione {

// What EseguiStraordinari returns when the arguments hold no --straordinari
// (or ask for the help text): the other commands take them.
constexpr int NonStraordinari = -2;

// argomenti without the program's name; --cartella may name the program
// folder. Returns the exit status: 0 when the files were written and every
// entry was read, 1 otherwise (the warnings go to errori, the files are
// still written with what could be read).
int EseguiStraordinari(const QStringList &argomenti, const QString &cartellaPredefinita, const QDateTime &adesso,
                       QTextStream &uscita, QTextStream &errori);

} // namespace Manutenzione
