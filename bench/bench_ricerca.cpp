// The employee search over 100,000 cards on a warm page cache, each figure
// paired in every iteration with a baseline doing the same work barely,
// measured right before it:
// - a selective criterion (one surname in the name field) through the
//   search core, next to a bare read() of the same archive's bytes; counter
//   x_lettura;
// - no criterion, through the search window (every card's row built,
//   sorted, listed and shown), next to a bare pipeline: the same scan
//   building the same rows, std::sort of them and a bare list with uniform
//   item sizes filled with them and shown; counter x_base. Neither figure
//   holds the emptying of the list afterwards;
// - the pick of a row: the card found again by rebuilding every row.
// Each x_ counter is the median of the figure over the median of its baseline.
//
// The program folder is the one of bench_archivi (generated once under /tmp
// and kept).

#include "Confronto.h"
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

// The bare pipeline of the full listing: scan, rows, std::sort, a uniform
// list shown with them. The list is empty when it begins.
void PipelineNuda(QListWidget &lista)
{
    TArchivioDipendenti archivio(Cartella);
    archivio.ApriArchivio();
    QStringList righe;
    archivio.ScorriSchede([&](int, const TSchedaDipendente &scheda) { righe.append(Ricerca::RigaScheda(scheda)); });
    archivio.ChiudiArchivio();
    std::sort(righe.begin(), righe.end());
    lista.addItems(righe);
    QCoreApplication::processEvents();
}

QString Archivio()
{
    const QString archivio = QDir(Cartella).filePath(TArchivioDipendenti::NomeFile);
    static const bool pronto = [&] {
        if (QFileInfo(archivio).size() != qint64(Schede) * TSchedaDipendente::Dimensione) {
            QFile::remove(archivio);
            std::fprintf(stderr, "generating %d cards in %s ...\n", Schede, qPrintable(Cartella));
            Generatore::GeneraArchivio(Cartella, Schede, Seme);
        }
        Confronto::LetturaNuda(archivio); // a warm page cache for every figure
        return true;
    }();
    Q_UNUSED(pronto);
    return archivio;
}

void BM_Ricerca_Selettiva(benchmark::State &state)
{
    const QString archivio = Archivio();
    const Ricerca::Criteri criteri({{TSchedaDipendente::Dipendente, Criterio}});
    std::vector<double> tempi, tempiBase;
    qsizetype trovate = 0;
    for (auto _ : state) {
        auto inizio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Confronto::LetturaNuda(archivio));
        tempiBase.push_back(Secondi(inizio));
        inizio = std::chrono::steady_clock::now();
        trovate = Ricerca::Cerca(Cartella, criteri).size();
        benchmark::DoNotOptimize(trovate);
        tempi.push_back(Secondi(inizio));
        state.SetIterationTime(tempi.back());
    }
    state.counters["found"] = double(trovate);
    state.counters["lettura_ms"] = Confronto::Mediana(tempiBase) * 1e3;
    state.counters["x_lettura"] = Confronto::Mediana(tempi) / Confronto::Mediana(tempiBase);
}

// The card behind a picked row: every card's row built again and compared.
void BM_Scelta(benchmark::State &state)
{
    Archivio();
    const QStringList righe = Ricerca::Cerca(Cartella, Ricerca::Criteri({{TSchedaDipendente::Dipendente, Criterio}}));
    const QString riga = righe.value(righe.size() / 2);
    int numero = 0;
    for (auto _ : state) {
        numero = Ricerca::SchedaDellaRiga(Cartella, riga).numero;
        benchmark::DoNotOptimize(numero);
    }
    state.counters["card"] = numero;
}

// "Cerca" with every criterion empty, in the window as the user has it, from
// the click until the list is shown; beside it the bare pipeline into an
// empty bare list. Making, emptying and closing either is not timed.
void BM_Finestra_Tutte(benchmark::State &state)
{
    Archivio();
    QListWidget lista;
    lista.setUniformItemSizes(true);
    lista.resize(817, 290);
    lista.show();
    std::vector<double> tempi, tempiBase;
    int righe = 0;
    for (auto _ : state) {
        auto inizio = std::chrono::steady_clock::now();
        PipelineNuda(lista);
        tempiBase.push_back(Secondi(inizio));
        lista.clear();
        auto finestra = std::make_unique<TfrmTrovaDipendenti>(nullptr);
        finestra->show();
        QCoreApplication::processEvents();
        inizio = std::chrono::steady_clock::now();
        finestra->btnCercaClick();
        QCoreApplication::processEvents();
        tempi.push_back(Secondi(inizio));
        state.SetIterationTime(tempi.back());
        righe = finestra->lstRecords->count();
        finestra.reset();
    }
    state.counters["rows"] = righe;
    state.counters["base_ms"] = Confronto::Mediana(tempiBase) * 1e3;
    state.counters["x_base"] = Confronto::Mediana(tempi) / Confronto::Mediana(tempiBase);
}

} // namespace

BENCHMARK(BM_Ricerca_Selettiva)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_Scelta)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Finestra_Tutte)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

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
    benchmark::Shutdown();
    return 0;
}
