#pragma once
// What the photo zoom and the slideshow share: a maximised window with a
// gradient background, a centred panel filled by the picture, both sized to
// the screen when the window is shown, and a click on either that closes it.

#include <QImage>
#include <QSize>

class QDialog;
class TImmagine;
class TPannello;

// Sets up finestra (caption, maximised, background) with its panel and its
// picture, and closes it on a click on either of them.
void PreparaFinestraFoto(QDialog *finestra, const QString &titolo, TPannello *&pannello, TImmagine *&foto);

// Panel and picture sized to finestra's screen: width − 60, height − 90.
void DimensionaAlloSchermo(QDialog *finestra, TPannello *pannello, TImmagine *foto);

// The picture as foto will draw it: no larger than foto's area in device
// pixels, so that a large photo is not kept at its full size.
QImage AllaMisuraDi(const QImage &immagine, const TImmagine *foto);
