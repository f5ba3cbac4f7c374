// The shared photo decoder against hostile files: each is refused (a null
// picture), and those that would cost much are refused from their headers
// alone, before any decoding, so that no window waits on them. A file read a
// piece at a time is judged and decoded as its bytes held whole are.

#include "common/Foto.h"
#include "registry/ControlliFoto.h"
#include "registry/ui/UiDecodificaFoto.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

QByteArray Jpeg(const QImage &immagine, bool progressivo)
{
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, "jpeg");
    scrittore.setProgressiveScanWrite(progressivo);
    scrittore.write(immagine);
    return dati;
}

// The picture decoded from a file holding dati, read a piece at a time.
QImage DaFile(const QByteArray &dati, const QSize &riquadro = QSize())
{
    QTemporaryFile file;
    if (!file.open() || file.write(dati) != dati.size() || !file.flush())
        return {};
    return DecodificaFileFoto(file.fileName(), riquadro);
}

// The stream's structure read through a device in pieces of pezzo bytes
// equals the one read from memory.
void AnalisiUguale(const QByteArray &dati)
{
    const std::optional<ControlliFoto::Jpeg> attesa = ControlliFoto::AnalizzaJpeg(dati);
    for (const qint64 pezzo : {1, 7, 4096}) {
        QBuffer buffer;
        buffer.setData(dati);
        buffer.open(QIODevice::ReadOnly);
        const std::optional<ControlliFoto::Jpeg> letta = ControlliFoto::AnalizzaJpeg(buffer, pezzo);
        QCOMPARE(letta.has_value(), attesa.has_value());
        if (!attesa)
            continue;
        QCOMPARE(letta->segmentiInteri, attesa->segmentiInteri);
        QCOMPARE(letta->larghezza, attesa->larghezza);
        QCOMPARE(letta->altezza, attesa->altezza);
        QCOMPARE(letta->progressivo, attesa->progressivo);
        QCOMPARE(letta->scansioni, attesa->scansioni);
        QCOMPARE(letta->blocchi, attesa->blocchi);
        QCOMPARE(letta->fine, attesa->fine);
        QCOMPARE(letta->orientamento, attesa->orientamento);
    }
}

} // namespace

class TstDecodificaFoto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ostili_data();
    void ostili();
    void buone_data();
    void buone();
    void annullata();
};

void TstDecodificaFoto::ostili_data()
{
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<bool>("subito"); // refused from the headers, without decoding

    const QByteArray base = Jpeg(Rumore({64, 64}), false);
    const QByteArray progressivo = Jpeg(Rumore({64, 64}), true);
    const QByteArray progressivoVero = Jpeg(Rumore({160, 160}), true);
    QVERIFY(ControlliFoto::AnalizzaJpeg(progressivo)->progressivo);
    const QByteArray gigante = Dimensioni(progressivo, 5600, 5600, "FFC2");

    QTest::newRow("progressivo-5600-scansione-ripetuta-100") << ScansioneRipetuta(gigante, 100) << true;
    QTest::newRow("progressivo-5600-scansione-ripetuta-1000") << ScansioneRipetuta(gigante, 1000) << true;
    QTest::newRow("progressivo-160-scansione-ripetuta-1000") << ScansioneRipetuta(progressivoVero, 1000) << true;
    QTest::newRow("progressivo-troncato") << progressivoVero.left(progressivoVero.size() / 2) << true;
    QTest::newRow("bitmap-rle8-5600") << BitmapRle(5600, 5600) << true;
    QTest::newRow("bitmap-rle8-negativa") << BitmapRle(5600, -5600) << true;
    QTest::newRow("bitmap-40000") << BitmapRle(40000, 40000) << true;
    QTest::newRow("jpeg-65535") << Dimensioni(base, 65535, 65535) << true;
    QTest::newRow("jpeg-larghezza-zero") << Dimensioni(base, 0, 64) << true;
    QTest::newRow("solo-inizio") << QByteArray::fromHex("FFD8") << true;
    QTest::newRow("segmento-oltre-la-fine") << QByteArray::fromHex("FFD8FFE0FFFF0000") << true;
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0') << true;
    // Headers that pass; the decoder finds the damage.
    QTest::newRow("jpeg-100-megapixel-senza-dati") << Dimensioni(base, 12000, 9000) << false;
    QTest::newRow("jpeg-troncato") << base.left(base.size() / 2) << false;
    QByteArray dodiciBit = base;
    dodiciBit[base.indexOf(QByteArray::fromHex("FFC0")) + 4] = 12;
    QTest::newRow("jpeg-12-bit") << dodiciBit << false;
    QByteArray rovinato = base;
    for (qsizetype i = rovinato.size() / 2; i < rovinato.size() - 2; i += 7)
        rovinato[i] = char(0xFF);
    QTest::newRow("jpeg-dati-rovinati") << rovinato << false;
}

void TstDecodificaFoto::ostili()
{
    QFETCH(QByteArray, dati);
    QFETCH(bool, subito);
    if (subito)
        QVERIFY(DecodificaRapida(dati));
    QVERIFY(DecodificaFoto(dati, QSize(307, 394)).isNull());
    QVERIFY(DecodificaFoto(dati).isNull());
    // Read from a file a piece at a time, it is judged alike.
    AnalisiUguale(dati);
    QVERIFY(DaFile(dati, QSize(307, 394)).isNull());
}

void TstDecodificaFoto::buone_data()
{
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QSize>("piena");
    QTest::newRow("jpeg") << Jpeg(Rumore({400, 300}), false) << QSize(400, 300);
    QTest::newRow("progressivo") << Jpeg(Rumore({300, 200}), true) << QSize(300, 200);
    QTest::newRow("senza-marcatore-finale") << Jpeg(Rumore({64, 48}), false).chopped(2) << QSize(64, 48);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    Rumore({50, 900}).save(&buffer, "BMP");
    QTest::newRow("bitmap") << bmp << QSize(50, 900);
    QTest::newRow("jpeg-oltre-9-MB") << Imbottito(Jpeg(Rumore({320, 200}), true), 9 << 20) << QSize(320, 200);
}

void TstDecodificaFoto::buone()
{
    QFETCH(QByteArray, dati);
    QFETCH(QSize, piena);
    QCOMPARE(DecodificaFoto(dati).size(), piena);
    const QSize riquadro(307, 307);
    const QImage adattata = DecodificaFoto(dati, riquadro);
    QCOMPARE(adattata.size(), piena.boundedTo(riquadro) == piena ? piena : piena.scaled(riquadro, Qt::KeepAspectRatio));
    // Read from a file a piece at a time, it gives the very same picture.
    AnalisiUguale(dati);
    QCOMPARE(DaFile(dati, riquadro), adattata);
    QCOMPARE(DaFile(dati), DecodificaFoto(dati));
}

void TstDecodificaFoto::annullata()
{
    // A decoding stopped from outside gives nothing, even for a good picture.
    const QByteArray dati = Jpeg(Rumore({400, 300}), true);
    std::atomic_bool annulla = true;
    QVERIFY(DecodificaFoto(dati, QSize(), &annulla).isNull());
    annulla = false;
    QVERIFY(!DecodificaFoto(dati, QSize(), &annulla).isNull());
}

QTEST_MAIN(TstDecodificaFoto)
#include "tst_decodifica_foto.moc"
