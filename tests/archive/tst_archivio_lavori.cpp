// Work-log files: path, layout byte by byte, appends over stray bytes,
// rewrites in place, the fixed-width row, and codes that name no file.

#include "archive/ErroreAccesso.h"
#include "archive/TArchivioLavori.h"
#include "common/Guasti.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Tests the work-log archive against files built byte by byte. Each record is 149 bytes holding
// five fields at fixed offsets, each field a length byte followed by its text. The helpers build
// records in that layout, and each test gets a fresh temporary folder from init. The tests cover
// the path and code round trip, codes refused before any file appears, reading and writing
// records, rewriting and appending, an append cut short by a size limit, and the fixed-width text
// row. The macro lets Lavoro serve as a QTest data column.
Q_DECLARE_METATYPE(Lavoro)

namespace {

// Record size. Fields start at 0, 11, 62, 91 and 120, which leaves room for 10, 50, 28, 28 and 28
// bytes after each length byte.
constexpr int R = 149;

// Fills with '#' so the bytes after each value are not zeros; reading must stop at each field's
// length byte. For example, hours "2,5" put byte 3 at offset 120 and the text at offsets 121 to
// 123.
QByteArray RecordVecchio(const QByteArray &data, const QByteArray &ore)
{
    QByteArray record(R, '#');
    auto campo = [&](int offset, const QByteArray &valore) {
        record[offset] = static_cast<char>(valore.size());
        record.replace(offset + 1, valore.size(), valore);
    };
    campo(0, data);
    campo(11, "Inventario magazzino");
    campo(62, "Sede");
    campo(91, "08:00-12:00");
    campo(120, ore);
    return record;
}

// Only the date and hours vary, so comparisons between entries turn on those two fields.
Lavoro Voce(const QString &data, const QString &ore)
{
    return {data, u"Consegna"_s, u"Cantiere nord"_s, u"14:00"_s, ore};
}

} // namespace

class TstArchivioLavori : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void percorsoCreaLaCartella();
    void codiciCheNonNominanoFile_data();
    void codiciCheNonNominanoFile();
    void cartellaNonCreabile();
    void leggeFileDiUnProgrammaPrecedente();
    void scriveComeIlFormato();
    void accodaERiscrive();
    void accodaInterrottaNonLasciaTracce();
    void rigaLavoro_data();
    void rigaLavoro();

private:
    // Recreated in init before every test, so files left by one test never reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstArchivioLavori::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstArchivioLavori::percorsoCreaLaCartella()
{
    // The blanks around the code are dropped from the file name. The isDir check shows that
    // computing the path also creates the Archivio_Lavori folder.
    const QString percorso = TArchivioLavori::PercorsoLavori(m_dir->path(), u"  RSSMRA80A01H501U "_s);
    QCOMPARE(percorso, m_dir->filePath(u"Archivio_Lavori/Lavori_Dipendente_CF_RSSMRA80A01H501U.pro"_s));
    QVERIFY(QFileInfo(m_dir->filePath(u"Archivio_Lavori"_s)).isDir());

    // The code comes back from the file's name, as the folder's listing finds it.
    QCOMPARE(TArchivioLavori::CodiceDaNome(QFileInfo(percorso).fileName()), u"RSSMRA80A01H501U"_s);
    // The prefix and extension match in any case. An empty code, or a name without the prefix,
    // gives an empty string.
    QCOMPARE(TArchivioLavori::CodiceDaNome(u"lavori_dipendente_cf_X.PRO"_s), u"X"_s);
    QCOMPARE(TArchivioLavori::CodiceDaNome(u"Lavori_Dipendente_CF_.pro"_s), QString());
    QCOMPARE(TArchivioLavori::CodiceDaNome(u"Archivio_Dipendenti.pro"_s), QString());

    // Opening creates an empty file; reading it gives nothing.
    TArchivioLavori lavori;
    lavori.ApriLavori(percorso);
    QCOMPARE(lavori.LeggiLavori().size(), 0);
    lavori.ChiudiLavori();
    QCOMPARE(QFileInfo(percorso).size(), 0);
}

