#include "registry/ui/UiDecodificaFoto.h"

#include "app/FileSicuro.h"
#include "app/Piattaforma.h"
#include "registry/ControlliFoto.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QThreadPool>
#include <QTransform>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

namespace {

constexpr int QualitaJpeg = 92;
// Pictures up to this size are decoded while the window waits: a few
// milliseconds of work.
constexpr qint64 PixelRapidi = 2'000'000;
constexpr qint64 ByteRapidi = 2 * 1024 * 1024;

// A decoding is limited by its own work (the thread's processor time), not
// by the clock on the wall, so that a valid photo is not given up on a
// machine busy with other work.
using Piattaforma::MillisecondiDelThread;

// The state of one JPEG decoding, reached from libjpeg's callbacks.
struct Decodifica {
    jpeg_error_mgr errori {};
    jpeg_progress_mgr avanzamento {};
    std::jmp_buf ritorno {};
    qint64 inizio = MillisecondiDelThread();
    const std::atomic_bool *annulla = nullptr;
    bool datiMancanti = false; // the decoder ran out of image data
    bool datiGuasti = false; // it had to skip or resynchronise
};

// The bytes of a JPEG file handed to libjpeg a piece at a time. Its end is
// met as the memory source meets it: with a warning and an end marker put in
// its place, so both sources judge a stream alike.
struct SorgenteFile {
    jpeg_source_mgr gestore {}; // first, so that libjpeg's pointer is this one's
    QIODevice *file = nullptr;
    std::array<JOCTET, 64 * 1024> pezzo {};
};

SorgenteFile &Sorgente(j_decompress_ptr info)
{
    return *reinterpret_cast<SorgenteFile *>(info->src);
}

void InizioSorgente(j_decompress_ptr)
{}

boolean RiempiSorgente(j_decompress_ptr info)
{
    SorgenteFile &sorgente = Sorgente(info);
    qint64 letti = sorgente.file->read(reinterpret_cast<char *>(sorgente.pezzo.data()), qint64(sorgente.pezzo.size()));
    if (letti <= 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        sorgente.pezzo[0] = 0xFF;
        sorgente.pezzo[1] = JPEG_EOI;
        letti = 2;
    }
    sorgente.gestore.next_input_byte = sorgente.pezzo.data();
    sorgente.gestore.bytes_in_buffer = std::size_t(letti);
    return TRUE;
}

void SaltaSorgente(j_decompress_ptr info, long quanti)
{
    if (quanti <= 0)
        return;
    jpeg_source_mgr &gestore = Sorgente(info).gestore;
    if (std::size_t(quanti) <= gestore.bytes_in_buffer) {
        gestore.next_input_byte += quanti;
        gestore.bytes_in_buffer -= std::size_t(quanti);
        return;
    }
    // A segment that runs past the piece held is skipped in the file itself.
    Sorgente(info).file->skip(quanti - qint64(gestore.bytes_in_buffer));
    gestore.bytes_in_buffer = 0;
}

void FineSorgente(j_decompress_ptr)
{}

void ImpostaSorgente(jpeg_decompress_struct &info, SorgenteFile &sorgente)
{
    sorgente.gestore.init_source = InizioSorgente;
    sorgente.gestore.fill_input_buffer = RiempiSorgente;
    sorgente.gestore.skip_input_data = SaltaSorgente;
    sorgente.gestore.resync_to_restart = jpeg_resync_to_restart;
    sorgente.gestore.term_source = FineSorgente;
    info.src = &sorgente.gestore;
}

Decodifica &Stato(j_common_ptr info)
{
    return *static_cast<Decodifica *>(info->client_data);
}

[[noreturn]] void Fallisci(j_common_ptr info)
{
    std::longjmp(Stato(info).ritorno, 1);
}

// Warnings tell a damaged stream from one that lacks only its end marker:
// running out of data inside a scan is damage, meeting the end of the file
// where the end marker should stand is not.
void Messaggio(j_common_ptr info, int livello)
{
    if (livello >= 0)
        return;
    Decodifica &stato = Stato(info);
    switch (info->err->msg_code) {
    case JWRN_HIT_MARKER:
        stato.datiMancanti = true;
        break;
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_HUFF_BAD_CODE:
        stato.datiGuasti = true;
        break;
    default:
        break;
    }
}

void Avanzamento(j_common_ptr info)
{
    const Decodifica &stato = Stato(info);
    if (MillisecondiDelThread() - stato.inizio > ControlliFoto::MassimoMillisecondi
        || (stato.annulla && stato.annulla->load(std::memory_order_relaxed)))
        Fallisci(info);
}

// The transformation of an Exif orientation (1 to 8).
QImage Raddrizza(const QImage &immagine, int orientamento)
{
    QTransform t;
    switch (orientamento) {
    case 2:
        return immagine.mirrored(true, false);
    case 3:
        t.rotate(180);
        break;
    case 4:
        return immagine.mirrored(false, true);
    case 5:
        t.rotate(90);
        return immagine.transformed(t).mirrored(true, false);
    case 6:
        t.rotate(90);
        break;
    case 7:
        t.rotate(270);
        return immagine.mirrored(true, false).transformed(t);
    case 8:
        t.rotate(270);
        break;
    default:
        return immagine;
    }
    return immagine.transformed(t);
}

// The largest reduction (1, 2, 4 or 8) that keeps the picture at least as
// large as riquadro, and within the memory allowed.
int Riduzione(qint64 larghezza, qint64 altezza, const QSize &riquadro)
{
    int riduzione = 1;
    const auto misura = [&](int r) { return std::pair((larghezza + r - 1) / r, (altezza + r - 1) / r); };
    if (riquadro.isValid()) {
        while (riduzione < 8) {
            const auto [l, a] = misura(riduzione * 2);
            if (l < riquadro.width() || a < riquadro.height())
                break;
            riduzione *= 2;
        }
    }
    while (riduzione < 8) {
        const auto [l, a] = misura(riduzione);
        if (l * a <= ControlliFoto::MassimoPixelPieni)
            break;
        riduzione *= 2;
    }
    return riduzione;
}

// A four-colour pixel as libjpeg gives it; Adobe files store it inverted.
QRgb DaCmyk(const uchar *p, bool invertito)
{
    const int c = invertito ? p[0] : 255 - p[0], m = invertito ? p[1] : 255 - p[1];
    const int y = invertito ? p[2] : 255 - p[2], k = invertito ? p[3] : 255 - p[3];
    return qRgb(c * k / 255, m * k / 255, y * k / 255);
}

// The decoding proper, in a frame of its own that holds nothing with a
// destructor, since a failure leaves it through longjmp.
// The stream comes from dati, or from sorgente when it is given.
bool LeggiJpeg(Decodifica &stato, jpeg_decompress_struct &info, const QByteArray &dati, SorgenteFile *sorgente,
               const QSize &riquadro, QImage *risultato)
{
    if (setjmp(stato.ritorno))
        return false;
    info.err->error_exit = Fallisci;
    info.client_data = &stato; // kept by the creation, as err is
    jpeg_create_decompress(&info);
    info.progress = &stato.avanzamento;
    info.mem->max_memory_to_use = ControlliFoto::MemoriaDecodifica;
    if (sorgente)
        ImpostaSorgente(info, *sorgente);
    else
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(dati.constData()),
                     static_cast<unsigned long>(dati.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned int>(Riduzione(info.image_width, info.image_height, riquadro));
    info.dct_method = JDCT_ISLOW;
    QImage::Format formato = QImage::Format_RGB32;
    if (info.jpeg_color_space == JCS_GRAYSCALE) {
        info.out_color_space = JCS_GRAYSCALE;
        formato = QImage::Format_Grayscale8;
    } else if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        info.out_color_space = JCS_CMYK;
    } else {
        info.out_color_space = JCS_EXT_BGRX; // the byte order of Format_RGB32
    }
    jpeg_calc_output_dimensions(&info);
    if (qint64(info.output_width) * info.output_height > ControlliFoto::MassimoPixelPieni)
        return false;
    jpeg_start_decompress(&info);
    *risultato = QImage(int(info.output_width), int(info.output_height), formato);
    if (risultato->isNull())
        return false;
    const bool cmyk = info.out_color_space == JCS_CMYK;
    // One row of four-colour samples, kept in the picture's own last row
    // until it is turned into colour.
    while (info.output_scanline < info.output_height) {
        uchar *riga = risultato->scanLine(int(info.output_scanline));
        JSAMPROW righe[] = {riga};
        if (jpeg_read_scanlines(&info, righe, 1) != 1)
            return false;
        if (cmyk) {
            auto *pixel = reinterpret_cast<QRgb *>(riga);
            for (int x = 0; x < risultato->width(); ++x)
                pixel[x] = DaCmyk(riga + 4 * x, info.saw_Adobe_marker);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

QImage DecodificaJpeg(const QByteArray &dati, QIODevice *file, const ControlliFoto::Jpeg &jpeg, const QSize &riquadro,
                      const std::atomic_bool *annulla)
{
    Decodifica stato;
    stato.annulla = annulla;
    jpeg_decompress_struct info {};
    info.err = jpeg_std_error(&stato.errori);
    stato.errori.emit_message = Messaggio;
    stato.avanzamento.progress_monitor = Avanzamento;
    // The box is given upright; the stream holds the picture before it is
    // turned.
    QSize adatta = riquadro;
    if (jpeg.orientamento >= 5)
        adatta.transpose();
    std::unique_ptr<SorgenteFile> sorgente;
    if (file) {
        sorgente = std::make_unique<SorgenteFile>();
        sorgente->file = file;
    }
    QImage immagine;
    const bool riuscito = LeggiJpeg(stato, info, dati, sorgente.get(), adatta, &immagine);
    jpeg_destroy_decompress(&info);
    if (!riuscito || stato.datiMancanti || stato.datiGuasti)
        return {};
    return Raddrizza(immagine, jpeg.orientamento);
}

QImage DecodificaBitmap(QIODevice &file)
{
    QImageReader::setAllocationLimit(ControlliFoto::LimiteAllocazioneMB);
    QImageReader lettore(&file, "bmp");
    QImage immagine;
    if (!lettore.read(&immagine))
        return {};
    return immagine;
}

// A picture larger than riquadro brought within it, proportions kept.
QImage Adatta(QImage immagine, const QSize &riquadro)
{
    if (!immagine.isNull() && riquadro.isValid()
        && (immagine.width() > riquadro.width() || immagine.height() > riquadro.height()))
        immagine = immagine.scaled(riquadro, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return immagine;
}

} // namespace

QImage DecodificaFoto(const QByteArray &dati, const QSize &riquadro, const std::atomic_bool *annulla)
{
    if (dati.isEmpty() || dati.size() > ControlliFoto::MassimoByte)
        return {};
    if (const auto jpeg = ControlliFoto::AnalizzaJpeg(dati)) {
        if (!ControlliFoto::JpegAmmesso(*jpeg))
            return {};
        return Adatta(DecodificaJpeg(dati, nullptr, *jpeg, riquadro, annulla), riquadro);
    }
    if (const auto bitmap = ControlliFoto::AnalizzaBitmap(dati)) {
        if (!ControlliFoto::BitmapAmmesso(*bitmap))
            return {};
        QBuffer buffer;
        buffer.setData(dati);
        buffer.open(QIODevice::ReadOnly);
        return Adatta(DecodificaBitmap(buffer), riquadro);
    }
    return {};
}

QImage DecodificaFileFoto(const QString &percorso, const QSize &riquadro, const std::atomic_bool *annulla)
{
    QFile file;
    if (FileSicuro::ApriFileRegolare(file, percorso, ControlliFoto::MassimoByte) != FileSicuro::Lettura::Letto)
        return {};
    const qint64 dimensione = file.size();
    if (const auto jpeg = ControlliFoto::AnalizzaJpeg(file)) {
        if (!ControlliFoto::JpegAmmesso(*jpeg) || !file.seek(0))
            return {};
        return Adatta(DecodificaJpeg({}, &file, *jpeg, riquadro, annulla), riquadro);
    }
    if (!file.seek(0))
        return {};
    if (const auto bitmap = ControlliFoto::AnalizzaBitmap(file.read(64), dimensione)) {
        if (!ControlliFoto::BitmapAmmesso(*bitmap) || !file.seek(0))
            return {};
        return Adatta(DecodificaBitmap(file), riquadro);
    }
    return {};
}

QImage DecodificaFoto(const ControlliFoto::FonteFoto &fonte, const QSize &riquadro, const std::atomic_bool *annulla)
{
    return fonte.inFile() ? DecodificaFileFoto(fonte.percorso, riquadro, annulla)
                          : DecodificaFoto(fonte.dati, riquadro, annulla);
}

bool DecodificaRapida(const ControlliFoto::FonteFoto &fonte)
{
    return !fonte.inFile() && DecodificaRapida(fonte.dati);
}

bool DecodificaRapida(const QByteArray &dati)
{
    if (dati.isEmpty() || dati.size() > ControlliFoto::MassimoByte)
        return true;
    // A picture refused from its headers costs nothing either.
    const bool piccolo = dati.size() <= ByteRapidi;
    if (const auto jpeg = ControlliFoto::AnalizzaJpeg(dati))
        return !ControlliFoto::JpegAmmesso(*jpeg)
            || (piccolo && jpeg->scansioni <= 1 && !jpeg->progressivo
                && jpeg->larghezza * jpeg->altezza <= PixelRapidi);
    if (const auto bitmap = ControlliFoto::AnalizzaBitmap(dati))
        return !ControlliFoto::BitmapAmmesso(*bitmap)
            || (piccolo && bitmap->larghezza * bitmap->altezza <= PixelRapidi);
    return true; // anything else is refused at once
}

QByteArray CodificaFoto(const QImage &immagine, const QString &nomeFile)
{
    const QByteArray formato = QFileInfo(nomeFile).suffix().toLower().toLatin1();
    if (immagine.isNull() || formato.isEmpty() || !QImageWriter::supportedImageFormats().contains(formato))
        return {};
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, formato);
    if (formato == "jpg" || formato == "jpeg")
        scrittore.setQuality(QualitaJpeg);
    if (!scrittore.write(immagine))
        return {};
    return dati;
}

void TDecodificaInSottofondo::annulla()
{
    if (m_annulla)
        m_annulla->store(true);
    m_annulla.reset();
}

void TDecodificaInSottofondo::avvia(QObject *proprietario, ControlliFoto::FonteFoto fonte, QSize riquadro,
                                    std::function<void(const QImage &)> fatto)
{
    annulla();
    auto segnale = std::make_shared<std::atomic_bool>(false);
    m_annulla = segnale;
    QPointer<QObject> guardia(proprietario);
    QThreadPool::globalInstance()->start(
        [this, fonte = std::move(fonte), riquadro, segnale, guardia, fatto = std::move(fatto)] {
            QImage foto = DecodificaFoto(fonte, riquadro, segnale.get());
            if (segnale->load())
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this, segnale, guardia, fatto, foto = std::move(foto)] {
                    // This object lives as long as its owner: only the latest
                    // decoding of an owner still there is handed over.
                    if (guardia && m_annulla == segnale) {
                        m_annulla.reset();
                        fatto(foto);
                    }
                },
                Qt::QueuedConnection);
        });
}
