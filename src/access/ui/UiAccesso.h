#pragma once
// The link text of the access windows, which opens a target through the
// shell.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QString>

class IShell;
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

    // The text handed to shell on a click.
    void impostaDestinazione(IShell &shell, const QString &comando)
    {
        m_shell = &shell;
        m_destinazione = comando;
    }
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

    IShell *m_shell = nullptr;
    QString m_destinazione;
};