void TstArchivioLavori::codiciCheNonNominanoFile_data()
{
    QTest::addColumn<QString>("codice");
    QTest::newRow("risale") << u"../../x"_s;
    QTest::newRow("assoluto") << u"/etc/passwd"_s;
    QTest::newRow("rovescia") << u"..\\x"_s;
    QTest::newRow("due-punti") << u"C:x"_s;
    QTest::newRow("asterisco") << u"AB*"_s;
    QTest::newRow("controllo") << u"AB\x01"
                                  u"CD"_s;
}

void TstArchivioLavori::codiciCheNonNominanoFile()
{
    QFETCH(QString, codice);
    const QString percorso = TArchivioLavori::PercorsoLavori(m_dir->path(), codice);
    TArchivioLavori lavori;
    // Each code would either leave the folder or put a forbidden character in the name, so opening
    // throws. Only the folder made by PercorsoLavori remains, and it is empty.
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, lavori.ApriLavori(percorso));
    // Nothing was created anywhere but the folder itself.
    QCOMPARE(Contenuto(m_dir->path()), QStringList {u"Archivio_Lavori"_s});
    QCOMPARE(Contenuto(m_dir->filePath(u"Archivio_Lavori"_s)), QStringList());
}

void TstArchivioLavori::cartellaNonCreabile()
{
    // A file where the folder should be: the folder cannot be made, and the
    // open that follows fails; the file stays as it was.
    QVERIFY(ScriviTutto(m_dir->filePath(u"Archivio_Lavori"_s), "non una cartella"));
    const QString percorso = TArchivioLavori::PercorsoLavori(m_dir->path(), u"X"_s);
    TArchivioLavori lavori;
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, lavori.ApriLavori(percorso));
    QCOMPARE(LeggiTutto(m_dir->filePath(u"Archivio_Lavori"_s)), QByteArray("non una cartella"));
}

void TstArchivioLavori::leggeFileDiUnProgrammaPrecedente()
{
    const QString percorso = TArchivioLavori::PercorsoLavori(m_dir->path(), u"X"_s);
    QVERIFY(ScriviTutto(percorso,
                        RecordVecchio("07/03/2014", "3") + RecordVecchio("08/03/2014", "2,5") + QByteArray(20, 's')));
    TArchivioLavori lavori;
    lavori.ApriLavori(percorso);
    QCOMPARE(lavori.ContaLavori(), 2);
    const QList<Lavoro> voci = lavori.LeggiLavori();
    QCOMPARE(voci.size(), 2);
    QCOMPARE(voci[0], (Lavoro {u"07/03/2014"_s, u"Inventario magazzino"_s, u"Sede"_s, u"08:00-12:00"_s, u"3"_s}));
    QCOMPARE(voci[1].totOre, u"2,5"_s);
}

void TstArchivioLavori::scriveComeIlFormato()
{
    const QString percorso = TArchivioLavori::PercorsoLavori(m_dir->path(), u"X"_s);
    TArchivioLavori lavori;
    lavori.ApriLavori(percorso);
    // AccodaLavoro returns the new entry's 1-based number. The 60-character subject is cut to 50,
    // the place is trimmed, and "è" is stored as the single byte 0xE8.
    QCOMPARE(lavori.AccodaLavoro({u"07/03/2014"_s, QString(60, u'a'), u"  Cantiere nord  "_s, u"è"_s, u"3"_s}), 1);
    lavori.ChiudiLavori();

    // A freshly written record pads with zeros, unlike the '#' fill of RecordVecchio.
    QByteArray atteso(R, '\0');
    auto campo = [&](int offset, const QByteArray &valore) {
        atteso[offset] = static_cast<char>(valore.size());
        atteso.replace(offset + 1, valore.size(), valore);
    };
    campo(0, "07/03/2014");
    campo(11, QByteArray(50, 'a'));
    campo(62, "Cantiere nord");
    campo(91, "\xE8");
    campo(120, "3");
    QCOMPARE(LeggiTutto(percorso), atteso);
}

