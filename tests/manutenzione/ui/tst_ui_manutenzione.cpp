// The maintenance window: the password check opens the four commands, which
// run on the program folder with their progress bars and messages.
#include "common/Ambiente.h"
#include "manutenzione/Cartella.h"
#include "manutenzione/Copia.h"
#include "manutenzione/CopiaAutomatica.h"
#include "manutenzione/Ripristino.h"
#include "manutenzione/ui/TfrmManutenzione.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

class TestUiManutenzione : public QObject
{
    Q_OBJECT
private slots:
    void passwordEComandi();
    void copiaAnnullata();
    void copiaAutomatica();
};

namespace {

// The window past its password check, on a folder with the store and the
// small generated data set.
void Accedi(Ambiente &ambiente, TfrmManutenzione &f)
{
    QCOMPARE(QProcess::execute(QStringLiteral(ORV_CREA_STORE), {ambiente.cartella()}), 0);
    CartellaProva::Crea(ambiente.cartella());
    f.show();
    f.txtPassword->setText(u"orvanta"_qs);
    f.cmdOK->click();
    QVERIFY(f.cmdCopia->isEnabled());
}

} // namespace

void TestUiManutenzione::passwordEComandi()
{
    Ambiente ambiente;
    QCOMPARE(QProcess::execute(QStringLiteral(ORV_CREA_STORE), {ambiente.cartella()}), 0);
    CartellaProva::Crea(ambiente.cartella());
    TfrmManutenzione f;
    f.show();
    QVERIFY(!f.cmdVerifica->isEnabled() && !f.cmdCopia->isEnabled());

    f.txtPassword->setText(u"SBAGLIATA"_qs);
    f.cmdOK->click();
    QCOMPARE(ambiente.messaggi().mostrati, QStringList {u"messaggio: Attenzione: password errata."_qs});
    QVERIFY(!f.cmdRipristina->isEnabled());
    f.txtPassword->setText(u" orvanta "_qs);
    f.cmdOK->click();
    QVERIFY(f.cmdVerifica->isEnabled() && f.cmdCopia->isEnabled() && f.cmdRipristina->isEnabled()
            && f.cmdEsporta->isEnabled());
    QVERIFY(!f.txtPassword->isEnabled());
    ambiente.messaggi().mostrati.clear();

    f.cmdVerifica->click();
    QTRY_VERIFY(!f.inCorso());
    QCOMPARE(f.prgVerifica->value(), f.prgVerifica->maximum());
    QCOMPARE(ambiente.messaggi().mostrati, QStringList {u"informazione: Verifica: 3 schede, 8 lavori, 0 problemi."_qs});

    QTemporaryDir fuori;
    const QString zip = fuori.filePath(u"copia.zip"_qs);
    ambiente.dialoghi().risposte = {zip};
    f.cmdCopia->click();
    QTRY_VERIFY(!f.inCorso());
    QVERIFY(QFileInfo(zip).isFile());
    QCOMPARE(f.prgCopia->value(), 1000);
    QVERIFY(ambiente.dialoghi().richieste.last().nomeProposto.startsWith(u"Orvanta_copia_"));
    QVERIFY(f.lstRisultati->toPlainText().startsWith(u"Copia di sicurezza eseguita: 4 file, 3 schede"));

    // Restore asks first, naming the copy's date and cards; No leaves all as it was.
    const auto prima = CartellaProva::Istantanea(ambiente.cartella());
    ambiente.messaggi().mostrati.clear();
    ambiente.messaggi().risposte = {false};
    ambiente.dialoghi().risposte = {zip};
    f.cmdRipristina->click();
    QTRY_VERIFY(!f.inCorso());
    QCOMPARE(ambiente.messaggi().mostrati.size(), 1);
    QVERIFY2(ambiente.messaggi().mostrati[0].contains(u", con 3 schede?"), qPrintable(ambiente.messaggi().mostrati[0]));
    QCOMPARE(CartellaProva::Istantanea(ambiente.cartella()), prima);
    ambiente.dialoghi().risposte = {zip};
    f.cmdRipristina->click();
    QTRY_VERIFY(!f.inCorso());
    QVERIFY2(ambiente.messaggi().mostrati.last().startsWith(u"informazione: Ripristino eseguito: 3 schede"),
             qPrintable(ambiente.messaggi().mostrati.last()));
    QCOMPARE(f.prgRipristina->value(), 1000);

    ambiente.dialoghi().risposte = {fuori.filePath(u"Orvanta_schede.csv"_qs)};
    f.cmdEsporta->click();
    QTRY_VERIFY(!f.inCorso());
    QVERIFY(QFileInfo(fuori.filePath(u"Orvanta_lavori.csv"_qs)).isFile());
    QCOMPARE(f.prgEsporta->value(), 1000);
}

