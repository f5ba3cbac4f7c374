// The maintenance commands on a generated program folder (by default 100,000
// cards with 10 work entries each: 1,000,000 entries), each against its
// baseline measured in the same run: the backup against "zip -r -1" of the
// same files, the check against a bare read of every file. The counter
// "rapporto" is the command's median time over its baseline's.
// ORV_BENCH_CARTELLA and ORV_BENCH_SCHEDE choose the folder and its size.
#include "Generatore.h"
#include "archive/TArchivioLavori.h"
#include "manutenzione/Copia.h"
#include "manutenzione/Verifica.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QString Cartella()
{
    const QString scelta = qEnvironmentVariable("ORV_BENCH_CARTELLA");
    return scelta.isEmpty() ? QDir::temp().filePath(QStringLiteral("orv_bench_manutenzione")) : scelta;
}

int Schede()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ORV_BENCH_SCHEDE", &ok);
    return ok && n > 0 ? n : 100000;
}

constexpr int VociPerScheda = 10;

double Mediana(const std::function<void()> &lavoro, int volte = 3)
{
    std::vector<double> tempi;
    for (int i = 0; i < volte; ++i) {
        QElapsedTimer t;
        t.start();
        lavoro();
        tempi.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    std::sort(tempi.begin(), tempi.end());
    return tempi[tempi.size() / 2];
}

void ZipR1(const QString &cartella, const QString &zip)
{
    QFile::remove(zip);
    QProcess p;
    p.setWorkingDirectory(cartella);
    p.start(QStringLiteral("zip"),
            {QStringLiteral("-qr"), QStringLiteral("-1"), zip, QStringLiteral("Archivio_Dipendenti.pro"),
             TArchivioLavori::NomeCartella});
    p.waitForFinished(-1);
}

void LetturaNuda(const QString &cartella)
{
    QByteArray blocco(1 << 20, Qt::Uninitialized);
    for (const QString &nome : Manutenzione::FileDati(cartella)) {
        QFile f(QDir(cartella).filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            while (f.read(blocco.data(), blocco.size()) > 0) {}
    }
}

struct Dati {
    QString cartella, zip;
    double zip1 = 0, nuda = 0;
};

const Dati &Prepara()
{
    static const Dati dati = [] {
        Dati d;
        d.cartella = Cartella();
        d.zip = QDir::temp().filePath(QStringLiteral("orv_bench_manutenzione.zip"));
        const QString archivio = QDir(d.cartella).filePath(QStringLiteral("Archivio_Dipendenti.pro"));
        if (QFileInfo(archivio).size() != qint64(Schede()) * TSchedaDipendente::Dimensione) {
            QDir(d.cartella).removeRecursively();
            std::fprintf(stderr, "generating %d cards with %d entries each in %s ...\n", Schede(), VociPerScheda,
                         qPrintable(d.cartella));
            const QStringList codici = Generatore::GeneraArchivio(d.cartella, Schede(), 1);
            for (qsizetype i = 0; i < codici.size(); ++i)
                Generatore::GeneraLavori(d.cartella, codici[i], VociPerScheda, QDate(2023, 1, 1), QDate(2024, 12, 31),
                                         i + 1);
        }
        LetturaNuda(d.cartella);
        d.zip1 = Mediana([&] { ZipR1(d.cartella, d.zip); });
        d.nuda = Mediana([&] { LetturaNuda(d.cartella); });
        return d;
    }();
    return dati;
}

void BM_Copia(benchmark::State &state)
{
    const Dati &d = Prepara();
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const QString copia = QDir::temp().filePath(QStringLiteral("orv_bench_copia.zip"));
    std::vector<double> tempi;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto esito = Manutenzione::Copia(d.cartella, copia, QDateTime::currentDateTime());
        tempi.push_back(double(t.nsecsElapsed()) / 1e9);
        if (!esito.riuscita)
            state.SkipWithError(qPrintable(esito.messaggio));
    }
    std::sort(tempi.begin(), tempi.end());
    state.counters["zip_r1_s"] = d.zip1;
    state.counters["rapporto"] = tempi[tempi.size() / 2] / d.zip1;
    QFile::remove(copia);
}

void BM_Verifica(benchmark::State &state)
{
    const Dati &d = Prepara();
    std::vector<double> tempi;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(Manutenzione::Verifica(d.cartella, 2024).schede);
        tempi.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    std::sort(tempi.begin(), tempi.end());
    state.counters["lettura_nuda_s"] = d.nuda;
    state.counters["rapporto"] = tempi[tempi.size() / 2] / d.nuda;
}

} // namespace

BENCHMARK(BM_Copia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Verifica)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication applicazione(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
