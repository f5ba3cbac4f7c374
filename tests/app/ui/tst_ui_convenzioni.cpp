// The input field conventions, proved on a small window built here.

#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A test window with one field for each convention. The controls take `sfondo` as parent, so
// `sfondo` must be declared before them, because members are initialised in declaration order.
// Their fixed geometry lets pixel and mouse positions in the tests land on known controls.
struct Finestra : QWidget {
    TConvenzioniInput conv {this};
    // The background covers the whole 400×300 window. A point such as (350, 280) lies on it but
    // outside every control, since none reaches past x 310 or y 250.
    QWidget *sfondo = Crea<QWidget>(this, "panContainer", 0, 0, 400, 300);
    // The halo rectangle is 4 pixels larger than txtPrimo on each side (6,6,128,30 around
    // 10,10,120,22), so it frames the edit from behind.
    TRettangolo *effPrimo = Crea<TRettangolo>(sfondo, "effPrimo", 6, 6, 128, 30);
    QLineEdit *txtPrimo = Crea<QLineEdit>(sfondo, "txtPrimo", 10, 10, 120, 22);
    QLineEdit *txtCifre = Crea<QLineEdit>(sfondo, "txtCifre", 10, 40, 120, 22);
    QLineEdit *txtCodice = Crea<QLineEdit>(sfondo, "txtCodice", 10, 70, 120, 22);
    QLineEdit *txtEmail = Crea<QLineEdit>(sfondo, "txtEmail", 10, 100, 120, 22);
    // The month combo gets the list-only convention and is the last field before the button in the
    // Enter chain.
    QComboBox *txtMese = Crea<QComboBox>(sfondo, "txtMese", 10, 130, 120, 22);
    QPushButton *btnVai = Crea<QPushButton>(sfondo, "btnVai", 10, 160, 80, 22);
    QLabel *panInfo = Crea<QLabel>(sfondo, "panInfo", 10, 200, 300, 20);
    QLabel *lblAttendere = Crea<QLabel>(sfondo, "lblAttendere", 10, 230, 100, 20);

    Finestra()
    {
        resize(400, 300);
        // An editable combo owns a line edit. The tests type into it through focusWidget() or
        // lineEdit().
        txtMese->setEditable(true);
        txtMese->addItems({u"01"_s, u"02"_s, u"03"_s});
        // Starts hidden, so suggerimentiEAttesa can prove that pressing the button is what shows
        // it.
        lblAttendere->hide();
        // The background colouring is given to the four line edits only, not to the combo.
        for (QLineEdit *e : {txtPrimo, txtCifre, txtCodice, txtEmail})
            conv.sfondo(e);
        conv.alone(txtPrimo, effPrimo);
        // The Enter chain runs txtPrimo → txtCifre → txtCodice → txtEmail → txtMese → btnVai, one
        // link per call.
        conv.invio(txtPrimo, txtCifre);
        conv.invio(txtCifre, txtCodice);
        conv.invio(txtCodice, txtEmail);
        conv.invio(txtEmail, txtMese);
        conv.invio(txtMese, btnVai);
        conv.soloCifre(txtCifre);
        conv.soloLista(txtMese);
        conv.maiuscolo(txtCodice);
        conv.rifilato(txtEmail);
        conv.lineaStato(panInfo);
        conv.suggerimento(btnVai, u"Vai avanti."_s);
        // Given the background widget, whose own area clears the status line when the mouse passes
        // over it (see suggerimentiEAttesa).
        conv.sfondoSuggerimenti(sfondo);
        conv.avvisoAttesa(btnVai, lblAttendere);
    }
};

QColor ColoreInterno(QWidget *w)
{
    // Samples a pixel 4 pixels in from the right edge at mid-height: inside the frame and away
    // from left-aligned text, so it reads the fill colour. On a 120×22 edit that is pixel (116,
    // 11).
    return w->grab().toImage().pixelColor(w->width() - 4, w->height() / 2);
}

} // namespace

class TstConvenzioni : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void evidenziaSoloIlCampoAttivo();
    void aloneSegueIlFuoco();
    void invioPassaAlProssimo();
    void soloCifre_data();
    void soloCifre();
    void soloListaEIlSuoElenco();
    void testoSoloDaiTasti_data();
    void testoSoloDaiTasti();
    void riscritturaDopoLaDigitazione_data();
    void riscritturaDopoLaDigitazione();
    void suggerimentiEAttesa();

