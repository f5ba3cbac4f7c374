// The password cipher and the INI store that holds it.

#include "access/ArchivioPassword.h"
#include "access/Crypt.h"
#include "common/Guasti.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
namespace AP = ArchivioPassword;

// Checks the password cipher and the INI store it lives in. The cipher is tested against fixed
// vectors and a round trip of 255 characters, and its decoding is tested on odd-length, lower-case
// and malformed hex. The store tests cover reading a key by section, rewriting only that key while
// keeping every other byte, the outcomes of a password check, and which things other than a
// regular file are refused. A failed write must leave the old store untouched, and a later write
// clears the leftovers of an interrupted one.
class TstCryptStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void vettoriNoti_data();
    void vettoriNoti();
    void andataERitorno();
    void decifraTollerante_data();
    void decifraTollerante();
    void valoreIni_data();
    void valoreIni();
    void scriveMantenendoIlResto_data();
    void scriveMantenendoIlResto();
    void verificaPassword_data();
    void verificaPassword();
    void storeNonScrivibile_data();
    void storeNonScrivibile();
    void storeDellaCartellaDelProgramma();
    void avanziDiUnaSostituzioneInterrotta();
};

// Each encrypted text has two hex digits per character: "A" gives 2 digits, the 7-letter row gives
// 14, and the 10-character row with a blank gives 20.
void TstCryptStore::vettoriNoti_data()
{
    QTest::addColumn<QString>("chiaro");
    QTest::addColumn<QString>("cifrato");
    // Computed independently of this code from the cipher's definition.
    QTest::newRow("A") << u"A"_s << u"64"_s;
    QTest::newRow("ORVANTA") << u"ORVANTA"_s << u"6AE7BF3D6F38B8"_s;
    QTest::newRow("con-blank") << u"PASSWORD 1"_s << u"75E69BB1C3EFFF459957"_s;
    // A single Latin-1 character above 127 still makes one byte, so it also gives two hex digits.
    QTest::newRow("latin1") << u"È"_s << u"ED"_s;
    QTest::newRow("vuoto") << QString() << QString();
}

void TstCryptStore::vettoriNoti()
{
    QFETCH(QString, chiaro);
    QFETCH(QString, cifrato);
    QCOMPARE(Crypt::Encrypt(chiaro), cifrato);
    // The expected text is wrapped in an optional, so a failed decode (no value) fails the
    // comparison instead of looking like an empty text.
    QCOMPARE(Crypt::Decrypt(cifrato), std::optional<QString>(chiaro));
}

void TstCryptStore::andataERitorno()
{
    QString tutti;
    // Codes 1 to 255 give 255 characters, every Latin-1 code except 0.
    for (int c = 1; c < 256; ++c)
        tutti.append(QChar(c));
    QCOMPARE(Crypt::Decrypt(Crypt::Encrypt(tutti)), std::optional<QString>(tutti));
    QCOMPARE(Crypt::Encrypt(tutti), Crypt::Encrypt(tutti)); // the key restarts for every text
}

void TstCryptStore::decifraTollerante_data()
{
    QTest::addColumn<QString>("cifrato");
    QTest::addColumn<bool>("riesce");
    QTest::addColumn<QString>("chiaro");
    // The 15th digit has no partner and is dropped, so the first 14 digits still decode to the 7
    // letters.
    QTest::newRow("dispari") << u"6AE7BF3D6F38B8F"_s << true << u"ORVANTA"_s;
    QTest::newRow("minuscole") << u"6ae7bf3d6f38b8"_s << true << u"ORVANTA"_s;
    // A blank inside a digit pair fails the whole decode, just as a non-hex letter does; neither
    // is skipped.
    QTest::newRow("blank-in-coppia") << u"6A E7"_s << false << QString();
    QTest::newRow("non-esadecimale") << u"6AG7"_s << false << QString();
}

void TstCryptStore::decifraTollerante()
{
    QFETCH(QString, cifrato);
    QFETCH(bool, riesce);
    QFETCH(QString, chiaro);
    const auto risultato = Crypt::Decrypt(cifrato);
    // The text is read only when success is expected, because reading an empty optional is
    // undefined.
    QCOMPARE(risultato.has_value(), riesce);
    if (riesce)
        QCOMPARE(*risultato, chiaro);
}

