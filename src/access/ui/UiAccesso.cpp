#include "access/ui/UiAccesso.h"

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

TLinkTesto::TLinkTesto(QWidget *genitore) : QLabel(genitore)
{
    setFont(Carattere("Tahoma", 14));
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

void TLinkTesto::apri()
{
    Q_EMIT clicked();
    if (!m_destinazione.isEmpty())
        Orvanta().shell().apri(m_destinazione);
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
        if (rect().contains(evento->position().toPoint()))
            apri();
        return;
    }
    QLabel::mouseReleaseEvent(evento);
}

bool TLinkTesto::eventFilter(QObject *oggetto, QEvent *evento)
{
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

namespace UiAccesso {

void FinestraFissa(QWidget *finestra, int larghezza, int altezza)
{
    Qt::WindowFlags tipo = finestra->windowFlags() & Qt::WindowType_Mask;
    if (tipo == Qt::Widget) // a top-level widget is a plain window
        tipo = Qt::Window;
    finestra->setWindowFlags(tipo | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    finestra->setFixedSize(larghezza, altezza);
}

namespace {

QRect AreaSchermo(const QWidget *finestra)
{
    const QScreen *schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    return schermo ? schermo->availableGeometry() : QRect();
}

// setGeometry, unlike move, places the client area in the same way before and
// after the window has been shown once.
void CentraIn(QWidget *finestra, const QRect &area)
{
    if (area.isEmpty())
        return;
    QRect posto(QPoint(), finestra->size());
    posto.moveCenter(area.center());
    const QRect schermo = AreaSchermo(finestra);
    if (!schermo.isEmpty()) {
        posto.moveLeft(qBound(schermo.left(), posto.left(), qMax(schermo.left(), schermo.right() + 1 - posto.width())));
        posto.moveTop(qBound(schermo.top(), posto.top(), qMax(schermo.top(), schermo.bottom() + 1 - posto.height())));
    }
    finestra->setGeometry(posto);
}

} // namespace

void CentraSulloSchermo(QWidget *finestra)
{
    CentraIn(finestra, AreaSchermo(finestra));
}

void CentraSu(QWidget *finestra, const QWidget *riferimento)
{
    if (riferimento && riferimento->window()->isVisible())
        CentraIn(finestra, riferimento->window()->geometry());
    else
        CentraSulloSchermo(finestra);
}

} // namespace UiAccesso
