// Names of attached documents: a name stored in a card opens or copies only
// a file of the documents' folder, whatever an older file put there; a chosen
// file is kept under a name the card stores whole.

#include "app/CodePage.h"
#include "app/NomiFile.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/Allegati.h"

#include <QSet>
#include <QTemporaryDir>

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstAllegati : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void documento_data();
    void documento();
    void memorizzabile_data();
    void memorizzabile();
    void libero();
    void altreSchede();
};

// Each row pairs a name as stored in a card with the file it must open under Documenti_Allegati,
// or with an empty string when it is refused. Dots inside a name ("a..b.pdf") are accepted. A lone
// "." or "..", either slash, a leading "/", a drive prefix or a control character makes the name
// refused. Blanks and tabs around the name are trimmed first, so "   " ends up empty.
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

// Documento and ComandoApri must accept and refuse the same names. On refusal, MotivoNonApribile
// gives a reason only when the trimmed name is non-empty: the "vuoto" and "blanchi" rows expect no
// reason, and ".." expects one.
void TstAllegati::documento()
{
    QFETCH(QString, nome);
    QFETCH(QString, file);
    // A fixed program folder lets the expected path be built by plain concatenation with
    // "/Documenti_Allegati/".
    const QString programma = u"/opt/orvanta"_s;
    const QString documento = Allegati::Documento(programma, nome);
    const QString comando = Allegati::ComandoApri(programma, nome);
    if (file.isEmpty()) {
        QCOMPARE(documento, QString());
        QCOMPARE(comando, QString());
        // "Apri" tells why, unless there is no name at all.
        QCOMPARE(Allegati::MotivoNonApribile(nome).isEmpty(), nome.trimmed().isEmpty());
        return;
    }
    QCOMPARE(Allegati::MotivoNonApribile(nome), QString());
    QCOMPARE(documento, u"/opt/orvanta/Documenti_Allegati/"_s + file);
    // The command is the document's path with native separators, wrapped in double quotes, so a
    // name with blanks such as "carta identita.jpg" stays one argument.
    QCOMPARE(comando, u'"' + QDir::toNativeSeparators(documento) + u'"');
}

void TstAllegati::memorizzabile_data()
{
    QTest::addColumn<QString>("originale");
    QTest::addColumn<QString>("memorizzato");
    // 300 characters is more than LunghezzaNome, which the libero test shows to be 250.
    const QString lungo = QString(300, u'a');
    QTest::newRow("invariato") << u"Contratto firmato è già.pdf"_s << u"Contratto firmato è già.pdf"_s;
    QTest::newRow("rifilato") << u"  doc.pdf "_s << u"doc.pdf"_s;
    QTest::newRow("polacco") << u"Passaporto_Łukasz.pdf"_s << u"Passaporto_Lukasz.pdf"_s;
    QTest::newRow("rumeno") << u"Carte_ă_ș_ț_Ș.pdf"_s << u"Carte_a_s_t_S.pdf"_s;
    // Each of the seven Cyrillic letters becomes one "_", while Polish and Romanian letters lose
    // only their marks.
    QTest::newRow("cirillico") << u"Паспорт.pdf"_s << u"_______.pdf"_s;
    // The emoji takes two UTF-16 units yet yields a single "_".
    QTest::newRow("fuori-dal-piano") << u"foto😀.jpg"_s << u"foto_.jpg"_s;
    QTest::newRow("scanner") << u"Scansione 12:30.pdf"_s << u"Scansione 12_30.pdf"_s;
    QTest::newRow("vietati") << u"a*b?c\"d<e>f|g.txt"_s << u"a_b_c_d_e_f_g.txt"_s;
    QTest::newRow("controllo") << u"a\tb.txt"_s << u"a_b.txt"_s;
    // 300 "a" plus ".pdf" is 304 characters. The stem is cut to 246 so that stem plus extension is
    // exactly 250, and the extension is kept.
    QTest::newRow("lungo") << lungo + u".pdf"_s << QString(246, u'a') + u".pdf"_s;
    QTest::newRow("lungo-senza-estensione") << lungo << QString(250, u'a');
    // 243 "a", three blanks and "b" make a 247-character stem. With ".docx" that is 252, so the
    // stem is cut to 245, leaving 243 "a" and two blanks. The blanks are then trimmed before the
    // extension, giving 248 characters.
    QTest::newRow("lungo-rifilato-prima-dell-estensione")
        << QString(243, u'a') + u"   b.docx"_s << QString(243, u'a') + u".docx"_s;
    // A name made only of dots has nothing usable and falls back to "documento".
    QTest::newRow("punti") << u".."_s << u"documento"_s;
}

