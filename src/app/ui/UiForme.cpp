/*
 * Implements the fixed-layout building blocks: painted rectangles, scaled pictures, a
 * self-centring panel, label and font helpers, and window placement. TRettangolo and
 * SfondoGradiente share Gradiente, a vertical gradient in object-bounding coordinates that
 * stretches over whatever box it fills. TImmagine holds either an SVG renderer or a pixmap, never
 * both, and paints whichever is set. The placement functions build a rectangle of the window's
 * size centred on a target area, keep it inside the screen's available area and apply it with
 * setGeometry.
 */
#include "app/ui/UiForme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace {

QBrush Gradiente(const QColor &alto, const QColor &basso)
{
    // In ObjectBoundingMode, 0 is the top and 1 the bottom of the filled shape, whatever its size.
    QLinearGradient gradiente(0, 0, 0, 1);
    gradiente.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradiente.setColorAt(0, alto);
    gradiente.setColorAt(1, basso);
    return QBrush(gradiente);
}

} // namespace

TRettangolo::TRettangolo(QWidget *genitore) : QWidget(genitore)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TRettangolo::impostaRiempimento(const QColor &colore)
{
    m_riempimento = QBrush(colore);
    update();
}

void TRettangolo::impostaRiempimento(const QColor &alto, const QColor &basso)
{
    m_riempimento = Gradiente(alto, basso);
    update();
}

void TRettangolo::impostaBordo(const QColor &colore)
{
    m_bordo = QBrush(colore);
    update();
}

void TRettangolo::impostaBordo(const QColor &alto, const QColor &basso)
{
    m_bordo = Gradiente(alto, basso);
    update();
}

void TRettangolo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF area = QRectF(rect());
    painter.fillRect(area, m_riempimento);
    // A copy, so the stored brush keeps its object-bounding gradient; a plain colour is used as
    // is.
    QBrush bordo = m_bordo;
    if (bordo.gradient()) {
        // Object-bounding gradients of a pen follow the stroke, so give the
        // border its own gradient over the whole box.
        QLinearGradient gradiente(0, 0, 0, height());
        gradiente.setStops(bordo.gradient()->stops());
        bordo = QBrush(gradiente);
    }
    painter.setPen(QPen(bordo, 1));
    // The half-unit inset puts the one-wide stroke on whole pixels inside the widget: for 100 × 20
    // it runs from 0.5 to 99.5 and 0.5 to 19.5.
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

TImmagine::TImmagine(QWidget *genitore) : QWidget(genitore)
{}

TImmagine::~TImmagine() = default;

void TImmagine::caricaRisorsa(const QString &percorso)
{
    m_svg.reset();
    // Both are cleared first, so a failed load leaves the picture empty and vuota true.
    m_pixmap = QPixmap();
    // Chosen by extension only, without regard to case: "logo.SVG" also goes to the renderer.
    if (percorso.endsWith(u".svg", Qt::CaseInsensitive)) {
        m_svg = std::make_unique<QSvgRenderer>(percorso);
        if (!m_svg->isValid())
            m_svg.reset();
    } else {
        // A failed load leaves the pixmap null.
        m_pixmap.load(percorso);
    }
    update();
}

void TImmagine::impostaPixmap(const QPixmap &pixmap)
{
    m_svg.reset();
    m_pixmap = pixmap;
    update();
}

bool TImmagine::vuota() const
{
    return !m_svg && m_pixmap.isNull();
}

void TImmagine::impostaCliccabile(bool cliccabile)
{
    m_cliccabile = cliccabile;
    if (cliccabile)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TImmagine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    if (m_svg) {
        // The SVG is drawn as vectors through the painter, sharp at any scale.
        m_svg->render(&painter, m_adattaTutto ? area : AdattaProporzioni(m_svg->defaultSize(), area));
    } else if (!m_pixmap.isNull()) {
        // Size in device-independent pixels: a 200 × 100 pixmap at a pixel ratio of 2 counts as
        // 100 × 50.
        const QSizeF dimensione = m_pixmap.deviceIndependentSize();
        painter.drawPixmap(m_adattaTutto ? area : AdattaProporzioni(dimensione, area), m_pixmap,
                           QRectF(m_pixmap.rect()));
    }
}

