// orv_genera: fills a program folder with made-up employees and their
// overtime, so that the program can be tried with data that looks real.
//
//   orv_genera <cartella> [schede] [voci-per-dipendente] [seme]
//
// The folder is the program folder (e.g. build/Orvanta). It must not hold an
// employee archive yet: existing data is never touched.

#include "Generatore.h"

#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

bool LeggiNumero(const char *testo, qint64 minimo, qint64 massimo, qint64 &valore)
{
    bool ok = false;
    valore = QByteArray(testo).toLongLong(&ok);
    return ok && valore >= minimo && valore <= massimo;
}

int Uso()
{
    QTextStream(stderr) << "uso: orv_genera <cartella del programma> [schede=25] [voci per dipendente=40] [seme=1]\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 5)
        return Uso();
    qint64 schede = 25, voci = 40, seme = 1;
    if ((argc > 2 && !LeggiNumero(argv[2], 0, 1'000'000, schede))
        || (argc > 3 && !LeggiNumero(argv[3], 0, 10'000'000, voci))
        || (argc > 4 && !LeggiNumero(argv[4], 0, std::numeric_limits<qint64>::max(), seme)))
        return Uso();

    const QString cartella = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTextStream out(stdout), err(stderr);
    if (QFileInfo::exists(QDir(cartella).filePath(TArchivioDipendenti::NomeFile))) {
        err << "la cartella " << cartella << " contiene gi\u00E0 " << TArchivioDipendenti::NomeFile
            << ": nulla \u00E8 stato scritto\n";
        return 1;
    }

    // Overtime from the first of January of last year to today.
    const QDate oggi = QDate::currentDate();
    const QDate dal(oggi.year() - 1, 1, 1);
    try {
        const QStringList codici = Generatore::GeneraArchivio(cartella, int(schede), std::uint64_t(seme));
        for (qsizetype i = 0; i < codici.size(); ++i) {
            const std::uint64_t semeLavori = std::uint64_t(seme) * 1'000'003u + std::uint64_t(i) + 1;
            Generatore::GeneraLavori(cartella, codici[i], int(voci), dal, oggi, semeLavori);
        }
    } catch (const ErroreAccesso &e) {
        err << "errore: " << QString::fromLocal8Bit(e.what()) << '\n';
        return 1;
    }
    out << "scritte " << schede << " schede in " << QDir(cartella).filePath(TArchivioDipendenti::NomeFile) << '\n'
        << "e per ognuna " << voci << " voci di lavoro straordinario in "
        << QDir(cartella).filePath(QStringLiteral("Archivio_Lavori")) << '\n';
    return 0;
}
