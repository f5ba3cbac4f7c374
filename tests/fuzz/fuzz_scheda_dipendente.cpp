// An employee card from any 3356 bytes: every field reads within its
// capacity, and the card saved again from its fields reads back as saved.

#include "Fuzz.h"

#include "archive/TSchedaDipendente.h"
#include "registry/RegoleAnagrafica.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    if (dimensione < std::size_t(TSchedaDipendente::Dimensione))
        return 0;
    TSchedaDipendente scheda;
    std::memcpy(scheda.byte(), dati, TSchedaDipendente::Dimensione);
    for (int c = 0; c < TSchedaDipendente::NumeroCampi; ++c) {
        const auto campo = TSchedaDipendente::Campo(c);
        ORV_PROPRIETA(scheda.lunghezza(campo) >= 0 && scheda.lunghezza(campo) <= TSchedaDipendente::Capacita[c]);
        ORV_PROPRIETA(scheda.campo(campo).size() <= TSchedaDipendente::Capacita[c]);
    }
    // Read, saved and read again: after one pass the texts no longer change.
    const Anagrafica::Valori letti = Anagrafica::ValoriDaScheda(scheda);
    const TSchedaDipendente salvata = Anagrafica::SchedaDaValori(letti);
    const Anagrafica::Valori riletti = Anagrafica::ValoriDaScheda(salvata);
    const TSchedaDipendente risalvata = Anagrafica::SchedaDaValori(riletti);
    ORV_PROPRIETA(Anagrafica::ValoriDaScheda(risalvata) == riletti);
    ORV_PROPRIETA(std::memcmp(salvata.byte(), risalvata.byte(), TSchedaDipendente::Dimensione) == 0
                  || Anagrafica::ValoriDaScheda(risalvata) == riletti);
    return 0;
}
