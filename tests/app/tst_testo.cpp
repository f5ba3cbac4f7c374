// Text helpers, dates, code page, file-name checks and shell targets.

#include "app/CodePage.h"
#include "app/ComandoShell.h"
#include "app/NomiFile.h"
#include "app/Testo.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Table-driven checks of free functions, so no QApplication is needed.
class TstTesto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dataValida_data();
    void dataValida();
    void annoCompletato_data();
    void annoCompletato();
    void soloCifre_data();
    void soloCifre();
    void primiCaratteri();
    void rifilaEMaiuscolo_data();
    void rifilaEMaiuscolo();
    void codePageAndataERitorno();
    void nomeFileAmmesso_data();
    void nomeFileAmmesso();
    void urlDaComando_data();
    void urlDaComando();
};

void TstTesto::dataValida_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("valida");
    // Day and month take one or two digits. Spaces may surround each part, the year may be missing
    // or have two digits, and one trailing slash is accepted. The date must exist in the calendar,
    // so 29/02 passes only in a leap year.
    QTest::newRow("completa") << u"05/03/2024"_s << true;
    QTest::newRow("una-cifra") << u"5/3/2024"_s << true;
    QTest::newRow("blank-attorno") << u" 05 / 03 / 2024 "_s << true;
    QTest::newRow("anno-due-cifre") << u"05/03/24"_s << true;
    QTest::newRow("senza-anno") << u"05/03"_s << true;
    QTest::newRow("separatore-finale") << u"05/03/2024/"_s << true;
    QTest::newRow("29-feb-bisestile") << u"29/02/2024"_s << true;
    QTest::newRow("29-feb-non-bisestile") << u"29/02/2023"_s << false;
    QTest::newRow("31-aprile") << u"31/04/2024"_s << false;
    QTest::newRow("trattini") << u"05-03-2024"_s << false;
    QTest::newRow("lettera-finale") << u"05/03/2024x"_s << false;
    QTest::newRow("anno-cinque-cifre") << u"05/03/20245"_s << false;
    QTest::newRow("giorno-zero") << u"00/01/2024"_s << false;
    QTest::newRow("mese-13") << u"01/13/2024"_s << false;
    QTest::newRow("vuoto") << QString() << false;
    QTest::newRow("solo-numero") << u"05"_s << false;
    // Only a space counts as a blank here; a tab makes the date invalid.
    QTest::newRow("tab-non-blank") << u"\t05/03/2024"_s << false;
    // A four-digit year of zero is refused, while a single "0" becomes 2000 (see annoCompletato).
    // 9999 is the highest year accepted.
    QTest::newRow("anno-zero-quattro-cifre") << u"01/01/0000"_s << false;
    QTest::newRow("anno-9999") << u"31/12/9999"_s << true;
}

void TstTesto::dataValida()
{
    QFETCH(QString, testo);
    QFETCH(bool, valida);
    // 2024 is the reference year. A date written without a year takes it.
    QCOMPARE(DataValida(testo, 2024), valida);
}

void TstTesto::annoCompletato_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("anno");
    // The rows place the cut between 73 and 74: "73" gives 2073 and "74" gives 1974. Shorter years
    // follow the same rule, so "5" gives 2005. A year written with four digits is kept as it
    // stands, so "0005" gives 5.
    QTest::newRow("24") << u"05/03/24"_s << 2024;
    QTest::newRow("74") << u"05/03/74"_s << 1974;
    QTest::newRow("73") << u"05/03/73"_s << 2073;
    QTest::newRow("5") << u"1/1/5"_s << 2005;
    QTest::newRow("0") << u"1/1/0"_s << 2000;
    QTest::newRow("0005") << u"1/1/0005"_s << 5;
    QTest::newRow("senza-anno") << u"1/1"_s << 2024;
}

void TstTesto::annoCompletato()
{
    QFETCH(QString, testo);
    QFETCH(int, anno);
    DataLetta data;
    // LeggiData must accept every row. It fills DataLetta with the completed year.
    QVERIFY(LeggiData(testo, 2024, data));
    QCOMPARE(data.anno, anno);
}

void TstTesto::soloCifre_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("cifre");
    // An empty string counts as all digits. Only the ASCII digits 0 to 9 count, so Arabic-Indic
    // digits are refused.
    QTest::newRow("vuoto") << QString() << true;
    QTest::newRow("0123") << u"0123"_s << true;
    QTest::newRow("blank-interno") << u"12 3"_s << false;
    QTest::newRow("segno") << u"-1"_s << false;
    QTest::newRow("cifre-arabe") << u"\u0661\u0662"_s << false;
}

void TstTesto::soloCifre()
{
    QFETCH(QString, testo);
    QFETCH(bool, cifre);
    QCOMPARE(SoloCifre(testo), cifre);
}

void TstTesto::primiCaratteri()
{
    // The result is at most n characters long. A count past the end returns the whole text, and
    // zero returns an empty string.
    QCOMPARE(PrimiCaratteri(u"abc", 5), u"abc"_s);
    QCOMPARE(PrimiCaratteri(u"abc", 2), u"ab"_s);
    QCOMPARE(PrimiCaratteri(u"abc", 0), QString());
}

