/*
 * Qt implementations of the message, shell and file-dialog seams. Every message box goes through
 * Mostra, which gives them all one look. The file dialogs hand their filters to Qt joined into a
 * single string.
 */
#include "app/UiServizi.h"

#include "app/ComandoShell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

const QString MessaggioAccessoArchivio = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

namespace {

int Mostra(QMessageBox::Icon icona, const QString &titolo, const QString &testo,
           QMessageBox::StandardButtons pulsanti)
{
    QMessageBox box(icona, titolo, testo, pulsanti); // no parent: centred on the screen
    box.setWindowModality(Qt::ApplicationModal);
    const std::pair<QMessageBox::StandardButton, const char16_t *> nomi[] = {
        {QMessageBox::Ok, u"OK"}, {QMessageBox::Cancel, u"Annulla"},
        {QMessageBox::Yes, u"Sì"}, {QMessageBox::No, u"No"}};
    for (const auto &[pulsante, nome] : nomi) {
        // button() returns null for buttons not in pulsanti, so only the buttons shown get
        // renamed.
        if (QAbstractButton *b = box.button(pulsante))
            b->setText(QString::fromUtf16(nome));
    }
    // exec() returns the StandardButton pressed, which conferma compares with Yes.
    return box.exec();
}

} // namespace

void MessaggiQt::avviso(const QString &testo)
{
    // The result is ignored: OK and Annulla both just close the warning.
    Mostra(QMessageBox::Warning, QStringLiteral("Avviso"), testo, QMessageBox::Ok | QMessageBox::Cancel);
}

void MessaggiQt::errore(const QString &testo)
{
    Mostra(QMessageBox::Critical, QStringLiteral("Errore"), testo, QMessageBox::Ok | QMessageBox::Cancel);
}

void MessaggiQt::informazione(const QString &testo)
{
    Mostra(QMessageBox::Information, QStringLiteral("Informazione"), testo,
           QMessageBox::Ok | QMessageBox::Cancel);
}

bool MessaggiQt::conferma(const QString &testo)
{
    return Mostra(QMessageBox::Question, QStringLiteral("Conferma"), testo, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void MessaggiQt::messaggio(const QString &testo)
{
    // The plain message uses the program name as its title and offers only OK.
    Mostra(QMessageBox::NoIcon, QStringLiteral("Orvanta"), testo, QMessageBox::Ok);
}

void ShellQt::apri(const QString &comando)
{
    QDesktopServices::openUrl(UrlDaComando(comando));
}

QString DialoghiFileQt::apri(QWidget *genitore, const QString &titolo, const QStringList &filtri)
{
    // ";;" is the separator Qt expects between filters; a cancelled dialog gives an empty string.
    return QFileDialog::getOpenFileName(genitore, titolo, QString(), filtri.join(u";;"));
}

QString DialoghiFileQt::salva(QWidget *genitore, const QString &titolo, const QStringList &filtri,
                              const QString &nomeProposto)
{
    // nomeProposto goes in Qt's directory argument, which may also carry the suggested file name.
    return QFileDialog::getSaveFileName(genitore, titolo, nomeProposto, filtri.join(u";;"));
}
