// The maintenance window: the password check opens the four commands, which
// run on the program folder with their progress bars and messages.
#include "common/Ambiente.h"
#include "manutenzione/Cartella.h"
#include "manutenzione/ui/TfrmManutenzione.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

class TestUiManutenzione : public QObject
{
    Q_OBJECT
private slots:
    void passwordEComandi();
};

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
    QCOMPARE(f.prgVerifica->value(), f.prgVerifica->maximum());
    QCOMPARE(ambiente.messaggi().mostrati, QStringList {u"informazione: Verifica: 3 schede, 8 lavori, 0 problemi."_qs});

    QTemporaryDir fuori;
    const QString zip = fuori.filePath(u"copia.zip"_qs);
    ambiente.dialoghi().risposte = {zip};
    f.cmdCopia->click();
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
    QCOMPARE(ambiente.messaggi().mostrati.size(), 1);
    QVERIFY2(ambiente.messaggi().mostrati[0].contains(u", con 3 schede?"), qPrintable(ambiente.messaggi().mostrati[0]));
    QCOMPARE(CartellaProva::Istantanea(ambiente.cartella()), prima);
    ambiente.dialoghi().risposte = {zip};
    f.cmdRipristina->click();
    QVERIFY2(ambiente.messaggi().mostrati.last().startsWith(u"informazione: Ripristino eseguito: 3 schede"),
             qPrintable(ambiente.messaggi().mostrati.last()));
    QCOMPARE(f.prgRipristina->value(), 1000);

    ambiente.dialoghi().risposte = {fuori.filePath(u"Orvanta_schede.csv"_qs)};
    f.cmdEsporta->click();
    QVERIFY(QFileInfo(fuori.filePath(u"Orvanta_lavori.csv"_qs)).isFile());
    QCOMPARE(f.prgEsporta->value(), 1000);
}

QTEST_MAIN(TestUiManutenzione)
#include "tst_ui_manutenzione.moc"