void TImmagine::mousePressEvent(QMouseEvent *evento)
{
    if (m_cliccabile && evento->button() == Qt::LeftButton) {
        // Accepting the press makes the release come to this widget.
        evento->accept();
        return;
    }
    QWidget::mousePressEvent(evento);
}

void TImmagine::mouseReleaseEvent(QMouseEvent *evento)
{
    if (m_cliccabile && evento->button() == Qt::LeftButton) {
        evento->accept();
        // A press inside, a drag out and a release outside give no clicked.
        if (rect().contains(evento->position().toPoint()))
            Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(evento);
}

TPannello::TPannello(QWidget *finestra, int larghezza, int altezza) : QWidget(finestra)
{
    setObjectName(QStringLiteral("panContainer"));
    setFixedSize(larghezza, altezza);
    // The filter on the window brings its Resize and Show events to eventFilter.
    finestra->installEventFilter(this);
    centra();
}

bool TPannello::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == parentWidget() && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
        centra();
    return QWidget::eventFilter(oggetto, evento);
}

void TPannello::centra()
{
    const QWidget *finestra = parentWidget();
    // Never negative: a panel 400 wide in a window 300 wide gets x = 0 and runs past the right
    // edge.
    move(qMax(0, (finestra->width() - width()) / 2), qMax(0, (finestra->height() - height()) / 2));
}

QFont Carattere(const QString &famiglia, int pixel, bool grassetto)
{
    QFont carattere(famiglia);
    carattere.setPixelSize(pixel);
    carattere.setBold(grassetto);
    return carattere;
}

QLabel *Etichetta(QWidget *genitore, const char *nome, QRect area, const QString &testo)
{
    auto *etichetta = Crea<QLabel>(genitore, nome, area.x(), area.y(), area.width(), area.height());
    etichetta->setText(testo);
    etichetta->setWordWrap(true);
    return etichetta;
}

QLabel *Etichetta(QWidget *genitore, const char *nome, QRect area, const QString &testo, const QFont &font,
                  const QString &stile, Qt::Alignment allineamento)
{
    auto *etichetta = Crea<QLabel>(genitore, nome, area.x(), area.y(), area.width(), area.height());
    etichetta->setText(testo);
    etichetta->setFont(font);
    etichetta->setStyleSheet(stile);
    etichetta->setAlignment(allineamento | Qt::AlignVCenter);
    return etichetta;
}

void SfondoGradiente(QWidget *finestra, const QColor &alto, const QColor &basso)
{
    QPalette palette = finestra->palette();
    palette.setBrush(QPalette::Window, Gradiente(alto, basso));
    finestra->setPalette(palette);
    finestra->setAutoFillBackground(true);
}

void FinestraFissa(QWidget *finestra, int larghezza, int altezza)
{
    // Only the window type is kept; every other hint is replaced below.
    Qt::WindowFlags tipo = finestra->windowFlags() & Qt::WindowType_Mask;
    if (tipo == Qt::Widget) // a top-level widget is a plain window
        tipo = Qt::Window;
    // CustomizeWindowHint with only the title hint gives a title bar without buttons.
    finestra->setWindowFlags(tipo | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    finestra->setFixedSize(larghezza, altezza);
}

namespace {

QRect AreaSchermo(const QWidget *finestra)
{
    // With no screen at all the area is empty and CentraIn leaves the window where it is.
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
        // Left is kept between the screen's left and the last position where the window still
        // fits. On a screen 0–1919, an 800-wide window centred at 1500 moves to 1120. qMax keeps
        // the bounds ordered for a window wider than the screen, which then sits at the left edge.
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
    // Uses the reference's top-level window, so a child widget centres on its whole window.
    if (riferimento && riferimento->window()->isVisible())
        CentraIn(finestra, riferimento->window()->geometry());
    else
        CentraSulloSchermo(finestra);
}
