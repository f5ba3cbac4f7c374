// The road of an overtime entry through the real windows: a card saved in
// the registry, entries added in its register, the card found again by name
// through the search, then the summary of a period that holds one of them,
// its fiscal code picked through the search, with its row, count and total.

#include "common/Ambiente.h"

#include "app/ui/UiForme.h"
#include "app/ui/UiListaRighe.h"
#include "archive/TSchedaLavoro.h"
#include "register/ui/TfrmLavori_Svolti.h"
#include "registry/ui/TfrmDipendenti.h"
#include "search/ui/TfrmTrovaDipendenti.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"
#include "summary/ui/TfrmRiepStraordinari.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

// Follows overtime entries end to end through the real windows of a single Ambiente: a card typed
// and saved in TfrmDipendenti, two entries added through TfrmLavori_Svolti, the card found again
// by name through TfrmTrovaDipendenti, then a March 2014 summary in TfrmRiepStraordinari. Each
// step reaches its modal window by installing, through impostaApriModale, a lambda that drives the
// dialog it expects and returns 0 for any other, and only then clicking the button that opens it.
// Clic presses a control at its centre; Cerca types one criterion, presses Cerca and double-clicks
// the first row, reporting the row count through trovate.
void Clic(QWidget *comando)
{
    QTest::mouseClick(comando, Qt::LeftButton, {}, QPoint(comando->width() / 2, comando->height() / 2));
}

// Drives the search window as the user does: one criterion typed, "Cerca",
// a double-click on the first row; trovate is the number of rows.
std::function<int(QDialog &)> Cerca(const char *criterio, const QString &testo, int &trovate)
{
    // trovate is captured by reference, so the caller's int must outlive every opening that uses
    // this lambda.
    return [criterio, testo, &trovate](QDialog &finestra) -> int {
        auto *ricerca = qobject_cast<TfrmTrovaDipendenti *>(&finestra);
        if (!ricerca)
            return 0;
        ricerca->show();
        QTest::keyClicks(ricerca->findChild<QLineEdit *>(QString::fromLatin1(criterio)), testo);
        Clic(ricerca->btnCerca);
        trovate = ricerca->lstRecords->count();
        if (trovate > 0) {
            const QPoint riga = ricerca->lstRecords->visualItemRect(ricerca->lstRecords->item(0)).center();
            // The row is clicked, then double-clicked, at its centre, as a user would do.
            QTest::mouseClick(ricerca->lstRecords->viewport(), Qt::LeftButton, {}, riga);
            QTest::mouseDClick(ricerca->lstRecords->viewport(), Qt::LeftButton, {}, riga);
        }
        return 0;
    };
}

} // namespace

class TestPercorsoStraordinario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dallaSchedaAlRiepilogo();
};

