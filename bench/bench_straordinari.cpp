// The overtime windows on a work log of 100,000 entries spread over ten
// years (2015 to 2024, about 15 MB): the summary of one year and of all ten,
// as computed and as the result window shows it (loading, filling the list,
// painting); the register's list of the same file, as computed and as its
// window shows it; and a find over the register's 100,000 rows that matches
// nothing, the longest find there is. Each window figure is the time from
// the command until the window has painted, that is, how long it cannot
// answer the user.
//
// Each figure is paired in every iteration with a baseline doing the same
// work barely, measured right before it, and the counter x_base is the
// median of the figure over the median of its baseline:
// - the computations (summary, register list) against a read() of the same
//   file's bytes;
// - the windows against a bare pipeline: the file read, each entry's row
//   built (RigaLavoro) and a bare list with uniform item sizes filled with
//   them and shown; emptying the list afterwards is timed on neither side;
// - the find against a bare scan of the same rows for the same text.
//
// The program folder is generated once under /tmp and kept for later runs.

#include "Confronto.h"
#include "Generatore.h"

#include "app/ui/UiListaRighe.h"
#include "app/ui/UiServizi.h"
#include "archive/TArchivioLavori.h"
#include "programma/Programma.h"
#include "register/Registro.h"
#include "register/ui/TfrmLavori_Svolti.h"
#include "registry/ui/TfrmDipendenti.h"
#include "summary/Riepilogo.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"
#include "summary/ui/TfrmRiepStraordinari.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Voci = 100'000;
constexpr std::uint64_t Seme = 7;
const QString Codice = QStringLiteral("RSSMRA80A01H501U");
// Bump the suffix when the generator changes what it writes.
const QString Cartella = QStringLiteral("/tmp/orvanta-bench-straordinari-1");