void TstTesto::rifilaEMaiuscolo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("rifilato");
    QTest::addColumn<QString>("maiuscolo");
    // Rifila strips spaces and control characters from both ends but keeps the non-breaking space.
    // Maiuscolo changes only a to z, leaving accented letters, controls and blanks as they are.
    QTest::newRow("controlli-attorno") << u"\t \r\nab c\x01 "_s << u"ab c"_s << u"\t \r\nAB C\x01 "_s;
    QTest::newRow("accentate-invariate") << u"èé àz"_s << u"èé àz"_s << u"èé àZ"_s;
    QTest::newRow("tutto-blank") << u"   "_s << QString() << u"   "_s;
    QTest::newRow("nbsp-resta") << u"\u00A0x\u00A0"_s << u"\u00A0x\u00A0"_s << u"\u00A0X\u00A0"_s;
}

void TstTesto::rifilaEMaiuscolo()
{
    QFETCH(QString, testo);
    QFETCH(QString, rifilato);
    QFETCH(QString, maiuscolo);
    QCOMPARE(Testo::Rifila(testo), rifilato);
    QCOMPARE(Testo::Maiuscolo(testo), maiuscolo);
    // Lower-casing the upper-cased text must give the same result as lower-casing the original.
    // This holds because both functions touch only the plain letters.
    QCOMPARE(Testo::Minuscolo(maiuscolo), Testo::Minuscolo(testo));
}

void TstTesto::codePageAndataERitorno()
{
    // Every byte reads as one character and writes back as itself.
    QByteArray tutti;
    for (int b = 0; b < 256; ++b)
        tutti.append(static_cast<char>(b));
    const QString testo = CodePage::DaAnsi(tutti);
    QCOMPARE(testo.size(), 256);
    // Byte 0x80 reads as U+20AC. Byte 0x81 comes back as the code point of the same value, which
    // keeps the round trip exact for all 256 bytes.
    QCOMPARE(testo.at(0x80), QChar(0x20AC));
    QCOMPARE(testo.at(0x81), QChar(0x81));
    QCOMPARE(testo.at(0xE8), QChar(u'è'));
    QCOMPARE(CodePage::InAnsi(testo), tutti);
    // Outside the code page: one '?' each, also beyond the basic plane.
    QCOMPARE(CodePage::InAnsi(u"a\u4E2D\U0001F600b"), QByteArray("a??b"));
    // The second argument caps the result at that many bytes.
    QCOMPARE(CodePage::InAnsi(u"abcdef", 3), QByteArray("abc"));
}

void TstTesto::nomeFileAmmesso_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("ammesso");
    // Accented letters and spaces are allowed. Names that are empty, made only of dots, climbing
    // or absolute paths, either kind of slash, a drive prefix or a control character are refused.
    QTest::newRow("codice") << u"RSSMRA80A01H501U"_s << true;
    QTest::newRow("accenti-blank") << u"Perché no"_s << true;
    QTest::newRow("vuoto") << QString() << false;
    QTest::newRow("punto") << u"."_s << false;
    QTest::newRow("due-punti") << u".."_s << false;
    QTest::newRow("risale") << u"../../x"_s << false;
    QTest::newRow("assoluto") << u"/etc/passwd"_s << false;
    QTest::newRow("rovescia") << u"..\\..\\x"_s << false;
    QTest::newRow("unita") << u"C:x"_s << false;
    QTest::newRow("controllo") << u"a\nb"_s << false;
    // Adds one row per character in the list, each named by the character itself and refused after
    // a leading letter.
    for (const char *c : {"*", "?", "\"", "<", ">", "|"})
        QTest::newRow(c) << (u"a"_s + QString::fromLatin1(c)) << false;
}

void TstTesto::nomeFileAmmesso()
{
    QFETCH(QString, nome);
    QFETCH(bool, ammesso);
    QCOMPARE(NomeFileAmmesso(nome), ammesso);
}

void TstTesto::urlDaComando_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("sito") << u"https://www.orvanta.it"_s << QUrl(u"https://www.orvanta.it"_s);
    // Surrounding double quotes are removed. A local path becomes a file URL with its spaces kept.
    QTest::newRow("posta") << u"\"mailto:info@orvanta.it\""_s << QUrl(u"mailto:info@orvanta.it"_s);
    QTest::newRow("posta-vuota") << u"\"mailto:\""_s << QUrl(u"mailto:"_s);
    QTest::newRow("percorso-con-blank") << u"\"/opt/Mio Programma/Guida.pdf\""_s
                                        << QUrl::fromLocalFile(u"/opt/Mio Programma/Guida.pdf"_s);
    // A semicolon stays part of the file name instead of splitting the command.
    QTest::newRow("nome-con-punto-e-virgola")
        << u"\"/p/a;rm -rf x.pdf\""_s << QUrl::fromLocalFile(u"/p/a;rm -rf x.pdf"_s);
}

void TstTesto::urlDaComando()
{
    QFETCH(QString, comando);
    QFETCH(QUrl, url);
    QCOMPARE(UrlDaComando(comando), url);
}

QTEST_APPLESS_MAIN(TstTesto)
#include "tst_testo.moc"