// Beyond the expected value, every stored name must pass NomeFileAmmesso. Its code-page bytes must
// fit LunghezzaNome, decode to the same text, and map to itself when passed through
// NomeMemorizzabile again.
void TstAllegati::memorizzabile()
{
    QFETCH(QString, originale);
    QFETCH(QString, memorizzato);
    const QString nome = Allegati::NomeMemorizzabile(originale);
    QCOMPARE(nome, memorizzato);
    // What the card keeps reads back as the same name, and the folder can hold it.
    QVERIFY(NomeFileAmmesso(nome));
    const QByteArray campo = CodePage::InAnsi(nome);
    QVERIFY(campo.size() <= Allegati::LunghezzaNome);
    QCOMPARE(CodePage::DaAnsi(campo), nome);
    QCOMPARE(Allegati::NomeMemorizzabile(nome), nome);
}

// NomeLibero receives a predicate telling whether a name is taken. A free name comes back
// unchanged. Otherwise "_N" is added before the extension, trying N from 2 upward: a.pdf and
// a_2.pdf are taken, so the answer is a_3.pdf. A name without an extension gets the mark at its
// end.
void TstAllegati::libero()
{
    QSet<QString> occupati = {u"a.pdf"_s, u"a_2.pdf"_s, u"senza"_s};
    const auto occupato = [&](const QString &n) { return occupati.contains(n); };
    QCOMPARE(Allegati::NomeLibero(u"b.pdf"_s, occupato), u"b.pdf"_s);
    QCOMPARE(Allegati::NomeLibero(u"a.pdf"_s, occupato), u"a_3.pdf"_s);
    QCOMPARE(Allegati::NomeLibero(u"senza"_s, occupato), u"senza_2"_s);
    // At full length the mark takes the place of the name's end, not of its extension.
    const QString pieno = QString(246, u'x') + u".pdf"_s;
    occupati.insert(pieno);
    const QString libero = Allegati::NomeLibero(pieno, occupato);
    QCOMPARE(libero, QString(244, u'x') + u"_2.pdf"_s);
    QCOMPARE(libero.size(), Allegati::LunghezzaNome);
}

// The first call runs before any archive exists and must give an empty list rather than fail.
void TstAllegati::altreSchede()
{
    QTemporaryDir cartella;
    QCOMPARE(Allegati::AltreSchede(cartella.path(), u"a.pdf", 0), QStringList()); // no archive yet
    TArchivioDipendenti archivio(cartella.path());
    archivio.ApriArchivio();
    // Each inner list fills File01, File02 and File03 of one card, numbered 1 to 4 in append
    // order.
    const QList<QStringList> slot = {{u"a.pdf"_s, u""_s, u""_s},
                                     {u""_s, u""_s, u" a.pdf"_s},
                                     {u"b.pdf"_s, u"a.pdf.bak"_s, u"A.PDF"_s},
                                     {u"a.pdf"_s, u"a.pdf"_s, u""_s}};
    for (int i = 0; i < slot.size(); ++i) {
        TSchedaDipendente s;
        s.impostaCampo(TSchedaDipendente::Dipendente, QString(u"Dipendente "_s + QString::number(i + 1)));
        s.impostaCampo(TSchedaDipendente::File01, slot[i][0]);
        s.impostaCampo(TSchedaDipendente::File02, slot[i][1]);
        s.impostaCampo(TSchedaDipendente::File03, slot[i][2]);
        archivio.AccodaScheda(s);
    }
    archivio.ChiudiArchivio();
    // The name is compared after trimming, so card 2's " a.pdf" matches. Card 3's "a.pdf.bak" and
    // "A.PDF" do not match, so the comparison is exact and case-sensitive. Card 4 is listed once
    // although two of its slots match, and card 1 is left out as the excluded card. Each entry
    // reads "n. <card> - <Dipendente>".
    QCOMPARE(Allegati::AltreSchede(cartella.path(), u"a.pdf ", 1),
             (QStringList {u"n. 2 - Dipendente 2"_s, u"n. 4 - Dipendente 4"_s}));
    // With 0 as the excluded card, cards 1, 2 and 4 all count, since card numbers start at 1.
    QCOMPARE(Allegati::AltreSchede(cartella.path(), u"a.pdf", 0).size(), 3);
    // An empty name matches nothing, even though most slots are empty.
    QCOMPARE(Allegati::AltreSchede(cartella.path(), u"", 0), QStringList());
}

// No QApplication is created, which these widget-free checks allow.
QTEST_APPLESS_MAIN(TstAllegati)
#include "tst_allegati.moc"
