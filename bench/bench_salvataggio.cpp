// A card save as the registry makes it, next to a plain rewrite of the same
// card, in the same iteration on the same archive: open the archive, rewrite
// card n, close. The registry's save checks that no other workstation saved
// the card since it was read (under the lock, read it back and compare it
// field by field) and appends the change to the change history, in the same
// step (its id in the journal, the entry synced); the plain rewrite does
// neither. The counter x_senza_controllo is the registry save's time divided
// by the plain one's; both sync the journal and the record to the disk,
// which is most of either, and the registry save syncs the history's entry
// as well.
//
// The archive (1,000 cards) is made afresh in a temporary folder under /tmp.

#include "archive/TArchivioDipendenti.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int Schede = 1000;

TSchedaDipendente Scheda(int numero, int versione)
{
    TSchedaDipendente s;
    s.impostaCampo(TSchedaDipendente::Dipendente, QStringLiteral("Dipendente %1").arg(numero));
    s.impostaCampo(TSchedaDipendente::CodFisc, QStringLiteral("RSSMRA80A41H501X"));
    s.impostaCampo(TSchedaDipendente::Mansioni, QString(200, u'm'));
    s.impostaCampo(TSchedaDipendente::Note, QStringLiteral("versione %1").arg(versione));
    return s;
}

void BM_SalvataggioScheda(benchmark::State &state)
{
    QTemporaryDir cartella(QStringLiteral("/tmp/orvanta-bench-salvataggio-XXXXXX"));
    {
        TArchivioDipendenti archivio(cartella.path());
        archivio.ApriArchivio();
        for (int i = 1; i <= Schede; ++i)
            archivio.AccodaScheda(Scheda(i, 0));
        archivio.ChiudiArchivio();
    }
    TArchivioDipendenti archivio(cartella.path());
    qint64 nsCon = 0, nsSenza = 0;
    int versione = 0;
    int numero = 0;
    for (auto _ : state) {
        numero = numero % Schede + 1;
        // As the window keeps it: the card as read when it was shown.
        const TSchedaDipendente letta = Scheda(numero, versione);
        const TSchedaDipendente nuova = Scheda(numero, versione + 1);
        const TSchedaDipendente ancora = Scheda(numero, versione + 2);
        QElapsedTimer tempo;
        tempo.start();
        archivio.ApriArchivio();
        const bool scritta = archivio.RiscriviScheda(numero, letta, nuova).scritta;
        archivio.ChiudiArchivio();
        nsCon += tempo.nsecsElapsed();
        tempo.restart();
        archivio.ApriArchivio();
        archivio.ScriviScheda(numero, ancora);
        archivio.ChiudiArchivio();
        nsSenza += tempo.nsecsElapsed();
        if (!scritta) {
            state.SkipWithError("the checked save found a change that was not there");
            return;
        }
        // Card numero now holds version + 2; the next round of it reads that.
        if (numero == Schede)
            versione += 2;
    }
    state.counters["ms_con_controllo"] = benchmark::Counter(double(nsCon) / 1e6 / double(state.iterations()));
    state.counters["ms_senza_controllo"] = benchmark::Counter(double(nsSenza) / 1e6 / double(state.iterations()));
    state.counters["x_senza_controllo"] = benchmark::Counter(double(nsCon) / double(nsSenza));
}
BENCHMARK(BM_SalvataggioScheda)->Unit(benchmark::kMillisecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
