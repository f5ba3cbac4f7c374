// The rollback journal under faults: a child process saves a card (a rewrite
// in place, or an append over the stray tail of an older file) and is killed
// at each write, sync, truncation, removal and open in turn, or meets a disk
// that fills up after a given number of bytes or fails every sync. Once the
// archive is opened again, the file must be byte for byte as before the save
// or as after it, no journal may be left, and the change history must agree:
// one whole entry for the save when the card is new, none when it is old.

#include "archive/Storico.h"
#include "archive/TArchivioDipendenti.h"
#include "common/Guasti.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 R = TSchedaDipendente::Dimensione;
const QString Giornale = TArchivioDipendenti::NomeFile + u".ripristino"_s;

struct Esito {
    bool terminato = false; // the child ran to its end (not killed)
    int codice = 0;
};

} // namespace

class TstGiornaleGuasti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void uccisoAOgniPasso_data();
    void uccisoAOgniPasso();
    void discoPienoDopoNByte_data();
    void discoPienoDopoNByte();
    void syncSempreFallito();
    void dueCopieAccodanoInsieme();
    void cleanupTestCase();

private:
    // The archive before the save, and after a save that went through.
    QByteArray prima(const QString &modo) const;
    QByteArray dopo(const QString &modo);
    Esito esegui(const QString &cartella, const QString &modo, const QStringList &strace,
                 const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment());
    // Opens the archive as the program does and checks the oracle.
    void verifica(const QString &cartella, const QString &modo, const Esito &esito);

    QMap<QString, QByteArray> m_dopo;
    int m_esecuzioni = 0;
    int m_uccisioni = 0;
};

void TstGiornaleGuasti::initTestCase()
{
    if (QProcess::execute(u"strace"_s, {u"-o"_s, u"/dev/null"_s, u"true"_s}) != 0)
        QSKIP("strace cannot trace here");
}

void TstGiornaleGuasti::cleanupTestCase()
{
    qInfo("%d saves run, %d of them killed part way", m_esecuzioni, m_uccisioni);
}

QByteArray TstGiornaleGuasti::prima(const QString &modo) const
{
    QByteArray dati;
    for (const char *nome : {"PRIMA", "SECONDA", "TERZA"}) {
        TSchedaDipendente scheda;
        scheda.impostaCampo(TSchedaDipendente::Dipendente, QString::fromLatin1(nome));
        dati.append(scheda.byte(), R);
    }
    if (modo == u"accoda")
        dati += QByteArray(1500, 'x'); // the stray tail of an older file
    return dati;
}

QByteArray TstGiornaleGuasti::dopo(const QString &modo)
{
    if (!m_dopo.contains(modo)) {
        QTemporaryDir dir;
        const QString archivio = dir.filePath(TArchivioDipendenti::NomeFile);
        ScriviTutto(archivio, prima(modo));
        const Esito esito = esegui(dir.path(), modo, {});
        m_dopo[modo] = esito.terminato && esito.codice == 0 ? LeggiTutto(archivio) : QByteArray();
    }
    return m_dopo[modo];
}

Esito TstGiornaleGuasti::esegui(const QString &cartella, const QString &modo, const QStringList &strace,
                                const QProcessEnvironment &ambiente)
{
    QProcess figlio;
    figlio.setProcessEnvironment(strace.isEmpty() ? ambiente : AmbienteSottoStrace(ambiente));
    QStringList argomenti = {QStringLiteral(ORV_RISCRITTURA), cartella, modo};
    if (!strace.isEmpty()) {
        figlio.setProgram(u"strace"_s);
        figlio.setArguments(QStringList {u"-o"_s, u"/dev/null"_s} + strace + argomenti);
    } else {
        figlio.setProgram(argomenti.takeFirst());
        figlio.setArguments(argomenti);
    }
    figlio.start();
    figlio.waitForFinished(30000);
    ++m_esecuzioni;
    return {figlio.exitStatus() == QProcess::NormalExit, figlio.exitCode()};
}

void TstGiornaleGuasti::verifica(const QString &cartella, const QString &modo, const Esito &esito)
{
    const QString percorso = QDir(cartella).filePath(TArchivioDipendenti::NomeFile);
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    archivio.ChiudiArchivio();
    const QByteArray ora = LeggiTutto(percorso);
    QVERIFY2(ora == prima(modo) || ora == dopo(modo), "a record neither wholly old nor wholly new");
    if (esito.terminato)
        QCOMPARE(ora, esito.codice == 0 ? dopo(modo) : prima(modo)); // as the save reported
    // The history holds the save exactly when the archive does.
    QList<int> schede;
    Storico::TStorico(cartella).Scorri([&](const Storico::Voce &voce) {
        schede << voce.scheda;
        return true;
    });
    QCOMPARE(schede, ora == dopo(modo) ? QList<int> {modo == u"riscrivi" ? 2 : 4} : QList<int> {});
    const Storico::Verifica storico = Storico::VerificaStorico(cartella);
    QVERIFY2(storico.problema.isEmpty(), qPrintable(storico.problema));
    for (const QString &nome : Contenuto(cartella)) {
        QVERIFY2(nome == TArchivioDipendenti::NomeFile || nome.startsWith(u"Storico_Modifiche."_s),
                 qPrintable(u"left behind: "_s + nome));
    }
}

