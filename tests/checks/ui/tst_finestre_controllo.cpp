// The fiscal code, IBAN and VAT number check windows as the user meets them:
// look, typing rules, Enter, the length test that keeps the window open, the
// answers that close it, and the registry buttons that open them.

#include "common/Ambiente.h"

#include "app/ui/UiConvenzioni.h"
#include "checks/ui/TfrmCodFisc.h"
#include "checks/ui/TfrmIban.h"
#include "checks/ui/TfrmPartitaIva.h"
#include "registry/ui/TfrmDipendenti.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The three windows through the same handles.
struct Finestra {
    // Owns the window. The four pointers below are read from the same window object before
    // ownership moves here.
    std::unique_ptr<QDialog> dialogo;
    QLineEdit *edit = nullptr;
    QLabel *titolo = nullptr;
    QPushButton *controlla = nullptr;
    QPushButton *chiudi = nullptr;
};

// The members are read through w before w is moved into dialogo; once moved, w is null. The
// conversion to unique_ptr<QDialog> needs T to derive publicly from QDialog.
template<typename T> Finestra Prendi(std::unique_ptr<T> w, QLineEdit *edit)
{
    Finestra f;
    f.edit = edit;
    f.titolo = w->lblTitolo;
    f.controlla = w->btnControlla;
    f.chiudi = w->btnChiudi;
    f.dialogo = std::move(w);
    return f;
}

// Any name other than the first two, a misspelt one included, yields the VAT number window.
Finestra Crea(const QString &tipo, QWidget *genitore)
{
    if (tipo == u"TfrmCodFisc") {
        auto w = std::make_unique<TfrmCodFisc>(genitore);
        // The edit is read into a local first because the order of parameter initialisation is
        // unspecified. Inside the call, w could be moved from before w->txtCodFisc were read.
        QLineEdit *edit = w->txtCodFisc;
        return Prendi(std::move(w), edit);
    }
    if (tipo == u"TfrmIban") {
        auto w = std::make_unique<TfrmIban>(genitore);
        QLineEdit *edit = w->txtIban;
        return Prendi(std::move(w), edit);
    }
    auto w = std::make_unique<TfrmPartitaIva>(genitore);
    QLineEdit *edit = w->txtPartitaIva;
    return Prendi(std::move(w), edit);
}

void Clic(QWidget *comando)
{
    // Clicks at the centre of the widget. A 100 × 30 button, for example, is clicked at (50, 15).
    QTest::mouseClick(comando, Qt::LeftButton, {}, QPoint(comando->width() / 2, comando->height() / 2));
}

} // namespace

// Each slot builds a window of the type named in its data row with Crea. It shows the window with
// mostra, drives it with real key and mouse events, and reads the answers from the recording
// message seam of Ambiente.
class TstFinestreControllo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aspetto_data();
    void aspetto();
    void digitazione_data();
    void digitazione();
    void incolla_data();
    void incolla();
    void controllo_data();
    void controllo();
    void chiudi();
    void aperturaDallAnagrafica_data();
    void aperturaDallAnagrafica();

private:
    void mostra(Finestra &f);
    std::unique_ptr<Ambiente> env;
};

void TstFinestreControllo::init()
{
    // Passing true also builds the long-lived windows, and every test relies on them because
    // frmDipendenti is the parent of each check window.
    env = std::make_unique<Ambiente>(true);
}

void TstFinestreControllo::cleanup()
{
    // A fresh Ambiente for each test function and data row means messaggi().mostrati starts empty.
    // So the isEmpty and single-entry comparisons see only what that row caused.
    env.reset();
}

// Key events and the focusWidget checks act on the active window, so the test waits until the
// window manager has activated the dialog.
void TstFinestreControllo::mostra(Finestra &f)
{
    f.dialogo->show();
    QApplication::setActiveWindow(f.dialogo.get());
    QVERIFY(QTest::qWaitForWindowActive(f.dialogo.get()));
}

