// The photo box against the largest photo files it takes (64 MB): a
// 100-megapixel camera photo, a progressive JPEG and a bitmap at the
// decoder's memory limit, and two hostile files that the headers give away. For each, one
// iteration is the card's photo put into the box as the registry does it,
// then the wait until the box shows its picture. Reported beside the time:
// how long the window's thread was held (the call itself; the decoding runs
// on the thread pool), the longest pause of a 5 ms timer on the window's
// thread meanwhile, and the peak memory above the idle program (VmHWM reset
// before each iteration, against the resident size before it).
//
// The baseline, run beside each iteration, is a bare decoder: QImageReader
// decoding the same file scaled to the box, on the calling thread, after
// reading it whole; tempo_su_nudo is the box's time over its time. The
// decoder is also timed alone, from the file a piece at a time and from the
// bytes held whole.
//
// The files are made once under /tmp and kept for later runs.

#include "common/Foto.h"
#include "registry/ControlliFoto.h"
#include "registry/ui/UiDecodificaFoto.h"
#include "registry/ui/UiFotoDipendente.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

const QString Cartella = QStringLiteral("/tmp/orvanta-bench-foto-1");
constexpr QSize Riquadro(307, 394);

// A JPEG of larghezza × altezza with noise in every block, grown with APP9
// segments to just under 64 MB.
QByteArray JpegRumoroso(int larghezza, int altezza, int componenti, bool progressivo, int qualita, int rumore)
{
    quint32 x = 99;
    const QByteArray dati =
        JpegARighe(larghezza, altezza, componenti, progressivo, qualita, [&](int riga, uchar *campioni) {
            for (qsizetype i = 0; i < qsizetype(larghezza) * componenti; ++i) {
                x = x * 1664525u + 1013904223u;
                campioni[i] = uchar((i / componenti / 8 + riga / 8 + (x >> (32 - rumore))) & 0xFF);
            }
        });
    return Imbottito(dati, ControlliFoto::MassimoByte - 4096 - 65537 - dati.size());
}

QByteArray ProgressivoConScansioniRipetute()
{
    QImage piccola(64, 64, QImage::Format_RGB32);
    piccola.fill(Qt::gray);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, "jpeg");
    scrittore.setProgressiveScanWrite(true);
    scrittore.write(piccola);
    return ScansioneRipetuta(Dimensioni(jpeg, 5600, 5600, "FFC2"), 1000);
}

QString File(const QString &nome, const std::function<QByteArray()> &crea)
{
    QDir().mkpath(Cartella);
    const QString percorso = QDir(Cartella).filePath(nome);
    if (!QFile::exists(percorso)) {
        QFile file(percorso);
        if (!file.open(QIODevice::WriteOnly) || file.write(crea()) <= 0)
            qFatal("cannot write %s", qPrintable(percorso));
    }
    return percorso;
}

QString Camera100Megapixel()
{
    return File(QStringLiteral("camera-100mp.jpg"), [] { return JpegRumoroso(12000, 8400, 3, false, 75, 7); });
}

QString ProgressivoAlLimite()
{
    // 4800 × 4800 grey: 360,000 blocks, 46 MB of coefficients held until the
    // last scan.
    return File(QStringLiteral("progressivo-limite.jpg"), [] { return JpegRumoroso(4800, 4800, 1, true, 90, 7); });
}

QString BitmapAlLimite()
{
    // 4000 × 3000 at 24 bits: 36 MB of file, 48 MB once decoded.
    return File(QStringLiteral("bitmap-limite.bmp"), [] {
        QImage immagine(4000, 3000, QImage::Format_RGB888);
        immagine.fill(QColor(0x40, 0x80, 0xC0));
        QByteArray dati;
        QBuffer buffer(&dati);
        buffer.open(QIODevice::WriteOnly);
        immagine.save(&buffer, "BMP");
        return dati;
    });
}

QString ScansioniRipetute()
{
    return File(QStringLiteral("scansioni-ripetute.jpg"), ProgressivoConScansioniRipetute);
}

QString Rle5600()
{
    return File(QStringLiteral("rle8-5600.bmp"), [] { return BitmapRle(5600, 5600); });
}

// A field of /proc/self/status, in kilobytes.
qint64 StatoKb(const char *campo)
{
    std::ifstream stato("/proc/self/status");
    std::string riga;
    const std::string prefisso = std::string(campo) + ":";
    while (std::getline(stato, riga))
        if (riga.rfind(prefisso, 0) == 0)
            return std::stoll(riga.substr(prefisso.size()));
    return -1;
}