struct MessaggiMuti : IMessaggi {
    void avviso(const QString &testo) override { qFatal("%s", qPrintable(testo)); }
    void errore(const QString &testo) override { qFatal("%s", qPrintable(testo)); }
    void informazione(const QString &) override {}
    bool conferma(const QString &) override { return false; }
    void messaggio(const QString &) override {}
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

QString PreparaCartella()
{
    const QString percorso = TArchivioLavori::PercorsoLavori(Cartella, Codice);
    if (QFile(percorso).size() != qint64(Voci) * TSchedaLavoro::Dimensione) {
        QFile::remove(percorso);
        Generatore::GeneraLavori(Cartella, Codice, Voci, QDate(2015, 1, 1), QDate(2024, 12, 31), Seme);
    }
    return percorso;
}

struct Banco {
    QString percorso;
    std::unique_ptr<TProgramma> programma;
};

// Made at the first benchmark, ended before the application object.
std::unique_ptr<Banco> g_banco;

Banco &Prepara()
{
    if (!g_banco) {
        g_banco = std::make_unique<Banco>();
        g_banco->percorso = PreparaCartella();
        TApplicazione::Servizi servizi;
        servizi.messaggi = std::make_unique<MessaggiMuti>();
        servizi.shell = std::make_unique<ShellMuta>();
        servizi.dialoghi = std::make_unique<DialoghiMuti>();
        servizi.orologio = std::make_unique<OrologioSistema>();
        servizi.report = std::make_unique<ReportMuto>();
        g_banco->programma = std::make_unique<TProgramma>(Cartella, std::move(servizi));
        g_banco->programma->CreaFinestre();
        g_banco->programma->app().frmDipendenti()->txtDipendente->setText(QStringLiteral("Mario Rossi"));
        g_banco->programma->app().frmDipendenti()->txtCodFisc->setText(Codice);
        g_banco->programma->app().frmMenuRiepStraordinari()->txtCliente->setText(Codice);
    }
    return *g_banco;
}

double Secondi(const std::function<void()> &lavoro)
{
    const auto inizio = std::chrono::steady_clock::now();
    lavoro();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

// Runs base, then figura, in every iteration, each after riordina (not
// timed); the iteration's time is the figure's.
void Coppia(
    benchmark::State &stato, const std::function<void()> &base, const std::function<void()> &figura,
    const std::function<void()> &riordina = [] {})
{
    std::vector<double> tempiBase, tempi;
    for (auto _ : stato) {
        riordina();
        tempiBase.push_back(Secondi(base));
        riordina();
        tempi.push_back(Secondi(figura));
        stato.SetIterationTime(tempi.back());
    }
    riordina();
    stato.counters["base_ms"] = Confronto::Mediana(tempiBase) * 1e3;
    stato.counters["x_base"] = Confronto::Mediana(tempi) / Confronto::Mediana(tempiBase);
}

// Every entry's row, from the file's bytes.
QStringList RigheNude(const QString &percorso)
{
    QFile file(percorso);
    QStringList righe;
    if (!file.open(QIODevice::ReadOnly))
        return righe;
    const QByteArray tutto = file.readAll();
    TSchedaLavoro voce;
    for (qsizetype i = 0; i + TSchedaLavoro::Dimensione <= tutto.size(); i += TSchedaLavoro::Dimensione) {
        std::copy_n(tutto.constData() + i, TSchedaLavoro::Dimensione, voce.byte());
        righe.append(RigaLavoro(voce.lavoro()));
    }
    return righe;
}

// The windows' baseline: rows built and shown in a bare list, empty when it begins.
QListWidget &ListaNuda()
{
    static QListWidget *lista = [] {
        auto *l = new QListWidget;
        l->setUniformItemSizes(true);
        l->resize(817, 290);
        l->show();
        return l;
    }();
    return *lista;
}

void ElencoNudo(const QString &percorso)
{
    ListaNuda().addItems(RigheNude(percorso));
    QApplication::processEvents();
}

void Periodo(const QString &inizio, const QString &fine)
{
    TfrmMenuRiepStraordinari *periodo = Prepara().programma->app().frmMenuRiepStraordinari();
    periodo->lblDataInizio->setText(inizio);
    periodo->lblDataFine->setText(fine);
}

void Calcolo(benchmark::State &stato, const QString &inizio, const QString &fine)
{
    const QString percorso = Prepara().percorso;
    const int anno = QDate::currentDate().year();
    qsizetype righe = 0;
    bool completo = true;
    Coppia(
        stato, [&] { benchmark::DoNotOptimize(Confronto::LetturaNuda(percorso)); },
        [&] {
            const Riepilogo::EsitoRiepilogo esito = Riepilogo::Calcola(percorso, inizio, fine, anno);
            completo = completo && esito.completo();
            righe = esito.righe.size();
        });
    if (!completo)
        stato.SkipWithError("loading stopped");
    stato.counters["righe"] = double(righe);
}

void BM_RiepilogoCalcoloUnAnno(benchmark::State &stato)
{
    Calcolo(stato, QStringLiteral("01/01/2019"), QStringLiteral("31/12/2019"));
}

void BM_RiepilogoCalcoloDieciAnni(benchmark::State &stato)
{
    Calcolo(stato, QStringLiteral("01/01/2015"), QStringLiteral("31/12/2024"));
}

void Finestra(benchmark::State &stato, const QString &inizio, const QString &fine)
{
    Periodo(inizio, fine);
    TfrmMenuRiepStraordinari *periodo = Prepara().programma->app().frmMenuRiepStraordinari();
    const QString percorso = Prepara().percorso;
    const int anno = QDate::currentDate().year();
    int righe = 0;
    bool mostrato = true;
    std::unique_ptr<TfrmRiepStraordinari> finestra;
    Coppia(
        stato,
        [&] {
            ListaNuda().addItems(Riepilogo::Calcola(percorso, inizio, fine, anno).righe);
            QApplication::processEvents();
        },
        [&] {
            finestra = std::make_unique<TfrmRiepStraordinari>(periodo);
            finestra->show();
            QApplication::processEvents();
            righe = finestra->lstRecords->count();
            mostrato = mostrato && finestra->lblTrovate->text() == QString::number(righe) + u" lavori svolti";
        },
        [&] {
            finestra.reset();
            ListaNuda().clear();
            QApplication::processEvents();
        });
    if (!mostrato)
        stato.SkipWithError("the summary was not shown");
    stato.counters["righe"] = double(righe);
}

void BM_RiepilogoFinestraUnAnno(benchmark::State &stato)
{
    Finestra(stato, QStringLiteral("01/01/2019"), QStringLiteral("31/12/2019"));
}

void BM_RiepilogoFinestraDieciAnni(benchmark::State &stato)
{
    Finestra(stato, QStringLiteral("01/01/2015"), QStringLiteral("31/12/2024"));
}

void BM_RegistroElenco(benchmark::State &stato)
{
    const QString percorso = Prepara().percorso;
    qsizetype righe = 0;
    Coppia(
        stato, [&] { benchmark::DoNotOptimize(Confronto::LetturaNuda(percorso)); },
        [&] { righe = Registro::Elenca(percorso).righe.size(); });
    stato.counters["righe"] = double(righe);
}

void BM_RegistroFinestra(benchmark::State &stato)
{
    TfrmDipendenti *anagrafica = Prepara().programma->app().frmDipendenti();
    const QString percorso = Prepara().percorso;
    int righe = 0;
    std::unique_ptr<TfrmLavori_Svolti> finestra;
    Coppia(
        stato, [&] { ElencoNudo(percorso); },
        [&] {
            finestra = std::make_unique<TfrmLavori_Svolti>(anagrafica);
            finestra->show();
            QApplication::processEvents();
            righe = finestra->lstRecords->count();
        },
        [&] {
            finestra.reset();
            ListaNuda().clear();
            QApplication::processEvents();
        });
    if (righe != Voci)
        stato.SkipWithError("not every entry was listed");
    stato.counters["righe"] = double(righe);
}

void BM_RegistroTrovaSenzaEsito(benchmark::State &stato)
{
    TfrmLavori_Svolti finestra(Prepara().programma->app().frmDipendenti());
    finestra.show();
    QApplication::processEvents();
    QString ultimo;
    const QString cercato = QStringLiteral("testo che non compare");
    QStringList righe;
    for (int i = 0; i < finestra.lstRecords->count(); ++i)
        righe << finestra.lstRecords->item(i)->text();
    Coppia(
        stato,
        [&] {
            benchmark::DoNotOptimize(std::any_of(righe.cbegin(), righe.cend(), [&](const QString &r) {
                return r.contains(cercato, Qt::CaseInsensitive);
            }));
        },
        [&] {
            TrovaNellaLista(finestra.lstRecords, cercato, ultimo, Prepara().programma->app().messaggi());
            QApplication::processEvents();
        });
    stato.counters["righe"] = double(finestra.lstRecords->count());
}

BENCHMARK(BM_RiepilogoCalcoloUnAnno)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RiepilogoCalcoloDieciAnni)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RiepilogoFinestraUnAnno)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RiepilogoFinestraDieciAnni)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RegistroElenco)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RegistroFinestra)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RegistroTrovaSenzaEsito)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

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
    g_banco.reset();
    return 0;
}
