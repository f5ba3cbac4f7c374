#pragma once

#include <QRectF>
#include <QSizeF>

// The rectangle in which a picture of dimensione fits inside riquadro with
// its proportions kept, centred; riquadro itself for an empty picture.
inline QRectF AdattaProporzioni(const QSizeF &dimensione, const QRectF &riquadro)
{
    if (dimensione.isEmpty())
        return riquadro;
    const QSizeF adattata = dimensione.scaled(riquadro.size(), Qt::KeepAspectRatio);
    QRectF risultato(QPointF(), adattata);
    risultato.moveCenter(riquadro.center());
    return risultato;
}
