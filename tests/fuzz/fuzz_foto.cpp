// The photo decoder on any bytes: a picture it gives fits the box it was
// asked for, or the memory allowed for a full-size picture; what it refuses
// from the headers costs no decoding.

#include "Fuzz.h"

#include "registry/ControlliFoto.h"
#include "registry/ui/UiDecodificaFoto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QByteArray foto(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    const QSize riquadro(307, 394);
    const QImage nelRiquadro = DecodificaFoto(foto, riquadro);
    ORV_PROPRIETA(nelRiquadro.isNull()
                  || (nelRiquadro.width() <= riquadro.width() && nelRiquadro.height() <= riquadro.height()));
    const QImage piena = DecodificaFoto(foto);
    ORV_PROPRIETA(piena.isNull() || qint64(piena.width()) * piena.height() <= ControlliFoto::MassimoPixelPieni);
    if (const auto jpeg = ControlliFoto::AnalizzaJpeg(foto); jpeg && !ControlliFoto::JpegAmmesso(*jpeg))
        ORV_PROPRIETA(nelRiquadro.isNull() && piena.isNull() && DecodificaRapida(foto));
    return 0;
}