void TstFinestreControllo::aspetto_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QString>("istruzione");
    QTest::addColumn<int>("limite");
    // Each row gives the class to build, the title with its leading blank, the fixed size, the
    // instruction text and the length limit.
    QTest::newRow("codice-fiscale") << u"TfrmCodFisc"_s << u" Controllo codice fiscale"_s << QSize(478, 254)
                                    << u"Immettere il codice fiscale e premere il pulsante di controllo."_s << 16;
    QTest::newRow("iban") << u"TfrmIban"_s << u" Controllo IBAN"_s << QSize(608, 270)
                          << u"Immettere l'IBAN e premere il pulsante di controllo."_s << 27;
    QTest::newRow("partita-iva") << u"TfrmPartitaIva"_s << u" Controllo partita IVA"_s << QSize(480, 254)
                                 << u"Immettere il numero di partita IVA e premere il pulsante di controllo."_s << 11;
}

void TstFinestreControllo::aspetto()
{
    QFETCH(QString, tipo);
    QFETCH(QString, didascalia);
    QFETCH(QSize, area);
    QFETCH(QString, istruzione);
    QFETCH(int, limite);
    Finestra f = Crea(tipo, env->app().frmDipendenti());
    mostra(f);
    QCOMPARE(f.dialogo->windowTitle(), didascalia);
    QCOMPARE(f.dialogo->size(), area);
    // Neither a close button nor minimise/maximise buttons, so the only way out is through the
    // window's own buttons.
    QVERIFY(!(f.dialogo->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(f.titolo->text(), istruzione);
    QCOMPARE(f.titolo->font().family(), u"Arial"_s);
    QCOMPARE(f.edit->font().family(), u"Courier New"_s);
    QVERIFY(f.edit->font().bold());
    QCOMPARE(f.edit->font().pixelSize(), 20);
    // An IBAN's limit applies once the blanks of a pasted one are gone
    // (digitazione and incolla show it).
    if (tipo != u"TfrmIban")
        QCOMPARE(f.edit->maxLength(), limite);
    QCOMPARE(f.controlla->text(), u"Controlla"_s);
    QCOMPARE(f.chiudi->text(), u"Chiudi"_s);
    // The field has focus as soon as the window appears, and Tab goes from it to Controlla and
    // then to Chiudi.
    QCOMPARE(QApplication::focusWidget(), f.edit);
    // Tab order: edit, Controlla, Chiudi.
    QCOMPARE(f.edit->nextInFocusChain(), f.controlla);
    QCOMPARE(f.controlla->nextInFocusChain(), f.chiudi);
}

void TstFinestreControllo::digitazione_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("cf-maiuscolo") << u"TfrmCodFisc"_s << u"rssmra80a01h501u"_s << u"RSSMRA80A01H501U"_s;
    QTest::newRow("cf-spazio-in-coda") << u"TfrmCodFisc"_s << u"abc "_s << u"ABC"_s;
    // Seventeen keys: 15 'a', then 'i', then 'z'. They are uppercased and cut at 16, so the 'z' is
    // dropped and 15 'A' plus 'I' remain.
    QTest::newRow("cf-oltre-16") << u"TfrmCodFisc"_s << u"aaaaaaaaaaaaaaaiz"_s << u"AAAAAAAAAAAAAAAI"_s;
    QTest::newRow("iban-maiuscolo") << u"TfrmIban"_s << u"it78x0000000000000000000000"_s
                                    << u"IT78X0000000000000000000000"_s;
    // Twenty-eight characters are typed and the last '1' is refused at 27.
    QTest::newRow("iban-oltre-27") << u"TfrmIban"_s << u"it78x00000000000000000000001"_s
                                   << u"IT78X0000000000000000000000"_s;
    // Typed blanks are dropped as they come, so the closing "0001" runs into the limit and leaves
    // 27 characters ending in 0.
    QTest::newRow("iban-blanchi-digitati")
        << u"TfrmIban"_s << u"it78 x000 0000 0000 0000 0000 0001"_s << u"IT78X0000000000000000000000"_s;
    // Only digits are accepted: letters, the dot, the minus and the blank are dropped, leaving
    // "1234".
    QTest::newRow("iva-solo-cifre") << u"TfrmPartitaIva"_s << u"12a3.-4 b"_s << u"1234"_s;
    QTest::newRow("iva-oltre-11") << u"TfrmPartitaIva"_s << u"123456700179"_s << u"12345670017"_s;
}

void TstFinestreControllo::digitazione()
{
    QFETCH(QString, tipo);
    QFETCH(QString, digitato);
    QFETCH(QString, atteso);
    Finestra f = Crea(tipo, env->app().frmDipendenti());
    mostra(f);
    // keyClicks sends one key at a time, so the filter and the length limit are applied per
    // character.
    QTest::keyClicks(f.edit, digitato);
    QCOMPARE(f.edit->text(), atteso);
    // Enter moves to Controlla and checks nothing.
    QTest::keyClick(f.edit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.controlla);
    QVERIFY(env->messaggi().mostrati.isEmpty());
    QVERIFY(f.dialogo->isVisible());
}

void TstFinestreControllo::incolla_data()
{
    QTest::addColumn<QString>("prima"); // already in the field, the cursor at its end
    QTest::addColumn<QString>("incollato");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<QString>("mostrato"); // by Controlla; empty: not pressed
    QTest::newRow("a-gruppi") << u""_s << u"IT78 X000 0000 0000 0000 0000 000"_s << u"IT78X0000000000000000000000"_s
                              << u"informazione: L'IBAN digitato è VALIDO."_s;
    // Leading and trailing blanks and the tab disappear, and lower case becomes upper case, as
    // with typing.
    QTest::newRow("minuscolo-con-tabulazione")
        << u""_s << u" it78\tx000 0000 0000 0000 0000 000 "_s << u"IT78X0000000000000000000000"_s << u""_s;
    // U+00A0 no-break spaces count as blanks and are removed like ordinary ones.
    QTest::newRow("blanchi-non-separabili")
        << u""_s << u"IT78\u00A0X000\u00A00000 0000 0000 0000 000"_s << u"IT78X0000000000000000000000"_s << u""_s;
    // Thirty-one characters with no blanks are cut to the first 27, so the "9999" is lost.
    QTest::newRow("oltre-27-senza-blanchi")
        << u""_s << u"IT78X00000000000000000000009999"_s << u"IT78X0000000000000000000000"_s << u""_s;
    // The paste lands after the "IT78" already typed, and the joined text, stripped of blanks, is
    // the 27-character IBAN.
    QTest::newRow("in-coda") << u"IT78"_s << u" X000 0000 0000 0000 0000 000"_s << u"IT78X0000000000000000000000"_s
                             << u""_s;
}

void TstFinestreControllo::incolla()
{
    // A pasted IBAN loses its blanks before the length limit cuts it.
    QFETCH(QString, prima);
    QFETCH(QString, incollato);
    QFETCH(QString, atteso);
    QFETCH(QString, mostrato);
    Finestra f = Crea(u"TfrmIban"_s, env->app().frmDipendenti());
    mostra(f);
    QTest::keyClicks(f.edit, prima);
    // Pasting through the clipboard and the Paste shortcut sends the text through the field's
    // paste path rather than key by key.
    QApplication::clipboard()->setText(incollato);
    QTest::keySequence(f.edit, QKeySequence::Paste);
    QCOMPARE(f.edit->text(), atteso);
    // Rows with an empty mostrato end after the text check, without pressing Controlla.
    if (mostrato.isEmpty())
        return;
    Clic(f.controlla);
    QCOMPARE(env->messaggi().mostrati, QStringList {mostrato});
}

void TstFinestreControllo::controllo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("testo"); // put there by the opener
    QTest::addColumn<QString>("mostrato");
    QTest::addColumn<bool>("chiusa");
    // Texts longer or shorter than the limit reach the check only because they are set whole, not
    // typed. These rows prove that the wrong length gives this warning and leaves the window open.
    const QString cfLunghezza =
        u"avviso: Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."_s;
    const QString ivaLunghezza = u"avviso: Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."_s;
    QTest::newRow("cf-valido") << u"TfrmCodFisc"_s << u"RSSMRA80A01H501U"_s
                               << u"informazione: Il codice fiscale digitato è VALIDO."_s << true;
    QTest::newRow("cf-errato") << u"TfrmCodFisc"_s << u"RSSMRA80A01H501V"_s
                               << u"avviso: Attenzione: il codice fiscale digitato è ERRATO."_s << true;
    QTest::newRow("cf-vuoto") << u"TfrmCodFisc"_s << QString() << cfLunghezza << false;
    QTest::newRow("cf-quindici") << u"TfrmCodFisc"_s << u"RSSMRA80A01H501"_s << cfLunghezza << false;
    QTest::newRow("cf-diciassette") << u"TfrmCodFisc"_s << u"RSSMRA80A01H501UU"_s << cfLunghezza << false;
    QTest::newRow("iban-valido") << u"TfrmIban"_s << u"IT78X0000000000000000000000"_s
                                 << u"informazione: L'IBAN digitato è VALIDO."_s << true;
    QTest::newRow("iban-errato") << u"TfrmIban"_s << u"IT79X0000000000000000000000"_s
                                 << u"avviso: Attenzione: l'IBAN digitato è ERRATO!"_s << true;
    // Thirty-three characters with blanks: set directly, the blanks are not removed as on paste,
    // so the length test rejects it.
    QTest::newRow("iban-a-gruppi") << u"TfrmIban"_s << u"IT78 X000 0000 0000 0000 0000 000"_s
                                   << u"avviso: Attenzione: l'IBAN deve essere composto da 27 caratteri "
                                      u"alfanumerici."_s
                                   << false;
    // A valid VAT number closes the window with an information that also names the issuing office.
    // A wrong one, ending in a letter here, closes it with a warning.
    QTest::newRow("iva-valida") << u"TfrmPartitaIva"_s << u"00000001214"_s
                                << u"informazione: Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                   u"E' stato rilasciato dall'Ufficio IVA del Comune di Napoli 2."_s
                                << true;
    QTest::newRow("iva-con-lettera") << u"TfrmPartitaIva"_s << u"1234567001A"_s
                                     << u"avviso: Attenzione: il numero di partita IVA digitato risulta ERRATO!"
                                        u"\r\n\r\nNon è quindi possibile fornire informazioni relative "
                                        u"all'Ufficio IVA che lo ha rilasciato."_s
                                     << true;
    QTest::newRow("iva-sedici-cifre") << u"TfrmPartitaIva"_s << u"1234567890123456"_s << ivaLunghezza << false;
}

