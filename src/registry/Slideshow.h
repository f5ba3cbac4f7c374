#pragma once
// The step of the photo slideshow: from the position shown and the number of
// cards, which card comes next, or a rewind, or the empty-archive end.

#include <QString>
#include <QStringView>

namespace Slideshow {

// Milliseconds between two steps.
inline constexpr int Intervallo = 6000;

struct Passo {
    enum Azione {
        ArchivioVuoto, // position emptied, timer stopped, the message, the window closes
        Mostra, // read card `scheda` and show its photo
        Riavvolgi, // nothing new is shown; the next step shows card 1
        Niente, // a position beyond the archive: nothing at all
    };
    Azione azione = Niente;
    int scheda = 0;
    QString posizione; // the new text of the position label
};

// posizione: the text of the position label ("" before the first step);
// conta: the number of cards in the archive.
Passo PassoSlideshow(QStringView posizione, int conta);

} // namespace Slideshow
