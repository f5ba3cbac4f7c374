// The change history as the clerk meets it in the registry: an IBAN change
// asked once more (No leaves the card as it was), the card's history window
// from its link and from Ctrl+H, the filter by field, the preview, and the
// information window's list of IBAN changes.

#include "common/Ambiente.h"

#include "access/ui/TfrmInfo.h"
#include "access/ui/UiAccesso.h"
#include "app/ui/UiForme.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/RegoleAnagrafica.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/TfrmStorico.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;
using C = TSchedaDipendente;

namespace {

const QString IbanVecchio = u"IT60X0542811101000000123456"_s;
const QString IbanNuovo = u"IT02L1234512345123456789012"_s;

void Clic(QWidget *comando)
{
    // Clicks the widget's centre, so the press lands on the control whatever its size.
    QTest::mouseClick(comando, Qt::LeftButton, {}, QPoint(comando->width() / 2, comando->height() / 2));
}

// The rows the window shows: "field: old > new" for each.
QStringList Righe(const TfrmStorico &storico)
{
    // Columns 4, 5 and 6 give the field, the old value and the new one.
    const QAbstractItemModel *m = storico.grdModifiche->model();
    QStringList righe;
    for (int r = 0; r < m->rowCount(); ++r)
        righe << m->index(r, 4).data().toString() + u": " + m->index(r, 5).data().toString() + u" > "
                + m->index(r, 6).data().toString();
    return righe;
}

} // namespace

class TstStoricoFinestra : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cambioIbanChiesto();
    void finestraDelloStorico();
    void schedaNonSalvata();

private:
    std::unique_ptr<Ambiente> env;
    TfrmDipendenti *f = nullptr;
};

void TstStoricoFinestra::init()
{
    // Each test gets a fresh folder holding one saved card, with the window opened on it.
    env = std::make_unique<Ambiente>(true);
    {
        TArchivioDipendenti archivio(env->cartella());
        archivio.ApriArchivio();
        TSchedaDipendente s;
        s.impostaCampo(C::Dipendente, u"ROSSI MARIO"_s);
        s.impostaCampo(C::CodFisc, u"RSSMRA80A01H501U"_s);
        s.impostaCampo(C::Cel, u"3331234567"_s);
        s.impostaCampo(C::Qualifica, u"Impiegato"_s);
        s.impostaCampo(C::Reparto, u"Paghe"_s);
        s.impostaCampo(C::Iban, IbanVecchio);
        archivio.AccodaScheda(s);
        archivio.ChiudiArchivio();
    }
    f = env->app().frmDipendenti();
    f->resize(1200, 760);
    f->show();
    Clic(f->cmdPrimo);
    // Messages raised while opening are dropped, so each test counts only its own.
    env->messaggi().mostrati.clear();
}

void TstStoricoFinestra::cleanup()
{
    // The window is reached through env's app, so the pointer is dropped before env goes.
    f = nullptr;
    env.reset();
}

void TstStoricoFinestra::cambioIbanChiesto()
{
    // Shown messages are recorded with their kind as a prefix, so the expected question carries
    // "conferma: ".
    const QString domanda = u"conferma: "_s + Anagrafica::DomandaCambioIban(IbanVecchio, IbanNuovo);
    QVERIFY(domanda.contains(IbanVecchio) && domanda.contains(IbanNuovo));
    f->txtIban->setText(IbanNuovo);
    f->txtNote->setText(u"nuovo conto"_s);

    // No: nothing written, the IBAN field to look at again.
    env->messaggi().risposte = {false};
    Clic(f->cmdSalva);
    QCOMPARE(env->messaggi().mostrati, QStringList {domanda});
    // After No the focus goes back to the IBAN field.
    QCOMPARE(f->focusWidget(), f->txtIban);
    TArchivioDipendenti archivio(env->cartella());
    archivio.ApriArchivio();
    QCOMPARE(archivio.LeggiScheda(1).campo(C::Iban), IbanVecchio);
    archivio.ChiudiArchivio();

    // Yes: saved, and the history holds the change.
    env->messaggi().mostrati.clear();
    Clic(f->cmdSalva);
    // Two messages: the question again, then a second one after the write.
    QCOMPARE(env->messaggi().mostrati.size(), 2);
    QCOMPARE(env->messaggi().mostrati[0], domanda);
    archivio.ApriArchivio();
    QCOMPARE(archivio.LeggiScheda(1).campo(C::Iban), IbanNuovo);
    archivio.ChiudiArchivio();

    // A save that leaves the IBAN alone asks nothing more.
    env->messaggi().mostrati.clear();
    f->txtNote->setText(u"altro"_s);
    Clic(f->cmdSalva);
    // With the IBAN unchanged the only message is an information, with no question.
    QCOMPARE(env->messaggi().mostrati.size(), 1);
    QVERIFY(env->messaggi().mostrati[0].startsWith(u"informazione: "_s));

    // The information window lists the change.
    TfrmInfo info(nullptr);
    // The history records card number and name, and the info window lists them.
    QVERIFY2(info.lblCambiIban->text().contains(u"scheda n. 1 ROSSI MARIO"_s), qPrintable(info.lblCambiIban->text()));
}

