/*
 * Applies per-field input conventions through one event filter shared by every widget a window
 * registers. Each registration method records the widget in a set or hash and calls installa,
 * which installs the filter and connects destroyed once per widget. eventFilter looks the watched
 * object up in those tables for each event. Key presses go to tasto. Mouse, context-menu and
 * input-method routes are refused for digit-only and list-only fields. Focus events toggle halos
 * and default buttons, and enter and move events drive the status line. The text-rewriting
 * conventions hook QLineEdit::textEdited instead.
 */
#include "app/ui/UiConvenzioni.h"

#include "app/Testo.h"
#include "app/ui/UiForme.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

TConvenzioniInput::TConvenzioniInput(QObject *genitore) : QObject(genitore)
{}

void TConvenzioniInput::installa(QWidget *widget)
{
    // A widget registered for several conventions gets the filter and the destroyed connection
    // only the first time.
    if (!m_installati.contains(widget)) {
        m_installati.insert(widget);
        widget->installEventFilter(this);
        // Every table is keyed by the raw pointer, so each entry for a destroyed widget is removed
        // here by pointer value alone.
        connect(widget, &QObject::destroyed, this, [this](QObject *o) {
            m_installati.remove(o);
            m_prossimo.remove(o);
            m_alone.remove(o);
            m_suggerimenti.remove(o);
            m_attesa.remove(o);
            m_soloCifre.remove(o);
            m_soloLista.remove(o);
            m_sfondi.remove(o);
            m_pulsanti.remove(o);
        });
    }
}

void TConvenzioniInput::sfondo(QWidget *edit)
{
    const QString classe = QString::fromLatin1(edit->metaObject()->className());
    // The selector limits the rule to this one widget, so a child such as a combo's inner edit
    // keeps its own look; an edit named edtNome gives "QLineEdit#edtNome".
    const QString selettore = classe + u"#" + edit->objectName();
    edit->setStyleSheet(selettore + u" { background-color: " + QLatin1String(ColoreRiposo) + u"; border: 1px solid "
                        + QLatin1String(ColoreBordo) + u"; margin: 0px; }" + selettore + u":focus { background-color: "
                        + QLatin1String(ColoreFuoco) + u"; }");
}

void TConvenzioniInput::alone(QWidget *edit, QWidget *effetto)
{
    // Only a TRettangolo is recoloured; any other widget is still shown and hidden with the focus
    // but keeps its own painting.
    if (auto *rettangolo = qobject_cast<TRettangolo *>(effetto)) {
        rettangolo->impostaRiempimento(QColor(0xFF, 0xFF, 0x00));
        rettangolo->impostaBordo(QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0xFF, 0xFF));
    }
    effetto->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Matches the focus at registration time; afterwards FocusIn and FocusOut in eventFilter show
    // and hide it.
    effetto->setVisible(edit->hasFocus());
    m_alone.insert(edit, effetto);
    installa(edit);
}

void TConvenzioniInput::invio(QWidget *edit, QWidget *prossimo)
{
    // A later call for the same edit replaces the target; being a QPointer, a destroyed target
    // reads as null and Enter then falls through in tasto.
    m_prossimo.insert(edit, prossimo);
    installa(edit);
}

void TConvenzioniInput::chiudiVieLaterali(QWidget *campo)
{
    // Text that does not come as a key press would go round the key rule:
    // input-method text, drops, the selection pasted with the middle button
    // and the context menu's Paste. Input methods (on the line edit, which
    // takes the text) and drops are turned off here, the rest is caught by
    // the filter.
    if (qobject_cast<QLineEdit *>(campo))
        campo->setAttribute(Qt::WA_InputMethodEnabled, false);
    campo->setAcceptDrops(false);
}

void TConvenzioniInput::soloCifre(QWidget *edit)
{
    m_soloCifre.insert(edit);
    installa(edit);
    chiudiVieLaterali(edit);
}

void TConvenzioniInput::soloLista(QComboBox *combo)
{
    m_soloLista.insert(combo);
    installa(combo);
    chiudiVieLaterali(combo);
    if (combo->lineEdit()) {
        // Keys reach the line edit inside the combo first.
        m_soloLista.insert(combo->lineEdit());
        installa(combo->lineEdit());
        chiudiVieLaterali(combo->lineEdit());
    }
}

void TConvenzioniInput::maiuscolo(QLineEdit *edit)
{
    // textEdited comes only from user edits, not from setText, so the rewrite below does not call
    // this lambda again.
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &testo) {
        const QString nuovo = Testo::MaiuscoloRifilato(testo);
        if (nuovo != testo) {
            const int cursore = edit->cursorPosition();
            edit->setText(nuovo);
            // The cursor keeps its index, clamped when the rewrite made the text shorter.
            edit->setCursorPosition(qMin(cursore, static_cast<int>(nuovo.size())));
        }
    });
}

