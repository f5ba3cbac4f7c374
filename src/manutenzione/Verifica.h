#pragma once
// The check of a whole program folder without writing anything: the employee
// archive, every work-log file, the photos and the attached documents. Each
// problem found is one line of plain Italian that names the file and, where
// there is one, the card (number and name) so that a clerk can find it in
// the registry.
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace Manutenzione {

// Called now and then with the work done and the work to do (files read).
using Avanzamento = std::function<void(qint64 fatti, qint64 totale)>;

// Set, from any thread, to stop a long command as soon as it can. A command
// stopped so leaves nothing half written and says that it was cancelled.
using Annullamento = std::atomic<bool>;

inline bool Annullato(const Annullamento *annulla)
{
    return annulla && annulla->load(std::memory_order_relaxed);
}

struct EsitoVerifica {
    QStringList rilievi; // one line per problem, in the order found
    int schede = 0; // whole cards read
    qint64 lavori = 0; // whole work entries read
    bool annullata = false; // stopped through its Annullamento before the end
};

// Reads the folder cartella. Each file is read under the same lock that a
// save holds, so a save under way is never read half done. annoCorrente
// completes two-digit years the way the summary does.
EsitoVerifica Verifica(const QString &cartella, int annoCorrente, const Avanzamento &avanzamento = {},
                       const Annullamento *annulla = nullptr);

// "scheda n. 12 (ROSSI MARIO)", or "(senza nome)" for an empty name.
QString NomeScheda(int numero, const QString &nome);

} // namespace Manutenzione
