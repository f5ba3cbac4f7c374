/*
 * A window for the maintenance commands. Until the right password is given, only the password
 * controls are enabled. Each command runs through avvia on m_lavoro: the other command buttons are
 * disabled, the pressed one turns into "Annulla" when the work can be stopped, and progress goes
 * to its bar. lavoroFinito puts the buttons back and calls the command's closing step. A restore
 * is two runs: a stoppable read of the zip, then, after confirmation, Ripristina, which cannot be
 * stopped. The automatic-copy settings are saved at every change. Closing during a run waits for
 * the run to end.
 */
#include "manutenzione/ui/TfrmManutenzione.h"

#include "access/Accesso.h"
#include "access/ArchivioPassword.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "app/ui/UiLavoro.h"
#include "manutenzione/Copia.h"
#include "manutenzione/CopiaAutomatica.h"
#include "manutenzione/Esporta.h"
#include "manutenzione/Ripristino.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <memory>

namespace {

const QList<FiltroFile> FiltroZip {{QStringLiteral("Copia di sicurezza (*.zip)"), {QStringLiteral("*.zip")}}};

const QString TestoAnnulla = QStringLiteral("Annulla");

} // namespace

// The widgets are laid out at fixed coordinates, and every command starts disabled until the
// password is accepted.
TfrmManutenzione::TfrmManutenzione(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmManutenzione"));
    setWindowTitle(QStringLiteral(" Orvanta - manutenzione archivi"));
    FinestraFissa(this, 560, 590);
    SfondoGradiente(this, QColor(0x46, 0x82, 0xB4), Qt::white);
    const QFont font = Carattere("Verdana", 12);
    const QFont piccolo = Carattere("Verdana", 11);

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

    // Builds a command button with its progress bar to the right. The bar ranges over 0..1000 with
    // no text.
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

    // The copy the main program takes when it ends.
    chkCopiaAutomatica = Crea<QCheckBox>(this, "chkCopiaAutomatica", 20, 318, 330, 26);
    chkCopiaAutomatica->setFont(piccolo);
    chkCopiaAutomatica->setText(QStringLiteral("Copia automatica alla chiusura di Orvanta"));
    lblCopie = Etichetta(this, "lblCopie", QRect(360, 320, 112, 22), QStringLiteral("Copie da tenere:"), piccolo,
                         QString(), Qt::AlignRight);
    spnCopie = Crea<QSpinBox>(this, "spnCopie", 480, 316, 60, 28);
    spnCopie->setFont(piccolo);
    // The spin box limits come from ImpostazioniCopiaAutomatica. The default value shows until
    // mostraImpostazioni loads the saved one.
    spnCopie->setRange(Manutenzione::ImpostazioniCopiaAutomatica::MinimoCopie,
                       Manutenzione::ImpostazioniCopiaAutomatica::MassimoCopie);
    spnCopie->setValue(Manutenzione::ImpostazioniCopiaAutomatica::CopiePredefinite);
    txtCartellaCopie = Crea<QLineEdit>(this, "txtCartellaCopie", 20, 352, 390, 28);
    txtCartellaCopie->setFont(piccolo);
    txtCartellaCopie->setReadOnly(true);
    txtCartellaCopie->setPlaceholderText(QStringLiteral("Nessuna cartella scelta"));
    cmdCartellaCopie = Crea<QPushButton>(this, "cmdCartellaCopie", 420, 350, 120, 32);
    cmdCartellaCopie->setFont(piccolo);
    cmdCartellaCopie->setText(QStringLiteral("Cartella..."));
    cmdCartellaCopie->setCursor(Qt::PointingHandCursor);

    lstRisultati = Crea<QPlainTextEdit>(this, "lstRisultati", 20, 394, 520, 134);
    lstRisultati->setReadOnly(true);
    lstRisultati->setFont(piccolo);
    cmdEsci = Crea<QPushButton>(this, "cmdEsci", 400, 540, 140, 34);
    cmdEsci->setFont(font);
    cmdEsci->setText(QStringLiteral("Esci"));
    cmdEsci->setCursor(Qt::PointingHandCursor);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmManutenzione::cmdOKClick);
    // Enter in the password field checks the password just as OK does.
    connect(txtPassword, &QLineEdit::returnPressed, this, &TfrmManutenzione::cmdOKClick);
    connect(cmdVerifica, &QPushButton::clicked, this, &TfrmManutenzione::cmdVerificaClick);
    connect(cmdCopia, &QPushButton::clicked, this, &TfrmManutenzione::cmdCopiaClick);
    connect(cmdRipristina, &QPushButton::clicked, this, &TfrmManutenzione::cmdRipristinaClick);
    connect(cmdEsporta, &QPushButton::clicked, this, &TfrmManutenzione::cmdEsportaClick);
    connect(chkCopiaAutomatica, &QCheckBox::clicked, this, &TfrmManutenzione::chkCopiaAutomaticaClick);
    // Every change of value, arrows included, saves the settings.
    connect(spnCopie, &QSpinBox::valueChanged, this, &TfrmManutenzione::spnCopieChange);
    connect(cmdCartellaCopie, &QPushButton::clicked, this, &TfrmManutenzione::cmdCartellaCopieClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmManutenzione::cmdEsciClick);
    // m_lavoro runs every command. There is one at a time, so a new command is refused by the
    // buttons while another runs.
    m_lavoro = new TLavoro(this);
    abilitaComandi(false);
    CentraSulloSchermo(this);
}