void TConvenzioniInput::maiuscoloSenzaBlanchi(QLineEdit *edit)
{
    // The limit is read once, at registration, and captured by the lambda as the real length of
    // the code.
    const int lunghezza = edit->maxLength();
    // Room for the blanks of a pasted code; they go before the cut.
    edit->setMaxLength(lunghezza * 4);
    connect(edit, &QLineEdit::textEdited, edit, [edit, lunghezza](const QString &testo) {
        // Blanks are control characters, the space (code 32 or less) and the no-break space.
        const auto blanco = [](QChar c) { return c.unicode() <= 32 || c.unicode() == 0xA0; };
        QString compatto;
        int cursore = 0;
        for (qsizetype i = 0; i < testo.size(); ++i) {
            if (blanco(testo[i]))
                continue;
            compatto += testo[i];
            // cursore counts the kept characters before the old cursor: "IT 60" with the cursor at
            // 5 gives "IT60" and cursor 4.
            if (i < edit->cursorPosition())
                ++cursore;
        }
        const QString nuovo = Testo::Maiuscolo(compatto).left(lunghezza);
        // The text is replaced only when compacting, upper-casing or cutting changed it.
        if (nuovo != testo) {
            edit->setText(nuovo);
            edit->setCursorPosition(qMin(cursore, static_cast<int>(nuovo.size())));
        }
    });
}

void TConvenzioniInput::rifilato(QLineEdit *edit)
{
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &testo) {
        // Same rewrite scheme as maiuscolo, with trimming only.
        const QString nuovo = Testo::Rifila(testo);
        if (nuovo != testo) {
            const int cursore = edit->cursorPosition();
            edit->setText(nuovo);
            edit->setCursorPosition(qMin(cursore, static_cast<int>(nuovo.size())));
        }
    });
}

void TConvenzioniInput::pulsante(QPushButton *pulsante)
{
    // A button that is default only while it has the focus: Qt then lets
    // Enter press it and draws it as the one to be pressed, and a dialog has
    // no default button that Enter in a list or an edit would press.
    pulsante->setAutoDefault(false);
    // Not default at rest; FocusIn in eventFilter makes it default and FocusOut undoes it.
    pulsante->setDefault(false);
    m_pulsanti.insert(pulsante);
    installa(pulsante);
}

void TConvenzioniInput::lineaStato(QLabel *linea)
{
    m_lineaStato = linea;
}

void TConvenzioniInput::suggerimento(QWidget *comando, const QString &testo)
{
    m_suggerimenti.insert(comando, testo);
    installa(comando);
}

void TConvenzioniInput::sfondoSuggerimenti(QWidget *sfondo)
{
    m_sfondi.insert(sfondo);
    // Without tracking, MouseMove would arrive only while a button is held.
    sfondo->setMouseTracking(true);
    installa(sfondo);
}

void TConvenzioniInput::avvisoAttesa(QWidget *comando, QWidget *etichetta)
{
    m_attesa.insert(comando, etichetta);
    installa(comando);
}

