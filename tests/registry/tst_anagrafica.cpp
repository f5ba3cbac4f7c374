// The registry's rules without widgets: navigation steps, mandatory fields,
// card and field mapping, record numbers, routing of the code check, photo bytes.

#include "registry/ControlliFoto.h"
#include "registry/RegoleAnagrafica.h"

#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Anagrafica;
using C = TSchedaDipendente;

// Lets Comando be stored in a QTest data column.
Q_DECLARE_METATYPE(Anagrafica::Comando)

class TstAnagrafica : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void passoNavigazione_data();
    void passoNavigazione();
    void primoObbligatorioMancante_data();
    void primoObbligatorioMancante();
    void schedaEValori();
    void numeroScheda_data();
    void numeroScheda();
    void codiceDaPartitaIva_data();
    void codiceDaPartitaIva();
    void comandiEFileFoto();
    void numeroDaFileFoto_data();
    void numeroDaFileFoto();
    void jpegTroncato_data();
    void jpegTroncato();
    void bitmapTroncato_data();
    void bitmapTroncato();
};

// Columns are: the command, the text of the position box, the number of cards, the expected
// action, the card shown (checked only for Mostra), and whether the position box must be emptied.
void TstAnagrafica::passoNavigazione_data()
{
    QTest::addColumn<Comando>("comando");
    QTest::addColumn<QString>("posizione");
    QTest::addColumn<int>("conta");
    QTest::addColumn<int>("azione");
    QTest::addColumn<int>("scheda");
    QTest::addColumn<bool>("svuota");

    const int niente = Passo::Niente, vuoto = Passo::ArchivioVuoto, mostra = Passo::Mostra;
    QTest::newRow("primo-vuoto") << Comando::Primo << u"3"_s << 0 << vuoto << 0 << false;
    QTest::newRow("ultimo-vuoto") << Comando::Ultimo << u""_s << 0 << vuoto << 0 << false;
    // On an empty archive every command gives ArchivioVuoto, but only Avanti also asks to empty
    // the position box.
    QTest::newRow("avanti-vuoto-svuota-numero") << Comando::Avanti << u"2"_s << 0 << vuoto << 0 << true;
    QTest::newRow("indietro-vuoto") << Comando::Indietro << u""_s << 0 << vuoto << 0 << false;
    // Indietro on card 1 gives Niente even with a count of 0. The position is trimmed, and "on the
    // first card" is decided before the empty archive.
    QTest::newRow("indietro-su-1-prima-del-conteggio") << Comando::Indietro << u" 1 "_s << 0 << niente << 0 << false;
    QTest::newRow("indietro-su-1") << Comando::Indietro << u"1"_s << 3 << niente << 0 << false;
    QTest::newRow("primo") << Comando::Primo << u"2"_s << 3 << mostra << 1 << false;
    QTest::newRow("ultimo") << Comando::Ultimo << u""_s << 3 << mostra << 3 << false;
    // With no position, both Avanti and Indietro go to card 1.
    QTest::newRow("avanti-da-vuota") << Comando::Avanti << u""_s << 3 << mostra << 1 << false;
    QTest::newRow("indietro-da-vuota") << Comando::Indietro << u""_s << 3 << mostra << 1 << false;
    QTest::newRow("avanti-da-1") << Comando::Avanti << u"1"_s << 3 << mostra << 2 << false;
    QTest::newRow("indietro-da-2") << Comando::Indietro << u"2"_s << 3 << mostra << 1 << false;
    // Avanti on the last card does nothing rather than wrapping to the first.
    QTest::newRow("avanti-su-ultima") << Comando::Avanti << u"3"_s << 3 << niente << 0 << false;
    QTest::newRow("avanti-su-unica") << Comando::Avanti << u"1"_s << 1 << niente << 0 << false;
    QTest::newRow("indietro-da-5-con-100") << Comando::Indietro << u"5"_s << 100 << mostra << 4 << false;
}

void TstAnagrafica::passoNavigazione()
{
    QFETCH(Comando, comando);
    QFETCH(QString, posizione);
    QFETCH(int, conta);
    QFETCH(int, azione);
    QFETCH(int, scheda);
    QFETCH(bool, svuota);
    const Passo passo = PassoNavigazione(comando, posizione, conta);
    QCOMPARE(int(passo.azione), azione);
    // scheda carries a card only for Mostra, so the 0s in other rows are not compared.
    if (azione == Passo::Mostra)
        QCOMPARE(passo.scheda, scheda);
    QCOMPARE(passo.svuotaPosizione, svuota);
}

