#include "app/ui/UiServizi.h"

#include "app/ComandoShell.h"
#include "app/ui/UiForme.h"
#include "archive/ErroreAccesso.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

const QString MessaggioAccessoArchivio =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

const QString MessaggioBlocchiNonSupportati = QStringLiteral(
    "Attenzione: il disco su cui si trova la cartella del programma non permette di bloccare i file durante il "
    "salvataggio, e senza blocchi due postazioni potrebbero sovrascrivere l'una le modifiche dell'altra. "
    "Il salvataggio non è stato eseguito.\n\r\n\r"
    "Conservare la cartella su una condivisione di rete che gestisca i blocchi dei file (SMB, o NFS con il "
    "servizio dei blocchi attivo) oppure su un disco locale.");

QString MessaggioAccesso(const ErroreAccesso &errore)
{
    return errore.motivo() == ErroreAccesso::Motivo::BloccoNonSupportato ? MessaggioBlocchiNonSupportati
                                                                         : MessaggioAccessoArchivio;
}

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

// Qt's file dialog reads a filter's patterns from the parentheses at the end
// of its text, split at blanks only, so "(*.jpg; *.jpeg)" would give the
// pattern "*.jpg;", which lists no file. The dialog is therefore handed each
// filter in Qt's own form, built from its patterns, and its list of filters
// then shows the texts as written. Qt's own dialog is used, not the
// desktop's, since only there the shown text can be set.
QString FiltroQt(const FiltroFile &filtro)
{
    QString nome = filtro.testo;
    const qsizetype aperta = nome.lastIndexOf(u'(');
    if (aperta >= 0 && nome.endsWith(u')'))
        nome.truncate(aperta);
    return nome.trimmed() + u" (" + filtro.schemi.join(u' ') + u')';
}

void ImpostaFiltri(QFileDialog &dialogo, const QList<FiltroFile> &filtri)
{
    QStringList filtriQt;
    for (const FiltroFile &filtro : filtri)
        filtriQt << FiltroQt(filtro);
    dialogo.setNameFilters(filtriQt);
    // The dialog matches the files by its own list of filters and shows
    // the entries of this one, so a new text changes only what is read.
    if (auto *elenco = dialogo.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < elenco->count() && i < filtri.size(); ++i)
            elenco->setItemText(i, filtri[i].testo);
    }
}

QString Scegli(QFileDialog &dialogo)
{
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    return dialogo.selectedFiles().value(0);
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

QString DialoghiFileQt::apri(QWidget *genitore, const QString &titolo, const QList<FiltroFile> &filtri)
{
    QFileDialog dialogo(genitore, titolo);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    ImpostaFiltri(dialogo, filtri);
    return Scegli(dialogo);
}

QString DialoghiFileQt::salva(QWidget *genitore, const QString &titolo, const QList<FiltroFile> &filtri,
                              const QString &nomeProposto)
{
    QFileDialog dialogo(genitore, titolo);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave); // asks before replacing a file
    dialogo.setFileMode(QFileDialog::AnyFile);
    ImpostaFiltri(dialogo, filtri);
    dialogo.selectFile(nomeProposto);
    return Scegli(dialogo);
}

QString DialoghiFileQt::cartella(QWidget *genitore, const QString &titolo, const QString &iniziale)
{
    QFileDialog dialogo(genitore, titolo);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    if (!iniziale.isEmpty() && QFileInfo(iniziale).isDir())
        dialogo.setDirectory(iniziale);
    return Scegli(dialogo);
}
