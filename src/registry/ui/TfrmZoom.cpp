#include "registry/ui/TfrmZoom.h"

#include "app/ui/UiForme.h"
#include "registry/ui/UiFotoSchermo.h"

#include <QShowEvent>

#include <utility>

TfrmZoom::TfrmZoom(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmZoom"));
    PreparaFinestraFoto(this, QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"), panContainer,
                        imgFoto);
}

void TfrmZoom::impostaFoto(const QImage &foto)
{
    m_foto = foto;
}

void TfrmZoom::impostaFile(const ControlliFoto::FonteFoto &fonte)
{
    m_fonte = fonte;
}

// A null picture is ignored, so a failed decoding leaves whatever is already shown.
void TfrmZoom::mostra(const QImage &foto)
{
    // Only the copy at the size shown stays in memory.
    if (!foto.isNull())
        imgFoto->impostaPixmap(QPixmap::fromImage(AllaMisuraDi(foto, imgFoto)));
}

void TfrmZoom::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    // The box size exists only after this sizing; it is taken in device pixels so the decoding
    // matches the screen's real resolution.
    DimensionaAlloSchermo(this, panContainer, imgFoto);
    const QSize riquadro = imgFoto->size() * imgFoto->devicePixelRatioF();
    // The source is taken out, so a later show does not decode it again.
    ControlliFoto::FonteFoto fonte = std::exchange(m_fonte, ControlliFoto::FonteFoto());
    if (!fonte.vuota() && DecodificaRapida(fonte)) {
        const QImage foto = DecodificaFoto(fonte, riquadro);
        mostra(foto.isNull() ? m_foto : foto);
    } else {
        mostra(m_foto);
        if (!fonte.vuota()) {
            m_decodifica.avvia(this, std::move(fonte), riquadro, [this](const QImage &foto) { mostra(foto); });
        }
    }
    // Dropped once shown, since a copy is all that stays.
    m_foto = QImage();
}
