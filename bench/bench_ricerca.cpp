// The employee search over 100,000 cards, measured beside its baselines in
// the same run, on a warm page cache:
// - a selective criterion (one surname in the name field) through the
//   search core, next to `grep -c -i -F` over the same archive in the C
//   locale (bytes, as the archive's code page is); counter x_grep;
// - no criterion, through the search window (every card's row built,
//   sorted, listed and shown), next to a bare pipeline: the same scan
//   building the same rows, std::sort of them and a bare list with uniform
//   item sizes filled with them; counter x_base;
// - the pick of a row: the card found again by rebuilding every row.
//
// The program folder is the one of bench_archivi (generated once under /tmp
// and kept).

#include "Generatore.h"

#include "archive/TArchivioDipendenti.h"
#include "programma/Programma.h"
#include "search/Ricerca.h"
#include "search/ui/TfrmTrovaDipendenti.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Schede = 100'000;
constexpr std::uint64_t Seme = 2024;
const QString Cartella = QStringLiteral("/tmp/orvanta-bench-archivi-1");
// One surname of the hundred the generator draws from: about one card in a
// hundred.
const QString Criterio = QStringLiteral("sorrentino");

double Secondi(std::chrono::steady_clock::time_point da)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - da).count();
}

// Median of several runs, in seconds.
double Mediana(int volte, const std::function<void()> &fai)
{
    std::vector<double> tempi;
    for (int i = 0; i < volte; ++i) {
        const auto inizio = std::chrono::steady_clock::now();
        fai();
        tempi.push_back(Secondi(inizio));
    }
    std::sort(tempi.begin(), tempi.end());
    return tempi[tempi.size() / 2];
}

long long Grep(const QString &percorso)
{
    QProcess grep;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    grep.setProcessEnvironment(ambiente);
    grep.start(QStringLiteral("grep"),
               {QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("-F"), Criterio, percorso});
    if (!grep.waitForFinished(-1))
        return -1;
    bool ok = false;
    const long long n = grep.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

// The bare pipeline of the full listing: scan, rows, std::sort, a uniform
// list shown with them.
void PipelineNuda(QListWidget &lista)
{
    TArchivioDipendenti archivio(Cartella);
    archivio.ApriArchivio();
    QStringList righe;
    archivio.ScorriSchede([&](int, const TSchedaDipendente &scheda) { righe.append(Ricerca::RigaScheda(scheda)); });
    archivio.ChiudiArchivio();
    std::sort(righe.begin(), righe.end());
    lista.clear();
    lista.addItems(righe);
    QCoreApplication::processEvents();
}

struct Dati {
    QString archivio;
    double grep = 0; // seconds
    double base = 0;
    long long righeGrep = 0;
};

std::unique_ptr<QListWidget> g_lista;

const Dati &Prepara()
{
    static const Dati dati = [] {
        Dati d;
        d.archivio = QDir(Cartella).filePath(TArchivioDipendenti::NomeFile);
        if (QFileInfo(d.archivio).size() != qint64(Schede) * TSchedaDipendente::Dimensione) {
            QFile::remove(d.archivio);
            std::fprintf(stderr, "generating %d cards in %s ...\n", Schede, qPrintable(Cartella));
            Generatore::GeneraArchivio(Cartella, Schede, Seme);
        }
        d.righeGrep = Grep(d.archivio); // also warms the page cache
        d.grep = Mediana(7, [&] { Grep(d.archivio); });
        g_lista = std::make_unique<QListWidget>();
        g_lista->setUniformItemSizes(true);
        g_lista->resize(817, 290);
        g_lista->show();
        d.base = Mediana(3, [] { PipelineNuda(*g_lista); });
        g_lista->clear();
        return d;
    }();
    return dati;
}

void BM_Grep_Selettiva(benchmark::State &state)
{
    const Dati &dati = Prepara();
    long long righe = 0;
    for (auto _ : state)
        righe = Grep(dati.archivio);
    state.counters["lines"] = double(righe);
}

void BM_Ricerca_Selettiva(benchmark::State &state)
{
    const Dati &dati = Prepara();
    const Ricerca::Criteri criteri({{TSchedaDipendente::Dipendente, Criterio}});
    double secondi = 0;
    qsizetype trovate = 0;
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        trovate = Ricerca::Cerca(Cartella, criteri).size();
        benchmark::DoNotOptimize(trovate);
        secondi += Secondi(inizio);
    }
    state.counters["found"] = double(trovate);
    state.counters["grep_ms"] = dati.grep * 1e3;
    state.counters["x_grep"] = (secondi / double(state.iterations())) / dati.grep;
}

// The card behind a picked row: every card's row built again and compared.
void BM_Scelta(benchmark::State &state)
{
    Prepara();
    const QStringList righe = Ricerca::Cerca(Cartella, Ricerca::Criteri({{TSchedaDipendente::Dipendente, Criterio}}));
    const QString riga = righe.value(righe.size() / 2);
    int numero = 0;
    for (auto _ : state) {
        numero = Ricerca::SchedaDellaRiga(Cartella, riga).numero;
        benchmark::DoNotOptimize(numero);
    }
    state.counters["card"] = numero;
}

void BM_Base_Tutte(benchmark::State &state)
{
    Prepara();
    for (auto _ : state)
        PipelineNuda(*g_lista);
    state.counters["rows"] = g_lista->count();
    g_lista->clear();
}

// "Cerca" with every criterion empty, in the window as the user has it.
void BM_Finestra_Tutte(benchmark::State &state)
{
    const Dati &dati = Prepara();
    double secondi = 0;
    int righe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto finestra = std::make_unique<TfrmTrovaDipendenti>(nullptr);
        finestra->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto inizio = std::chrono::steady_clock::now();
        finestra->btnCercaClick();
        QCoreApplication::processEvents();
        secondi += Secondi(inizio);
        righe = finestra->lstRecords->count();
        state.PauseTiming();
        finestra.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = righe;
    state.counters["base_ms"] = dati.base * 1e3;
    state.counters["x_base"] = (secondi / double(state.iterations())) / dati.base;
}

} // namespace

BENCHMARK(BM_Grep_Selettiva)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Ricerca_Selettiva)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Scelta)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Base_Tutte)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Finestra_Tutte)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    TApplicazione app(Cartella, ServiziQt());
    benchmark::RunSpecifiedBenchmarks();
    g_lista.reset();
    benchmark::Shutdown();
    return 0;
}
