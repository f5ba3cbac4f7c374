#include "manutenzione/ui/TfrmManutenzione.h"

#include "access/Accesso.h"
#include "access/ArchivioPassword.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "manutenzione/Copia.h"
#include "manutenzione/Esporta.h"
#include "manutenzione/Verifica.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// A progress callback that moves barra and lets the window repaint.
Manutenzione::Avanzamento Su(QProgressBar *barra)
{
    barra->setValue(0);
    return [barra](qint64 fatti, qint64 totale) {
        barra->setMaximum(1000);
        barra->setValue(static_cast<int>(totale > 0 ? fatti * 1000 / totale : 0));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

const QList<FiltroFile> FiltroZip {{QStringLiteral("Copia di sicurezza (*.zip)"), {QStringLiteral("*.zip")}}};

} // namespace

TfrmManutenzione::TfrmManutenzione(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmManutenzione"));
    setWindowTitle(QStringLiteral(" Orvanta - manutenzione archivi"));
    FinestraFissa(this, 560, 520);
    SfondoGradiente(this, QColor(0x46, 0x82, 0xB4), Qt::white);
    const QFont font = Carattere("Verdana", 12);

    shpLogo = Crea<TRettangolo>(this, "shpLogo", 20, 8, 520, 66);
    shpLogo->impostaRiempimento(Qt::white);
    shpLogo->impostaBordo(QColor(0x84, 0xAD, 0xD0));
    imgLogo = Crea<TImmagine>(this, "imgLogo", 84, 14, 392, 54);
    imgLogo->caricaRisorsa(QStringLiteral(":/access/logo_esteso.svg"));
    lblPassword = Etichetta(this, "lblPassword", QRect(20, 88, 120, 24), QStringLiteral("Password:"), font, QString(),
                            Qt::AlignLeft);
    txtPassword = Crea<QLineEdit>(this, "txtPassword", 140, 86, 250, 28);
    txtPassword->setFont(font);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = Crea<QPushButton>(this, "cmdOK", 400, 84, 140, 32);
    cmdOK->setFont(font);
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);

    const auto comando = [&](const char *nome, const char *barra, int y, const QString &testo, QPushButton *&cmd,
                             QProgressBar *&prg) {
        cmd = Crea<QPushButton>(this, nome, 20, y, 250, 34);
        cmd->setFont(font);
        cmd->setText(testo);
        cmd->setCursor(Qt::PointingHandCursor);
        prg = Crea<QProgressBar>(this, barra, 285, y + 5, 255, 24);
        prg->setRange(0, 1000);
        prg->setValue(0);
        prg->setTextVisible(false);
    };
    comando("cmdVerifica", "prgVerifica", 136, QStringLiteral("Verifica archivi"), cmdVerifica, prgVerifica);
    comando("cmdCopia", "prgCopia", 180, QStringLiteral("Copia di sicurezza"), cmdCopia, prgCopia);
    comando("cmdRipristina", "prgRipristina", 224, QStringLiteral("Ripristina"), cmdRipristina, prgRipristina);
    comando("cmdEsporta", "prgEsporta", 268, QStringLiteral("Esporta per foglio di calcolo"), cmdEsporta, prgEsporta);

    lstRisultati = Crea<QPlainTextEdit>(this, "lstRisultati", 20, 318, 520, 140);
    lstRisultati->setReadOnly(true);
    lstRisultati->setFont(Carattere("Verdana", 11));
    cmdEsci = Crea<QPushButton>(this, "cmdEsci", 400, 470, 140, 34);
    cmdEsci->setFont(font);
    cmdEsci->setText(QStringLiteral("Esci"));
    cmdEsci->setCursor(Qt::PointingHandCursor);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmManutenzione::cmdOKClick);
    connect(txtPassword, &QLineEdit::returnPressed, this, &TfrmManutenzione::cmdOKClick);
    connect(cmdVerifica, &QPushButton::clicked, this, &TfrmManutenzione::cmdVerificaClick);
    connect(cmdCopia, &QPushButton::clicked, this, &TfrmManutenzione::cmdCopiaClick);
    connect(cmdRipristina, &QPushButton::clicked, this, &TfrmManutenzione::cmdRipristinaClick);
    connect(cmdEsporta, &QPushButton::clicked, this, &TfrmManutenzione::cmdEsportaClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmManutenzione::cmdEsciClick);
    abilitaComandi(false);
    CentraSulloSchermo(this);
}

void TfrmManutenzione::abilitaComandi(bool abilitati)
{
    for (QPushButton *cmd : {cmdVerifica, cmdCopia, cmdRipristina, cmdEsporta})
        cmd->setEnabled(abilitati);
    lblPassword->setEnabled(!abilitati);
    txtPassword->setEnabled(!abilitati);
    cmdOK->setEnabled(!abilitati);
}

