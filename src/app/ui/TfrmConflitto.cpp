/*
 * Builds the conflict dialog with fixed geometry and a three-column read-only table, one row per
 * Differenza. Its three buttons map onto the Scelta codes through done(). Chiedi creates the
 * dialog on the stack and shows it through Orvanta().ApriModale, so tests can drive it like any
 * other modal window.
 */
#include "app/ui/TfrmConflitto.h"

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

QPushButton *Pulsante(QWidget *genitore, const char *nome, int x, const QString &testo)
{
    // All three buttons share y 404 and width 180. At x 16, 230 and 444 they leave 34 between
    // them, and the last ends at 624, 16 from the right edge of the 640-wide window.
    auto *pulsante = Crea<QPushButton>(genitore, nome, x, 404, 180, 40);
    pulsante->setText(testo);
    pulsante->setFont(Carattere("Verdana", 13, true));
    pulsante->setCursor(Qt::PointingHandCursor);
    return pulsante;
}

} // namespace

TfrmConflitto::TfrmConflitto(QWidget *genitore, const QString &spiegazione, const QList<Differenza> &differenze)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmConflitto"));
    setWindowTitle(QStringLiteral(" Modificata da un'altra postazione"));
    FinestraFissa(this, 640, 460);
    SfondoGradiente(this, QColor(0x42, 0x7A, 0xA8), Qt::white);

    lblSpiegazione = Etichetta(this, "lblSpiegazione", QRect(16, 12, 608, 66), spiegazione);
    lblSpiegazione->setFont(Carattere("Verdana", 12, true));
    lblSpiegazione->setStyleSheet(QStringLiteral("color: white;"));

    // The table spans 86 to 390, leaving 14 above the button row.
    lstDifferenze = Crea<QTableWidget>(this, "lstDifferenze", 16, 86, 608, 304);
    lstDifferenze->setColumnCount(3);
    lstDifferenze->setHorizontalHeaderLabels(
        {QStringLiteral("Campo"), QStringLiteral("La vostra versione"), QStringLiteral("La loro versione")});
    lstDifferenze->verticalHeader()->hide();
    lstDifferenze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstDifferenze->setSelectionMode(QAbstractItemView::NoSelection);
    lstDifferenze->setWordWrap(true);
    lstDifferenze->setFont(Carattere("Verdana", 12));
    // Only the field column has a fixed width; the two versions split what is left equally.
    lstDifferenze->setColumnWidth(0, 150);
    lstDifferenze->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lstDifferenze->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    lstDifferenze->setRowCount(int(differenze.size()));
    for (int riga = 0; riga < differenze.size(); ++riga) {
        const Differenza &d = differenze[riga];
        const QString testi[] = {d.campo, d.tua, d.loro};
        for (int colonna = 0; colonna < 3; ++colonna) {
            auto *cella = new QTableWidgetItem(testi[colonna]);
            // The tooltip repeats the whole text, which a narrow cell may cut.
            cella->setToolTip(testi[colonna]);
            lstDifferenze->setItem(riga, colonna, cella);
        }
    }
    // Row heights are set only after every cell is filled, so wrapped texts get their full height.
    lstDifferenze->resizeRowsToContents();

    btnSovrascrivi = Pulsante(this, "btnSovrascrivi", 16, QStringLiteral("Sovrascrivi"));
    btnUsaLoro = Pulsante(this, "btnUsaLoro", 230, QStringLiteral("Usa la loro"));
    btnAnnulla = Pulsante(this, "btnAnnulla", 444, QStringLiteral("Annulla"));
    connect(btnSovrascrivi, &QPushButton::clicked, this, [this] { done(Sovrascrivi); });
    connect(btnUsaLoro, &QPushButton::clicked, this, [this] { done(UsaLaLoro); });
    connect(btnAnnulla, &QPushButton::clicked, this, [this] { done(Annulla); });
    // Annulla is the default, so pressing Enter writes nothing.
    btnAnnulla->setDefault(true);
    CentraSulloSchermo(this);
}

TfrmConflitto::Scelta TfrmConflitto::Chiedi(QWidget *genitore, const QString &spiegazione,
                                            const QList<Differenza> &differenze)
{
    TfrmConflitto finestra(genitore, spiegazione, differenze);
    const int scelta = Orvanta().ApriModale(finestra);
    // Any other code, such as a value from a test hook, becomes Annulla; closing the window gives
    // 0, which already is Annulla.
    return scelta == Sovrascrivi || scelta == UsaLaLoro ? Scelta(scelta) : Annulla;
}
