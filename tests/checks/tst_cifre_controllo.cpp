// The check characters of fiscal codes, VAT numbers and IBANs.

#include "checks/CifreControllo.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TstCifreControllo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void carattereControllo_data();
    void carattereControllo();
    void partitaIva();
    void iban();
};

// primi15 holds the first 15 characters of a code, and atteso is the 16th. A null QChar means no
// check character can be computed, which happens for a lowercase or accented letter. Fifteen 'A'
// and fifteen '0' both give 'I', so here a letter and a digit weigh the same.
void TstCifreControllo::carattereControllo_data()
{
    QTest::addColumn<QString>("primi15");
    QTest::addColumn<QChar>("atteso");
    QTest::newRow("tutte-a") << QString(15, u'A') << QChar(u'I');
    QTest::newRow("tutti-zeri") << QString(15, u'0') << QChar(u'I');
    QTest::newRow("tutte-z") << QString(15, u'Z') << QChar(u'V');
    QTest::newRow("minuscola") << u"rSSMRA80A01H501"_s << QChar();
    QTest::newRow("lettera-accentata") << u"RSSMR\u00C080A01H501"_s << QChar();
}

void TstCifreControllo::carattereControllo()
{
    QFETCH(QString, primi15);
    QFETCH(QChar, atteso);
    QCOMPARE(CarattereControlloCodiceFiscale(primi15), atteso);
}

// Ten digits go in and the eleventh comes out. All zeros gives '0'.
void TstCifreControllo::partitaIva()
{
    QCOMPARE(CifraControlloPartitaIva(u"1234567001"), QChar(u'7'));
    QCOMPARE(CifraControlloPartitaIva(u"0000000120"), QChar(u'6'));
    QCOMPARE(CifraControlloPartitaIva(u"0000000000"), QChar(u'0'));
}

void TstCifreControllo::iban()
{
    // CinIban works on the national part without its leading CIN. CifreControlloIban takes that
    // part with the CIN in front: 'X' followed by the same digits, giving "60".
    QCOMPARE(CinIban(u"0542811101000000123456"), QChar(u'X'));
    QCOMPARE(CifreControlloIban(u"IT", u"X0542811101000000123456"), u"60"_s);
    // The check digits alone, on a national part whose CIN is not Italian.
    QCOMPARE(CifreControlloIban(u"IT", u"X0000000000000000000000"), u"78"_s);
}

QTEST_APPLESS_MAIN(TstCifreControllo)
#include "tst_cifre_controllo.moc"
