// Whole-file scans of the two archives, each paired in every iteration with
// a bare read() of the same file's bytes measured right before it: the
// search reads every card (ScorriSchede, or LeggiScheda from 1 to the count
// as the search window does), the summary every work entry. A scan should
// run at the speed of reading the file; the counter x_lettura is the median
// of its times over the median of the bare read's, on a warm page cache.
//
// The program folder (100,000 cards, about 336 MB, and one work log of
// 1,000,000 entries, about 149 MB) is generated once under /tmp and kept
// for later runs.

#include "Confronto.h"
#include "Generatore.h"

#include "app/Testo.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int Schede = 100'000;
constexpr int Voci = 1'000'000;
constexpr std::uint64_t Seme = 2024;
// Bump the suffix when the generator changes what it writes.
const QString Cartella = QStringLiteral("/tmp/orvanta-bench-archivi-1");

// Fiscal codes of people born in Roma; about one card in seven.
constexpr std::string_view AgoCodice = "H501";
// The summary period: the calendar year 2019, first and last day included.
constexpr int PeriodoDal = 20190101;
constexpr int PeriodoAl = 20191231;

struct Dati {
    QString archivio;
    QString lavori;
};

void Leggi(const QString &percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return;
    std::vector<char> blocco(1 << 20);
    while (file.read(blocco.data(), qint64(blocco.size())) > 0) {}
}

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
        TArchivioDipendenti archivio(Cartella);
        archivio.ApriArchivio();
        const QString codice = archivio.LeggiScheda(1).campo(TSchedaDipendente::CodFisc);
        archivio.ChiudiArchivio();

        d.lavori = TArchivioLavori::PercorsoLavori(Cartella, codice);
        if (QFileInfo(d.lavori).size() != qint64(Voci) * TSchedaLavoro::Dimensione) {
            QFile::remove(d.lavori);
            std::fprintf(stderr, "generating %d work entries ...\n", Voci);
            Generatore::GeneraLavori(Cartella, codice, Voci, QDate(2015, 1, 1), QDate(2024, 12, 31), Seme);
        }
        // A warm page cache for every figure.
        Leggi(d.archivio);
        Leggi(d.lavori);
        return d;
    }();
    return dati;
}

// Whether the stored value of a field holds ago, compared on the bytes:
// no text is built for the fields the search does not look at.
bool CampoContiene(const char *record, int posizione, int capacita, std::string_view ago)
{
    const int lunghezza = std::min<int>(static_cast<unsigned char>(record[posizione]), capacita);
    return std::string_view(record + posizione + 1, std::size_t(lunghezza)).find(ago) != std::string_view::npos;
}

bool CodiceContiene(const TSchedaDipendente &scheda)
{
    return CampoContiene(scheda.byte(), TSchedaDipendente::Posizione[TSchedaDipendente::CodFisc],
                         TSchedaDipendente::Capacita[TSchedaDipendente::CodFisc], AgoCodice);
}

bool Cifra(char c)
{
    return c >= '0' && c <= '9';
}

// The date of an entry as yyyymmdd. The form dd/mm/yyyy is read on the bytes;
// any other form the register accepts goes through the common date reading.
int DataCompatta(const TSchedaLavoro &scheda)
{
    const char *campo = scheda.byte() + TSchedaLavoro::Posizione[TSchedaLavoro::Data];
    const char *t = campo + 1;
    if (campo[0] == 10 && Cifra(t[0]) && Cifra(t[1]) && t[2] == '/' && Cifra(t[3]) && Cifra(t[4]) && t[5] == '/'
        && Cifra(t[6]) && Cifra(t[7]) && Cifra(t[8]) && Cifra(t[9])) {
        const int giorno = (t[0] - '0') * 10 + (t[1] - '0');
        const int mese = (t[3] - '0') * 10 + (t[4] - '0');
        const int anno = ((t[6] - '0') * 10 + (t[7] - '0')) * 100 + (t[8] - '0') * 10 + (t[9] - '0');
        if (QDate::isValid(anno, mese, giorno))
            return anno * 10000 + mese * 100 + giorno;
        return -1;
    }
    DataLetta data;
    if (!LeggiData(scheda.campo(TSchedaLavoro::Data), 2024, data))
        return -1;
    return data.anno * 10000 + data.mese * 100 + data.giorno;
}

