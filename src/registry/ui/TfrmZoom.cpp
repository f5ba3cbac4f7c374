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

void TfrmZoom::impostaFile(const QByteArray &dati)
{
    m_dati = dati;
}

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
    DimensionaAlloSchermo(this, panContainer, imgFoto);
    const QSize riquadro = imgFoto->size() * imgFoto->devicePixelRatioF();
    QByteArray dati = std::exchange(m_dati, QByteArray());
    if (!dati.isEmpty() && DecodificaRapida(dati)) {
        const QImage foto = DecodificaFoto(dati, riquadro);
        mostra(foto.isNull() ? m_foto : foto);
    } else {
        mostra(m_foto);
        if (!dati.isEmpty()) {
            m_decodifica.avvia(this, std::move(dati), riquadro, [this](const QImage &foto) { mostra(foto); });
        }
    }
    m_foto = QImage();
}