// Returns true to swallow the key. Tab is always let through, then Enter is handled, then the
// digit and list rules.
bool TConvenzioniInput::tasto(QWidget *campo, QKeyEvent *evento)
{
    const int chiave = evento->key();
    if (chiave == Qt::Key_Tab || chiave == Qt::Key_Backtab)
        return false; // focus moves on, as everywhere
    if (chiave == Qt::Key_Return || chiave == Qt::Key_Enter) {
        QWidget *prossimo = m_prossimo.value(campo);
        if (!prossimo && campo->parentWidget())
            prossimo = m_prossimo.value(campo->parentWidget()); // line edit of a combo
        if (prossimo) {
            // TabFocusReason makes the target act as if reached with Tab. Enter with no target
            // goes on to the rules below, where a digit-only field refuses it.
            prossimo->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    const bool modifica = chiave == Qt::Key_Backspace || chiave == Qt::Key_Delete;
    const bool freccia = chiave == Qt::Key_Left || chiave == Qt::Key_Right;
    if (m_soloCifre.contains(campo)) {
        const QString testo = evento->text();
        // Shift is not checked, so a shifted key counts only if its text is still a digit; Ctrl+V
        // and the like are refused.
        const bool cifra = testo.size() == 1 && testo[0] >= u'0' && testo[0] <= u'9'
            && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Every other key is swallowed, Home, End, Up and Down included.
        return !(modifica || freccia || cifra);
    }
    if (m_soloLista.contains(campo)) {
        if (modifica) {
            QComboBox *combo = qobject_cast<QComboBox *>(campo);
            if (!combo)
                combo = qobject_cast<QComboBox *>(campo->parentWidget());
            if (combo) {
                // Index -1 leaves no item chosen; setEditText empties an editable combo's text.
                combo->setCurrentIndex(-1);
                combo->setEditText(QString());
            }
            return true;
        }
        // Only Left and Right pass; letters, Up and Down are swallowed.
        return !freccia;
    }
    return false;
}

bool TConvenzioniInput::menuSenzaIncolla(QWidget *campo, const QPoint &dove)
{
    auto *edit = qobject_cast<QLineEdit *>(campo);
    if (!edit)
        return false;
    // The menu is built anew each time; WA_DeleteOnClose deletes it once closed, since popup does
    // not wait.
    QMenu *menu = edit->createStandardContextMenu();
    // The standard menu tells its actions apart by their (translated) texts only.
    const QString incolla = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *voce : menu->actions()) {
        // Texts carry the shortcut after a tab, as in "&Paste\tCtrl+V", so only the part before it
        // is compared.
        if (voce->text().section(u'\t', 0, 0) == incolla)
            voce->setEnabled(false);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(dove);
    // True consumes the event, so the edit does not open its own menu as well.
    return true;
}

bool TConvenzioniInput::eventFilter(QObject *oggetto, QEvent *evento)
{
    auto *widget = qobject_cast<QWidget *>(oggetto);
    const bool filtrato = m_soloCifre.contains(oggetto) || m_soloLista.contains(oggetto);
    switch (evento->type()) {
    case QEvent::KeyPress:
        // A non-widget object passes every key.
        return widget && tasto(widget, static_cast<QKeyEvent *>(evento));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The middle button pastes the selection on X11.
        if (filtrato && static_cast<QMouseEvent *>(evento)->button() == Qt::MiddleButton)
            return true;
        if (evento->type() == QEvent::MouseButtonPress) {
            // Shown on press only; repaint paints it at once, before the command's slow handler
            // holds up the event loop.
            if (QWidget *etichetta = m_attesa.value(oggetto)) {
                etichetta->show();
                etichetta->repaint();
            }
        }
        break;
    case QEvent::ContextMenu:
        if (filtrato)
            return menuSenzaIncolla(widget, static_cast<QContextMenuEvent *>(evento)->globalPos());
        break;
    case QEvent::InputMethod:
        if (filtrato)
            return true;
        break;
    case QEvent::ShortcutOverride:
        // Clipboard shortcuts must reach the filter as key presses to be refused.
        if (m_soloCifre.contains(oggetto) || m_soloLista.contains(oggetto))
            evento->accept();
        break;
    case QEvent::FocusIn:
        if (m_pulsanti.contains(oggetto))
            static_cast<QPushButton *>(widget)->setDefault(true);
        if (QWidget *effetto = m_alone.value(oggetto))
            effetto->show();
        // Coming back from its own drop-down list is no new entry into the
        // field: clearing then would lose the item just chosen.
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && m_soloLista.contains(oggetto)
            && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason) {
            // Clears the drop-down's selection and current item each time the field is entered
            // other than from its own popup.
            combo->view()->selectionModel()->clear();
            combo->view()->setCurrentIndex(QModelIndex());
        }
        break;
    case QEvent::FocusOut:
        if (m_pulsanti.contains(oggetto))
            static_cast<QPushButton *>(widget)->setDefault(false);
        if (QWidget *effetto = m_alone.value(oggetto))
            effetto->hide();
        break;
    case QEvent::Enter:
        if (m_suggerimenti.contains(oggetto) && m_lineaStato)
            m_lineaStato->setText(m_suggerimenti.value(oggetto));
        else if (m_sfondi.contains(oggetto) && m_lineaStato
                 && !widget->childAt(static_cast<QEnterEvent *>(evento)->position().toPoint()))
            m_lineaStato->clear();
        break;
    case QEvent::MouseMove:
        if (m_sfondi.contains(oggetto) && m_lineaStato
            && !widget->childAt(static_cast<QMouseEvent *>(evento)->position().toPoint()))
            m_lineaStato->clear();
        break;
    default:
        break;
    }
    // Events not returned above reach the widget as usual.
    return QObject::eventFilter(oggetto, evento);
}

void TestoIntero(QLineEdit *edit, const QString &testo)
{
    // A limit of 10 with a 14-character text becomes 14, so setText keeps it whole and typing
    // stays within 14.
    if (testo.size() > edit->maxLength())
        edit->setMaxLength(static_cast<int>(testo.size()));
    edit->setText(testo);
}
