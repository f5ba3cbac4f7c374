#pragma once
// What the card's print window and preview window share: their look (a
// fixed window with the instruction picture and two buttons), the copy of
// the registry's photo taken when they are shown, and the filling and
// preparing of their card layout.

#include "registry/ui/UiDecodificaFoto.h"

#include <QImage>
#include <QWidget>

class QDialog;
class QPushButton;
class Report;
class TImmagine;
struct ReportPreparato;

// A hidden picture: holds the photo for the report, never drawn.
class TFotoScheda : public QWidget
{
    Q_OBJECT
public:
    explicit TFotoScheda(QWidget *genitore = nullptr) : QWidget(genitore) { hide(); }
    QImage immagine;
    // A large photo file is decoded at print size away from the window.
    TDecodificaInSottofondo decodifica;
};

namespace FinestraScheda {

struct Controlli {
    QWidget *panIstruzioni = nullptr;
    TImmagine *imgIstruzioni = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnStampa = nullptr;
    TFotoScheda *imgLogo = nullptr;
    TImmagine *imgTemp = nullptr;
};

// Lays the window out: caption, client area 364 × 287, gradient ground, the
// white panel with the picture istruzioni, "Annulla" and the action button.
Controlli Componi(QDialog &finestra, const QString &titolo, const QString &istruzioni, const QString &azione);

// When the window is shown: a copy of the registry window's photo, at the
// size it prints, into imgLogo; the stock picture of imgTemp when the copy
// fails. A large photo file is decoded away from the window, azione disabled
// until it is ready.
void CopiaFoto(TFotoScheda &imgLogo, QPushButton &azione);

// Steps of the action: page portrait, imgLogo into the picture object, the
// 25 memos from the registry window's edits, then the pages prepared anew.
const ReportPreparato &Prepara(Report &repDocumento, const TFotoScheda &imgLogo);

} // namespace FinestraScheda
