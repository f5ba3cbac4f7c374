#pragma once
// The photo of the card on screen in the registry window, as large as the
// screen allows. A click on the photo or around it closes the window.

#include "registry/ui/UiDecodificaFoto.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>

class QShowEvent;
class TImmagine;
class TPannello;

class TfrmZoom : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget *genitore);

    // The picture to show: a copy of what the registry's photo box shows.
    void impostaFoto(const QImage &foto);
    // The photo file behind that picture, when there is one: decoded
    // at the size of the screen, away from the window when that takes long,
    // the picture given above standing in meanwhile.
    void impostaFile(const ControlliFoto::FonteFoto &fonte);
    bool inDecodifica() const { return m_decodifica.inCorso(); }

    TPannello *panContainer = nullptr;
    TImmagine *imgFoto = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void mostra(const QImage &foto);

    QImage m_foto; // kept until the window is shown and its size known
    ControlliFoto::FonteFoto m_fonte;
    TDecodificaInSottofondo m_decodifica;
};
