#pragma once
// The help window, a service for other windows: the opener sets the topic's
// title and text, then shows it modally.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

class TfrmGuida : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *genitore);

    // Opens the help window owned by genitore with one topic, modally.
    static void Mostra(QWidget *genitore, const QString &titolo, const QString &testo);

    QLabel *lblTitolo = nullptr;
    QPlainTextEdit *txtGuida = nullptr;
};