void TestPercorsoStraordinario::dallaSchedaAlRiepilogo()
{
    Ambiente env(true);
    TfrmDipendenti *anagrafica = env.app().frmDipendenti();
    anagrafica->show();
    QVERIFY(QTest::qWaitForWindowActive(anagrafica));

    // The card.
    const QList<std::pair<const char *, QString>> campi {{"txtDipendente", u"Mario Rossi"_qs},
                                                         {"txtCodFisc", u"rssmra80a01h501u"_qs},
                                                         {"txtCel", u"3331234567"_qs},
                                                         {"txtQualifica", u"Impiegato"_qs},
                                                         {"txtReparto", u"Magazzino"_qs}};
    for (const auto &[nome, testo] : campi) {
        auto *edit = anagrafica->findChild<QLineEdit *>(QString::fromLatin1(nome));
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, testo);
    }
    Clic(anagrafica->cmdSalva);
    QCOMPARE(anagrafica->lblPosizione->text(), u"1"_qs);
    // Messages from the card save are dropped, so the later check counts only those from the two
    // register openings.
    env.messaggi().mostrati.clear();

    // Two entries, one opening of the register each, typed as the user does.
    QStringList righeRegistro;
    const QList<QStringList> voci {
        {u"07/03/2014"_qs, u"Inventario di fine mese"_qs, u"Deposito"_qs, u"18-21"_qs, u"3"_qs},
        {u"02/04/2014"_qs, u"Trasloco"_qs, u"Sede"_qs, u"17-19"_qs, u"2"_qs}};
    for (const QStringList &voce : voci) {
        env.app().impostaApriModale([&](QDialog &finestra) -> int {
            auto *registro = qobject_cast<TfrmLavori_Svolti *>(&finestra);
            if (!registro)
                return 0;
            registro->show();
            // The rows are read before adding, so after both passes this holds what the second
            // opening saw: only the first entry.
            righeRegistro = RigheDellaLista(registro->lstRecords);
            Clic(registro->btnAggiungi);
            for (const QString &testo : voce) {
                // Each value goes to whatever widget has focus, and Enter moves on; this relies on
                // the register's focus order matching the field order of voce.
                QTest::keyClicks(registro->focusWidget(), testo);
                QTest::keyClick(registro->focusWidget(), Qt::Key_Return);
            }
            Clic(registro->btnSalva);
            Clic(registro->cmdClose);
            return 0;
        });
        Clic(anagrafica->btnLavori);
    }
    QCOMPARE(env.messaggi().mostrati,
             QStringList(2, u"informazione: La scheda corrente è stata inserita in archivio."_qs));
    const QString riga = RigaLavoro({voci[0][0], voci[0][1], voci[0][2], voci[0][3], voci[0][4]});
    QCOMPARE(righeRegistro, QStringList {riga});

    // A new empty card, then the saved one found by name.
    Clic(anagrafica->cmdNuovo);
    QCOMPARE(anagrafica->txtDipendente->text(), QString());
    int schede = 0;
    // "ROSSI" matches "Mario Rossi" although the case differs.
    env.app().impostaApriModale(Cerca("txtDipendente", u"ROSSI"_qs, schede));
    Clic(anagrafica->cmdTrova);
    QCOMPARE(schede, 1);
    QCOMPARE(anagrafica->lblPosizione->text(), u"1"_qs);
    QCOMPARE(anagrafica->txtDipendente->text(), u"Mario Rossi"_qs);
    QCOMPARE(anagrafica->txtCodFisc->text(), u"RSSMRA80A01H501U"_qs);

    // The summary of March 2014, its fiscal code picked in the search.
    anagrafica->close();
    TfrmMenuRiepStraordinari *periodo = env.app().frmMenuRiepStraordinari();
    periodo->show();
    QVERIFY(QTest::qWaitForWindowActive(periodo));
    // A fragment of the code is enough to find the card, and choosing it fills the code field.
    env.app().impostaApriModale(Cerca("txtCodFisc", u"h501"_qs, schede));
    Clic(periodo->btnCodFisc);
    QCOMPARE(schede, 1);
    QCOMPARE(periodo->txtCliente->text(), u"RSSMRA80A01H501U"_qs);
    // Index 0 is day 01, index 2 is the third month, and index 30 is day 31.
    periodo->txtGiornoInizio->setCurrentIndex(0);
    periodo->txtMeseInizio->setCurrentIndex(2);
    periodo->txtGiornoFine->setCurrentIndex(30);
    periodo->txtMeseFine->setCurrentIndex(2);
    for (QLineEdit *anno : {periodo->txtAnnoInizio, periodo->txtAnnoFine}) {
        // The years are cleared first, because the window fills them in when it is shown.
        anno->clear();
        QTest::keyClicks(anno, u"2014"_qs);
    }
    QStringList righe;
    QString totale, trovate, intervallo;
    env.app().impostaApriModale([&](QDialog &finestra) -> int {
        auto *riepilogo = qobject_cast<TfrmRiepStraordinari *>(&finestra);
        if (!riepilogo)
            return 0;
        riepilogo->show();
        righe = RigheDellaLista(riepilogo->lstRecords);
        totale = riepilogo->lblTotCosti->text();
        trovate = riepilogo->lblTrovate->text();
        intervallo = riepilogo->lblIntervallo->text();
        // Values are read before btnEsci closes the window.
        Clic(riepilogo->btnEsci);
        return 0;
    });
    Clic(periodo->btnVisualizza);
    // Only the 07/03/2014 entry falls in March; the 02/04/2014 one is left out, so the total is
    // its 3 hours.
    QCOMPARE(righe, QStringList {riga});
    QCOMPARE(totale, u"3"_qs);
    QCOMPARE(trovate, u"1 lavori svolti"_qs);
    QCOMPARE(intervallo, u"Dal   01/03/2014   al   31/03/2014"_qs);
    QVERIFY(periodo->lblAttendere->isHidden());
    // Still only the two messages from the register: the summary added none.
    QCOMPARE(env.messaggi().mostrati.size(), 2);
}

QTEST_MAIN(TestPercorsoStraordinario)
#include "tst_percorso_straordinario.moc"