void TstAnagrafica::primoObbligatorioMancante_data()
{
    // The five values go, in order, to the fields listed in campi below. The expected value is the
    // missing field's enum value.
    QTest::addColumn<QStringList>("compilati"); // name, code, mobile, qualification, department
    QTest::addColumn<int>("mancante"); // -1: none
    // With everything empty the first field in the order of campi is reported, so the check
    // follows that order.
    QTest::newRow("tutto-vuoto") << QStringList {u""_s, u""_s, u""_s, u""_s, u""_s} << int(C::Dipendente);
    // A value of blanks or a tab counts as missing.
    QTest::newRow("nome-solo-blank") << QStringList {u"  "_s, u"X"_s, u"1"_s, u"Q"_s, u"R"_s} << int(C::Dipendente);
    QTest::newRow("senza-codice") << QStringList {u"Rossi"_s, u"\t"_s, u"1"_s, u"Q"_s, u"R"_s} << int(C::CodFisc);
    QTest::newRow("senza-cellulare") << QStringList {u"Rossi"_s, u"X"_s, u""_s, u"Q"_s, u"R"_s} << int(C::Cel);
    QTest::newRow("senza-qualifica") << QStringList {u"Rossi"_s, u"X"_s, u"1"_s, u""_s, u"R"_s} << int(C::Qualifica);
    QTest::newRow("senza-reparto") << QStringList {u"Rossi"_s, u"X"_s, u"1"_s, u"Q"_s, u" "_s} << int(C::Reparto);
    QTest::newRow("completa") << QStringList {u"Rossi"_s, u"X"_s, u"1"_s, u"Q"_s, u"R"_s} << -1;
}

void TstAnagrafica::primoObbligatorioMancante()
{
    QFETCH(QStringList, compilati);
    QFETCH(int, mancante);
    // Fields not listed in campi stay default, and PrimoMancante must ignore them.
    Valori valori;
    const C::Campo campi[] = {C::Dipendente, C::CodFisc, C::Cel, C::Qualifica, C::Reparto};
    for (int i = 0; i < 5; ++i)
        valori[campi[i]] = compilati[i];
    // A null pointer means every mandatory field is filled.
    const Obbligatorio *o = PrimoMancante(valori);
    if (mancante < 0) {
        QVERIFY(!o);
    } else {
        QVERIFY(o);
        QCOMPARE(int(o->campo), mancante);
    }
}

void TstAnagrafica::schedaEValori()
{
    // One distinct letter per field, so that even Sesso (capacity 1) fits.
    const auto lettera = [](int c) { return QString(QChar(c < 26 ? u'a' + c : u'A' + c - 26)); };
    Valori valori;
    for (int c = 0; c < C::NumeroCampi; ++c)
        valori[c] = u"  "_s + lettera(c) + u" "_s;
    // Mansioni is left out of the read-back loop, since its value is not a single letter and is
    // cut to 250 characters.
    valori[C::Mansioni] = QString(300, u'm'); // longer than its 250
    const TSchedaDipendente scheda = SchedaDaValori(valori);
    QCOMPARE(scheda.campo(C::Dipendente), u"a"_s);
    QCOMPARE(scheda.campo(C::Desc03), u"E"_s);
    QCOMPARE(scheda.campo(C::Mansioni), QString(250, u'm'));
    // The field of each value is fixed by its place: read back, all match.
    const Valori letti = ValoriDaScheda(scheda);
    for (int c = 0; c < C::NumeroCampi; ++c) {
        if (c != C::Mansioni)
            QCOMPARE(letti[c], lettera(c));
    }
}

void TstAnagrafica::numeroScheda_data()
{
    QTest::addColumn<QString>("testo");
    // 0 is free to mean "none" because no valid card number is 0.
    QTest::addColumn<int>("numero"); // 0: none
    QTest::newRow("vuoto") << u""_s << 0;
    QTest::newRow("blank") << u"   "_s << 0;
    // Surrounding blanks are trimmed before the number is read.
    QTest::newRow("con-blank") << u" 12 "_s << 12;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("negativo") << u"-3"_s << 0;
    QTest::newRow("lettere") << u"1a"_s << 0;
    // 99999999999 is beyond the range of int and is refused rather than wrapped. 100000 shows
    // there is no smaller limit.
    QTest::newRow("oltre-int") << u"99999999999"_s << 0;
    QTest::newRow("grande") << u"100000"_s << 100000;
}