// A copy runs off the window's thread: meanwhile its button reads "Annulla"
// and the other commands wait; pressed, it stops the copy and leaves no file.
void TestUiManutenzione::copiaAnnullata()
{
    Ambiente ambiente;
    TfrmManutenzione f;
    Accedi(ambiente, f);
    // Enough incompressible data that the copy takes a while.
    CartellaProva::ScriviFile(ambiente.percorso(u"Documenti_Allegati/grande.bin"_qs),
                              CartellaProva::Rumore(48 << 20, 9));
    const auto prima = CartellaProva::Istantanea(ambiente.cartella());

    QTemporaryDir fuori;
    ambiente.dialoghi().risposte = {fuori.filePath(u"copia.zip"_qs)};
    ambiente.messaggi().mostrati.clear();
    f.cmdCopia->click();
    QVERIFY(f.inCorso());
    QCOMPARE(f.cmdCopia->text(), u"Annulla"_qs);
    QVERIFY(f.cmdCopia->isEnabled());
    QVERIFY(!f.cmdVerifica->isEnabled() && !f.cmdRipristina->isEnabled() && !f.cmdEsporta->isEnabled()
            && !f.cmdEsci->isEnabled());
    f.cmdCopia->click();
    QTRY_VERIFY_WITH_TIMEOUT(!f.inCorso(), 20000);
    QCOMPARE(f.cmdCopia->text(), u"Copia di sicurezza"_qs);
    QVERIFY(f.cmdVerifica->isEnabled() && f.cmdEsci->isEnabled());
    QCOMPARE(f.lstRisultati->toPlainText(), u"Copia di sicurezza annullata: nessun file è stato scritto."_qs);
    QVERIFY(ambiente.messaggi().mostrati.isEmpty());
    QCOMPARE(QDir(fuori.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(CartellaProva::Istantanea(ambiente.cartella()), prima);

    // A restore may be stopped while the chosen copy is read back: no
    // question asked, nothing touched.
    const QString zip = fuori.filePath(u"intera.zip"_qs);
    QVERIFY(Manutenzione::Copia(ambiente.cartella(), zip, QDateTime::currentDateTime()).riuscita);
    ambiente.dialoghi().risposte = {zip};
    f.cmdRipristina->click();
    QVERIFY(f.inCorso());
    QCOMPARE(f.cmdRipristina->text(), u"Annulla"_qs);
    f.cmdRipristina->click();
    QTRY_VERIFY_WITH_TIMEOUT(!f.inCorso(), 20000);
    QCOMPARE(f.cmdRipristina->text(), u"Ripristina"_qs);
    QCOMPARE(f.lstRisultati->toPlainText(), u"Ripristino annullato: i dati non sono stati toccati."_qs);
    QVERIFY(ambiente.messaggi().mostrati.isEmpty());
    QCOMPARE(CartellaProva::Istantanea(ambiente.cartella()), prima);
    QVERIFY(QFile::remove(zip));

    // Closing the window during a copy stops it first, then closes.
    ambiente.dialoghi().risposte = {fuori.filePath(u"copia.zip"_qs)};
    f.cmdCopia->click();
    QVERIFY(f.inCorso());
    f.close();
    QVERIFY(f.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 20000);
    QVERIFY(!f.inCorso());
    QVERIFY(ambiente.messaggi().mostrati.isEmpty());
    QCOMPARE(QDir(fuori.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The controls of the automatic copy write the setting the main program
// reads; switching it on asks for the folder, and a cancelled choice leaves
// it off.
void TestUiManutenzione::copiaAutomatica()
{
    Ambiente ambiente;
    TfrmManutenzione f;
    QVERIFY(!f.chkCopiaAutomatica->isEnabled() && !f.spnCopie->isEnabled());
    Accedi(ambiente, f);
    QVERIFY(!f.chkCopiaAutomatica->isChecked());
    QCOMPARE(f.spnCopie->value(), 10);

    f.chkCopiaAutomatica->click(); // the folder dialog cancelled
    QVERIFY(!f.chkCopiaAutomatica->isChecked());
    QCOMPARE(ambiente.dialoghi().richieste.last().tipo, u"cartella"_qs);
    QVERIFY(!Manutenzione::LeggiCopiaAutomatica(ambiente.cartella()).attiva);

    // A data folder of the program is refused, and the copy stays off.
    ambiente.dialoghi().risposte = {ambiente.percorso(u"Archivio_Lavori"_qs)};
    f.chkCopiaAutomatica->click();
    QVERIFY(!f.chkCopiaAutomatica->isChecked());
    QCOMPARE(ambiente.messaggi().mostrati.size(), 1);
    QVERIFY(ambiente.messaggi().mostrati[0].contains(u"è tra i dati del programma"));
    QVERIFY(!Manutenzione::LeggiCopiaAutomatica(ambiente.cartella()).attiva);

    QTemporaryDir copie;
    ambiente.dialoghi().risposte = {copie.path()};
    f.chkCopiaAutomatica->click();
    QVERIFY(f.chkCopiaAutomatica->isChecked());
    f.spnCopie->setValue(4);
    QCOMPARE(Manutenzione::LeggiCopiaAutomatica(ambiente.cartella()),
             (Manutenzione::ImpostazioniCopiaAutomatica {true, copie.path(), 4}));
    QVERIFY(f.lstRisultati->toPlainText().contains(u"saranno tenute le 4 più recenti"));

    // Shown again as saved when the window is opened anew.
    TfrmManutenzione g;
    g.txtPassword->setText(u"orvanta"_qs);
    g.cmdOK->click();
    QVERIFY(g.chkCopiaAutomatica->isChecked());
    QCOMPARE(g.spnCopie->value(), 4);
    QCOMPARE(g.txtCartellaCopie->text(), copie.path());

    f.chkCopiaAutomatica->click();
    QCOMPARE(Manutenzione::LeggiCopiaAutomatica(ambiente.cartella()),
             (Manutenzione::ImpostazioniCopiaAutomatica {false, copie.path(), 4}));
}

QTEST_MAIN(TestUiManutenzione)
#include "tst_ui_manutenzione.moc"
