#pragma once
// Building blocks of the fixed-layout windows: rectangles with plain or
// gradient fills, pictures scaled to fit, the panel kept centred in its
// window, and window backgrounds with a vertical gradient.

#include "app/Proporzioni.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <memory>

class QSvgRenderer;

// A rectangle with a fill and a one-unit border; takes no mouse input.
class TRettangolo : public QWidget
{
    Q_OBJECT
public:
    explicit TRettangolo(QWidget *genitore = nullptr);
    void impostaRiempimento(const QColor &colore);
    // A vertical gradient from alto (top) to basso (bottom).
    void impostaRiempimento(const QColor &alto, const QColor &basso);
    void impostaBordo(const QColor &colore);
    void impostaBordo(const QColor &alto, const QColor &basso);
    QBrush riempimento() const { return m_riempimento; }
    QBrush bordo() const { return m_bordo; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QBrush m_riempimento {Qt::white};
    QBrush m_bordo {Qt::white};
};

// A picture shown scaled to fit its box with its proportions kept. An SVG is
// drawn at the screen's resolution. Clickable pictures show the hand cursor
// and emit clicked on release over them.
class TImmagine : public QWidget
{
    Q_OBJECT
public:
    explicit TImmagine(QWidget *genitore = nullptr);
    ~TImmagine() override;
    // A resource or file path: .svg, or any image format Qt reads.
    void caricaRisorsa(const QString &percorso);
    void impostaPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    bool vuota() const;
    void impostaCliccabile(bool cliccabile);
    // Picture drawn to fill the whole box, proportions ignored.
    void impostaAdattaTutto(bool tutto)
    {
        m_adattaTutto = tutto;
        update();
    }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    QPixmap m_pixmap;
    std::unique_ptr<QSvgRenderer> m_svg;
    bool m_cliccabile = false;
    bool m_adattaTutto = false;
};

// A fixed-size panel that stays centred in its window as the window resizes.
class TPannello : public QWidget
{
    Q_OBJECT
public:
    TPannello(QWidget *finestra, int larghezza, int altezza);

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void centra();
};

// The font named famiglia at a size in pixels, the unit of the fixed layouts.
QFont Carattere(const QString &famiglia, int pixel, bool grassetto = false);
inline QFont Carattere(const char *famiglia, int pixel, bool grassetto = false)
{
    return Carattere(QString::fromLatin1(famiglia), pixel, grassetto);
}

// A label named nome at area on genitore showing testo; its text wraps at
// the label's width.
QLabel *Etichetta(QWidget *genitore, const char *nome, QRect area, const QString &testo);
// The same, with its font, style sheet and horizontal alignment; the text is
// centred vertically and does not wrap.
QLabel *Etichetta(QWidget *genitore, const char *nome, QRect area, const QString &testo, const QFont &font,
                  const QString &stile, Qt::Alignment allineamento);

// A window of fixed client size with a title bar but no title-bar buttons.
void FinestraFissa(QWidget *finestra, int larghezza, int altezza);
// Places a top-level window so that its client area stands in the middle of
// the available area of its screen. The client area is placed, not the
// frame: the frame is not known before the window manager has drawn it, and
// a window shown again must come back to the same place.
void CentraSulloSchermo(QWidget *finestra);
// The same, in the middle of riferimento's window; on the screen when
// riferimento is missing or hidden. The window stays whole on the screen.
void CentraSu(QWidget *finestra, const QWidget *riferimento);

// Paints the window's background with a vertical gradient from alto to basso.
void SfondoGradiente(QWidget *finestra, const QColor &alto, const QColor &basso);

// Creates a child of type T named nome at x, y (and w × h when given).
template<typename T> T *Crea(QWidget *genitore, const char *nome, int x, int y, int w = -1, int h = -1)
{
    auto *controllo = new T(genitore);
    controllo->setObjectName(QString::fromLatin1(nome));
    if (w >= 0 && h >= 0)
        controllo->setGeometry(x, y, w, h);
    else
        controllo->move(x, y);
    return controllo;
}
