// The change history at the size of a long-lived office: 1,000,000 entries,
// 10,000 of them for one card. Measured: the card's history window, from the
// command until it has painted its rows (goal 100 ms), beside a bare table
// view painting the same number of rows from a plain model, in the same
// iteration; and the reading of the card's entries alone beside a bare
// read() of the whole history's index.
//
// The history is generated once under /tmp and kept for later runs.

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiServizi.h"
#include "archive/Storico.h"
#include "programma/Programma.h"
#include "registry/ui/TfrmStorico.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <random>

namespace {

constexpr int Voci = 1'000'000;
constexpr int VociScheda = 10'000;
constexpr int Schede = 2'000;
constexpr int SchedaMisurata = 7;
// Bump the suffix when the format of the history changes.
const QString Cartella = QStringLiteral("/tmp/orvanta-bench-storico-1");

void Genera()
{
    QDir().mkpath(Cartella);
    const QString percorso = QDir(Cartella).filePath(Storico::NomeFile);
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    std::mt19937 caso(2026);
    std::uniform_int_distribution<int> scheda(1, Schede);
    QByteArray precedente;
    QByteArray blocco;
    QDateTime quando(QDate(2016, 1, 4), QTime(8, 0));
    for (int i = 1; i <= Voci; ++i) {
        Storico::Voce voce;
        voce.numero = i;
        voce.quando = quando.addSecs(i * 300);
        voce.postazione = QStringLiteral("UFFICIO-%1").arg(i % 3 + 1);
        voce.utente = QStringLiteral("impiegato%1").arg(i % 5);
        voce.tipo = i % 4 == 0 ? Storico::Tipo::Lavoro : Storico::Tipo::Scheda;
        // Every hundredth entry is the measured card's.
        voce.scheda = i % (Voci / VociScheda) == 0 ? SchedaMisurata : scheda(caso);
        if (voce.scheda == SchedaMisurata && i % (Voci / VociScheda) != 0)
            voce.scheda = SchedaMisurata + 1;
        voce.lavoro = voce.tipo == Storico::Tipo::Lavoro ? i % 200 + 1 : 0;
        voce.dipendente = QStringLiteral("DIPENDENTE NUMERO %1").arg(voce.scheda);
        voce.id = QByteArray::number(i).rightJustified(32, '0');
        voce.modifiche = {
            {QStringLiteral("Note"), QStringLiteral("nota %1").arg(i - 1), QStringLiteral("nota %1").arg(i)},
            {QStringLiteral("Reparto"), QStringLiteral("Magazzino"), QStringLiteral("Spedizioni")}};
        const QByteArray riga = Storico::Riga(voce, precedente);
        precedente = riga.mid(riga.lastIndexOf('\t') + 1);
        blocco += riga + '\n';
        if (blocco.size() > (8 << 20)) {
            file.write(blocco);
            blocco.clear();
        }
    }
    file.write(blocco);
    file.close();
    QFile::remove(QDir(Cartella).filePath(Storico::NomeIndice));
    QFile::remove(QDir(Cartella).filePath(Storico::NomeAncora));
}

void Prepara()
{
    static const bool fatto = [] {
        const QString percorso = QDir(Cartella).filePath(Storico::NomeFile);
        if (!QFileInfo::exists(percorso) || !QFileInfo::exists(QDir(Cartella).filePath(Storico::NomeIndice))) {
            std::fprintf(stderr, "generating %d history entries in %s ...\n", Voci, qPrintable(Cartella));
            Genera();
        }
        // Makes the index (once) and warms the page cache.
        const auto voci = Storico::TStorico(Cartella).VociScheda(SchedaMisurata);
        if (voci.size() != VociScheda)
            std::fprintf(stderr, "expected %d entries for the card, found %lld\n", VociScheda,
                         static_cast<long long>(voci.size()));
        return true;
    }();
    (void)fatto;
}

double Secondi(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Shows w and waits until it has painted.
void Mostra(QWidget &w)
{
    w.show();
    w.repaint();
    QApplication::processEvents();
}

void BM_FinestraStorico(benchmark::State &stato)
{
    Prepara();
    TApplicazione app(Cartella, ServiziQt());
    double finestra = 0, nuda = 0;
    for (auto _ : stato) {
        QElapsedTimer t;
        t.start();
        {
            TfrmStorico storico(nullptr, SchedaMisurata, QStringLiteral("DIPENDENTE NUMERO 7"));
            Mostra(storico);
            benchmark::DoNotOptimize(storico.grdModifiche->model()->rowCount());
        }
        finestra += Secondi(t);

        t.restart();
        {
            QStandardItemModel modello(VociScheda * 2, 7);
            QTableView vista;
            vista.resize(1000, 620);
            vista.setModel(&modello);
            Mostra(vista);
        }
        nuda += Secondi(t);
    }
    stato.counters["finestra_ms"] = finestra * 1000 / double(stato.iterations());
    stato.counters["tabella_nuda_ms"] = nuda * 1000 / double(stato.iterations());
    stato.counters["rapporto"] = finestra / nuda;
}
BENCHMARK(BM_FinestraStorico)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_VociScheda(benchmark::State &stato)
{
    Prepara();
    const QString indice = QDir(Cartella).filePath(Storico::NomeIndice);
    double voci = 0, lettura = 0;
    for (auto _ : stato) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(Storico::TStorico(Cartella).VociScheda(SchedaMisurata).size());
        voci += Secondi(t);
        t.restart();
        QFile file(indice);
        if (file.open(QIODevice::ReadOnly))
            benchmark::DoNotOptimize(file.readAll().size());
        lettura += Secondi(t);
    }
    stato.counters["voci_ms"] = voci * 1000 / double(stato.iterations());
    stato.counters["lettura_indice_ms"] = lettura * 1000 / double(stato.iterations());
    stato.counters["rapporto"] = voci / lettura;
}
BENCHMARK(BM_VociScheda)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