private:
    // Built in init and deleted in cleanup, so every test function starts from a new window.
    Finestra *f = nullptr;
};

void TstConvenzioni::init()
{
    f = new Finestra;
    f->show();
    // Key events and focus changes need an active window. Without waiting for activation, setFocus
    // might not give hasFocus.
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
}

void TstConvenzioni::cleanup()
{
    delete f;
}

void TstConvenzioni::evidenziaSoloIlCampoAttivo()
{
    // The focused field is filled yellow and every other field alice blue.
    const QColor giallo(0xFF, 0xFF, 0x00), aliceBlue(0xF0, 0xF8, 0xFF);
    f->txtPrimo->setFocus();
    // Focus and the repaint can arrive after setFocus returns, hence the retrying check before
    // grabbing pixels.
    QTRY_VERIFY(f->txtPrimo->hasFocus());
    QCOMPARE(ColoreInterno(f->txtPrimo), giallo);
    QCOMPARE(ColoreInterno(f->txtCifre), aliceBlue);
    // Tab follows Qt's normal focus order, creation order here, so it reaches txtCifre. The
    // colours must move with the focus.
    QTest::keyClick(f->txtPrimo, Qt::Key_Tab);
    QTRY_VERIFY(f->txtCifre->hasFocus());
    QCOMPARE(ColoreInterno(f->txtPrimo), aliceBlue);
    QCOMPARE(ColoreInterno(f->txtCifre), giallo);
    // The border is sky blue.
    QCOMPARE(f->txtPrimo->grab().toImage().pixelColor(0, f->txtPrimo->height() / 2), QColor(0x87, 0xCE, 0xEB));
}

void TstConvenzioni::aloneSegueIlFuoco()
{
    f->btnVai->setFocus();
    // While another control has the focus, the halo is hidden.
    QTRY_VERIFY(!f->effPrimo->isVisible());
    f->txtPrimo->setFocus();
    QTRY_VERIFY(f->effPrimo->isVisible());
    QCOMPARE(f->effPrimo->riempimento().color(), QColor(0xFF, 0xFF, 0x00));
    // The halo lets mouse events through, so clicks on its visible border reach whatever lies
    // beneath.
    QVERIFY(f->effPrimo->testAttribute(Qt::WA_TransparentForMouseEvents));
    f->txtCifre->setFocus();
    QTRY_VERIFY(!f->effPrimo->isVisible());
}

void TstConvenzioni::invioPassaAlProssimo()
{
    // Counts clicks to prove that Enter on the last link only moves the focus to the button.
    QSignalSpy premuto(f->btnVai, &QPushButton::clicked);
    f->txtPrimo->setFocus();
    QTest::keyClicks(f->txtPrimo, u"ab"_s);
    // Return moves to the next field and leaves the typed "ab" untouched.
    QTest::keyClick(f->txtPrimo, Qt::Key_Return);
    QVERIFY(f->txtCifre->hasFocus());
    QCOMPARE(f->txtPrimo->text(), u"ab"_s);
    // The keypad Enter key works like Return.
    QTest::keyClick(f->txtCifre, Qt::Key_Enter);
    QVERIFY(f->txtCodice->hasFocus());
    QTest::keyClick(f->txtCodice, Qt::Key_Return);
    QTest::keyClick(f->txtEmail, Qt::Key_Return);
    QVERIFY(f->txtMese->hasFocus());
    // The combo passes its focus to its line edit, so the key is sent to whatever widget actually
    // holds the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(f->btnVai->hasFocus());
    QCOMPARE(premuto.count(), 0); // giving a button the focus does not press it
}

void TstConvenzioni::soloCifre_data()
{
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("risultato");
    QTest::newRow("lettere-scartate") << u"12a3"_s << u"123"_s;
    // Minus sign, blank and comma are dropped like letters, so "-1 2,5" keeps only 125.
    QTest::newRow("segni-e-blank") << u"-1 2,5"_s << u"125"_s;
}