void TstAnagrafica::numeroScheda()
{
    QFETCH(QString, testo);
    QFETCH(int, numero);
    // value_or(0) turns "none" into 0, which stays unambiguous because "0" itself is refused.
    QCOMPARE(NumeroScheda(testo).value_or(0), numero);
}

void TstAnagrafica::codiceDaPartitaIva_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<bool>("partitaIva");
    // Only a code of exactly eleven digits counts: a sixteen-character fiscal code and ten digits
    // followed by a letter do not.
    QTest::newRow("undici-cifre") << u"01234567897"_s << true;
    QTest::newRow("vuoto") << u""_s << false;
    QTest::newRow("codice-fiscale") << u"RSSMRA80A01H501U"_s << false;
    QTest::newRow("cifre-e-lettera") << u"0123456789X"_s << false;
}

void TstAnagrafica::codiceDaPartitaIva()
{
    QFETCH(QString, codice);
    QFETCH(bool, partitaIva);
    QCOMPARE(CodiceDaPartitaIva(codice), partitaIva);
}

void TstAnagrafica::comandiEFileFoto()
{
    // The address is trimmed and wrapped as a quoted mailto command. An empty address still gives
    // "\"mailto:\"".
    QCOMPARE(ComandoEmail(u" m.rossi@ditta.it "_s), u"\"mailto:m.rossi@ditta.it\""_s);
    QCOMPARE(ComandoEmail(u""_s), u"\"mailto:\""_s);
    // FileFoto builds the photo path from the program folder and the card number.
    QCOMPARE(FileFoto(u"/prog"_s, 12), u"/prog/Anagrafica/Scheda_Dipendente_12.jpg"_s);
}

void TstAnagrafica::numeroDaFileFoto_data()
{
    QTest::addColumn<QString>("nome");
    // 0 means the name is not a card's photo.
    QTest::addColumn<qint64>("numero"); // 0: no card's photo
    QTest::newRow("come scritto") << u"Scheda_Dipendente_12.jpg"_s << qint64(12);
    // Name and extension are matched regardless of case.
    QTest::newRow("maiuscole") << u"SCHEDA_DIPENDENTE_7.JPG"_s << qint64(7);
    // A leading zero is refused, so each card number has a single photo name.
    QTest::newRow("zero davanti") << u"Scheda_Dipendente_012.jpg"_s << qint64(0);
    QTest::newRow("senza cifre") << u"Scheda_Dipendente_.jpg"_s << qint64(0);
    QTest::newRow("lettere") << u"Scheda_Dipendente_1a.jpg"_s << qint64(0);
    QTest::newRow("altro nome") << u"Foto_12.jpg"_s << qint64(0);
    // A number that does not fit in 64 bits gives none rather than a wrapped value.
    QTest::newRow("oltre 64 bit") << u"Scheda_Dipendente_99999999999999999999.jpg"_s << qint64(0);
}

void TstAnagrafica::numeroDaFileFoto()
{
    QFETCH(QString, nome);
    QFETCH(qint64, numero);
    QCOMPARE(NumeroDaFileFoto(nome).value_or(0), numero);
    // For positive rows, the name FileFoto builds for that number must parse back to the same
    // number.
    if (numero > 0 && numero < 1000)
        QCOMPARE(NumeroDaFileFoto(QFileInfo(FileFoto(u"/prog"_s, int(numero))).fileName()), numero);
}