TfrmManutenzione::~TfrmManutenzione()
{
    // A command still running is stopped where it can be, and waited for
    // while the window is still whole: a restore that has begun replacing
    // files is never cut short.
    delete m_lavoro;
}

bool TfrmManutenzione::inCorso() const
{
    return m_lavoro->inCorso();
}

Manutenzione::Annullamento *TfrmManutenzione::annullamento()
{
    return &m_lavoro->annullamento();
}

void TfrmManutenzione::abilitaComandi(bool abilitati)
{
    // m_accesso remembers whether the password was accepted, so that lavoroFinito can restore the
    // same enabled state after a run. The password controls take the opposite state.
    m_accesso = abilitati;
    for (QWidget *w :
         std::initializer_list<QWidget *> {cmdVerifica, cmdCopia, cmdRipristina, cmdEsporta, chkCopiaAutomatica,
                                           lblCopie, spnCopie, txtCartellaCopie, cmdCartellaCopie})
        w->setEnabled(abilitati);
    lblPassword->setEnabled(!abilitati);
    txtPassword->setEnabled(!abilitati);
    cmdOK->setEnabled(!abilitati);
}

void TfrmManutenzione::mostra(const QStringList &righe)
{
    lstRisultati->setPlainText(righe.join(u'\n'));
}

void TfrmManutenzione::mostraEsito(bool riuscita, const QString &messaggio)
{
    // The message always goes to the list. A message box follows only when the user did not stop
    // the run.
    mostra({messaggio});
    // What the user stopped needs no message box.
    if (m_annullato)
        return;
    riuscita ? Orvanta().messaggi().informazione(messaggio) : Orvanta().messaggi().errore(messaggio);
}

bool TfrmManutenzione::cartellaPronta()
{
    // Runs before every command. It finishes or undoes a restore that was interrupted. If the old
    // data cannot all be put back, the command does not start and the reason is shown in the list
    // and in an error box.
    const QString cartella = Orvanta().cartellaProgramma();
    if (Manutenzione::RiprendiRipristino(cartella))
        return true;
    const QString messaggio = Manutenzione::MessaggioRipresaFallita(cartella);
    mostra({messaggio});
    Orvanta().messaggi().errore(messaggio);
    return false;
}

void TfrmManutenzione::avvia(QPushButton *cmd, QProgressBar *barra, bool annullabile,
                             std::function<void(const Manutenzione::Avanzamento &)> lavoro, std::function<void()> fine)
{
    m_annullato = false;
    m_annullabile = annullabile;
    m_cmdInCorso = cmd;
    // The caption is saved so that lavoroFinito can restore it after the button has served as
    // "Annulla".
    m_testoInCorso = cmd->text();
    // Only the pressed button stays enabled, and only when the run can be stopped, so it can act
    // as the cancel button. For a restore, all four are disabled. The automatic-copy controls stay
    // as they were.
    for (QPushButton *c : {cmdVerifica, cmdCopia, cmdRipristina, cmdEsporta})
        c->setEnabled(c == cmd && annullabile);
    cmdEsci->setEnabled(false);
    if (annullabile)
        cmd->setText(TestoAnnulla);
    barra->setValue(0);
    mostra({QStringLiteral("In corso...")});
    // TLavoro receives the work, a progress callback that moves this command's bar, and a closing
    // step that ends in lavoroFinito.
    m_lavoro->avvia(
        std::move(lavoro), [barra](int valore) { barra->setValue(valore); },
        [this, fine = std::move(fine)] { lavoroFinito(fine); });
}

