#pragma once
// Pieces shared by the access windows: the link text that opens a target
// through the shell, fixed windows without title-bar buttons, centring and
// the fonts the windows name.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QString>

class QWidget;

// An underlined text that opens its target through the shell. While the
// mouse button is down on it (or on an icon tied to it) the text is orange;
// on release it is dark blue again, and a release over it opens the target.
class TLinkTesto : public QLabel
{
    Q_OBJECT
public:
    static inline const QColor ColoreRiposo {0x00, 0x00, 0x8B}; // dark blue
    static inline const QColor ColorePremuto {0xFF, 0xA5, 0x00}; // orange

    explicit TLinkTesto(QWidget *genitore = nullptr);

    // The text handed to the shell on a click.
    void impostaDestinazione(const QString &comando) { m_destinazione = comando; }
    QString destinazione() const { return m_destinazione; }
    // icona behaves like the text itself: pressing it turns the text orange,
    // releasing it turns it blue and a click on it opens the target.
    void associaIcona(QWidget *icona);
    QColor colore() const;

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void impostaColore(const QColor &colore);
    void apri();

    QString m_destinazione;
};

namespace UiAccesso {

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

} // namespace UiAccesso