void AzzeraPicco()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The bare decoder: the file read whole, then decoded scaled to the box on
// the calling thread, as a program without any of the box's care would.
// Gives its time in milliseconds and its peak memory above the resident
// size before it, in megabytes.
std::pair<double, double> Nudo(const QString &percorso)
{
    AzzeraPicco();
    const qint64 riposo = StatoKb("VmRSS");
    QElapsedTimer orologio;
    orologio.start();
    QFile file(percorso);
    file.open(QIODevice::ReadOnly);
    QByteArray dati = file.readAll();
    QBuffer buffer(&dati);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    lettore.setScaledSize(lettore.size().scaled(Riquadro, Qt::KeepAspectRatio));
    benchmark::DoNotOptimize(lettore.read());
    return {double(orologio.nsecsElapsed()) / 1e6, double(StatoKb("VmHWM") - riposo) / 1024.0};
}

void Box(benchmark::State &stato, const QString &percorso, bool mostrata)
{
    TFotoDipendente box;
    box.resize(Riquadro);
    box.show();
    QImage segnaposto(Riquadro, QImage::Format_RGB32);
    segnaposto.fill(Qt::white);
    QApplication::processEvents();
    double trattenuto = 0, pausa = 0, memoria = 0, tempoBox = 0, tempoNudo = 0, memoriaNudo = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        if (mostrata) {
            const auto [ms, mb] = Nudo(percorso);
            tempoNudo += ms;
            memoriaNudo = std::max(memoriaNudo, mb);
        }
        stato.ResumeTiming();
        box.mostraSegnaposto(segnaposto, QString());
        QApplication::processEvents();
        AzzeraPicco();
        const qint64 riposo = StatoKb("VmRSS");
        QElapsedTimer orologio;
        orologio.start();
        box.leggiFoto(percorso, segnaposto);
        trattenuto = std::max(trattenuto, double(orologio.nsecsElapsed()) / 1e6);
        // The window's thread meanwhile: a timer every 5 ms, its longest gap.
        QElapsedTimer battito;
        battito.start();
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            pausa = std::max(pausa, double(battito.nsecsElapsed()) / 1e6);
            battito.restart();
        });
        timer.start();
        if (box.inDecodifica()) {
            QEventLoop attesa;
            QObject::connect(&box, &TFotoDipendente::decodificata, &attesa, &QEventLoop::quit);
            attesa.exec();
        }
        timer.stop();
        tempoBox += double(orologio.nsecsElapsed()) / 1e6;
        memoria = std::max(memoria, double(StatoKb("VmHWM") - riposo) / 1024.0);
    }
    const bool segnapostoMostrato = box.pixmap().toImage() == segnaposto;
    if (segnapostoMostrato == mostrata)
        stato.SkipWithError(mostrata ? "the photo was not shown" : "a hostile file was shown");
    stato.counters["ms_thread_finestra"] = trattenuto;
    stato.counters["ms_pausa_max"] = pausa;
    stato.counters["MB_sopra_riposo"] = memoria;
    stato.counters["MB_file"] = double(QFile(percorso).size()) / (1024.0 * 1024.0);
    if (mostrata) {
        stato.counters["MB_decoder_nudo"] = memoriaNudo;
        stato.counters["tempo_su_nudo"] = tempoBox / tempoNudo;
    }
}

// The shared decoder alone, on the calling thread: from the file a piece at
// a time, and from the bytes held whole.
void BM_DaFile_Camera100Megapixel64MB(benchmark::State &stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(DecodificaFileFoto(Camera100Megapixel(), Riquadro));
}

void BM_DaMemoria_Camera100Megapixel64MB(benchmark::State &stato)
{
    QFile file(Camera100Megapixel());
    file.open(QIODevice::ReadOnly);
    const QByteArray dati = file.readAll();
    for (auto _ : stato)
        benchmark::DoNotOptimize(DecodificaFoto(dati, Riquadro));
}

void BM_Box_Camera100Megapixel64MB(benchmark::State &s)
{
    Box(s, Camera100Megapixel(), true);
}
void BM_Box_ProgressivoAlLimite64MB(benchmark::State &s)
{
    Box(s, ProgressivoAlLimite(), true);
}
void BM_Box_BitmapAlLimite36MB(benchmark::State &s)
{
    Box(s, BitmapAlLimite(), true);
}
void BM_Box_ScansioniRipetute1000(benchmark::State &s)
{
    Box(s, ScansioniRipetute(), false);
}
void BM_Box_BitmapRle5600(benchmark::State &s)
{
    Box(s, Rle5600(), false);
}

BENCHMARK(BM_DaFile_Camera100Megapixel64MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DaMemoria_Camera100Megapixel64MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Box_Camera100Megapixel64MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Box_ProgressivoAlLimite64MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Box_BitmapAlLimite36MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Box_ScansioniRipetute1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Box_BitmapRle5600)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