void TstConvenzioni::soloCifre()
{
    QFETCH(QString, digitato);
    QFETCH(QString, risultato);
    f->txtCifre->setFocus();
    QTest::keyClicks(f->txtCifre, digitato);
    QCOMPARE(f->txtCifre->text(), risultato);

    // Editing keys work; the clipboard shortcut is refused.
    QApplication::clipboard()->setText(u"999"_s);
    // The paste shortcut is refused even with digits on the clipboard.
    QTest::keyClick(f->txtCifre, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f->txtCifre->text(), risultato);
    QTest::keyClick(f->txtCifre, Qt::Key_Left);
    QTest::keyClick(f->txtCifre, Qt::Key_Backspace);
    QTest::keyClick(f->txtCifre, Qt::Key_Right);
    // Left puts the caret before the last digit and Backspace removes the one before it. For "123"
    // that leaves "13", which is left(1) + right(1); for "125" it leaves "15".
    const QString corretto = risultato.left(risultato.size() - 2) + risultato.right(1);
    QCOMPARE(f->txtCifre->text(), corretto);
    // Home is refused like every other key: the caret stays at the end.
    QTest::keyClick(f->txtCifre, Qt::Key_Home);
    QTest::keyClick(f->txtCifre, Qt::Key_Delete);
    QCOMPARE(f->txtCifre->text(), corretto);
    // With Home refused, the caret reaches the start by one Left per character. Delete then drops
    // the first digit, so "13" becomes "3".
    for (int i = 0; i < corretto.size(); ++i)
        QTest::keyClick(f->txtCifre, Qt::Key_Left);
    QTest::keyClick(f->txtCifre, Qt::Key_Delete);
    QCOMPARE(f->txtCifre->text(), corretto.mid(1));
}

void TstConvenzioni::soloListaEIlSuoElenco()
{
    f->txtMese->setFocus();
    // Selects "02", the second item.
    f->txtMese->setCurrentIndex(1);
    QWidget *campo = QApplication::focusWidget();
    // Neither a digit nor a letter can be typed into the list-only field; its text stays "02".
    QTest::keyClicks(campo, u"5x"_s);
    QCOMPARE(f->txtMese->currentText(), u"02"_s);
    // Delete empties the whole field rather than editing it character by character.
    QTest::keyClick(campo, Qt::Key_Delete);
    QCOMPARE(f->txtMese->currentText(), QString());
    // A choice from the list with the mouse.
    f->txtMese->showPopup();
    QAbstractItemView *elenco = f->txtMese->view();
    QTRY_VERIFY(elenco->isVisible());
    // Row 2 of the model is "03".
    const QRect voce = elenco->visualRect(elenco->model()->index(2, 0));
    QTest::mouseMove(elenco->viewport(), voce.center());
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, voce.center());
    QTRY_VERIFY(!elenco->isVisible());
    QCOMPARE(f->txtMese->currentText(), u"03"_s);

    // Entering the field clears the list's selection; coming back from its
    // own list (which happens before the chosen item is applied) does not.
    elenco->setCurrentIndex(elenco->model()->index(1, 0));
    // PopupFocusReason is the reason Qt gives when the focus comes back from a popup, here the
    // combo's own list.
    QFocusEvent ritorno(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(f->txtMese, &ritorno);
    QCOMPARE(elenco->currentIndex().row(), 1);
    QFocusEvent ingresso(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f->txtMese, &ingresso);
    // Entering by Tab leaves the list with no current item.
    QVERIFY(!elenco->currentIndex().isValid());

    // Backspace empties the field in the same way as Delete.
    QTest::keyClick(campo, Qt::Key_Backspace);
    QCOMPARE(f->txtMese->currentText(), QString());
}

void TstConvenzioni::testoSoloDaiTasti_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("filtrato");
    // Digits and list fields are filtered; the plain field is the control case.
    QTest::newRow("cifre") << u"txtCifre"_s << true;
    QTest::newRow("lista") << u"txtMese"_s << true;
    QTest::newRow("libero") << u"txtPrimo"_s << false;
}