void TstCryptStore::valoreIni_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("valore");
    QTest::newRow("semplice") << QByteArray("[Accesso]\r\nValore=ABCD\r\n") << u"ABCD"_s;
    // Section and key names match without regard to case or surrounding blanks, and the value is
    // trimmed: " 12 " gives "12".
    QTest::newRow("maiuscole-e-blank") << QByteArray("[ accesso ]\n  VALORE = 12 \n") << u"12"_s;
    QTest::newRow("altra-sezione") << QByteArray("[Altro]\nValore=1\n[Accesso]\nValore=2\n") << u"2"_s;
    // A key with the right name under a later section does not count, so the result is empty.
    QTest::newRow("chiave-mancante") << QByteArray("[Accesso]\nAltro=1\n[X]\nValore=3\n") << QString();
    QTest::newRow("sezione-mancante") << QByteArray("Valore=1\n") << QString();
    // A line that starts with ';' is skipped even when it holds the key. The last line needs no
    // line end.
    QTest::newRow("commento") << QByteArray("[Accesso]\n;Valore=1\nValore=2") << u"2"_s;
    // Surrounding double quotes are stripped from the value.
    QTest::newRow("virgolette") << QByteArray("[Accesso]\nValore=\"AB\"\n") << u"AB"_s;
    QTest::newRow("vuoto") << QByteArray() << QString();
}

void TstCryptStore::valoreIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, valore);
    QCOMPARE(AP::ValoreIni(ini, u"Accesso", u"Valore"), valore);
}

void TstCryptStore::scriveMantenendoIlResto_data()
{
    QTest::addColumn<QByteArray>("prima");
    QTest::addColumn<QByteArray>("dopo");
    // Only the value changes: the comment, the other section, the blank line and every CRLF stay
    // as they were.
    QTest::newRow("crlf")
        << QByteArray("; installazione\r\n[Setup]\r\nLang=it\r\n\r\n[Accesso]\r\nValore=OLD\r\nAltro=1\r\n")
        << QByteArray("; installazione\r\n[Setup]\r\nLang=it\r\n\r\n[Accesso]\r\nValore=NEW\r\nAltro=1\r\n");
    // The key is found even in lower case with blanks, but it is written back as "Valore=NEW". No
    // line end is added where the file had none.
    QTest::newRow("lf-senza-a-capo-finale")
        << QByteArray("[Accesso]\nvalore = OLD") << QByteArray("[Accesso]\nValore=NEW");
    // A missing key goes after the section's last non-blank line, ahead of the blank line that
    // separates the next section.
    QTest::newRow("chiave-mancante") << QByteArray("[Accesso]\nAltro=1\n\n[Dopo]\nx=1\n")
                                     << QByteArray("[Accesso]\nAltro=1\nValore=NEW\n\n[Dopo]\nx=1\n");
    // A missing section is added at the end, after a line end that completes the last line.
    QTest::newRow("sezione-mancante") << QByteArray("[Dopo]\nx=1")
                                      << QByteArray("[Dopo]\nx=1\n[Accesso]\nValore=NEW\n");
    // Found by the store's fuzz target: a last line ended by a lone carriage
    // return swallowed the new key.
    QTest::newRow("cr-finale-senza-lf") << QByteArray("[Accesso]\nAltro=1\r")
                                        << QByteArray("[Accesso]\nAltro=1\r\nValore=NEW");
}

void TstCryptStore::scriveMantenendoIlResto()
{
    QFETCH(QByteArray, prima);
    QFETCH(QByteArray, dopo);
    QTemporaryDir dir;
    QVERIFY(ScriviTutto(dir.filePath(AP::NomeFile), prima));
    QVERIFY(AP::ScriviValore(dir.path(), u"NEW"_s));
    // The whole file is compared byte for byte, then the value is read back through the store's
    // own reader.
    QCOMPARE(LeggiTutto(dir.filePath(AP::NomeFile)), dopo);
    QCOMPARE(AP::LeggiValore(dir.path()), std::optional<QString>(u"NEW"_s));
    // After the write the folder holds only the store: no temporary or backup file is left behind.
    QCOMPARE(Contenuto(dir.path()), QStringList {AP::NomeFile});
}

