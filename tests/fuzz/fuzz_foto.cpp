// The photo decoder on any bytes: a picture it gives fits the box it was
// asked for, or the memory allowed for a full-size picture; what it refuses
// from the headers costs no decoding. Read from a device a few bytes at a
// time, the stream's structure is the one read from memory.

#include "Fuzz.h"

#include "registry/ControlliFoto.h"
#include "registry/ui/UiDecodificaFoto.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QByteArray foto(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    const QSize riquadro(307, 394);
    const QImage nelRiquadro = DecodificaFoto(foto, riquadro);
    ORV_PROPRIETA(nelRiquadro.isNull()
                  || (nelRiquadro.width() <= riquadro.width() && nelRiquadro.height() <= riquadro.height()));
    const QImage piena = DecodificaFoto(foto);
    ORV_PROPRIETA(piena.isNull() || qint64(piena.width()) * piena.height() <= ControlliFoto::MassimoPixelPieni);
    const auto jpeg = ControlliFoto::AnalizzaJpeg(foto);
    if (jpeg && !ControlliFoto::JpegAmmesso(*jpeg))
        ORV_PROPRIETA(nelRiquadro.isNull() && piena.isNull() && DecodificaRapida(foto));

    QBuffer dispositivo;
    dispositivo.setData(foto);
    dispositivo.open(QIODevice::ReadOnly);
    const auto aPezzi = ControlliFoto::AnalizzaJpeg(dispositivo, 7);
    ORV_PROPRIETA(aPezzi.has_value() == jpeg.has_value());
    if (jpeg)
        ORV_PROPRIETA(aPezzi->segmentiInteri == jpeg->segmentiInteri && aPezzi->larghezza == jpeg->larghezza
                      && aPezzi->altezza == jpeg->altezza && aPezzi->componenti == jpeg->componenti
                      && aPezzi->progressivo == jpeg->progressivo && aPezzi->scansioni == jpeg->scansioni
                      && aPezzi->blocchi == jpeg->blocchi && aPezzi->fine == jpeg->fine
                      && aPezzi->orientamento == jpeg->orientamento);
    return 0;
}