// Hours such as 3 or 2,5, read on the bytes.
double Ore(const TSchedaLavoro &scheda)
{
    const char *campo = scheda.byte() + TSchedaLavoro::Posizione[TSchedaLavoro::TotOre];
    const int lunghezza =
        std::min<int>(static_cast<unsigned char>(campo[0]), TSchedaLavoro::Capacita[TSchedaLavoro::TotOre]);
    double intero = 0, decimale = 0, peso = 1;
    bool virgola = false;
    for (int i = 1; i <= lunghezza; ++i) {
        const char c = campo[i];
        if (Cifra(c)) {
            if (virgola)
                decimale += (c - '0') * (peso /= 10);
            else
                intero = intero * 10 + (c - '0');
        } else if (c == ',' && !virgola) {
            virgola = true;
        } else if (c != ' ') {
            return 0;
        }
    }
    return intero + decimale;
}

// Sets the counters common to the scans: bytes per second and the ratio to
// the bare read.
void Concludi(benchmark::State &state, qint64 byte, const std::vector<double> &tempiBase,
              const std::vector<double> &tempi)
{
    state.SetBytesProcessed(state.iterations() * byte);
    state.counters["x_lettura"] = Confronto::Mediana(tempi) / Confronto::Mediana(tempiBase);
    state.counters["lettura_ms"] = Confronto::Mediana(tempiBase) * 1e3;
}

double Secondi(std::chrono::steady_clock::time_point da)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - da).count();
}

void BM_Schede_ScorriSchede(benchmark::State &state)
{
    const Dati &dati = Prepara();
    std::vector<double> tempiBase, tempi;
    int trovate = 0;
    for (auto _ : state) {
        const auto inizioBase = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Confronto::LetturaNuda(dati.archivio));
        tempiBase.push_back(Secondi(inizioBase));
        const auto inizio = std::chrono::steady_clock::now();
        TArchivioDipendenti archivio(Cartella);
        archivio.ApriArchivio();
        trovate = 0;
        archivio.ScorriSchede([&](int, const TSchedaDipendente &scheda) { trovate += CodiceContiene(scheda); });
        archivio.ChiudiArchivio();
        benchmark::DoNotOptimize(trovate);
        tempi.push_back(Secondi(inizio));
        state.SetIterationTime(tempi.back());
    }
    state.counters["found"] = trovate;
    Concludi(state, qint64(Schede) * TSchedaDipendente::Dimensione, tempiBase, tempi);
}

void BM_Schede_LeggiScheda(benchmark::State &state)
{
    const Dati &dati = Prepara();
    std::vector<double> tempiBase, tempi;
    int trovate = 0;
    for (auto _ : state) {
        const auto inizioBase = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Confronto::LetturaNuda(dati.archivio));
        tempiBase.push_back(Secondi(inizioBase));
        const auto inizio = std::chrono::steady_clock::now();
        TArchivioDipendenti archivio(Cartella);
        archivio.ApriArchivio();
        trovate = 0;
        const int conta = archivio.ContaSchede();
        for (int n = 1; n <= conta; ++n) {
            const TSchedaDipendente scheda = archivio.LeggiScheda(n);
            trovate += CodiceContiene(scheda);
        }
        archivio.ChiudiArchivio();
        benchmark::DoNotOptimize(trovate);
        tempi.push_back(Secondi(inizio));
        state.SetIterationTime(tempi.back());
    }
    state.counters["found"] = trovate;
    Concludi(state, qint64(Schede) * TSchedaDipendente::Dimensione, tempiBase, tempi);
}

