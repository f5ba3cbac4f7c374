/*
 * A help dialog with a title label above a read-only text area; Mostra fills both and opens it
 * modally.
 */
#include "access/TfrmGuida.h"

#include "app/UiApplicazione.h"
#include "app/UiForme.h"

#include <QLabel>
#include <QPlainTextEdit>

TfrmGuida::TfrmGuida(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    lblTitolo = Crea<QLabel>(this, "lblTitolo", 8, 104);
    lblTitolo->setText(QStringLiteral("Argomento della guida."));
    txtGuida = Crea<QPlainTextEdit>(this, "txtGuida", 8, 128, 625, 350);
    txtGuida->setReadOnly(true);
}

void TfrmGuida::Mostra(QWidget *genitore, const QString &titolo, const QString &testo)
{
    // The dialog lives on the stack, so it exists only for the length of this call.
    TfrmGuida finestra(genitore);
    finestra.lblTitolo->setText(titolo);
    finestra.txtGuida->setPlainText(testo);
    Orvanta().ApriModale(finestra);
}
