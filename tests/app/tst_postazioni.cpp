// Who is in the program folder: marks held and rewritten are alive, marks
// left by a program that ended, crashed or lost its workstation are dead and
// go; a mark's bytes are not trusted; this program's own mark is told apart.

#include "app/FileSicuro.h"
#include "app/Postazioni.h"
#include "common/Guasti.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstPostazioni : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void marcheDiAltri_data();
    void marcheDiAltri();
    void propria();
};

void TstPostazioni::marcheDiAltri_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("bloccata"); // another open file holds its lock
    QTest::addColumn<int>("etaSecondi"); // since its last rewrite
    QTest::addColumn<QString>("descrizione"); // empty: dead, and removed
    const QByteArray buona = "postazione=PC-UFFICIO2\nutente=mario\nprogramma=Orvanta\n"
                             "inizio=2024-03-01T09:12:00\npid=4242\n";
    const QString descritta = u"PC-UFFICIO2 (utente mario, dalle 09:12 del 01/03/2024)"_s;
    QTest::newRow("tenuta-e-recente") << buona << true << 5 << descritta;
    QTest::newRow("tenuta-ma-ferma-da-due-minuti") << buona << true << 120 << QString();
    QTest::newRow("libera-programma-finito") << buona << false << 5 << QString();
    QTest::newRow("contenuto-ostile") << QByteArray("postazione=<b>PC</b>\x01\xff/../x\nutente=" + QByteArray(500, 'u')
                                                    + "\ninizio=ieri\n=\n\n")
                                      << true << 5 << u"bPCb..x (utente "_s + QString(64, u'u') + u")"_s;
}

void TstPostazioni::marcheDiAltri()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, bloccata);
    QFETCH(int, etaSecondi);
    QFETCH(QString, descrizione);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(Postazioni::NomeCartella));
    const QString marca = QDir(dir.filePath(Postazioni::NomeCartella)).filePath(u"PC-UFFICIO2-4242-1a.presenza"_s);
    QVERIFY(ScriviTutto(marca, contenuto));
    QFile tenuta(marca);
    QVERIFY(tenuta.open(QIODevice::ReadWrite));
    if (bloccata)
        QCOMPARE(FileSicuro::BloccaFile(tenuta, 0), FileSicuro::EsitoBlocco::Preso);
    QVERIFY(
        tenuta.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-etaSecondi), QFileDevice::FileModificationTime));

    const QList<Postazioni::Postazione> altre = Postazioni::Altre(dir.path());
    QCOMPARE(Postazioni::Descrivi(altre), descrizione);
    QCOMPARE(QFileInfo::exists(marca), !descrizione.isEmpty());
}

void TstPostazioni::propria()
{
    QTemporaryDir dir;
    {
        Postazioni::Presenza presenza(dir.path(), u"Orvanta"_s);
        QVERIFY(presenza.attiva());
        QList<Postazioni::Postazione> presenti = Postazioni::Presenti(dir.path());
        QCOMPARE(presenti.size(), 1);
        QVERIFY(presenti[0].propria);
        QCOMPARE(presenti[0].programma, u"Orvanta"_s);
        QVERIFY(Postazioni::Altre(dir.path()).isEmpty());

        // Taken for dead and removed while this workstation slept: the next
        // rewrite marks it anew.
        const QDir cartella(dir.filePath(Postazioni::NomeCartella));
        for (const QString &nome : cartella.entryList(QDir::Files))
            QVERIFY(QFile::remove(cartella.filePath(nome)));
        QVERIFY(Postazioni::Presenti(dir.path()).isEmpty());
        presenza.Battito();
        QCOMPARE(Postazioni::Presenti(dir.path()).size(), 1);
    }
    // Gone with its program.
    QVERIFY(Postazioni::Presenti(dir.path()).isEmpty());
    QVERIFY(QDir(dir.filePath(Postazioni::NomeCartella)).isEmpty());
}

QTEST_MAIN(TstPostazioni)
#include "tst_postazioni.moc"