void TstFinestreControllo::controllo()
{
    QFETCH(QString, tipo);
    QFETCH(QString, testo);
    QFETCH(QString, mostrato);
    QFETCH(bool, chiusa);
    Finestra f = Crea(tipo, env->app().frmDipendenti());
    // The text is set before the window is shown. The comparison below requires it to be kept
    // whole, even beyond what typing allows.
    TestoIntero(f.edit, testo);
    QCOMPARE(f.edit->text(), testo);
    mostra(f);
    // Focus is moved to Controlla first, so that focus back on the field after a length warning
    // shows it was the check that returned it.
    f.controlla->setFocus();
    Clic(f.controlla);
    QCOMPARE(env->messaggi().mostrati, QStringList {mostrato});
    QCOMPARE(f.dialogo->isVisible(), !chiusa);
    if (!chiusa)
        QCOMPARE(QApplication::focusWidget(), f.edit);
}

void TstFinestreControllo::chiudi()
{
    // For all three windows, Chiudi closes without a message, even with a character typed.
    for (const QString &tipo : {u"TfrmCodFisc"_s, u"TfrmIban"_s, u"TfrmPartitaIva"_s}) {
        Finestra f = Crea(tipo, env->app().frmDipendenti());
        mostra(f);
        QTest::keyClicks(f.edit, u"1"_s);
        Clic(f.chiudi);
        QVERIFY(!f.dialogo->isVisible());
        QVERIFY(env->messaggi().mostrati.isEmpty());
    }
}

