#pragma once
// The command --straordinari AAAA-MM DEST of the maintenance program: the
// month's overtime of every employee written for the payroll by a scheduled
// job, as an .xlsx workbook or a CSV file (DEST ending in .xlsx or .csv), or
// both under their proposed names in DEST when it is a folder.
#include "manutenzione/RigaComando.h"

#include <QDateTime>
#include <QStringList>
#include <QTextStream>

namespace Manutenzione {

// True when argomenti (without the program's name) ask for --straordinari
// and not for the help text.
bool ChiedeStraordinari(const QStringList &argomenti);

// Reads such arguments into a request: --straordinari AAAA-MM DEST, and
// --cartella alone beside it. Its errore tells what does not make the
// command.
Richiesta LeggiStraordinari(const QStringList &argomenti, const QString &cartellaPredefinita);

// Runs a request read so. Returns the exit status: 0 when the files were
// written and every entry was read, 1 otherwise (the warnings go to errori,
// the files are still written with what could be read).
int EseguiStraordinari(const Richiesta &richiesta, const QDateTime &adesso, QTextStream &uscita, QTextStream &errori);

} // namespace Manutenzione
