#pragma once
// The conventions that input fields follow, configured by each window edit by
// edit: focus highlights, Enter to a fixed next control, digits only, list
// only, rewriting after typing, command hints into a status line and the wait
// notice of slow commands.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TConvenzioniInput : public QObject
{
    Q_OBJECT
public:
    explicit TConvenzioniInput(QObject *genitore);

    // Colours of the background highlight and the halo.
    static inline const char *ColoreBordo = "#87CEEB"; // sky blue
    static inline const char *ColoreRiposo = "#F0F8FF"; // alice blue
    static inline const char *ColoreFuoco = "#FFFF00"; // yellow

    // The edit's whole box is alice blue at rest, yellow while it has the
    // focus, with a sky blue border.
    void sfondo(QWidget *edit);
    // effetto, a rectangle lying behind the edit, shows only while the edit
    // has the focus; it is made yellow with a yellow-to-white border.
    void alone(QWidget *edit, QWidget *effetto);
    // Enter in edit moves the focus to prossimo and inserts nothing.
    void invio(QWidget *edit, QWidget *prossimo);
    // Only digits, Backspace, Delete, Left and Right get through.
    void soloCifre(QWidget *edit);
    // Typing is refused; Backspace and Delete empty the text; Left and Right
    // get through. The list's selection is cleared as the field takes focus.
    void soloLista(QComboBox *combo);
    // After typing, the text becomes its trimmed, upper-cased form.
    void maiuscolo(QLineEdit *edit);
    // For codes written in groups (an IBAN): typed or pasted text loses every
    // blank and is upper-cased, and only then cut to the edit's maximum
    // length, so that a code pasted with its blanks arrives whole.
    void maiuscoloSenzaBlanchi(QLineEdit *edit);
    // After typing, the text becomes its trimmed form.
    void rifilato(QLineEdit *edit);
    // Enter presses the button while it has the focus, and the button shows
    // the focus as the one Enter would press. Elsewhere in a dialog Enter
    // presses no button at all: a dialog's default button is not used.
    void pulsante(QPushButton *pulsante);

    // Status line of the command hints.
    void lineaStato(QLabel *linea);
    // Moving over comando shows testo in the status line.
    void suggerimento(QWidget *comando, const QString &testo);
    // Moving over the background itself (not over its children) empties it.
    void sfondoSuggerimenti(QWidget *sfondo);

    // The wait label shows as soon as the mouse button goes down on comando.
    void avvisoAttesa(QWidget *comando, QWidget *etichetta);

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    bool tasto(QWidget *campo, QKeyEvent *evento);
    // A filtered field takes text through its keys only.
    void chiudiVieLaterali(QWidget *campo);
    bool menuSenzaIncolla(QWidget *campo, const QPoint &dove);
    void installa(QWidget *widget);

    QHash<QObject *, QPointer<QWidget>> m_prossimo;
    QHash<QObject *, QPointer<QWidget>> m_alone;
    QHash<QObject *, QString> m_suggerimenti;
    QHash<QObject *, QPointer<QWidget>> m_attesa;
    QSet<QObject *> m_soloCifre;
    QSet<QObject *> m_soloLista;
    QSet<QObject *> m_sfondi;
    QSet<QObject *> m_pulsanti;
    QSet<QObject *> m_installati;
    QPointer<QLabel> m_lineaStato;
};

// Puts testo into edit whole, even beyond the edit's typing limit: a text set
// by a program is shown as it is, while typing stays limited (to its length,
// when it is longer). QLineEdit::setText would cut it to the limit.
void TestoIntero(QLineEdit *edit, const QString &testo);