void TstStoricoFinestra::finestraDelloStorico()
{
    f->txtIban->setText(IbanNuovo);
    f->txtNote->setText(u"nuovo conto"_s);
    Clic(f->cmdSalva);

    QStringList righe, filtrate, campi;
    QString conteggio;
    int aperte = 0;
    // The hook gets each modal dialog; for the history window it reads the rows, filters to IBAN,
    // reads again and asks for a preview, all before returning 0.
    env->app().impostaApriModale([&](QDialog &finestra) {
        auto *storico = qobject_cast<TfrmStorico *>(&finestra);
        if (!storico)
            return 0;
        ++aperte;
        righe = Righe(*storico);
        for (int i = 0; i < storico->cboCampo->count(); ++i)
            campi << storico->cboCampo->itemText(i);
        // Setting the combo's text filters at once, since the rows are read on the next line.
        storico->cboCampo->setCurrentText(u"IBAN"_s);
        filtrate = Righe(*storico);
        conteggio = storico->lblConteggio->text();
        Clic(storico->cmdAnteprima);
        return 0;
    });
    Clic(f->lnkStorico);
    // Each opening of the history window adds one, so the link opens it exactly once here.
    QCOMPARE(aperte, 1);
    // Newest first: the save, then the card's creation.
    QCOMPARE(righe,
             (QStringList {u"IBAN: "_s + IbanVecchio + u" > "_s + IbanNuovo, u"Note:  > nuovo conto"_s,
                           u"Cognome e nome:  > ROSSI MARIO"_s, u"Codice fiscale:  > RSSMRA80A01H501U"_s,
                           u"Tel. cellulare:  > 3331234567"_s, u"Qualifica:  > Impiegato"_s, u"Reparto:  > Paghe"_s,
                           u"IBAN:  > "_s + IbanVecchio}));
    QCOMPARE(campi,
             (QStringList {u"Tutti i campi"_s, u"Cognome e nome"_s, u"Codice fiscale"_s, u"Tel. cellulare"_s,
                           u"Qualifica"_s, u"Reparto"_s, u"IBAN"_s, u"Note"_s}));
    // Creation rows have an empty old value, hence the double space before ">".
    QCOMPARE(filtrate, (QStringList {u"IBAN: "_s + IbanVecchio + u" > "_s + IbanNuovo, u"IBAN:  > "_s + IbanVecchio}));
    // Two IBAN changes, one from the card's creation and one from the save just made.
    QCOMPARE(conteggio, u"2 modifiche in 2 salvataggi"_s);
    // The preview: the list layout, titled with the card and the field.
    QCOMPARE(env->report().anteprime.size(), 1);
    bool titolo = false, riga = false;
    // Title items are joined with spaces so a title wrapped over lines still matches; summary
    // lines are joined with newlines.
    for (const PaginaStampata &pagina : env->report().anteprime[0].pagine) {
        for (const VoceStampata *voce : pagina.vociDi(u"txtTitolo"_s))
            titolo = titolo || voce->righe.join(u' ').contains(u"scheda n. 1 ROSSI MARIO - campo IBAN"_s);
        for (const VoceStampata *voce : pagina.vociDi(u"txtRiepilogo"_s))
            riga = riga || voce->righe.join(u'\n').contains(IbanNuovo);
    }
    QVERIFY(titolo);
    QVERIFY(riga);

    // Ctrl+H opens the same window.
    QApplication::setActiveWindow(f);
    // The shortcut works only on the active window, so the test waits for it before the key.
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_H, Qt::ControlModifier);
    // Ctrl+H leads to the same hook, raising the count to 2.
    QCOMPARE(aperte, 2);
}

void TstStoricoFinestra::schedaNonSalvata()
{
    // A new card not yet saved has no history to show.
    Clic(f->cmdNuovo);
    int aperte = 0;
    // Returning the raised count means any dialog opened would be noticed.
    env->app().impostaApriModale([&](QDialog &) { return ++aperte; });
    Clic(f->lnkStorico);
    QCOMPARE(aperte, 0);
    QCOMPARE(env->messaggi().mostrati.size(), 1);
    // The link gives an information message instead of the window.
    QVERIFY(env->messaggi().mostrati[0].startsWith(u"informazione: Lo storico delle modifiche riguarda"_s));
}

QTEST_MAIN(TstStoricoFinestra)
#include "tst_storico_finestra.moc"