void TstFinestreControllo::aperturaDallAnagrafica_data()
{
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("testo");
    // Each row gives the registry button, the field it reads, the value put there, the check
    // window expected to open and the text expected in that window's field.
    QTest::newRow("cf-lettere") << u"btnCodFisc"_s << u"txtCodFisc"_s << u"RSSMRA80A01H501U"_s << u"TfrmCodFisc"_s
                                << u"RSSMRA80A01H501U"_s;
    QTest::newRow("cf-vuoto") << u"btnCodFisc"_s << u"txtCodFisc"_s << QString() << u"TfrmCodFisc"_s << QString();
    // Eleven digits in the fiscal code field open the VAT number window instead of the fiscal code
    // one.
    QTest::newRow("cf-undici-cifre") << u"btnCodFisc"_s << u"txtCodFisc"_s << u"12345670017"_s << u"TfrmPartitaIva"_s
                                     << u"12345670017"_s;
    // Shown whole in the VAT field, beyond what can be typed there.
    QTest::newRow("cf-sedici-cifre") << u"btnCodFisc"_s << u"txtCodFisc"_s << u"1234567890123456"_s
                                     << u"TfrmPartitaIva"_s << u"1234567890123456"_s;
    // Blanks around the value are trimmed before it reaches the check window: " 00000001206"
    // arrives as "00000001206".
    QTest::newRow("iva") << u"btnPartitaIva"_s << u"txtPartitaIva"_s << u" 00000001206"_s << u"TfrmPartitaIva"_s
                         << u"00000001206"_s;
    QTest::newRow("iban-rifilato") << u"btnIban"_s << u"txtIban"_s << u" IT78X0000000000000000000000  "_s
                                   << u"TfrmIban"_s << u"IT78X0000000000000000000000"_s;
}