// The same, decoding the one field compared into a text.
void BM_Schede_LeggiScheda_Testo(benchmark::State &state)
{
    const Dati &dati = Prepara();
    const QString ago = QString::fromLatin1(AgoCodice.data(), qsizetype(AgoCodice.size()));
    std::vector<double> tempiBase, tempi;
    int trovate = 0;
    for (auto _ : state) {
        const auto inizioBase = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Confronto::LetturaNuda(dati.archivio));
        tempiBase.push_back(Secondi(inizioBase));
        const auto inizio = std::chrono::steady_clock::now();
        TArchivioDipendenti archivio(Cartella);
        archivio.ApriArchivio();
        trovate = 0;
        const int conta = archivio.ContaSchede();
        for (int n = 1; n <= conta; ++n)
            trovate += archivio.LeggiScheda(n).campo(TSchedaDipendente::CodFisc).contains(ago);
        archivio.ChiudiArchivio();
        benchmark::DoNotOptimize(trovate);
        tempi.push_back(Secondi(inizio));
        state.SetIterationTime(tempi.back());
    }
    state.counters["found"] = trovate;
    Concludi(state, qint64(Schede) * TSchedaDipendente::Dimensione, tempiBase, tempi);
}

void BM_Lavori_ScorriLavori(benchmark::State &state)
{
    const Dati &dati = Prepara();
    std::vector<double> tempiBase, tempi;
    int voci = 0;
    double ore = 0;
    for (auto _ : state) {
        const auto inizioBase = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Confronto::LetturaNuda(dati.lavori));
        tempiBase.push_back(Secondi(inizioBase));
        const auto inizio = std::chrono::steady_clock::now();
        TArchivioLavori archivio;
        archivio.ApriLavori(dati.lavori);
        voci = 0;
        ore = 0;
        archivio.ScorriLavori([&](int, const TSchedaLavoro &scheda) {
            const int data = DataCompatta(scheda);
            if (data >= PeriodoDal && data <= PeriodoAl) {
                ++voci;
                ore += Ore(scheda);
            }
        });
        archivio.ChiudiLavori();
        benchmark::DoNotOptimize(ore);
        tempi.push_back(Secondi(inizio));
        state.SetIterationTime(tempi.back());
    }
    state.counters["found"] = voci;
    state.counters["hours"] = ore;
    Concludi(state, qint64(Voci) * TSchedaLavoro::Dimensione, tempiBase, tempi);
}

// For comparison: every entry built as texts (LeggiLavori), then filtered.
void BM_Lavori_LeggiLavori_Testo(benchmark::State &state)
{
    const Dati &dati = Prepara();
    std::vector<double> tempiBase, tempi;
    int voci = 0;
    double ore = 0;
    for (auto _ : state) {
        const auto inizioBase = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Confronto::LetturaNuda(dati.lavori));
        tempiBase.push_back(Secondi(inizioBase));
        const auto inizio = std::chrono::steady_clock::now();
        TArchivioLavori archivio;
        archivio.ApriLavori(dati.lavori);
        const QList<Lavoro> lavori = archivio.LeggiLavori();
        archivio.ChiudiLavori();
        voci = 0;
        ore = 0;
        for (const Lavoro &lavoro : lavori) {
            DataLetta d;
            if (!LeggiData(lavoro.data, 2024, d))
                continue;
            const int data = d.anno * 10000 + d.mese * 100 + d.giorno;
            if (data >= PeriodoDal && data <= PeriodoAl) {
                ++voci;
                ore += QString(lavoro.totOre).replace(u',', u'.').toDouble();
            }
        }
        benchmark::DoNotOptimize(ore);
        tempi.push_back(Secondi(inizio));
        state.SetIterationTime(tempi.back());
    }
    state.counters["found"] = voci;
    state.counters["hours"] = ore;
    Concludi(state, qint64(Voci) * TSchedaLavoro::Dimensione, tempiBase, tempi);
}

} // namespace

BENCHMARK(BM_Schede_ScorriSchede)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_Schede_LeggiScheda)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_Schede_LeggiScheda_Testo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_Lavori_ScorriLavori)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_Lavori_LeggiLavori_Testo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // QProcess wants an application object.
    QCoreApplication applicazione(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
