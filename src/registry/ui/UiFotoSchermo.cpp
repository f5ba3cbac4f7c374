/*
 * Builds the window that the photo zoom and the slideshow share. PreparaFinestraFoto creates the
 * panel and the picture and hooks a click filter on each. DimensionaAlloSchermo sizes them once
 * the window's screen is known. AllaMisuraDi shrinks a photo to the picture's area before it is
 * shown.
 */
#include "registry/ui/UiFotoSchermo.h"

#include "app/ui/UiForme.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QScreen>

namespace {

const QColor BluAcciaio(0x46, 0x82, 0xB4);

// Closes its window on a click (press and release) on the widget it watches.
class ChiudiAlClic : public QObject
{
public:
    // Parented to the window, so each filter is deleted with it and needs no other owner.
    ChiudiAlClic(QDialog *finestra, QWidget *sorvegliato) : QObject(finestra), m_finestra(finestra)
    {
        sorvegliato->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease) {
            auto *clic = static_cast<QMouseEvent *>(evento);
            auto *widget = static_cast<QWidget *>(oggetto);
            // Only a left-button release whose point is still inside the widget closes the window,
            // so a press dragged off and released outside does nothing. The event is then consumed
            // and the widget never sees it.
            if (clic->button() == Qt::LeftButton && widget->rect().contains(clic->position().toPoint())) {
                m_finestra->close();
                return true;
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QDialog *m_finestra;
};

} // namespace

void PreparaFinestraFoto(QDialog *finestra, const QString &titolo, TPannello *&pannello, TImmagine *&foto)
{
    finestra->setWindowTitle(titolo);
    finestra->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                             | Qt::WindowCloseButtonHint);
    finestra->setWindowState(Qt::WindowMaximized);
    SfondoGradiente(finestra, BluAcciaio, Qt::white);
    pannello = new TPannello(finestra, 1, 1);
    foto = Crea<TImmagine>(pannello, "imgFoto", 0, 0, 1, 1);
    new ChiudiAlClic(finestra, pannello);
    new ChiudiAlClic(finestra, foto);
}

void DimensionaAlloSchermo(QDialog *finestra, TPannello *pannello, TImmagine *foto)
{
    const QSize schermo = finestra->screen()->geometry().size();
    // A 1920×1080 screen gives a 1860×990 area; qMax keeps each side at least 1 on a tiny screen.
    const QSize area(qMax(1, schermo.width() - 60), qMax(1, schermo.height() - 90));
    pannello->setFixedSize(area);
    foto->setGeometry(QRect(QPoint(0, 0), area));
    // The panel keeps itself centred as its window resizes; its own size
    // changed here, so it is placed once more.
    pannello->move(qMax(0, (finestra->width() - area.width()) / 2), qMax(0, (finestra->height() - area.height()) / 2));
}

QImage AllaMisuraDi(const QImage &immagine, const TImmagine *foto)
{
    // In device pixels, an 800×600 box at ratio 2 gives 1600×1200. A 4000×3000 photo is scaled to
    // 1600×1200, while a 1000×800 one is returned untouched.
    const QSize riquadro = foto->size() * foto->devicePixelRatioF();
    if (immagine.width() <= riquadro.width() && immagine.height() <= riquadro.height())
        return immagine;
    return immagine.scaled(riquadro, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