void TstCryptStore::verificaPassword_data()
{
    QTest::addColumn<QByteArray>("store"); // "-" for no file, "/" for a folder in its place
    QTest::addColumn<QString>("digitata");
    QTest::addColumn<int>("esito");
    const QByteArray orvanta = "[Accesso]\r\nValore=6AE7BF3D6F38B8\r\n";
    QTest::newRow("giusta") << orvanta << u"ORVANTA"_s << int(AP::Verifica::Giusta);
    // The typed password is trimmed and compared without regard to case.
    QTest::newRow("minuscole-e-blank") << orvanta << u"  orvanta\t"_s << int(AP::Verifica::Giusta);
    QTest::newRow("errata") << orvanta << u"ORVANT"_s << int(AP::Verifica::Errata);
    // A blank inside the password is not removed, so the password is wrong.
    QTest::newRow("blank-interno") << orvanta << u"ORV ANTA"_s << int(AP::Verifica::Errata);
    // A missing store, or an empty value, counts as a wrong password and not as a read error.
    QTest::newRow("store-mancante") << QByteArray("-") << u"ORVANTA"_s << int(AP::Verifica::Errata);
    QTest::newRow("valore-vuoto") << QByteArray("[Accesso]\nValore=\n") << u"x"_s << int(AP::Verifica::Errata);
    // A value that cannot be decoded is a read error, kept apart from a wrong password.
    QTest::newRow("non-esadecimale") << QByteArray("[Accesso]\nValore=6AZZ\n") << u"ORVANTA"_s
                                     << int(AP::Verifica::ErroreLettura);
    QTest::newRow("illeggibile") << QByteArray("/") << u"ORVANTA"_s << int(AP::Verifica::ErroreLettura);
    // Things that are no store: each is refused without being read, so the
    // login neither waits for ever nor fills the memory.
    QTest::newRow("fifo") << QByteArray("fifo") << u"ORVANTA"_s << int(AP::Verifica::ErroreLettura);
    QTest::newRow("link-a-dev-zero") << QByteArray("zero") << u"ORVANTA"_s << int(AP::Verifica::ErroreLettura);
    QTest::newRow("un-gigabyte-e-mezzo") << QByteArray("grande") << u"ORVANTA"_s << int(AP::Verifica::ErroreLettura);
    // A broken link acts like a missing store, while a link to a real store is followed.
    QTest::newRow("link-rotto") << QByteArray("rotto") << u"ORVANTA"_s << int(AP::Verifica::Errata);
    QTest::newRow("link-a-uno-store") << QByteArray("link") << u"ORVANTA"_s << int(AP::Verifica::Giusta);
}

void TstCryptStore::verificaPassword()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, digitata);
    QFETCH(int, esito);
    QTemporaryDir dir;
    const QString percorso = dir.filePath(AP::NomeFile);
    // Each marker row builds its own kind of object where the store should be; any other row
    // writes its bytes as the store.
    if (store == "/") {
        QVERIFY(QDir().mkpath(percorso));
    } else if (store == "fifo") {
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {percorso}), 0);
    } else if (store == "zero") {
        QVERIFY(QFile::link(u"/dev/zero"_s, percorso));
    } else if (store == "grande") {
        QFile grande(percorso); // sparse: it takes no room on the disk
        // 1536 × 1024 × 1024 bytes is 1.5 GiB.
        QVERIFY(grande.open(QIODevice::WriteOnly) && grande.resize(1536LL * 1024 * 1024));
    } else if (store == "rotto") {
        QVERIFY(QFile::link(dir.filePath(u"altrove"_s), percorso));
    } else if (store == "link") {
        QVERIFY(ScriviTutto(dir.filePath(u"vero"_s), "[Accesso]\r\nValore=6AE7BF3D6F38B8\r\n"));
        QVERIFY(QFile::link(dir.filePath(u"vero"_s), percorso));
    } else if (store != "-") {
        QVERIFY(ScriviTutto(percorso, store));
    }
    const QFileInfo prima(percorso);
    QCOMPARE(int(AP::VerificaPassword(dir.path(), digitata)), esito);

    // A store that cannot be read is not written over either.
    if (esito == int(AP::Verifica::ErroreLettura) && store != "non-esadecimale" && !store.startsWith('[')) {
        QVERIFY(!AP::ScriviValore(dir.path(), AP::CifraNuovaPassword(u"nuova")));
        const QFileInfo dopo(percorso);
        QCOMPARE(dopo.isSymLink(), prima.isSymLink());
        QCOMPARE(dopo.isFile(), prima.isFile());
        QCOMPARE(dopo.size(), prima.size());
    }
}

void TstCryptStore::storeNonScrivibile_data()
{
    QTest::addColumn<QString>("guasto");
    QTest::newRow("disco-pieno") << u"disco"_s;
    QTest::newRow("store-immutabile") << u"file"_s;
    QTest::newRow("cartella-immutabile") << u"cartella"_s;
}

