// The overtime windows on a work log of 100,000 entries spread over ten
// years (2015 to 2024, about 15 MB): the summary of one year and of all ten,
// as computed and as the result window shows it (loading, filling the list,
// painting); the register's list of the same file, as computed and as its
// window shows it; and a find over the register's 100,000 rows that matches
// nothing, the longest find there is. Each window figure is the time from
// the command until the window has painted, that is, how long it cannot
// answer the user.
//
// The program folder is generated once under /tmp and kept for later runs.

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

#include <memory>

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
    for (auto _ : stato) {
        const Riepilogo::EsitoRiepilogo esito = Riepilogo::Calcola(percorso, inizio, fine, anno);
        if (!esito.completo())
            stato.SkipWithError("loading stopped");
        righe = esito.righe.size();
    }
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
    int righe = 0;
    for (auto _ : stato) {
        TfrmRiepStraordinari finestra(periodo);
        finestra.show();
        QApplication::processEvents();
        righe = finestra.lstRecords->count();
        if (finestra.lblTrovate->text() != QString::number(righe) + u" lavori svolti")
            stato.SkipWithError("the summary was not shown");
        finestra.close();
    }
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
    for (auto _ : stato)
        righe = Registro::Elenca(percorso).righe.size();
    stato.counters["righe"] = double(righe);
}

void BM_RegistroFinestra(benchmark::State &stato)
{
    TfrmDipendenti *anagrafica = Prepara().programma->app().frmDipendenti();
    int righe = 0;
    for (auto _ : stato) {
        TfrmLavori_Svolti finestra(anagrafica);
        finestra.show();
        QApplication::processEvents();
        righe = finestra.lstRecords->count();
        finestra.close();
    }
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
    for (auto _ : stato) {
        TrovaNellaLista(finestra.lstRecords, QStringLiteral("testo che non compare"), ultimo,
                        Prepara().programma->app().messaggi());
        QApplication::processEvents();
    }
    stato.counters["righe"] = double(finestra.lstRecords->count());
}

BENCHMARK(BM_RiepilogoCalcoloUnAnno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiepilogoCalcoloDieciAnni)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiepilogoFinestraUnAnno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiepilogoFinestraDieciAnni)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistroElenco)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistroFinestra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistroTrovaSenzaEsito)->Unit(benchmark::kMillisecond);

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
