// The maintenance commands on a generated program folder (by default 100,000
// cards with 10 work entries each: 1,000,000 entries), each paired in every
// iteration with a baseline that does the same work barely, measured right
// before it:
// - the backup against "zip -r -1" of the same files;
// - the check against a bare read() of every file it reads;
// - the export against a bare read() of the same files and a write of as
//   many bytes as the two CSV files hold, synced;
// - the start of a command (orvanta-manutenzione --help) against a bare
//   Qt Core program that prints a text (orv_testo_nudo).
// The counter "rapporto" is the median of the command's times over the
// median of its baseline's. Beside the time, "picco_MB" is how far the
// process's peak resident memory rose above where it stood when the command
// began (Linux: the peak is reset through /proc/self/clear_refs first).
// ORV_BENCH_CARTELLA and ORV_BENCH_SCHEDE choose the folder and its size.
#include "Confronto.h"
#include "Generatore.h"
#include "app/FileSicuro.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "manutenzione/Copia.h"
#include "manutenzione/Esporta.h"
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

double Secondi(const std::function<void()> &lavoro)
{
    QElapsedTimer t;
    t.start();
    lavoro();
    return double(t.nsecsElapsed()) / 1e9;
}

// A figure of /proc/self/status, in kB (0 where there is none).
qint64 StatoKb(const char *voce)
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray riga = stato.readLine(); !riga.isEmpty(); riga = stato.readLine())
        if (riga.startsWith(voce))
            return riga.mid(qstrlen(voce)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// How far the resident memory rose above its level at the start of lavoro, in MB.
double PiccoMb(const std::function<void()> &lavoro)
{
    QFile azzera(QStringLiteral("/proc/self/clear_refs"));
    if (azzera.open(QIODevice::WriteOnly))
        azzera.write("5");
    azzera.close();
    const qint64 prima = StatoKb("VmRSS:");
    lavoro();
    return double(std::max<qint64>(0, StatoKb("VmHWM:") - prima)) / 1024;
}

void ZipR1(const QString &cartella, const QString &zip)
{
    QFile::remove(zip);
    QProcess p;
    p.setWorkingDirectory(cartella);
    // The same files as the backup: the data files at the root and the data
    // folders, those that are there.
    QStringList argomenti {QStringLiteral("-qr1"), zip};
    for (const QString &nome : Manutenzione::FileRadice() + Manutenzione::CartelleDati())
        if (QFileInfo::exists(QDir(cartella).filePath(nome)))
            argomenti << nome;
    p.start(QStringLiteral("zip"), argomenti);
    p.waitForFinished(-1);
}

// read() of every data file, in blocks; the bytes read.
qint64 LetturaNuda(const QString &cartella)
{
    qint64 letti = 0;
    for (const QString &nome : Manutenzione::FileDati(cartella))
        letti += std::max<qint64>(0, Confronto::LetturaNuda(QDir(cartella).filePath(nome)));
    return letti;
}

// The export's floor: every file read, and byte bytes written and synced.
void EsportazioneNuda(const QString &cartella, const QString &uscita, qint64 byte)
{
    LetturaNuda(cartella);
    QFile f(QDir(uscita).filePath(QStringLiteral("nudo.csv")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QByteArray blocco(1 << 20, 'x');
    for (qint64 scritti = 0; scritti < byte; scritti += blocco.size())
        f.write(blocco.constData(), std::min<qint64>(blocco.size(), byte - scritti));
    f.flush();
    FileSicuro::Sincronizza(f);
    f.close();
}

const QString &Preparata()
{
    static const QString cartella = [] {
        const QString c = Cartella();
        const QString archivio = QDir(c).filePath(TArchivioDipendenti::NomeFile);
        if (QFileInfo(archivio).size() != qint64(Schede()) * TSchedaDipendente::Dimensione) {
            QDir(c).removeRecursively();
            std::fprintf(stderr, "generating %d cards with %d entries each in %s ...\n", Schede(), VociPerScheda,
                         qPrintable(c));
            const QStringList codici = Generatore::GeneraArchivio(c, Schede(), 1);
            for (qsizetype i = 0; i < codici.size(); ++i)
                Generatore::GeneraLavori(c, codici[i], VociPerScheda, QDate(2023, 1, 1), QDate(2024, 12, 31), i + 1);
        }
        LetturaNuda(c); // a warm page cache for every figure
        return c;
    }();
    return cartella;
}

// Runs base then comando in every iteration and reports both medians, their
// ratio and the command's peak memory.
void Coppia(benchmark::State &state, const char *nomeBase, const std::function<void()> &base,
            const std::function<void()> &comando)
{
    std::vector<double> tempiBase, tempi;
    double picco = 0;
    for (auto _ : state) {
        tempiBase.push_back(Secondi(base));
        double t = 0;
        picco = std::max(picco, PiccoMb([&] { t = Secondi(comando); }));
        tempi.push_back(t);
        state.SetIterationTime(t);
    }
    state.counters[nomeBase] = Confronto::Mediana(tempiBase);
    state.counters["rapporto"] = Confronto::Mediana(tempi) / Confronto::Mediana(tempiBase);
    state.counters["picco_MB"] = picco;
}

void BM_Copia(benchmark::State &state)
{
    const QString &cartella = Preparata();
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const QString zip = QDir::temp().filePath(QStringLiteral("orv_bench_zip_r1.zip"));
    const QString copia = QDir::temp().filePath(QStringLiteral("orv_bench_copia.zip"));
    QString errore;
    Coppia(
        state, "zip_r1_s", [&] { ZipR1(cartella, zip); },
        [&] {
            QFile::remove(copia);
            const auto esito = Manutenzione::Copia(cartella, copia, QDateTime::currentDateTime());
            if (!esito.riuscita)
                errore = esito.messaggio;
        });
    if (!errore.isEmpty())
        state.SkipWithError(qPrintable(errore));
    QFile::remove(zip);
    QFile::remove(copia);
}

void BM_Verifica(benchmark::State &state)
{
    const QString &cartella = Preparata();
    Coppia(
        state, "lettura_nuda_s", [&] { benchmark::DoNotOptimize(LetturaNuda(cartella)); },
        [&] { benchmark::DoNotOptimize(Manutenzione::Verifica(cartella, 2024).schede); });
}

void BM_Esporta(benchmark::State &state)
{
    const QString &cartella = Preparata();
    const QString uscita = QDir::temp().filePath(QStringLiteral("orv_bench_esporta"));
    QDir().mkpath(uscita);
    // The bytes the export writes, for the baseline to write as many.
    Manutenzione::Esporta(cartella, uscita, 2024);
    const qint64 byte = QFileInfo(QDir(uscita).filePath(Manutenzione::NomeCsvSchede)).size()
        + QFileInfo(QDir(uscita).filePath(Manutenzione::NomeCsvLavori)).size();
    QString errore;
    Coppia(
        state, "esportazione_nuda_s", [&] { EsportazioneNuda(cartella, uscita, byte); },
        [&] {
            const auto esito = Manutenzione::Esporta(cartella, uscita, 2024);
            if (!esito.riuscita)
                errore = esito.messaggio;
        });
    if (!errore.isEmpty())
        state.SkipWithError(qPrintable(errore));
    QDir(uscita).removeRecursively();
}

void Esegui(const QString &programma, const QStringList &argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(-1);
    benchmark::DoNotOptimize(p.readAllStandardOutput().size());
}

void BM_AvvioComando(benchmark::State &state)
{
    const QString manutenzione = QStringLiteral(ORV_MANUTENZIONE);
    const QString nudo = QStringLiteral(ORV_TESTO_NUDO);
    std::vector<double> tempiBase, tempi;
    bool primaIlNudo = true; // the order alternates, so neither pays for going first
    for (auto _ : state) {
        double t = 0;
        const auto nostro = [&] { t = Secondi([&] { Esegui(manutenzione, {QStringLiteral("--help")}); }); };
        if (!primaIlNudo)
            nostro();
        tempiBase.push_back(Secondi([&] { Esegui(nudo, {}); }));
        if (primaIlNudo)
            nostro();
        primaIlNudo = !primaIlNudo;
        tempi.push_back(t);
        state.SetIterationTime(t);
    }
    state.counters["nudo_ms"] = Confronto::Mediana(tempiBase) * 1e3;
    state.counters["rapporto"] = Confronto::Mediana(tempi) / Confronto::Mediana(tempiBase);
}

} // namespace

BENCHMARK(BM_AvvioComando)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(101);
BENCHMARK(BM_Copia)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Verifica)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Esporta)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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
