#pragma once
// What the three identifier check windows share: one edit for the text to
// check, a picture and a line of instructions above it, "Controlla" and
// "Chiudi" below; the answer of the check shown in its message box.

#include "checks/Identificativi.h"

#include <QSize>
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class TConvenzioniInput;
class TImmagine;
class TPannello;

namespace FinestraControllo {

struct Aspetto {
    QString titolo; // caption, with its leading blank
    QSize area; // client area
    const char *edit; // the edit's name
    QString logo; // resource of the picture at the top
    QString istruzione;
    int lunghezza; // characters that can be typed
};

struct Controlli {
    TPannello *panContainer = nullptr;
    TImmagine *imgLogo = nullptr;
    QLabel *lblTitolo = nullptr;
    QLineEdit *edit = nullptr;
    QPushButton *btnControlla = nullptr;
    QPushButton *btnChiudi = nullptr;
    TConvenzioniInput *convenzioni = nullptr;
};

// Builds the window's controls: fixed size, centred panel, gradient, fonts,
// tab order, Enter from the edit to btnControlla; btnChiudi closes it.
Controlli Crea(QDialog *finestra, const Aspetto &aspetto);

// Shows the answer of a check; closes the window after it, or gives the
// focus back to the edit when the length was wrong.
void Mostra(QDialog *finestra, QLineEdit *edit, const Identificativi::EsitoControllo &esito);

} // namespace FinestraControllo