void TfrmManutenzione::mostra(const QStringList &righe)
{
    lstRisultati->setPlainText(righe.join(u'\n'));
}

void TfrmManutenzione::cmdOKClick()
{
    switch (ArchivioPassword::VerificaPassword(Orvanta().cartellaProgramma(), txtPassword->text())) {
    case ArchivioPassword::Verifica::Giusta:
        txtPassword->clear();
        abilitaComandi(true);
        cmdVerifica->setFocus(Qt::OtherFocusReason);
        break;
    case ArchivioPassword::Verifica::Errata:
        Orvanta().messaggi().messaggio(Accesso::MsgPasswordErrata);
        txtPassword->clear();
        txtPassword->setFocus(Qt::OtherFocusReason);
        break;
    case ArchivioPassword::Verifica::ErroreLettura:
        Orvanta().messaggi().messaggio(Accesso::MsgErroreLetturaPassword);
        break;
    }
}

void TfrmManutenzione::cmdVerificaClick()
{
    const QString cartella = Orvanta().cartellaProgramma();
    Manutenzione::RiprendiRipristino(cartella);
    const auto esito = Manutenzione::Verifica(cartella, Orvanta().annoCorrente(), Su(prgVerifica));
    const QString sintesi = QStringLiteral("Verifica: %1 schede, %2 lavori, %3 problemi.")
                                .arg(esito.schede)
                                .arg(esito.lavori)
                                .arg(esito.rilievi.size());
    mostra(esito.rilievi + QStringList {sintesi});
    if (esito.rilievi.isEmpty())
        Orvanta().messaggi().informazione(sintesi);
    else
        Orvanta().messaggi().avviso(sintesi);
}

void TfrmManutenzione::cmdCopiaClick()
{
    const QDateTime adesso = QDateTime::currentDateTime();
    const QString destinazione = Orvanta().dialoghi().salva(this, QStringLiteral("Salva la copia di sicurezza"),
                                                            FiltroZip, Manutenzione::NomeCopia(adesso));
    if (destinazione.isEmpty())
        return;
    const auto esito = Manutenzione::Copia(Orvanta().cartellaProgramma(), destinazione, adesso, Su(prgCopia));
    mostra({esito.messaggio});
    esito.riuscita ? Orvanta().messaggi().informazione(esito.messaggio) : Orvanta().messaggi().errore(esito.messaggio);
}

void TfrmManutenzione::cmdRipristinaClick()
{
    const QString zip =
        Orvanta().dialoghi().apri(this, QStringLiteral("Scegliere la copia da ripristinare"), FiltroZip);
    if (zip.isEmpty())
        return;
    const auto info = Manutenzione::ControllaCopia(zip, Su(prgRipristina));
    if (!info.valida) {
        mostra({info.messaggio});
        Orvanta().messaggi().errore(QStringLiteral("Ripristino non eseguito: ") + info.messaggio);
        return;
    }
    if (!Orvanta().messaggi().conferma(
            QStringLiteral(
                "Ripristinare la copia del %1, con %2 schede?\r\n\r\nI dati attuali saranno prima salvati in "
                "una copia nella cartella %3.")
                .arg(info.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")))
                .arg(info.schede)
                .arg(Manutenzione::CartellaCopieRipristino)))
        return;
    const auto esito =
        Manutenzione::Ripristina(Orvanta().cartellaProgramma(), zip, QDateTime::currentDateTime(), Su(prgRipristina));
    mostra({esito.messaggio});
    esito.riuscita ? Orvanta().messaggi().informazione(esito.messaggio) : Orvanta().messaggi().errore(esito.messaggio);
}

void TfrmManutenzione::cmdEsportaClick()
{
    const QString scelto = Orvanta().dialoghi().salva(this, QStringLiteral("Cartella in cui esportare"),
                                                      {{QStringLiteral("File CSV (*.csv)"), {QStringLiteral("*.csv")}}},
                                                      Manutenzione::NomeCsvSchede);
    if (scelto.isEmpty())
        return;
    const auto esito = Manutenzione::Esporta(Orvanta().cartellaProgramma(), QFileInfo(scelto).absolutePath(),
                                             Orvanta().annoCorrente(), Su(prgEsporta));
    mostra({esito.messaggio});
    esito.riuscita ? Orvanta().messaggi().informazione(esito.messaggio) : Orvanta().messaggi().errore(esito.messaggio);
}

void TfrmManutenzione::cmdEsciClick()
{
    close();
}