void TstArchivioLavori::accodaERiscrive()
{
    const QString percorso = TArchivioLavori::PercorsoLavori(m_dir->path(), u"X"_s);
    const QByteArray prima = RecordVecchio("01/01/2020", "1") + RecordVecchio("02/01/2020", "2")
        + RecordVecchio("03/01/2020", "3") + QByteArray(20, 's');
    QVERIFY(ScriviTutto(percorso, prima));
    TArchivioLavori lavori;
    lavori.ApriLavori(percorso);
    // Rewrites entry 2 in place. The append that follows lands on the 20 stray bytes, so the file
    // grows to exactly 4*149 = 596 bytes and not 3*149+20+149.
    QCOMPARE(lavori.ScriviLavoro(2, Voce(u"05/05/2020"_s, u"7"_s)), 2);
    QCOMPARE(lavori.AccodaLavoro(Voce(u"06/05/2020"_s, u"8"_s)), 4);
    QCOMPARE(lavori.ContaLavori(), 4);
    const QList<Lavoro> voci = lavori.LeggiLavori();
    lavori.ChiudiLavori();
    QCOMPARE(voci[1], Voce(u"05/05/2020"_s, u"7"_s));
    QCOMPARE(voci[3], Voce(u"06/05/2020"_s, u"8"_s));

    const QByteArray dopo = LeggiTutto(percorso);
    QCOMPARE(dopo.size(), 4 * R);
    // Entries 1 and 3 stay identical byte for byte, '#' fill included.
    QCOMPARE(dopo.left(R), prima.left(R));
    QCOMPARE(dopo.mid(2 * R, R), prima.mid(2 * R, R));
}

void TstArchivioLavori::accodaInterrottaNonLasciaTracce()
{
    const QString percorso = TArchivioLavori::PercorsoLavori(m_dir->path(), u"X"_s);
    const QByteArray prima = RecordVecchio("01/01/2020", "1") + QByteArray(20, 's');
    QVERIFY(ScriviTutto(percorso, prima));
    TArchivioLavori lavori;
    lavori.ApriLavori(percorso);
    {
        // Caps file size at R+100 = 249 bytes. The append would have to reach 2*149 = 298 bytes,
        // so it throws. Afterwards the file must still equal prima, stray bytes included. The
        // limit object lives only inside this block.
        LimiteDimensioneFile limite(R + 100);
        if (!limite.attivo())
            QSKIP("setrlimit(RLIMIT_FSIZE) refused on this machine");
        QVERIFY_THROWS_EXCEPTION(ErroreAccesso, lavori.AccodaLavoro(Voce(u"02/01/2020"_s, u"2"_s)));
    }
    lavori.ChiudiLavori();
    QCOMPARE(LeggiTutto(percorso), prima);
}

void TstArchivioLavori::rigaLavoro_data()
{
    QTest::addColumn<Lavoro>("lavoro");
    QTest::addColumn<QString>("riga");
    const QString orario = u"dalle 8 alle 9"_s; // 14 characters
    // The subject is padded to 46 characters (10+36) and the place to 28 (9+19). The time is
    // padded to 26 (14+12).
    QTest::newRow("esempio") << Lavoro {u"07/03/2014"_s, u"Inventario"_s, u"Magazzino"_s, orario, u"3"_s}
                             << (u"Inventario"_s + QString(36, u' ') + u"   Data: 07/03/2014  Luogo: Magazzino"_s
                                 + QString(19, u' ') + u"  Orario: "_s + orario + QString(12, u' ')
                                 + u"  Tot. ore: 3"_s);
    // The date and the blank hours are trimmed. The 50-character subject is cut to 46, and the
    // 28-character time to 26.
    QTest::newRow("ore-vuote-e-tagli") << Lavoro {u" 07/03/2014 "_s, QString(50, u'a'), u"p"_s, QString(28, u'o'),
                                                  u"  "_s}
                                       << (QString(46, u'a') + u"   Data: 07/03/2014  Luogo: p"_s + QString(27, u' ')
                                           + u"  Orario: "_s + QString(26, u'o') + u"  Tot. ore: "_s);
}

void TstArchivioLavori::rigaLavoro()
{
    QFETCH(Lavoro, lavoro);
    QFETCH(QString, riga);
    QCOMPARE(RigaLavoro(lavoro), riga);
    // 46 + 9 ("   Data: ") + 10 + 9 ("  Luogo: ") + 28 + 10 ("  Orario: ") + 26 = 138. After the
    // two blanks before the label, "Tot. ore: " starts at 140 in every row.
    QCOMPARE(RigaLavoro(lavoro).indexOf(u"Tot. ore: "_s), 140);
}

QTEST_APPLESS_MAIN(TstArchivioLavori)
#include "tst_archivio_lavori.moc"
