#pragma once
// The help window, a service for other windows: the opener sets the topic's
// title and text, then shows it modally. Its PDF link opens the user guide.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TImmagine;
class TLinkTesto;
class TPannello;
class TRettangolo;

class TfrmGuida : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *genitore);

    // Opens the help window owned by genitore with one topic, modally.
    // Paragraphs may be separated by CR LF pairs; they show as line breaks.
    static void Mostra(QWidget *genitore, const QString &titolo, const QString &testo);

    TPannello *panContainer = nullptr;
    TRettangolo *shpSfondo = nullptr;
    TImmagine *imgLogo = nullptr;
    QLabel *lblTitolo = nullptr;
    QPlainTextEdit *txtGuida = nullptr;
    TImmagine *imgPDF = nullptr;
    TLinkTesto *lnkWeb = nullptr;
    QPushButton *btnChiudi = nullptr;

public Q_SLOTS:
    void btnChiudiClick();
};