void TstFinestreControllo::aperturaDallAnagrafica()
{
    QFETCH(QString, pulsante);
    QFETCH(QString, campo);
    QFETCH(QString, valore);
    QFETCH(QString, finestra);
    QFETCH(QString, testo);
    TfrmDipendenti *d = env->app().frmDipendenti();
    d->show();
    TestoIntero(d->findChild<QLineEdit *>(campo), valore);
    QStringList aperte;
    QString ricevuto;
    QWidget *genitore = nullptr;
    // The modal hook replaces the window's real modal run. It records the class opened, its parent
    // and the text of its field, and its locals are captured by reference, which holds because the
    // click happens within this function.
    env->app().impostaApriModale([&](QDialog &w) {
        aperte << QString::fromLatin1(w.metaObject()->className());
        genitore = w.parentWidget();
        // The field to read is chosen from the expected window class.
        const QString nome = finestra == u"TfrmCodFisc" ? u"txtCodFisc"_s
            : finestra == u"TfrmIban"                   ? u"txtIban"_s
                                                        : u"txtPartitaIva"_s;
        ricevuto = w.findChild<QLineEdit *>(nome)->text();
        return 0;
    });
    Clic(d->findChild<QWidget *>(pulsante));
    // Exactly one window opens, of the expected class, with the registry window as parent.
    QCOMPARE(aperte, QStringList {finestra});
    QCOMPARE(genitore, d);
    QCOMPARE(ricevuto, testo);
}

QTEST_MAIN(TstFinestreControllo)
#include "tst_finestre_controllo.moc"
