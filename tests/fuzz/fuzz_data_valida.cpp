// The date rule on any text: it never fails, and a date it accepts is a real
// date of the calendar.

#include "Fuzz.h"

#include "app/Testo.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QString testo = QString::fromUtf8(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    for (const int annoCorrente : {2024, 1, 9999}) {
        DataLetta data;
        const bool letta = LeggiData(testo, annoCorrente, data);
        ORV_PROPRIETA(letta == DataValida(testo, annoCorrente));
        if (letta)
            ORV_PROPRIETA(QDate(data.anno, data.mese, data.giorno).isValid());
    }
    return 0;
}
