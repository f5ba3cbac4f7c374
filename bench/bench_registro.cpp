// The registry window moving through a large archive: Next from card
// 49,999 to card 50,000 of 100,000 (about 336 MB), whose photo is a
// 12-megapixel JPEG, and the same move to a card without a photo. Each
// iteration is the whole command as the user runs it (archive opened, one
// card read, display step, photo decoded for the box, away from the window's
// thread, until the box shows it) followed by the event
// processing that paints the window, so the figure is the time until the
// window answers the next command. A save of that card with its photo
// unchanged is measured too: the photo file is only compared, not encoded.
//
// The program folder is generated once under /tmp and kept for later runs.

#include "Generatore.h"

#include "app/ui/UiServizi.h"
#include "programma/Programma.h"
#include "registry/ui/FinestraAnagrafica.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/UiFotoDipendente.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <memory>

namespace {

constexpr int Schede = 100'000;
constexpr std::uint64_t Seme = 4;
constexpr int ConFoto = 50'000;
constexpr int SenzaFoto = 60'000;
// Bump the suffix when the generator changes what it writes.
const QString Cartella = QStringLiteral("/tmp/orvanta-bench-registro-1");

struct MessaggiMuti : IMessaggi {
    void avviso(const QString &) override {}
    void errore(const QString &testo) override { qFatal("%s", qPrintable(testo)); }
    void informazione(const QString &) override {}
    bool conferma(const QString &) override { return true; }
    void messaggio(const QString &) override {}
};
struct ShellMuta : IShell {
    void apri(const QString &) override {}
};
struct DialoghiMuti : IDialoghiFile {
    QString apri(QWidget *, const QString &, const QList<FiltroFile> &) override { return {}; }
    QString salva(QWidget *, const QString &, const QList<FiltroFile> &, const QString &) override { return {}; }
    QString cartella(QWidget *, const QString &, const QString &) override { return {}; }
};

// A 4000 × 3000 photo with detail everywhere, as a camera gives: about
// 4 MB of JPEG.
QByteArray Foto12Megapixel()
{
    QImage immagine(4000, 3000, QImage::Format_RGB32);
    quint32 x = 2024;
    for (int r = 0; r < immagine.height(); ++r) {
        auto *riga = reinterpret_cast<QRgb *>(immagine.scanLine(r));
        for (int c = 0; c < immagine.width(); ++c) {
            x = x * 1664525u + 1013904223u;
            const int rumore = int(x >> 28);
            riga[c] = qRgb((c / 16 + rumore) & 0xFF, (r / 12 + rumore) & 0xFF, ((c + r) / 28) & 0xFF);
        }
    }
    return CodificaFoto(immagine, QStringLiteral("foto.jpg"));
}

void PreparaCartella()
{
    const QString archivio = QDir(Cartella).filePath(QStringLiteral("Archivio_Dipendenti.pro"));
    if (QFile(archivio).size() != qint64(Schede) * TSchedaDipendente::Dimensione) {
        QDir(Cartella).removeRecursively();
        Generatore::GeneraArchivio(Cartella, Schede, Seme);
    }
    const QString foto = Anagrafica::FileFoto(Cartella, ConFoto);
    if (!QFile::exists(foto)) {
        QDir().mkpath(Anagrafica::CartellaFoto(Cartella));
        QFile file(foto);
        if (!file.open(QIODevice::WriteOnly) || file.write(Foto12Megapixel()) <= 0)
            qFatal("cannot write the photo");
    }
    QFile::remove(Anagrafica::FileFoto(Cartella, SenzaFoto));
}

struct Banco {
    std::unique_ptr<TProgramma> programma;
    TfrmDipendenti *finestra = nullptr;
};

// Made at the first benchmark, ended before the application object.
std::unique_ptr<Banco> g_banco;

Banco &Registro()
{
    if (!g_banco) {
        PreparaCartella();
        TApplicazione::Servizi servizi;
        servizi.messaggi = std::make_unique<MessaggiMuti>();
        servizi.shell = std::make_unique<ShellMuta>();
        servizi.dialoghi = std::make_unique<DialoghiMuti>();
        servizi.orologio = std::make_unique<OrologioSistema>();
        g_banco = std::make_unique<Banco>();
        g_banco->programma = std::make_unique<TProgramma>(Cartella, std::move(servizi));
        g_banco->programma->CreaFinestre();
        g_banco->finestra = g_banco->programma->app().frmDipendenti();
        g_banco->finestra->showMaximized();
        QApplication::processEvents();
    }
    return *g_banco;
}

void Avanti(benchmark::State &stato, int scheda)
{
    TfrmDipendenti *f = Registro().finestra;
    for (auto _ : stato) {
        f->lblPosizione->setText(QString::number(scheda - 1));
        f->cmdAvantiClick();
        // The photo is decoded away from the window's thread: the command is
        // done once the box shows it.
        if (f->imgFoto->inDecodifica()) {
            QEventLoop attesa;
            QObject::connect(f->imgFoto, &TFotoDipendente::decodificata, &attesa, &QEventLoop::quit);
            if (f->imgFoto->inDecodifica())
                attesa.exec();
        }
        QApplication::processEvents();
    }
    if (f->lblPosizione->text() != QString::number(scheda) || f->txtDipendente->text().isEmpty())
        stato.SkipWithError("the card was not shown");
}

void BM_AvantiSuFoto12Megapixel(benchmark::State &stato)
{
    Avanti(stato, ConFoto);
    // 4000 × 3000 fitted to the 307 × 394 box: the photo, not the placeholder.
    if (Registro().finestra->imgFoto->pixmap().size() != QSize(307, 230))
        stato.SkipWithError("the photo was not shown");
    stato.counters["foto_byte"] = double(QFile(Anagrafica::FileFoto(Cartella, ConFoto)).size());
}

void BM_AvantiSenzaFoto(benchmark::State &stato)
{
    Avanti(stato, SenzaFoto);
}

void BM_SalvaConFotoInvariata(benchmark::State &stato)
{
    TfrmDipendenti *f = Registro().finestra;
    f->lblPosizione->setText(QString::number(ConFoto - 1));
    f->cmdAvantiClick();
    const QByteArray prima = [] {
        QFile file(Anagrafica::FileFoto(Cartella, ConFoto));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (auto _ : stato) {
        f->cmdSalvaClick();
        QApplication::processEvents();
    }
    QFile file(Anagrafica::FileFoto(Cartella, ConFoto));
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != prima)
        stato.SkipWithError("the photo file changed");
}

// For comparison: the same photo decoded at its full size, as the zoom,
// the export and a save of a changed photo need it.
void BM_DecodificaPiena12Megapixel(benchmark::State &stato)
{
    Registro();
    QFile file(Anagrafica::FileFoto(Cartella, ConFoto));
    const QByteArray dati = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    for (auto _ : stato)
        benchmark::DoNotOptimize(DecodificaFoto(dati));
    if (DecodificaFoto(dati).size() != QSize(4000, 3000))
        stato.SkipWithError("the photo was not decoded");
}

BENCHMARK(BM_AvantiSuFoto12Megapixel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AvantiSenzaFoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaConFotoInvariata)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodificaPiena12Megapixel)->Unit(benchmark::kMillisecond);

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
    g_banco.reset();
    return 0;
}
