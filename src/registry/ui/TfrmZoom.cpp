#include "registry/ui/TfrmZoom.h"

#include "app/ui/UiForme.h"
#include "registry/ui/UiFotoSchermo.h"

#include <QShowEvent>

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

void TfrmZoom::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    DimensionaAlloSchermo(this, panContainer, imgFoto);
    if (!m_foto.isNull()) {
        // Only the copy at the size shown stays in memory.
        imgFoto->impostaPixmap(QPixmap::fromImage(AllaMisuraDi(m_foto, imgFoto)));
        m_foto = QImage();
    }
}
