#pragma once
// The registry window as it is laid out: the 25 card edits with their fields
// and places on the panel, the hidden labels of the attached documents, the
// hint of each command and the help topic.

#include "registry/RegoleAnagrafica.h"

#include <QString>

#include <array>

namespace Anagrafica {

// One edit of the card: its control name, its caption, the field it shows
// and where it stands on the panel. The table is in tab order, which is also
// the order of the fields and of the Enter chain.
struct Edit {
    const char *nome;
    const char16_t *didascalia;
    TSchedaDipendente::Campo campo;
    int x;
    int y;
    int larghezza;
};
inline constexpr int NumeroEdit = 25;
extern const std::array<Edit, NumeroEdit> Edits;

// The six hidden labels holding the attached documents, with their fields.
struct Etichetta {
    const char *nome;
    TSchedaDipendente::Campo campo;
};
extern const std::array<Etichetta, 6> EtichetteAllegati;

// The hint of each command of the window, by control name.
struct Suggerimento {
    const char *nome;
    const char16_t *testo;
};
extern const std::array<Suggerimento, 24> Suggerimenti;
inline constexpr char16_t SuggerimentoIniziale[] = u"Pronto per archiviare una nuova scheda...";

// The help topic of the window.
QString TitoloGuida();
QString TestoGuida();

} // namespace Anagrafica