void TfrmManutenzione::lavoroFinito(const std::function<void()> &fine)
{
    // m_annullato is read before the closing step runs, so mostraEsito and the closing lambdas can
    // tell a stopped run from a finished one.
    m_annullato = m_lavoro->annullato();
    m_cmdInCorso->setText(m_testoInCorso);
    m_cmdInCorso = nullptr;
    abilitaComandi(m_accesso);
    cmdEsci->setEnabled(true);
    // After a stop asked by closing the window, the closing step is skipped, so no result boxes
    // appear.
    if (fine && !(m_chiudiAllaFine && m_annullato))
        fine();
    // The closing step may start another run: after confirmation, the restore's first step starts
    // Ripristina. The window then stays open and m_chiudiAllaFine stays set until that run ends.
    if (m_chiudiAllaFine && !m_lavoro->inCorso()) {
        m_chiudiAllaFine = false;
        close();
    }
}

void TfrmManutenzione::cmdOKClick()
{
    // There are three outcomes. A wrong password clears the field and puts the focus back in it. A
    // read error leaves what was typed.
    switch (ArchivioPassword::VerificaPassword(Orvanta().cartellaProgramma(), txtPassword->text())) {
    case ArchivioPassword::Verifica::Giusta:
        txtPassword->clear();
        abilitaComandi(true);
        mostraImpostazioni();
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
    // While a run is going, pressing its button again stops it.
    if (m_lavoro->inCorso()) {
        m_lavoro->annulla();
        return;
    }
    if (!cartellaPronta())
        return;
    const QString cartella = Orvanta().cartellaProgramma();
    const int anno = Orvanta().annoCorrente();
    // The result is shared between the work and its closing step, and lives as long as either of
    // them holds it.
    auto esito = std::make_shared<Manutenzione::EsitoVerifica>();
    avvia(
        cmdVerifica, prgVerifica, true,
        [this, cartella, anno, esito](const Manutenzione::Avanzamento &avanzamento) {
            *esito = Manutenzione::Verifica(cartella, anno, avanzamento, annullamento());
        },
        [this, esito] {
            if (esito->annullata) {
                mostra({QStringLiteral("Verifica annullata.")});
                return;
            }
            const QString sintesi = QStringLiteral("Verifica: %1 schede, %2 lavori, %3 problemi.")
                                        .arg(esito->schede)
                                        .arg(esito->lavori)
                                        .arg(esito->rilievi.size());
            mostra(esito->rilievi + QStringList {sintesi});
            // The summary shows as information when nothing was found and as a warning otherwise.
            // The findings come first in the list, with the summary last.
            if (esito->rilievi.isEmpty())
                Orvanta().messaggi().informazione(sintesi);
            else
                Orvanta().messaggi().avviso(sintesi);
        });
}

void TfrmManutenzione::cmdCopiaClick()
{
    if (m_lavoro->inCorso()) {
        m_lavoro->annulla();
        return;
    }
    if (!cartellaPronta())
        return;
    // The time is taken once and used both for the proposed file name and for the copy.
    const QDateTime adesso = Orvanta().orologio().adesso();
    const QString destinazione = Orvanta().dialoghi().salva(this, QStringLiteral("Salva la copia di sicurezza"),
                                                            FiltroZip, Manutenzione::NomeCopia(adesso));
    // An empty path means the save dialog was cancelled, and nothing runs.
    if (destinazione.isEmpty())
        return;
    const QString cartella = Orvanta().cartellaProgramma();
    auto esito = std::make_shared<Manutenzione::EsitoOperazione>();
    avvia(
        cmdCopia, prgCopia, true,
        [this, cartella, destinazione, adesso, esito](const Manutenzione::Avanzamento &avanzamento) {
            *esito = Manutenzione::Copia(cartella, destinazione, adesso, avanzamento, annullamento());
        },
        [this, esito] { mostraEsito(esito->riuscita, esito->messaggio); });
}

void TfrmManutenzione::cmdRipristinaClick()
{
    if (m_lavoro->inCorso()) {
        m_lavoro->annulla();
        return;
    }
    if (!cartellaPronta())
        return;
    const QString zip =
        Orvanta().dialoghi().apri(this, QStringLiteral("Scegliere la copia da ripristinare"), FiltroZip);
    if (zip.isEmpty())
        return;
    // The copy is read back whole first (this may be stopped); once the user
    // confirms, the restore runs to its end.
    auto info = std::make_shared<Manutenzione::InfoCopia>();
    avvia(
        cmdRipristina, prgRipristina, true,
        [this, zip, info](const Manutenzione::Avanzamento &avanzamento) {
            *info = Manutenzione::ControllaCopia(zip, avanzamento, annullamento());
        },
        [this, zip, info] {
            // The user stopped the read of the zip before anything was touched.
            if (m_annullato) {
                mostra({QStringLiteral("Ripristino annullato: i dati non sono stati toccati.")});
                return;
            }
            if (!info->valida) {
                mostra({info->messaggio});
                Orvanta().messaggi().errore(QStringLiteral("Ripristino non eseguito: ") + info->messaggio);
                return;
            }
            // Declining leaves the data untouched. The message names the backup's date and card
            // count, as read by ControllaCopia.
            if (!Orvanta().messaggi().conferma(
                    QStringLiteral(
                        "Ripristinare la copia del %1, con %2 schede?\r\n\r\nI dati attuali saranno prima salvati "
                        "in una copia nella cartella %3.")
                        .arg(info->quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")))
                        .arg(info->schede)
                        .arg(Manutenzione::CartellaCopieRipristino))) {
                mostra({QStringLiteral("Ripristino non eseguito.")});
                return;
            }
            const QString cartella = Orvanta().cartellaProgramma();
            // The time is taken after confirmation, so the backup of the current data carries the
            // moment the restore begins.
            const QDateTime adesso = Orvanta().orologio().adesso();
            auto esito = std::make_shared<Manutenzione::EsitoOperazione>();
            // A second run started from inside the first one's closing step, with annullabile
            // false: the button stays disabled, and closing the window waits for the end.
            avvia(
                cmdRipristina, prgRipristina, false,
                [cartella, zip, adesso, esito](const Manutenzione::Avanzamento &avanzamento) {
                    *esito = Manutenzione::Ripristina(cartella, zip, adesso, avanzamento);
                },
                [this, esito] { mostraEsito(esito->riuscita, esito->messaggio); });
        });
}

void TfrmManutenzione::cmdEsportaClick()
{
    if (m_lavoro->inCorso()) {
        m_lavoro->annulla();
        return;
    }
    if (!cartellaPronta())
        return;
    const QString scelto = Orvanta().dialoghi().salva(this, QStringLiteral("Cartella in cui esportare"),
                                                      {{QStringLiteral("File CSV (*.csv)"), {QStringLiteral("*.csv")}}},
                                                      Manutenzione::NomeCsvSchede);
    if (scelto.isEmpty())
        return;
    const QString cartella = Orvanta().cartellaProgramma();
    // Only the folder of the chosen file is passed to Esporta. The file name proposed is
    // NomeCsvSchede.
    const QString destinazione = QFileInfo(scelto).absolutePath();
    const int anno = Orvanta().annoCorrente();
    auto esito = std::make_shared<Manutenzione::EsitoOperazione>();
    avvia(
        cmdEsporta, prgEsporta, true,
        [this, cartella, destinazione, anno, esito](const Manutenzione::Avanzamento &avanzamento) {
            *esito = Manutenzione::Esporta(cartella, destinazione, anno, avanzamento, annullamento());
        },
        [this, esito] { mostraEsito(esito->riuscita, esito->messaggio); });
}

void TfrmManutenzione::mostraImpostazioni()
{
    const auto impostazioni = Manutenzione::LeggiCopiaAutomatica(Orvanta().cartellaProgramma());
    // Blocking signals keeps setValue from calling spnCopieChange and saving while the saved
    // values are being loaded.
    const QSignalBlocker b1(chkCopiaAutomatica), b2(spnCopie);
    chkCopiaAutomatica->setChecked(impostazioni.attiva);
    spnCopie->setValue(impostazioni.copie);
    txtCartellaCopie->setText(QDir::toNativeSeparators(impostazioni.cartella));
}

void TfrmManutenzione::salvaImpostazioni()
{
    Manutenzione::ImpostazioniCopiaAutomatica impostazioni;
    impostazioni.attiva = chkCopiaAutomatica->isChecked();
    // The folder is shown with native separators but saved with '/'.
    impostazioni.cartella = QDir::fromNativeSeparators(txtCartellaCopie->text());
    impostazioni.copie = spnCopie->value();
    const QString cartella = Orvanta().cartellaProgramma();
    if (!Manutenzione::SalvaCopiaAutomatica(cartella, impostazioni)) {
        Orvanta().messaggi().errore(
            QStringLiteral("Non è stato possibile salvare l'impostazione della copia automatica in %1.")
                .arg(QDir::toNativeSeparators(QDir(cartella).filePath(Manutenzione::NomeFileCopiaAutomatica))));
        // After a failed save, the controls are reloaded so that they show what is stored.
        mostraImpostazioni();
        return;
    }
    mostra({impostazioni.attiva
                ? QStringLiteral("Alla chiusura di Orvanta sarà fatta una copia di sicurezza in %1; saranno tenute "
                                 "le %2 più recenti.")
                      .arg(txtCartellaCopie->text())
                      .arg(impostazioni.copie)
                : QStringLiteral("Copia automatica disattivata.")});
}

void TfrmManutenzione::chkCopiaAutomaticaClick()
{
    // Turning the copy on without an existing folder asks for one. If the choice is cancelled or
    // unsuitable, the box is unchecked and nothing is saved, so the stored setting stays as it
    // was.
    if (chkCopiaAutomatica->isChecked() && !QFileInfo(QDir::fromNativeSeparators(txtCartellaCopie->text())).isDir()) {
        const QString scelta = Orvanta().dialoghi().cartella(this, QStringLiteral("Cartella delle copie automatiche"),
                                                             QDir::fromNativeSeparators(txtCartellaCopie->text()));
        if (scelta.isEmpty() || !cartellaCopieAdatta(scelta)) {
            chkCopiaAutomatica->setChecked(false);
            return;
        }
        txtCartellaCopie->setText(QDir::toNativeSeparators(QDir(scelta).absolutePath()));
    }
    salvaImpostazioni();
}

void TfrmManutenzione::spnCopieChange()
{
    salvaImpostazioni();
}

void TfrmManutenzione::cmdCartellaCopieClick()
{
    const QString scelta = Orvanta().dialoghi().cartella(this, QStringLiteral("Cartella delle copie automatiche"),
                                                         QDir::fromNativeSeparators(txtCartellaCopie->text()));
    if (scelta.isEmpty() || !cartellaCopieAdatta(scelta))
        return;
    txtCartellaCopie->setText(QDir::toNativeSeparators(QDir(scelta).absolutePath()));
    salvaImpostazioni();
}

bool TfrmManutenzione::cartellaCopieAdatta(const QString &cartella)
{
    // ProblemaCartellaCopie judges the chosen folder against the program folder. An empty answer
    // means the folder is accepted.
    const QString problema = Manutenzione::ProblemaCartellaCopie(Orvanta().cartellaProgramma(), cartella);
    if (problema.isEmpty())
        return true;
    Orvanta().messaggi().errore(QStringLiteral("Questa cartella non può ricevere le copie automatiche: ") + problema);
    return false;
}

void TfrmManutenzione::cmdEsciClick()
{
    close();
}

// With no run going, the window closes at once.
void TfrmManutenzione::closeEvent(QCloseEvent *evento)
{
    if (!m_lavoro->inCorso()) {
        evento->accept();
        return;
    }
    // The window closes once the command has stopped (or, for a restore
    // under way, ended).
    evento->ignore();
    // lavoroFinito sees this flag and closes the window when the run ends. A stoppable run is
    // stopped now; a restore is left to finish.
    m_chiudiAllaFine = true;
    if (m_annullabile)
        m_lavoro->annulla();
    else
        mostra({QStringLiteral("Il ripristino è in corso: la finestra si chiuderà appena sarà finito.")});
}
