// Names of attached documents: a name stored in a card opens or copies only
// a file of the documents' folder, whatever an older file put there.

#include "registry/Allegati.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstAllegati : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void documento_data();
    void documento();
};

void TstAllegati::documento_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("file"); // under Documenti_Allegati; empty when refused
    QTest::newRow("semplice") << u"contratto.pdf"_s << u"contratto.pdf"_s;
    QTest::newRow("rifilato") << u"  carta identita.jpg \t"_s << u"carta identita.jpg"_s;
    QTest::newRow("punti-nel-nome") << u"a..b.pdf"_s << u"a..b.pdf"_s;
    QTest::newRow("vuoto") << u""_s << u""_s;
    QTest::newRow("blanchi") << u"   "_s << u""_s;
    QTest::newRow("risale") << u".."_s << u""_s;
    QTest::newRow("punto") << u"."_s << u""_s;
    QTest::newRow("risale-barra") << u"../../unins000.dll"_s << u""_s;
    QTest::newRow("risale-rovescia") << u"..\\..\\unins000.dll"_s << u""_s;
    QTest::newRow("assoluto") << u"/etc/passwd"_s << u""_s;
    QTest::newRow("sottocartella") << u"a/b.pdf"_s << u""_s;
    QTest::newRow("unita") << u"C:\\x.pdf"_s << u""_s;
    QTest::newRow("controllo") << u"a\nb.pdf"_s << u""_s;
}

void TstAllegati::documento()
{
    QFETCH(QString, nome);
    QFETCH(QString, file);
    const QString programma = u"/opt/orvanta"_s;
    const QString documento = Allegati::Documento(programma, nome);
    const QString comando = Allegati::ComandoApri(programma, nome);
    if (file.isEmpty()) {
        QCOMPARE(documento, QString());
        QCOMPARE(comando, QString());
        return;
    }
    QCOMPARE(documento, u"/opt/orvanta/Documenti_Allegati/"_s + file);
    QCOMPARE(comando, u'"' + QDir::toNativeSeparators(documento) + u'"');
}

QTEST_APPLESS_MAIN(TstAllegati)
#include "tst_allegati.moc"
