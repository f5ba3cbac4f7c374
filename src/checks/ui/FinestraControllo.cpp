/*
 * Builds the layout that the check windows share and shows their answers. Crea places every
 * control in a panel inset 8 pixels from the client area and returns the pointers in a Controlli.
 * Each window copies those pointers into its own fields, adds its edit convention and connects
 * btnControlla. The slot then passes the result of an Identificativi check to Mostra.
 */
#include "checks/ui/FinestraControllo.h"

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace FinestraControllo {

Controlli Crea(QDialog *finestra, const Aspetto &aspetto)
{
    finestra->setWindowTitle(aspetto.titolo);
    FinestraFissa(finestra, aspetto.area.width(), aspetto.area.height());
    SfondoGradiente(finestra, QColor(0x46, 0x82, 0xB4), Qt::white);

    Controlli c;
    // Example: an area of 478 x 254 gives a panel of 462 x 238. Controls keep 8 pixels from its
    // edges, so Chiudi lands at x 334, y 190, and Controlla sits 128 pixels to its left at x 206.
    const int larghezza = aspetto.area.width() - 16;
    const int altezza = aspetto.area.height() - 16;
    c.panContainer = new TPannello(finestra, larghezza, altezza);
    QWidget *p = c.panContainer;
    c.imgLogo = Crea<TImmagine>(p, "imgLogo", 8, 8, larghezza - 16, 64);
    c.imgLogo->caricaRisorsa(aspetto.logo);
    c.lblTitolo = Etichetta(p, "lblTitolo", QRect(8, 86, larghezza - 16, 22), aspetto.istruzione,
                            Carattere("Arial", 12), QStringLiteral("color: black;"), Qt::AlignLeft);
    c.edit = Crea<QLineEdit>(p, aspetto.edit, 8, 116, larghezza - 16, 40);
    c.edit->setFont(Carattere("Courier New", 20, true));
    c.edit->setAlignment(Qt::AlignCenter);
    // The maximum length equals the length the check expects, so the typed text can never be
    // longer.
    c.edit->setMaxLength(aspetto.lunghezza);

    c.btnChiudi = Crea<QPushButton>(p, "btnChiudi", larghezza - 128, altezza - 48, 120, 36);
    c.btnChiudi->setText(QStringLiteral("Chiudi"));
    c.btnControlla = Crea<QPushButton>(p, "btnControlla", larghezza - 256, altezza - 48, 120, 36);
    c.btnControlla->setText(QStringLiteral("Controlla"));
    for (QPushButton *pulsante : {c.btnControlla, c.btnChiudi}) {
        pulsante->setFont(Carattere("Verdana", 13));
        pulsante->setCursor(Qt::PointingHandCursor);
    }
    QWidget::setTabOrder(c.edit, c.btnControlla);
    QWidget::setTabOrder(c.btnControlla, c.btnChiudi);

    c.convenzioni = new TConvenzioniInput(finestra);
    c.convenzioni->invio(c.edit, c.btnControlla);
    c.convenzioni->pulsante(c.btnControlla);
    c.convenzioni->pulsante(c.btnChiudi);
    // Chiudi only rejects; the dialog is accepted only by Mostra, after a check whose length was
    // right.
    QObject::connect(c.btnChiudi, &QPushButton::clicked, finestra, &QDialog::reject);
    return c;
}

void Mostra(QDialog *finestra, QLineEdit *edit, const Identificativi::EsitoControllo &esito)
{
    IMessaggi &messaggi = Orvanta().messaggi();
    // Any tipo other than Informazione, Nessuno included, is shown as a warning.
    if (esito.tipo == TipoMessaggio::Informazione)
        messaggi.informazione(esito.testo);
    else
        messaggi.avviso(esito.testo);
    if (esito.chiudi)
        finestra->accept();
    else
        edit->setFocus(Qt::OtherFocusReason);
}

} // namespace FinestraControllo
