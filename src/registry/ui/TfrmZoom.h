#pragma once
// The photo of the card on screen in the registry window, as large as the
// screen allows. A click on the photo or around it closes the window.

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

    TPannello *panContainer = nullptr;
    TImmagine *imgFoto = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QImage m_foto; // kept until the window is shown and its size known
};
