/*
 * Implements the link label. Pressing the left button on the text, or on any widget whose events
 * it filters, turns the text to the pressed colour. Releasing restores the resting colour and
 * opens the target only if the pointer is still over the pressed widget. The colour is held in the
 * palette's WindowText role, which colore() reads back.
 */
#include "access/ui/UiAccesso.h"

#include "app/ui/UiForme.h"
#include "app/ui/UiServizi.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

TLinkTesto::TLinkTesto(QWidget *genitore) : QLabel(genitore)
{
    setFont(Carattere("Tahoma", 14));
    // The font is copied back from the widget after setFont, so only underlining is added to the
    // chosen face and size.
    QFont carattere = font();
    carattere.setUnderline(true);
    setFont(carattere);
    setCursor(Qt::PointingHandCursor);
    impostaColore(ColoreRiposo);
}

QColor TLinkTesto::colore() const
{
    return palette().color(QPalette::WindowText);
}

void TLinkTesto::impostaColore(const QColor &colore)
{
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::WindowText, colore);
    setPalette(tavolozza);
}

void TLinkTesto::associaIcona(QWidget *icona)
{
    icona->installEventFilter(this);
    icona->setCursor(Qt::PointingHandCursor);
}

// clicked is emitted even when no shell or target is set; the shell is asked to open something
// only when both exist.
void TLinkTesto::apri()
{
    Q_EMIT clicked();
    if (m_shell && !m_destinazione.isEmpty())
        m_shell->apri(m_destinazione);
}

void TLinkTesto::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton) {
        impostaColore(ColorePremuto);
        evento->accept();
        return;
    }
    QLabel::mousePressEvent(evento);
}

void TLinkTesto::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton) {
        impostaColore(ColoreRiposo);
        evento->accept();
        // A press that is dragged off the text before release only restores the colour and opens
        // nothing.
        if (rect().contains(evento->position().toPoint()))
            apri();
        return;
    }
    QLabel::mouseReleaseEvent(evento);
}

bool TLinkTesto::eventFilter(QObject *oggetto, QEvent *evento)
{
    // Any filtered widget counts as an icon. Its left-button press and release are consumed here,
    // with true returned, while other buttons and events go on to their normal handling.
    auto *icona = qobject_cast<QWidget *>(oggetto);
    if (icona && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(evento);
        if (mouse->button() == Qt::LeftButton) {
            if (evento->type() == QEvent::MouseButtonPress) {
                impostaColore(ColorePremuto);
            } else {
                impostaColore(ColoreRiposo);
                if (icona->rect().contains(mouse->position().toPoint()))
                    apri();
            }
            return true;
        }
    }
    return QLabel::eventFilter(oggetto, evento);
}