void TstAnagrafica::jpegTroncato_data()
{
    // Hand-made marker streams: SOI, an APP1 holding a whole thumbnail
    // (with its own scan and end), then the main picture's scan.
    const QByteArray soi = QByteArray::fromHex("FFD8");
    // The thumbnail inside APP1 has its own end marker. "completo" passes because of the final end
    // marker, not because of the thumbnail's.
    const QByteArray miniatura = QByteArray::fromHex("FFE1000C"
                                                     "FFD8FFDA0002AAFFD9"
                                                     "00");
    const QByteArray scansione = QByteArray::fromHex("FFDA0004"
                                                     "0000"
                                                     "12FF0034FFD0");
    const QByteArray fine = QByteArray::fromHex("FFD9");
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<bool>("troncato");
    // Bytes after the end marker do not make the file truncated.
    QTest::newRow("completo") << soi + miniatura + scansione + fine << false;
    QTest::newRow("coda-dopo-la-fine") << soi + scansione + fine + "altro" << false;
    // One scan that runs to the end of the file lacks only its end marker:
    // the decoder tells whether its data is whole. Several scans cannot be
    // told apart from a file cut between two of them.
    const QByteArray progressivo = QByteArray::fromHex("FFC2000B0800100010"
                                                       "01011100"); // one component
    // Cut inside a single scan after the thumbnail, the file is not reported truncated, as the
    // comment above explains.
    QTest::newRow("taglio-nella-scansione") << soi + miniatura + scansione << false;
    QTest::newRow("progressivo-completo") << soi + progressivo + scansione + scansione + fine << false;
    // The same progressive picture without its end marker is reported truncated, unlike the
    // single-scan cut above.
    QTest::newRow("progressivo-senza-fine") << soi + progressivo + scansione + scansione << true;
    QTest::newRow("due-scansioni-senza-fine") << soi + scansione + scansione << true;
    QTest::newRow("taglio-nella-miniatura") << soi + miniatura.left(6) << true;
    QTest::newRow("solo-inizio") << soi << true;
    // After the start marker, bytes that do not begin a marker are reported as truncated.
    QTest::newRow("segmento-rotto") << soi + QByteArray::fromHex("1234") << true;
    // Data that is not JPEG, empty data included, is never reported truncated. The check speaks
    // only for JPEG data.
    QTest::newRow("non-jpeg") << QByteArray("BM\x10\x00") << false;
    QTest::newRow("vuoto") << QByteArray() << false;
}

void TstAnagrafica::jpegTroncato()
{
    QFETCH(QByteArray, dati);
    QFETCH(bool, troncato);
    QCOMPARE(ControlliFoto::JpegTroncato(dati), troncato);
}

void TstAnagrafica::bitmapTroncato_data()
{
    // A 3 × 2 bitmap of 24 bits: rows of 12 bytes (9 padded to 4), 54 bytes
    // of headers, 78 bytes in all.
    QByteArray bmp(78, '\0');
    // Writes valore in little-endian order over byte bytes, lowest byte first.
    const auto intero = [&bmp](int posizione, quint32 valore, int byte) {
        for (int i = 0; i < byte; ++i)
            bmp[posizione + i] = char(valore >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    // Offset 2 holds the declared file size of 78, and offset 10 holds 54, where the rows start.
    intero(2, 78, 4);
    intero(10, 54, 4);
    intero(14, 40, 4);
    intero(18, 3, 4);
    intero(22, quint32(-2), 4); // top-down rows
    intero(26, 1, 2);
    intero(28, 24, 2);
    // 77 bytes leave the last row short by one byte.
    QByteArray senzaDimensione = bmp.left(77);
    // Offset 2 is the lowest byte of the declared size, and 78 fits in that byte, so the whole
    // declared size becomes 0. The rows must then be counted from width, height and depth: 54 + 2
    // × 12 = 78 > 77.
    senzaDimensione[2] = 0; // declared size 0: the rows still must be there

    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<bool>("troncato");
    QTest::newRow("completo") << bmp << false;
    // The declared size is still 78 here, but the data holds 77 bytes.
    QTest::newRow("manca-un-byte") << bmp.left(77) << true;
    QTest::newRow("righe-mancanti") << senzaDimensione << true;
    // 20 bytes stop inside the headers.
    QTest::newRow("solo-intestazione") << bmp.left(20) << true;
    // JPEG start bytes are not a bitmap, so this gives false.
    QTest::newRow("non-bitmap") << QByteArray("\xFF\xD8\xFF") << false;
}

void TstAnagrafica::bitmapTroncato()
{
    QFETCH(QByteArray, dati);
    QFETCH(bool, troncato);
    QCOMPARE(ControlliFoto::BitmapTroncato(dati), troncato);
}

QTEST_APPLESS_MAIN(TstAnagrafica)
#include "tst_anagrafica.moc"
