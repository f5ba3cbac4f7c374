// A work entry from any 149 bytes, and the summary reading a work-log file of
// any content: fields within capacity, the entry saved again reads back as
// saved, the row has its fixed columns, the summary never takes more entries
// than the file holds.

#include "Fuzz.h"

#include "archive/TSchedaLavoro.h"
#include "summary/Riepilogo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    if (dimensione >= std::size_t(TSchedaLavoro::Dimensione)) {
        TSchedaLavoro scheda;
        std::memcpy(scheda.byte(), dati, TSchedaLavoro::Dimensione);
        const Lavoro letto = scheda.lavoro();
        const Lavoro riletto = TSchedaLavoro(letto).lavoro();
        ORV_PROPRIETA(TSchedaLavoro(riletto).lavoro() == riletto);
        ORV_PROPRIETA(riletto.attivita.size() <= 50 && riletto.data.size() <= 10 && riletto.totOre.size() <= 28);
        const QString riga = RigaLavoro(riletto);
        ORV_PROPRIETA(riga.size() >= 150);
        ORV_PROPRIETA(riga.mid(46, 9) == QStringLiteral("   Data: "));
    }

    static QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("Lavori_Dipendente_CF_X.pro"));
    {
        QFile file(percorso);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(dati), qint64(dimensione));
    }
    const Riepilogo::EsitoRiepilogo esito =
        Riepilogo::Calcola(percorso, QStringLiteral("01/01/1900"), QStringLiteral("31/12/2100"), 2024);
    ORV_PROPRIETA(esito.righe.size() <= qsizetype(dimensione / TSchedaLavoro::Dimensione));
    // The total is shown whole: digits, at most one decimal comma, no exponent.
    const QString totale = Riepilogo::TestoOre(esito.totale);
    ORV_PROPRIETA(!totale.isEmpty() && totale.count(u',') <= 1 && !totale.contains(u'E') && !totale.contains(u'e'));
    return 0;
}
