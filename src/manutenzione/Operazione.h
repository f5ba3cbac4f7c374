#pragma once
// The words every maintenance command shares: its progress, its
// cancellation and its outcome.
#include <QString>

#include <algorithm>
#include <atomic>
#include <functional>

namespace Manutenzione {

// Called now and then with the work done and the work to do.
using Avanzamento = std::function<void(qint64 fatti, qint64 totale)>;

// Set, from any thread, to stop a long command as soon as it can. A command
// stopped so leaves nothing half written and says that it was cancelled.
using Annullamento = std::atomic<bool>;

inline bool Annullato(const Annullamento *annulla)
{
    return annulla && annulla->load(std::memory_order_relaxed);
}

// Progress over the part [da, da + quota) of a scale of 1000, as a command
// made of several steps shows one bar.
inline Avanzamento Tratto(const Avanzamento &avanzamento, qint64 da, qint64 quota)
{
    if (!avanzamento)
        return {};
    return [avanzamento, da, quota](qint64 fatti, qint64 totale) {
        avanzamento(da + fatti * quota / std::max<qint64>(totale, 1), 1000);
    };
}

// What a copy, a restore or an export did.
struct EsitoOperazione {
    bool riuscita = false;
    QString messaggio; // the Italian sentence that tells what happened
    QString percorso; // the file or folder written, when one was
    int file = 0; // files copied, restored or exported
};

} // namespace Manutenzione
