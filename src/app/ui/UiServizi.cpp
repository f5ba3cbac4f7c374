#include "app/ui/UiServizi.h"

#include "app/ComandoShell.h"
#include "app/ui/UiForme.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

const QString MessaggioAccessoArchivio =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

namespace {

// A message box whose client area stands in the middle of the screen, like
// every other centred window. Qt's own placement of a box without a parent
// guesses the frame from other windows and leaves it above the middle.
class BoxCentrato : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *evento) override
    {
        QMessageBox::showEvent(evento); // fixes the box's size, then Qt's placement
        if (!evento->spontaneous())
            CentraSulloSchermo(this);
    }
};

int Mostra(QMessageBox::Icon icona, const QString &titolo, const QString &testo, QMessageBox::StandardButtons pulsanti)
{
    BoxCentrato box(icona, titolo, testo, pulsanti);
    box.setWindowModality(Qt::ApplicationModal);
    const std::pair<QMessageBox::StandardButton, const char16_t *> nomi[] = {{QMessageBox::Ok, u"OK"},
                                                                             {QMessageBox::Cancel, u"Annulla"},
                                                                             {QMessageBox::Yes, u"Sì"},
                                                                             {QMessageBox::No, u"No"}};
    for (const auto &[pulsante, nome] : nomi) {
        if (QAbstractButton *b = box.button(pulsante))
            b->setText(QString::fromUtf16(nome));
    }
    return box.exec();
}

// Qt separates the patterns of a filter by blanks only: in "(*.jpg; *.jpeg)"
// the pattern "*.jpg;" would match no file, so semicolons become blanks.
QString FiltriQt(const QStringList &filtri)
{
    QStringList risultato;
    for (QString filtro : filtri) {
        const qsizetype aperta = filtro.lastIndexOf(u'(');
        if (aperta >= 0 && filtro.endsWith(u')')) {
            QString schemi = filtro.mid(aperta + 1, filtro.size() - aperta - 2);
            schemi.replace(u';', u' ');
            filtro = filtro.left(aperta + 1) + schemi.simplified() + u')';
        }
        risultato << filtro;
    }
    return risultato.join(u";;");
}

} // namespace

void MessaggiQt::avviso(const QString &testo)
{
    Mostra(QMessageBox::Warning, QStringLiteral("Avviso"), testo, QMessageBox::Ok | QMessageBox::Cancel);
}

void MessaggiQt::errore(const QString &testo)
{
    Mostra(QMessageBox::Critical, QStringLiteral("Errore"), testo, QMessageBox::Ok | QMessageBox::Cancel);
}

void MessaggiQt::informazione(const QString &testo)
{
    Mostra(QMessageBox::Information, QStringLiteral("Informazione"), testo, QMessageBox::Ok | QMessageBox::Cancel);
}

bool MessaggiQt::conferma(const QString &testo)
{
    return Mostra(QMessageBox::Question, QStringLiteral("Conferma"), testo, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void MessaggiQt::messaggio(const QString &testo)
{
    Mostra(QMessageBox::NoIcon, QStringLiteral("Orvanta"), testo, QMessageBox::Ok);
}

void ShellQt::apri(const QString &comando)
{
    QDesktopServices::openUrl(UrlDaComando(comando));
}

QString DialoghiFileQt::apri(QWidget *genitore, const QString &titolo, const QStringList &filtri)
{
    return QFileDialog::getOpenFileName(genitore, titolo, QString(), FiltriQt(filtri));
}

QString DialoghiFileQt::salva(QWidget *genitore, const QString &titolo, const QStringList &filtri,
                              const QString &nomeProposto)
{
    return QFileDialog::getSaveFileName(genitore, titolo, nomeProposto, FiltriQt(filtri));
}
