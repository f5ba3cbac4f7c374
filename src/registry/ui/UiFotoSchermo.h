#pragma once
// What the photo zoom and the slideshow share: a maximised window with a
// gradient background, a centred panel filled by the picture, both sized to
// the screen when the window is shown, and a click on either that closes it.

#include <QImage>
#include <QSize>

class QDialog;
class QScreen;
class TImmagine;
class TPannello;

// Sets up finestra (caption, maximised, background) with its panel and its
// picture, and closes it on a click on either of them.
void PreparaFinestraFoto(QDialog *finestra, const QString &titolo, TPannello *&pannello, TImmagine *&foto);

// The area of the picture on schermo: its width − 60 and height − 90.
QSize AreaFoto(const QScreen *schermo);

// Panel and picture sized to the area on finestra's screen.
void DimensionaAlloSchermo(QDialog *finestra, TPannello *pannello, TImmagine *foto);

// The picture as foto will draw it: no larger than foto's area in device
// pixels, so that a large photo is not kept at its full size.
QImage AllaMisuraDi(const QImage &immagine, const TImmagine *foto);