void TstGiornaleGuasti::uccisoAOgniPasso_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("chiamata");
    for (const QString &modo : {u"riscrivi"_s, u"accoda"_s}) {
        for (const QString &chiamata :
             {u"write"_s, u"fdatasync"_s, u"fsync"_s, u"unlink"_s, u"ftruncate"_s, u"openat"_s})
            QTest::newRow(qPrintable(modo + u'-' + chiamata)) << modo << chiamata;
    }
}

void TstGiornaleGuasti::uccisoAOgniPasso()
{
    QFETCH(QString, modo);
    QFETCH(QString, chiamata);
    QVERIFY(!dopo(modo).isEmpty());
    // The n-th call killed, n raised until the save runs to its end.
    for (int n = 1; n <= 200; ++n) {
        QTemporaryDir dir;
        QVERIFY(ScriviTutto(dir.filePath(TArchivioDipendenti::NomeFile), prima(modo)));
        const QString iniezione = chiamata + u":signal=KILL:when="_s + QString::number(n);
        const Esito esito =
            esegui(dir.path(), modo, {u"-e"_s, u"trace="_s + chiamata, u"-e"_s, u"inject="_s + iniezione});
        if (!esito.terminato)
            ++m_uccisioni;
        verifica(dir.path(), modo, esito);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"after a kill at "_s + iniezione));
        if (esito.terminato)
            return;
    }
    QFAIL("the save never ended");
}

void TstGiornaleGuasti::discoPienoDopoNByte_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<qint64>("byte");
    const qint64 giornale = 8 + 3 * 8 + 32; // around the old bytes
    for (const QString &modo : {u"riscrivi"_s, u"accoda"_s}) {
        const qint64 vecchi = modo == u"riscrivi" ? R : 1500;
        for (const qint64 byte : {qint64(0), qint64(1000), giornale + vecchi - 1, giornale + vecchi,
                                  giornale + vecchi + 1000, giornale + vecchi + R - 1, giornale + vecchi + R})
            QTest::newRow(qPrintable(modo + u'-' + QString::number(byte))) << modo << byte;
    }
}

void TstGiornaleGuasti::discoPienoDopoNByte()
{
    // Every write fails once the disk has taken `byte` bytes: the old bytes
    // cannot be written back either, and the journal puts them back at the
    // next open.
    QFETCH(QString, modo);
    QFETCH(qint64, byte);
    QVERIFY(!dopo(modo).isEmpty());
    QTemporaryDir dir;
    QVERIFY(ScriviTutto(dir.filePath(TArchivioDipendenti::NomeFile), prima(modo)));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u"LD_PRELOAD"_s, QStringLiteral(ORV_SHIM));
    ambiente.insert(u"ORV_GUASTO_BYTE"_s, QString::number(byte));
    const Esito esito = esegui(dir.path(), modo, {}, ambiente);
    QVERIFY(esito.terminato);
    verifica(dir.path(), modo, esito);
}

void TstGiornaleGuasti::syncSempreFallito()
{
    for (const QString &modo : {u"riscrivi"_s, u"accoda"_s}) {
        QTemporaryDir dir;
        QVERIFY(ScriviTutto(dir.filePath(TArchivioDipendenti::NomeFile), prima(modo)));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"LD_PRELOAD"_s, QStringLiteral(ORV_SHIM));
        ambiente.insert(u"ORV_GUASTO_SYNC"_s, u"1"_s);
        const Esito esito = esegui(dir.path(), modo, {}, ambiente);
        QCOMPARE(esito.codice, 1);
        verifica(dir.path(), modo, esito);
    }
}

void TstGiornaleGuasti::dueCopieAccodanoInsieme()
{
    // Two copies of the program append 200 cards each to one archive at the
    // same time: no append lands on a record number the other took.
    QTemporaryDir dir;
    const QString archivio = dir.filePath(TArchivioDipendenti::NomeFile);
    QVERIFY(ScriviTutto(archivio, prima(u"riscrivi"_s)));
    QProcess copie[2];
    for (QProcess &copia : copie)
        copia.start(QStringLiteral(ORV_RISCRITTURA), {dir.path(), u"accoda-molte"_s});
    for (QProcess &copia : copie) {
        QVERIFY(copia.waitForFinished(120000));
        QCOMPARE(copia.exitCode(), 0);
    }
    const QByteArray tutto = LeggiTutto(archivio);
    QCOMPARE(tutto.size(), (3 + 400) * R);
    const QByteArray nuova = dopo(u"riscrivi"_s).mid(R, R);
    for (int i = 3; i < 403; ++i)
        QVERIFY2(tutto.mid(i * R, R) == nuova, qPrintable(u"card "_s + QString::number(i + 1)));
}

QTEST_APPLESS_MAIN(TstGiornaleGuasti)
#include "giornale_guasti.moc"
