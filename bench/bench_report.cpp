// The report engine against a bare QPdfWriter run in the same process:
// - the employee card with a 12-megapixel photo: the photo decoded at the
//   size it prints, the layout filled, prepared and painted to PDF; the bare
//   run decodes the same way and draws the same texts, boxes and picture
//   straight with QPainter;
// - the register list of 100,000 rows (about 1,800 pages): filled, prepared
//   and painted to PDF; the bare run draws the same lines and bars page by
//   page.
// Each benchmark reports the ratio to its bare run (x_nudo) and the peak
// resident memory of both (Linux: the high-water mark is reset before each).
// The PDF goes to a file under /tmp, so the output does not count as memory.

#include "app/Orologio.h"
#include "registry/ui/UiFotoDipendente.h"
#include "reports/ReportLista.h"
#include "reports/ReportScheda.h"
#include "reports/ui/UscitaReport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <functional>

namespace {

// Every run of either benchmark writes over this same file; main removes it once all benchmarks
// are done.
const QString Pdf = QStringLiteral("/tmp/orvanta-bench-report.pdf");
constexpr int Righe = 100'000;
// The printed photo box in pixels at 300 dpi: 188 mm / 25.4 × 300 ≈ 2220.5 rounds to 2220, and 140
// mm gives 1654.
const QSize RiquadroFoto(qRound(188 / 25.4 * 300), qRound(140 / 25.4 * 300));

// A fixed date, so the print date the layout prepares is the same in every run.
class OrologioFisso : public IOrologio
{
public:
    QDate oggi() const override { return {2024, 6, 15}; }
};

// The JPEG bytes of a 4000 × 3000 photo, made once.
const QByteArray &Foto12MP()
{
    // The static local's initializer runs only on the first call, so encoding the JPEG is never
    // part of a timed run.
    static const QByteArray dati = [] {
        QImage immagine(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&immagine);
        QLinearGradient sfumatura(0, 0, 4000, 3000);
        sfumatura.setColorAt(0, QColor(0x2B, 0x5F, 0x8E));
        sfumatura.setColorAt(1, QColor(0xF0, 0xC0, 0x80));
        painter.fillRect(immagine.rect(), sfumatura);
        for (int i = 0; i < 200; ++i)
            painter.fillRect(QRect((i * 97) % 3900, (i * 61) % 2900, 100, 100), QColor::fromHsv(i % 360, 200, 200));
        // Painting is ended before the image is handed to the writer.
        painter.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter scrittore(&buffer, "jpeg");
        scrittore.setQuality(92);
        scrittore.write(immagine);
        return jpeg;
    }();
    return dati;
}

// Reads the peak resident size in kB from the VmHWM line; returns 0 where the file cannot be
// opened or has no such line.
long PiccoKB()
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &riga : stato.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void AzzeraPicco()
{
    // On Linux, writing "5" here resets the high-water mark, so VmHWM then covers only what
    // follows; where it cannot be opened, the peak is not reset.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Seconds and peak memory (MB) of one run of lavoro.
std::pair<double, double> Misura(const std::function<void()> &lavoro)
{
    AzzeraPicco();
    const auto da = std::chrono::steady_clock::now();
    lavoro();
    const double secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - da).count();
    // kB divided by 1024 gives MB.
    return {secondi, PiccoKB() / 1024.0};
}

// Row i takes day i % 28 + 1, month i % 12 + 1 and hours i % 9; for example, i = 29 gives
// "02/06/2014 … 2,5".
QStringList Corpo()
{
    QStringList righe;
    righe.reserve(Righe + 2);
    for (int i = 0; i < Righe; ++i)
        righe << QStringLiteral("%1/%2/2014   Inventario di magazzino e riordino scaffali   Sede centrale   "
                                "08:00-10:00   %3,5")
                     .arg(i % 28 + 1, 2, 10, QChar(u'0'))
                     .arg(i % 12 + 1, 2, 10, QChar(u'0'))
                     .arg(i % 9);
    return righe;
}

QFont Font(const CarattereReport &c)
{
    QFont font(c.famiglia);
    font.setPointSizeF(c.punti);
    font.setBold(c.grassetto);
    return font;
}

void Scheda(benchmark::State &stato)
{
    const QByteArray &jpeg = Foto12MP();
    OrologioFisso orologio;
    const auto motore = [&] {
        // Decoding happens inside the engine run, at the box size, so its cost is timed just as it
        // is in the bare run.
        auto foto = std::make_shared<const QImage>(DecodificaFoto(jpeg, RiquadroFoto));
        const auto repDocumento = CreaReportScheda();
        RiempiReportScheda(
            *repDocumento, [](const QString &nome) -> QString { return u"Valore di "_qs + nome; }, foto, foto->size());
        QPdfWriter pdf(Pdf);
        StampaPagine(pdf, repDocumento->prepara(orologio));
    };
    // The bare run: the same photo decode, texts, boxes and picture, drawn
    // straight from a list made beforehand.
    const auto modello = CreaReportScheda();
    // Filled with no photo and prepared once, outside any timing; its first page supplies the item
    // list the bare run draws.
    RiempiReportScheda(*modello, [](const QString &nome) -> QString { return u"Valore di "_qs + nome; }, nullptr, {});
    const PaginaStampata pagina = modello->prepara(orologio).pagine.first();
    const auto nudo = [&] {
        const QImage foto = DecodificaFoto(jpeg, RiquadroFoto);
        QPdfWriter pdf(Pdf);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
        QPainter painter(&pdf);
        // Item areas are in 96-dpi units; k scales them to the writer's resolution, for example
        // 1200 / 96 = 12.5.
        const double k = pdf.logicalDpiX() / 96.0;
        for (const VoceStampata &voce : pagina.voci) {
            const QRectF area(voce.area.topLeft() * k, voce.area.size() * k);
            if (voce.tipo == TipoOggetto::Rettangolo) {
                if (voce.riempimento)
                    painter.fillRect(area, QColor::fromRgb(*voce.riempimento));
                // A rectangle with no border is still outlined, in colour 0, which fromRgb makes
                // opaque black.
                painter.setPen(QColor::fromRgb(voce.bordo.value_or(0)));
                painter.drawRect(area);
            } else if (voce.tipo == TipoOggetto::Testo) {
                painter.setFont(Font(voce.carattere));
                painter.setPen(QColor::fromRgb(voce.carattere.colore));
                // Only the first line of each text item is drawn, on a single line.
                painter.drawText(area, int(voce.allineamento) | Qt::TextSingleLine, voce.righe.value(0));
            } else {
                // Every item that is neither rectangle nor text is treated as the picture; the
                // rescale runs on each draw, so it counts in the bare time.
                const QRectF dove = AdattaProporzioni(QSizeF(foto.size()), area);
                painter.drawImage(dove, foto.scaled(RiquadroFoto, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            }
        }
    };
    double motoreS = 0, nudoS = 0, motoreMB = 0, nudoMB = 0;
    // The framework's own timer covers only the engine; the bare run happens while timing is
    // paused, and both runs are timed apart by Misura.
    for (auto _ : stato) {
        const auto [s, mb] = Misura(motore);
        motoreS += s;
        motoreMB = std::max(motoreMB, mb);
        stato.PauseTiming();
        const auto [sn, mbn] = Misura(nudo);
        nudoS += sn;
        nudoMB = std::max(nudoMB, mbn);
        stato.ResumeTiming();
    }
    // The ratio of summed seconds over all iterations; above 1 means the engine is slower than the
    // bare drawing.
    stato.counters["x_nudo"] = motoreS / nudoS;
    stato.counters["nudo_ms"] = nudoS * 1e3 / double(stato.iterations());
    stato.counters["picco_MB"] = motoreMB;
    stato.counters["picco_nudo_MB"] = nudoMB;
    stato.counters["foto_KB"] = jpeg.size() / 1024.0;
}

void Lista(benchmark::State &stato)
{
    const QStringList corpo = Corpo();
    OrologioFisso orologio;
    int pagine = 0;
    const auto motore = [&] {
        const auto frxReport = CreaReportLista();
        RiempiReportLista(*frxReport, ReportRegistro(u"Mario Rossi"_qs, corpo, QString::number(Righe)));
        QPdfWriter pdf(Pdf);
        // The page count StampaPagine returns, reported as the pagine counter.
        pagine = StampaPagine(pdf, frxReport->prepara(orologio));
    };
    const auto nudo = [&] {
        QPdfWriter pdf(Pdf);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
        QPainter painter(&pdf);
        const double k = pdf.logicalDpiX() / 96.0;
        QFont barra(u"Verdana"_qs);
        barra.setPointSizeF(9);
        barra.setBold(true);
        QFont mono(u"Courier New"_qs);
        mono.setPointSizeF(8);
        const auto bar = [&](double y, const QString &testo) {
            // Bar position and size in 96-dpi units, scaled by k like every other coordinate here.
            const QRectF area(7.55906 * k, y * k, 1031.81169 * k, 18.89765 * k);
            painter.fillRect(area, QColor(0x70, 0x80, 0x90));
            painter.setPen(Qt::white);
            painter.setFont(barra);
            painter.drawText(area, Qt::AlignCenter, testo);
        };
        bar(3.77953, u"Registro straordinari di Mario Rossi"_qs);
        painter.setFont(mono);
        painter.setPen(Qt::black);
        // The first row starts below the title bar, which ends at 3.77953 + 18.89765 = 22.67718.
        double y = 30.23624;
        for (const QString &riga : corpo) {
            // A row of 12.822 that would pass 718.11 starts a new page at y = 0, so every later
            // page holds 56 rows, and 100,000 rows need about 1,786 pages.
            if (y + 12.822 > 718.11) {
                pdf.newPage();
                y = 0;
            }
            painter.drawText(QRectF(11.33859 * k, y * k, 1031.81169 * k, 12.822 * k), Qt::AlignLeft | Qt::AlignVCenter,
                             riga);
            y += 12.822;
        }
        // The closing bar sits 10 + 7.55906 units below the last row, on whatever page that row
        // ended.
        bar(y + 10 + 7.55906, u"Stampa eseguita in data 15/06/2024"_qs);
    };
    double motoreS = 0, nudoS = 0, motoreMB = 0, nudoMB = 0;
    for (auto _ : stato) {
        const auto [s, mb] = Misura(motore);
        motoreS += s;
        motoreMB = std::max(motoreMB, mb);
        stato.PauseTiming();
        const auto [sn, mbn] = Misura(nudo);
        nudoS += sn;
        nudoMB = std::max(nudoMB, mbn);
        stato.ResumeTiming();
    }
    stato.counters["x_nudo"] = motoreS / nudoS;
    stato.counters["nudo_ms"] = nudoS * 1e3 / double(stato.iterations());
    stato.counters["picco_MB"] = motoreMB;
    stato.counters["picco_nudo_MB"] = nudoMB;
    stato.counters["pagine"] = pagine;
}

} // namespace

// Fixed iteration counts: the list of 100,000 rows runs only once.
BENCHMARK(Scheda)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Lista)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // Set before the QApplication exists, so that no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes the PDF the last run left behind.
    QFile::remove(Pdf);
    return 0;
}
