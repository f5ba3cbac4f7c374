/*
 * Dialog that attaches up to three documents to a card. Each slot holds a file name, chosen with
 * Sfoglia and copied into the documents folder shared by all cards, plus a free description.
 * Copies run on a worker through TLavoro under a progress box, and m_copiaInCorso blocks browsing,
 * applying and closing while one runs. Applica writes the six trimmed texts into the registry
 * window's hidden labels, but only when lblMemory carries the registry's mark; Annulla discards
 * them.
 */
#include "registry/ui/TfrmAllegaCartella.h"

#include "app/FileSicuro.h"
#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "app/ui/UiLavoro.h"
#include "registry/Allegati.h"
#include "registry/RegoleAnagrafica.h"
#include "registry/ui/TfrmDipendenti.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

namespace {

const QColor BluAcciaio(0x46, 0x82, 0xB4);
const QColor Azzurro(0xA8, 0xCA, 0xE5);
// The top y of each slot's 113-pixel band; the bands are 120 apart, which leaves 7 pixels between
// them.
constexpr int CimaRiga[3] = {80, 200, 320};

QPushButton *Pulsante(QWidget *genitore, const QByteArray &nome, QRect area, const QString &testo)
{
    auto *pulsante = Crea<QPushButton>(genitore, nome.constData(), area.x(), area.y(), area.width(), area.height());
    pulsante->setText(testo);
    pulsante->setFont(Carattere("Verdana", 12));
    pulsante->setCursor(Qt::PointingHandCursor);
    return pulsante;
}

// Object name of a slot's control: Nome("txtFile", 0) gives "txtFile01". The fixed "0" yields two
// digits only for slots 0 to 8.
QByteArray Nome(const char *radice, int riga)
{
    return radice + QByteArray("0") + QByteArray::number(riga + 1);
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmAllegaCartella"));
    setWindowTitle(QString::fromUtf16(Allegati::Testi::Titolo));
    FinestraFissa(this, 634, 534);
    SfondoGradiente(this, BluAcciaio, Qt::white);

    panContainer = new TPannello(this, 609, 503);
    QWidget *p = panContainer;
    auto *riquadro = Crea<TRettangolo>(p, "shpBianco", 8, 8, 593, 433);
    riquadro->impostaRiempimento(Qt::white);
    riquadro->impostaBordo(Azzurro);
    imgIntestazione = Crea<TImmagine>(p, "imgIntestazione", 20, 20, 543, 49);
    imgIntestazione->caricaRisorsa(QStringLiteral(":/registry/allegati_intestazione.svg"));
    for (int riga = 0; riga < 3; ++riga)
        creaRiga(riga);
    btnAnnulla = Pulsante(p, "btnAnnulla", QRect(312, 456, 126, 32), QStringLiteral("Annulla"));
    btnApplica = Pulsante(p, "btnApplica", QRect(447, 456, 154, 32), QStringLiteral("Applica e chiudi"));
    lblMemory = Crea<QLabel>(p, "lblMemory", 0, 0);
    lblMemory->setText(QStringLiteral("lblMemory"));
    lblMemory->hide();

    // Named aliases of the slot controls, which btnApplicaClick reads as txtFile01 through
    // txtDesc03.
    txtFile01 = m_righe[0].file;
    txtDesc01 = m_righe[0].desc;
    btnSfoglia01 = m_righe[0].sfoglia;
    btnApri01 = m_righe[0].apri;
    imgCancella01 = m_righe[0].cancella;
    txtFile02 = m_righe[1].file;
    txtDesc02 = m_righe[1].desc;
    btnSfoglia02 = m_righe[1].sfoglia;
    btnApri02 = m_righe[1].apri;
    imgCancella02 = m_righe[1].cancella;
    txtFile03 = m_righe[2].file;
    txtDesc03 = m_righe[2].desc;
    btnSfoglia03 = m_righe[2].sfoglia;
    btnApri03 = m_righe[2].apri;
    imgCancella03 = m_righe[2].cancella;

    // Tab order: each slot's name, Sfoglia, Apri, description; then the two
    // closing buttons.
    QWidget *precedente = nullptr;
    // setTabOrder links pairs, so walking the widgets once and linking each one to the one before
    // builds the whole chain.
    for (const Riga &r : m_righe) {
        for (QWidget *w : {static_cast<QWidget *>(r.file), static_cast<QWidget *>(r.sfoglia),
                           static_cast<QWidget *>(r.apri), static_cast<QWidget *>(r.desc)}) {
            if (precedente)
                setTabOrder(precedente, w);
            precedente = w;
        }
    }
    setTabOrder(precedente, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    auto *convenzioni = new TConvenzioniInput(this);
    for (const Riga &r : m_righe) {
        convenzioni->sfondo(r.file);
        convenzioni->sfondo(r.desc);
        convenzioni->pulsante(r.sfoglia);
        convenzioni->pulsante(r.apri);
    }
    convenzioni->pulsante(btnAnnulla);
    convenzioni->pulsante(btnApplica);

    for (int riga = 0; riga < 3; ++riga) {
        const Riga &r = m_righe[riga];
        // Each lambda captures the slot index by value, so one handler serves all three slots.
        connect(r.sfoglia, &QPushButton::clicked, this, [this, riga] { btnSfogliaClick(riga); });
        connect(r.apri, &QPushButton::clicked, this, [this, riga] { btnApriClick(riga); });
        connect(r.cancella, &TImmagine::clicked, this, [this, riga] { imgCancellaClick(riga); });
        // Any change to the name, including the clear done by imgCancella, re-evaluates whether
        // Apri is enabled.
        connect(r.file, &QLineEdit::textChanged, this, [this, riga] { txtFileChange(riga); });
    }
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
    CentraSulloSchermo(this);
}

void TfrmAllegaCartella::creaRiga(int riga)
{
    QWidget *p = panContainer;
    // Controls are placed by offset from the slot's top: labels at +10 and +60, the name and
    // delete icon at +28, the buttons at +24 and the description at +78.
    const int y0 = CimaRiga[riga];
    const QString numero = QString::number(riga + 1);
    auto *sfondo = Crea<TRettangolo>(p, Nome("shpRiga", riga).constData(), 16, y0, 577, 113);
    sfondo->impostaRiempimento(Azzurro, Qt::white);
    sfondo->impostaBordo(Azzurro);

    const QFont didascalia = Carattere("Verdana", 11, true);
    const QString nero = QStringLiteral("color: black;");
    Etichetta(p, Nome("lblNome", riga).constData(), QRect(28, y0 + 10, 338, 16),
              u"Nome " + numero + u"° file allegato:", didascalia, nero, Qt::AlignLeft);
    Etichetta(p, Nome("lblDescrizione", riga).constData(), QRect(28, y0 + 60, 552, 16),
              u"Descrizione " + numero + u"° file allegato:", didascalia, nero, Qt::AlignLeft);

    Riga &r = m_righe[riga];
    r.file = Crea<QLineEdit>(p, Nome("txtFile", riga).constData(), 28, y0 + 28, 338, 22);
    // Read-only: the name changes only through Sfoglia, the delete icon, or code that sets it.
    r.file->setReadOnly(true);
    r.file->setFont(Carattere("Verdana", 12, true));
    QPalette grigio = r.file->palette();
    grigio.setColor(QPalette::Text, QColor(0x70, 0x70, 0x70));
    r.file->setPalette(grigio);
    r.cancella = Crea<TImmagine>(p, Nome("imgCancella", riga).constData(), 370, y0 + 28, 22, 22);
    r.cancella->caricaRisorsa(QStringLiteral(":/registry/cancella.svg"));
    r.cancella->impostaCliccabile(true);
    r.sfoglia = Pulsante(p, Nome("btnSfoglia", riga), QRect(400, y0 + 24, 86, 28), QStringLiteral("Sfoglia..."));
    r.apri = Pulsante(p, Nome("btnApri", riga), QRect(494, y0 + 24, 86, 28), QStringLiteral("Apri"));
    // Stays disabled until txtFileChange sees a non-blank name.
    r.apri->setEnabled(false);
    r.desc = Crea<QLineEdit>(p, Nome("txtDesc", riga).constData(), 28, y0 + 78, 552, 22);
    r.desc->setFont(Carattere("Verdana", 12, true));
}

void TfrmAllegaCartella::btnSfogliaClick(int riga)
{
    // No new copy starts while one is under way, even if a click arrives while its progress box is
    // up.
    if (m_copiaInCorso)
        return;
    const QString scelto =
        Orvanta().dialoghi().apri(this, QString::fromUtf16(Allegati::Testi::TitoloDialogo),
                                  {{QString::fromUtf16(Allegati::Testi::Filtro), {QStringLiteral("*")}}});
    if (scelto.isEmpty())
        return;
    // The trimmed base name of the chosen file; the folder part of the path is dropped.
    const QString originale = Testo::Rifila(QFileInfo(scelto).fileName());
    const QString cartella = Orvanta().cartellaProgramma();
    const QString documenti = Allegati::Cartella(cartella);
    int errore = 0;
    if (!FileSicuro::CreaCartella(documenti, &errore)) {
        Orvanta().messaggi().avviso(Allegati::Testi::CartellaNonCreata(documenti, errore));
        return;
    }
    // A name the card could not store whole is replaced by one it can; that
    // name never takes the place of another document of the folder.
    QString nome = Allegati::NomeMemorizzabile(originale);
    // Only a renamed file is checked for clashes: the predicate reports a candidate as taken when
    // a file of that name exists and is not the chosen file itself.
    if (nome != originale)
        nome = Allegati::NomeLibero(nome, [&](const QString &candidato) {
            const QString percorso = Allegati::Documento(cartella, candidato);
            return QFileInfo::exists(percorso) && !FileSicuro::StessoFile(scelto, percorso);
        });
    const QString destinazione = Allegati::Documento(cartella, nome);
    QLineEdit *slot = m_righe.at(riga).file;
    // The document chosen is the very one in the folder: nothing to copy,
    // and nothing to ask.
    if (FileSicuro::StessoFile(scelto, destinazione)) {
        slot->setText(nome);
        return;
    }
    // Recorded before copying so the failure message can tell a replaced file from a new one. When
    // the registry's position label holds no card number, 0 is passed to AltreSchede.
    const bool esistente = QFileInfo::exists(destinazione);
    // The folder is shared by all cards: the question says whose document
    // would be replaced.
    if (esistente
        && !Orvanta().messaggi().conferma(Allegati::Testi::DomandaSovrascrivi(Allegati::AltreSchede(
            cartella, nome, Anagrafica::NumeroScheda(Orvanta().frmDipendenti()->lblPosizione->text()).value_or(0))))) {
        // The slot names the file already in the folder.
        slot->setText(nome);
        return;
    }
    // errore carries the system code from the copy into the failure message.
    const FileSicuro::EsitoCopia esito = copia(scelto, destinazione, errore);
    if (esito != FileSicuro::EsitoCopia::Copiata) {
        // The slot keeps its former name: the card never names a file that
        // is not there.
        if (esito != FileSicuro::EsitoCopia::Annullata)
            Orvanta().messaggi().avviso(Allegati::Testi::CopiaFallita(esito, scelto, destinazione, errore, esistente));
        return;
    }
    slot->setText(nome);
    // The user is told only after a successful copy, and learns the name the card will store.
    if (nome != originale)
        Orvanta().messaggi().informazione(Allegati::Testi::NomeCambiato(originale, nome));
}

FileSicuro::EsitoCopia TfrmAllegaCartella::copia(const QString &sorgente, const QString &destinazione, int &errore)
{
    // The copy runs on a thread of its own so that the window keeps
    // answering; a progress box with "Annulla" shows up when it takes more
    // than half a second. Stopping it leaves nothing in the folder.
    m_copiaInCorso = true;
    // The result stays ScritturaFallita if the worker never assigns one.
    FileSicuro::EsitoCopia esito = FileSicuro::EsitoCopia::ScritturaFallita;
    {
        QProgressDialog avanzamento(QString::fromUtf16(Allegati::Testi::CopiaInCorso), QStringLiteral("Annulla"), 0,
                                    1000, this);
        avanzamento.setObjectName(QStringLiteral("dlgCopiaAllegato"));
        avanzamento.setWindowTitle(QString::fromUtf16(Allegati::Testi::Titolo));
        avanzamento.setWindowModality(Qt::WindowModal);
        // Neither closing nor resetting at 1000 keeps the box up until this scope ends, rather
        // than only until the bar fills.
        avanzamento.setAutoClose(false);
        avanzamento.setAutoReset(false);
        avanzamento.setMinimumDuration(500);
        avanzamento.setValue(0);
        TLavoro lavoro;
        connect(&avanzamento, &QProgressDialog::canceled, &lavoro, &TLavoro::annulla);
        // Read once; each progress report compares copiati with this total.
        const qint64 totale = QFileInfo(sorgente).size();
        lavoro.avvia(
            [&](const TLavoro::Passo &passo) {
                esito = FileSicuro::CopiaAtomica(sorgente, destinazione, &errore, [&](qint64 copiati) {
                    passo(copiati, totale);
                    // Returning false asks CopiaAtomica to stop once Annulla has raised the cancel
                    // flag.
                    return !lavoro.annullamento();
                });
            },
            [&avanzamento](int valore) { avanzamento.setValue(valore); }, {});
        // The lambdas refer to avanzamento, lavoro, esito and errore, so the worker must be
        // finished before this block ends and they are destroyed.
        lavoro.attendi();
    }
    // Cleared only after the progress box is destroyed, so done and the buttons stay blocked for
    // its whole life.
    m_copiaInCorso = false;
    return esito;
}

void TfrmAllegaCartella::btnApriClick(int riga)
{
    const QString nome = m_righe.at(riga).file->text();
    const QString comando = Allegati::ComandoApri(Orvanta().cartellaProgramma(), nome);
    // There is no command for this name: a blank slot stays silent, while any other name gets a
    // warning.
    if (comando.isEmpty()) {
        if (!Testo::Rifila(nome).isEmpty())
            Orvanta().messaggi().avviso(Allegati::Testi::NonApribile(nome));
        return;
    }
    Orvanta().shell().apri(comando);
}

void TfrmAllegaCartella::imgCancellaClick(int riga)
{
    // Only the name is cleared; the description stays, and the file in the folder is not removed.
    m_righe.at(riga).file->clear();
}

void TfrmAllegaCartella::txtFileChange(int riga)
{
    const Riga &r = m_righe.at(riga);
    // A blank or all-space name keeps Apri disabled.
    r.apri->setEnabled(!Testo::Rifila(r.file->text()).isEmpty());
}

void TfrmAllegaCartella::btnApplicaClick()
{
    if (m_copiaInCorso)
        return;
    // Only a dialog opened by the registry window, whose mark is in lblMemory, may write back;
    // otherwise Applica does nothing and the dialog stays open.
    if (Testo::Rifila(lblMemory->text()) != QStringView(Allegati::MarcaAnagrafica))
        return;
    // Each text is trimmed before it reaches the card's hidden labels, so blanks at either end of
    // a description are not stored.
    TfrmDipendenti &anagrafica = *Orvanta().frmDipendenti();
    anagrafica.lblFile01->setText(Testo::Rifila(txtFile01->text()));
    anagrafica.lblDesc01->setText(Testo::Rifila(txtDesc01->text()));
    anagrafica.lblFile02->setText(Testo::Rifila(txtFile02->text()));
    anagrafica.lblDesc02->setText(Testo::Rifila(txtDesc02->text()));
    anagrafica.lblFile03->setText(Testo::Rifila(txtFile03->text()));
    anagrafica.lblDesc03->setText(Testo::Rifila(txtDesc03->text()));
    accept();
}

void TfrmAllegaCartella::keyPressEvent(QKeyEvent *evento)
{
    // The window closes through its two buttons only: Escape would throw
    // away the descriptions being typed.
    if (evento->key() == Qt::Key_Escape) {
        // Accepted so the event never reaches QDialog, which would reject the dialog.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    reject();
}

void TfrmAllegaCartella::done(int risultato)
{
    // A copy under way finishes or is stopped through its own box first.
    if (m_copiaInCorso)
        return;
    // accept, reject and the close button all end here, so returning early keeps the dialog open
    // until the copy is over.
    QDialog::done(risultato);
}