void TstCryptStore::storeNonScrivibile()
{
    // A failed change leaves the old store whole and nothing beside it.
    QFETCH(QString, guasto);
    QTemporaryDir dir;
    // The leading comment line makes the byte check below prove that the whole file was kept.
    const QByteArray prima = "; non toccare\r\n[Accesso]\r\nValore=6AE7BF3D6F38B8\r\n";
    QVERIFY(ScriviTutto(dir.filePath(AP::NomeFile), prima));
    bool scritto = true;
    if (guasto == u"disco") {
        LimiteDimensioneFile limite(10);
        // The skip message names setrlimit(RLIMIT_FSIZE), which caps the size of files the process
        // may write.
        if (!limite.attivo())
            QSKIP("setrlimit(RLIMIT_FSIZE) refused on this machine");
        scritto = AP::ScriviValore(dir.path(), AP::CifraNuovaPassword(u"nuova"));
    } else {
        // The flag goes either on the store itself or on its folder, so that replacing the file is
        // refused.
        Immutabile blocco(guasto == u"file" ? dir.filePath(AP::NomeFile) : dir.path());
        if (!blocco.attivo())
            QSKIP("chattr +i is not available here");
        scritto = AP::ScriviValore(dir.path(), AP::CifraNuovaPassword(u"nuova"));
    }
    QVERIFY(!scritto);
    QCOMPARE(LeggiTutto(dir.filePath(AP::NomeFile)), prima);
    QCOMPARE(Contenuto(dir.path()), QStringList {AP::NomeFile});
    // The old password still verifies, typed in lower case.
    QCOMPARE(AP::VerificaPassword(dir.path(), u"orvanta"), AP::Verifica::Giusta);
}

void TstCryptStore::storeDellaCartellaDelProgramma()
{
    // The build lays the store with the initial password into the program
    // folder, and leaves a store that is already there as it is.
    QTemporaryDir dir;
    // ORV_CREA_STORE is a path given by the build, and the tool exits with code 0 both times.
    const QString strumento = QStringLiteral(ORV_CREA_STORE);
    QCOMPARE(QProcess::execute(strumento, {dir.path()}), 0);
    QCOMPARE(AP::VerificaPassword(dir.path(), u"orvanta"), AP::Verifica::Giusta);
    // After the password is changed, running the tool again must keep the changed store.
    QVERIFY(AP::ScriviValore(dir.path(), AP::CifraNuovaPassword(u"cambiata")));
    QCOMPARE(QProcess::execute(strumento, {dir.path()}), 0);
    QCOMPARE(AP::VerificaPassword(dir.path(), u"cambiata"), AP::Verifica::Giusta);
}

void TstCryptStore::avanziDiUnaSostituzioneInterrotta()
{
    // A replacement killed before its rename leaves store + ".XXXXXX"; the
    // next replacement removes such files, and nothing else.
    QTemporaryDir dir;
    QVERIFY(ScriviTutto(dir.filePath(AP::NomeFile), "[Accesso]\r\nValore=6AE7BF3D6F38B8\r\n"));
    // Leftovers are the store's name, a dot, and exactly six letters or digits.
    const QStringList avanzi = {AP::NomeFile + u".Ab3xYz"_s, AP::NomeFile + u".q9ZZ01"_s};
    // Each of these differs from a leftover in one way: a 3-letter or 7-letter suffix, a hyphen,
    // another base name, or, for ".recent", six letters but a fresh modification time.
    const QStringList altri = {AP::NomeFile + u".bak"_s, AP::NomeFile + u".ABCDEFG"_s, AP::NomeFile + u".ab-cde"_s,
                               u"altro.dll.Ab3xYz"_s, AP::NomeFile + u".recent"_s};
    // All but one file are dated a day back, so age alone is what spares ".recent".
    const QDateTime ieri = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const QString &nome : avanzi + altri) {
        QFile file(dir.filePath(nome));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (nome != AP::NomeFile + u".recent"_s) // one being written right now by another copy
            QVERIFY(file.setFileTime(ieri, QFileDevice::FileModificationTime));
    }
    QVERIFY(AP::ScriviValore(dir.path(), AP::CifraNuovaPassword(u"nuova")));
    // The expected list is sorted so that it can be compared with the folder listing.
    QStringList attesi = altri;
    attesi.append(AP::NomeFile);
    attesi.sort();
    QCOMPARE(Contenuto(dir.path()), attesi);
    QCOMPARE(AP::VerificaPassword(dir.path(), u"nuova"), AP::Verifica::Giusta);
}

// No application object is created, because these tests open no windows.
QTEST_APPLESS_MAIN(TstCryptStore)
#include "tst_crypt_store.moc"
