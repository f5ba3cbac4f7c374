// The month's overtime of every employee on a generated program folder of
// 1,000 cards, each with ten years of work entries (2015 to 2024, 520 each:
// 520,000 entries, about 77 MB): the grid of November 2024 against a bare
// read of every work-log file, both measured in the same iteration, the
// counter "rapporto" being the grid's median time over the bare read's
// ("rapporto_cpu" the same in processor time of the reading thread).
// A second case reads the folder through the window and reports the
// longest time its thread could not answer ("blocco_ms").
//
// The folder is generated once under /tmp and kept for later runs.

#include "Confronto.h"
#include "Generatore.h"

#include "app/Piattaforma.h"
#include "app/ui/UiServizi.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "programma/Programma.h"
#include "summary/StraordinariMese.h"
#include "summary/ui/TfrmStraordinariMese.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int Schede = 1000;
constexpr int VociPerScheda = 520;
// Bump the suffix when the generator changes what it writes.
const QString Cartella = QStringLiteral("/tmp/orvanta-bench-straordinari-mese-1");
const StraordinariMese::Periodo Novembre = StraordinariMese::Mese(2024, 11);

void PreparaCartella()
{
    const QString archivio = QDir(Cartella).filePath(TArchivioDipendenti::NomeFile);
    const QDir lavori(QDir(Cartella).filePath(TArchivioLavori::NomeCartella));
    if (QFileInfo(archivio).size() == qint64(Schede) * TSchedaDipendente::Dimensione
        && lavori.entryList({TArchivioLavori::Modello()}, QDir::Files).size() == Schede)
        return;
    QDir(Cartella).removeRecursively();
    std::fprintf(stderr, "generating %d cards with %d entries each in %s ...\n", Schede, VociPerScheda,
                 qPrintable(Cartella));
    const QStringList codici = Generatore::GeneraArchivio(Cartella, Schede, 1);
    for (qsizetype i = 0; i < codici.size(); ++i)
        Generatore::GeneraLavori(Cartella, codici[i], VociPerScheda, QDate(2015, 1, 1), QDate(2024, 12, 31), i + 1);
}

// The baseline: every work-log file opened and read whole, nothing more.
qint64 LetturaNuda()
{
    const QDir lavori(QDir(Cartella).filePath(TArchivioLavori::NomeCartella));
    qint64 letti = 0;
    for (const QString &nome : lavori.entryList({TArchivioLavori::Modello()}, QDir::Files, QDir::Name))
        letti += Confronto::LetturaNuda(lavori.filePath(nome));
    return letti;
}

// The processor time of the calling thread, in milliseconds.
double TempoCpu()
{
    return double(Piattaforma::MillisecondiDelThread());
}

using Confronto::Mediana;

void BM_GrigliaMese(benchmark::State &stato)
{
    PreparaCartella();
    LetturaNuda(); // both start from a warm cache
    std::vector<double> nuda, griglia, cpuNuda, cpuGriglia;
    int dipendenti = 0, voci = 0;
    for (auto _ : stato) {
        QElapsedTimer t;
        t.start();
        double cpu = TempoCpu();
        benchmark::DoNotOptimize(LetturaNuda());
        nuda.push_back(double(t.nsecsElapsed()) / 1e6);
        cpuNuda.push_back(TempoCpu() - cpu);
        t.restart();
        cpu = TempoCpu();
        const StraordinariMese::Esito esito = StraordinariMese::Calcola(Cartella, Novembre, 2024);
        griglia.push_back(double(t.nsecsElapsed()) / 1e6);
        cpuGriglia.push_back(TempoCpu() - cpu);
        if (!esito.avvisi.isEmpty())
            stato.SkipWithError("the generated folder gave warnings");
        dipendenti = static_cast<int>(esito.dipendenti.size());
        voci = esito.voci;
    }
    stato.counters["lettura_nuda_ms"] = Mediana(nuda);
    stato.counters["griglia_ms"] = Mediana(griglia);
    stato.counters["rapporto"] = Mediana(griglia) / Mediana(nuda);
    // The same in processor time, steadier on a busy machine.
    stato.counters["rapporto_cpu"] = Mediana(cpuGriglia) / Mediana(cpuNuda);
    stato.counters["dipendenti"] = dipendenti;
    stato.counters["voci_mese"] = voci;
}

struct MessaggiMuti : IMessaggi {
    void avviso(const QString &testo) override { qFatal("%s", qPrintable(testo)); }
    void errore(const QString &testo) override { qFatal("%s", qPrintable(testo)); }
    void informazione(const QString &) override {}
    bool conferma(const QString &) override { return false; }
    void messaggio(const QString &testo) override { qFatal("%s", qPrintable(testo)); }
};
struct ShellMuta : IShell {
    void apri(const QString &) override {}
};
struct DialoghiMuti : IDialoghiFile {
    QString apri(QWidget *, const QString &, const QList<FiltroFile> &) override { return {}; }
    QString salva(QWidget *, const QString &, const QList<FiltroFile> &, const QString &) override { return {}; }
    QString cartella(QWidget *, const QString &, const QString &) override { return {}; }
};
struct ReportMuto : IUscitaReport {
    void stampa(QWidget *, const ReportPreparato &) override {}
    void anteprima(QWidget *, const ReportPreparato &) override {}
};
struct DicembreDuemilaventiquattro : IOrologio {
    QDate oggi() const override { return QDate(2024, 12, 10); }
};

std::unique_ptr<TProgramma> g_programma;

// From the press of "Visualizza" to the grid shown: the whole time, and the
// longest stretch in which the window's thread did not turn its event loop.
void BM_GrigliaMeseFinestra(benchmark::State &stato)
{
    PreparaCartella();
    if (!g_programma) {
        TApplicazione::Servizi servizi;
        servizi.messaggi = std::make_unique<MessaggiMuti>();
        servizi.shell = std::make_unique<ShellMuta>();
        servizi.dialoghi = std::make_unique<DialoghiMuti>();
        servizi.orologio = std::make_unique<DicembreDuemilaventiquattro>();
        servizi.report = std::make_unique<ReportMuto>();
        g_programma = std::make_unique<TProgramma>(Cartella, std::move(servizi));
        g_programma->CreaFinestre();
    }
    TfrmStraordinariMese finestra(nullptr);
    finestra.show();
    QApplication::processEvents();
    std::vector<double> blocchi;
    int righe = 0;
    for (auto _ : stato) {
        QElapsedTimer battito;
        double blocco = 0;
        QTimer cuore;
        cuore.setInterval(0);
        QObject::connect(&cuore, &QTimer::timeout, [&] {
            blocco = std::max(blocco, double(battito.nsecsElapsed()) / 1e6);
            battito.restart();
        });
        bool finito = false;
        const auto connessione =
            QObject::connect(&finestra, &TfrmStraordinariMese::calcoloFinito, [&] { finito = true; });
        battito.start();
        cuore.start();
        finestra.cmdVisualizza->click();
        while (!finito)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        QApplication::processEvents(); // the grid painted
        blocco = std::max(blocco, double(battito.nsecsElapsed()) / 1e6);
        QObject::disconnect(connessione);
        blocchi.push_back(blocco);
        righe = finestra.esito() ? static_cast<int>(finestra.esito()->dipendenti.size()) : 0;
    }
    stato.counters["blocco_ms"] = *std::max_element(blocchi.begin(), blocchi.end());
    stato.counters["dipendenti"] = righe;
}

BENCHMARK(BM_GrigliaMese)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_GrigliaMeseFinestra)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_programma.reset();
    return 0;
}