void TstConvenzioni::testoSoloDaiTasti()
{
    // Text that arrives other than by a key press: the middle button (which
    // pastes the selection on X11), an input method, the context menu's
    // Paste, a drop. A filtered field refuses them all; a free one does not.
    QFETCH(QString, campo);
    QFETCH(bool, filtrato);
    // Found by the object name that Crea gave it.
    QWidget *controllo = f->findChild<QWidget *>(campo);
    auto *combo = qobject_cast<QComboBox *>(controllo);
    // A combo is tested through its line edit, where the text actually goes.
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(controllo);
    QVERIFY(edit);
    edit->setText(u"12"_s);
    edit->setFocus();
    // setText leaves the caret at the end, position 2.
    QCOMPARE(edit->cursorPosition(), 2);

    // The press itself already moves the caret in a free field.
    QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(3, edit->height() / 2));
    QCOMPARE(edit->cursorPosition(), filtrato ? 2 : 0);
    // Caret back at the end, so a commit accepted by a free field appends: "12" + "ab".
    edit->setCursorPosition(2);

    QInputMethodEvent metodo;
    metodo.setCommitString(u"ab"_s);
    QApplication::sendEvent(edit, &metodo);
    QCOMPARE(edit->text(), filtrato ? u"12"_s : u"12ab"_s);
    // Filtered fields also have input methods and drops switched off, not just the events refused.
    QCOMPARE(edit->testAttribute(Qt::WA_InputMethodEnabled), !filtrato);
    QCOMPARE(edit->acceptDrops(), !filtrato);

    QApplication::clipboard()->setText(u"xyz"_s);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &menu);
    QMenu *aperto = nullptr;
    // The context menu opens as a popup that may appear only after the event is handled, so the
    // check retries until it is active.
    QTRY_VERIFY((aperto = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QAction *incolla = nullptr;
    for (QAction *voce : aperto->actions()) {
        // Matched by prefix because the standard entry carries its shortcut after the caption.
        if (voce->text().startsWith(u"&Paste"_s))
            incolla = voce;
    }
    QVERIFY(incolla);
    QCOMPARE(incolla->isEnabled(), !filtrato);
    // Closing the menu keeps the next data row from starting with a popup still open.
    aperto->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TstConvenzioni::riscritturaDopoLaDigitazione_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("risultato");
    // Uppercased, and the trailing blank removed: "abc " becomes "ABC".
    QTest::newRow("maiuscolo-blank-finale") << u"txtCodice"_s << u"abc "_s << u"ABC"_s;
    // An accented letter is kept as typed.
    QTest::newRow("maiuscolo-accentate") << u"txtCodice"_s << u"è"_s << u"è"_s;
    QTest::newRow("rifilato") << u"txtEmail"_s << u" a@b.it "_s << u"a@b.it"_s;
}

void TstConvenzioni::riscritturaDopoLaDigitazione()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitato);
    QFETCH(QString, risultato);
    auto *edit = f->findChild<QLineEdit *>(campo);
    edit->setFocus();
    for (QChar c : digitato) // one key per character, accented letters too
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(edit->text(), risultato);
}

void TstConvenzioni::suggerimentiEAttesa()
{
    // Entering the button puts its suggestion in the status line.
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(f->btnVai, &entra);
    QCOMPARE(f->panInfo->text(), u"Vai avanti."_s);

    // Over an edit (a child of the background) the text stays...
    QMouseEvent sopraEdit(QEvent::MouseMove, QPointF(15, 15), QPointF(15, 15), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    // (15, 15) in background coordinates lies inside txtPrimo (x 10–130, y 10–32).
    QApplication::sendEvent(f->sfondo, &sopraEdit);
    QCOMPARE(f->panInfo->text(), u"Vai avanti."_s);
    // ...over the background itself it goes.
    QMouseEvent sopraSfondo(QEvent::MouseMove, QPointF(350, 280), QPointF(350, 280), Qt::NoButton, Qt::NoButton,
                            Qt::NoModifier);
    // (350, 280) touches no control, only the background.
    QApplication::sendEvent(f->sfondo, &sopraSfondo);
    QCOMPARE(f->panInfo->text(), QString());

    QVERIFY(!f->lblAttendere->isVisible());
    // The press alone shows the waiting label. The release afterwards keeps the button from being
    // left held down.
    QTest::mousePress(f->btnVai, Qt::LeftButton);
    QVERIFY(f->lblAttendere->isVisible());
    QTest::mouseRelease(f->btnVai, Qt::LeftButton);
}

QTEST_MAIN(TstConvenzioni)
#include "tst_ui_convenzioni.moc"
