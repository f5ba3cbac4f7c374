// The main program's start and end around the folder's safety: a restore
// killed part way is taken up before any window opens, and the automatic
// copy is taken when a run that got past the login ends.
#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmPassword.h"
#include "common/Ambiente.h"
#include "common/Guasti.h"
#include "manutenzione/Cartella.h"
#include "manutenzione/Copia.h"
#include "manutenzione/CopiaAutomatica.h"
#include <QApplication>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace CartellaProva;

class TestAvvioChiusura : public QObject
{
    Q_OBJECT
private slots:
    void ripristinoInterrottoRipresoAllAvvio();
    void copiaAutomaticaAllaChiusura();
};

void TestAvvioChiusura::ripristinoInterrottoRipresoAllAvvio()
{
#ifndef ORV_MANUTENZIONE
    QSKIP("built on Linux only");
#else
    const QString strace = QStandardPaths::findExecutable(u"strace"_qs);
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    // The restore is killed at each rename in turn; the cases that matter
    // are those where it stopped part way through the exchange of the data,
    // the old archive already moved aside.
    int aMeta = 0;
    for (int n = 1; n <= 12; ++n) {
        Ambiente ambiente;
        const QString cartella = ambiente.cartella();
        const QStringList codici = Crea(cartella);
        QTemporaryDir fuori;
        const QString zip = fuori.filePath(u"copia.zip"_qs);
        QVERIFY(Manutenzione::Copia(cartella, zip, Quando).riuscita);
        Campo(cartella, 2, TSchedaDipendente::Note, u"cambiata"_qs);
        QVERIFY(QFile::remove(cartella + u"/Archivio_Lavori/Lavori_Dipendente_CF_" + codici[0] + u".pro"));
        const auto cambiata = Istantanea(cartella);

        QProcess p;
        p.setProcessEnvironment(AmbienteSottoStrace());
        p.start(strace,
                {u"-f"_qs, u"-qq"_qs, u"-o"_qs, u"/dev/null"_qs, u"-e"_qs, u"trace=rename,renameat,renameat2"_qs,
                 u"-e"_qs, QStringLiteral("inject=rename,renameat,renameat2:signal=KILL:when=%1").arg(n),
                 QStringLiteral(ORV_MANUTENZIONE), u"--cartella"_qs, cartella, u"--ripristina"_qs, zip});
        QVERIFY(p.waitForFinished());
        if (p.exitStatus() == QProcess::NormalExit)
            break; // the restore had fewer renames than n: it ran to its end
        const QString archivio = cartella + u"/Archivio_Dipendenti.pro";
        if (!QFileInfo::exists(cartella + u"/.ripristino_in_corso")
            || LeggiTutto(archivio) == cambiata.value(u"Archivio_Dipendenti.pro"_qs))
            continue;
        ++aMeta;

        if (aMeta == 1) {
            // While the old data cannot be put back, the program stops
            // before any window, says so, and keeps what it needs to try again.
            Immutabile bloccata(cartella);
            if (bloccata.attivo()) {
                QVERIFY(!ambiente.programma().Avvia());
                QCOMPARE(ambiente.messaggi().mostrati.size(), 1);
                QVERIFY2(ambiente.messaggi().mostrati[0].startsWith(u"errore: Un ripristino interrotto"),
                         qPrintable(ambiente.messaggi().mostrati[0]));
                QVERIFY(!ambiente.app().frmPassword());
                ambiente.messaggi().mostrati.clear();
            }
        }
        QVERIFY(ambiente.programma().Avvia());
        QVERIFY(ambiente.messaggi().mostrati.isEmpty());
        QVERIFY2(SenzaCopie(Istantanea(cartella)) == cambiata,
                 qPrintable(QStringLiteral("interrotto alla rinomina %1").arg(n)));
        QVERIFY(ambiente.app().frmPassword()->isVisible());
    }
    QVERIFY(aMeta >= 2);
#endif
}

void TestAvvioChiusura::copiaAutomaticaAllaChiusura()
{
    Ambiente ambiente;
    Crea(ambiente.cartella());
    QTemporaryDir copie;
    for (const QString &nome :
         {u"Orvanta_copia_2000-01-01_00-00-00.zip"_qs, u"Orvanta_copia_2000-01-02_00-00-00.zip"_qs,
          u"Orvanta_copia_2000-01-03_00-00-00.zip"_qs, u"foto.jpg"_qs})
        ScriviFile(copie.filePath(nome), "vecchia");
    QVERIFY(Manutenzione::SalvaCopiaAutomatica(ambiente.cartella(), {true, copie.path(), 2}));
    QVERIFY(ambiente.programma().Avvia());

    // Closed at the login: no copy.
    ambiente.programma().Concludi();
    QCOMPARE(Contenuto(copie.path()).size(), 4);

    // After a login: one new copy, the oldest beyond two removed.
    ambiente.app().frmAvvio()->show();
    ambiente.app().frmAvvio()->close();
    QVERIFY(ambiente.app().terminata());
    ambiente.programma().Concludi();
    const QStringList dopo = Contenuto(copie.path());
    QCOMPARE(dopo.size(), 3);
    QCOMPARE(dopo[0], u"Orvanta_copia_2000-01-03_00-00-00.zip"_qs);
    QVERIFY(Manutenzione::NomeDiCopia(dopo[1]));
    QVERIFY(Manutenzione::ControllaCopia(copie.filePath(dopo[1])).valida);
    QCOMPARE(dopo[2], u"foto.jpg"_qs);
    QVERIFY(ambiente.messaggi().mostrati.isEmpty());

    // Stopped through its progress window: no new copy, no old one removed,
    // no message.
    ScriviFile(ambiente.percorso(u"Documenti_Allegati/grande.bin"_qs), Rumore(48 << 20, 9));
    bool annullata = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->objectName() == u"dlgCopiaAutomatica") {
                // As the user does it: the dialog's own button (its cancel()
                // slot alone tells nobody).
                auto *annulla = d->findChild<QPushButton *>();
                QVERIFY(annulla);
                annulla->click();
                annullata = true;
            }
    });
    ambiente.programma().Concludi();
    QVERIFY(annullata);
    QCOMPARE(Contenuto(copie.path()), dopo);
    QVERIFY(ambiente.messaggi().mostrati.isEmpty());
    QVERIFY(QFile::remove(ambiente.percorso(u"Documenti_Allegati/grande.bin"_qs)));

    // The folder gone: the user is told, the data stay as they were.
    const auto prima = Istantanea(ambiente.cartella());
    QVERIFY(copie.remove());
    ambiente.programma().Concludi();
    QCOMPARE(ambiente.messaggi().mostrati.size(), 1);
    QVERIFY2(ambiente.messaggi().mostrati[0].startsWith(u"errore: Copia automatica non eseguita: la cartella"),
             qPrintable(ambiente.messaggi().mostrati[0]));
    QCOMPARE(Istantanea(ambiente.cartella()), prima);
}

QTEST_MAIN(TestAvvioChiusura)
#include "tst_ui_avvio_chiusura.moc"
