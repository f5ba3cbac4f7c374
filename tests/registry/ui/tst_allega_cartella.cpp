// The attached-documents window opened from the registry window: choosing a
// document copies it into Documenti_Allegati at once (asking before an older
// file of that name is replaced, never harming it on a failed copy, never
// copying a file onto itself), opening goes through the shell, and Apply
// hands names and descriptions back to the registry's labels.

#include "common/Ambiente.h"
#include "common/Guasti.h"

#include "app/ui/UiForme.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/ui/TfrmAllegaCartella.h"
#include "registry/ui/TfrmDipendenti.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using C = TSchedaDipendente;

namespace {

// The overwrite question as the message recorder logs it, with "conferma: " in front. When other
// cards name the file, their list is appended after it.
const QString Domanda = u"conferma: Attenzione: nella cartella dei documenti allegati è presente un file con lo "
                        u"stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?"_s;

// Clicks at the centre so the press lands inside the widget whatever its size.
void Clic(QWidget *comando)
{
    QTest::mouseClick(comando, Qt::LeftButton, {}, QPoint(comando->width() / 2, comando->height() / 2));
}

// Collects the labels' texts in the given order for a single comparison.
QStringList Testi(const QList<QLabel *> &etichette)
{
    QStringList testi;
    for (const QLabel *e : etichette)
        testi << e->text();
    return testi;
}

} // namespace

// init builds a fresh environment for each test, and cleanup drops it, so nothing carries over
// except the files in sorgenti.
class TstAllegaCartella : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void apertura();
    void scelta_data();
    void scelta();
    void guasti_data();
    void guasti();
    void nomi_data();
    void nomi();
    void permessi();
    void domandaNominaLeAltreSchede();
    void apri_data();
    void apri();
    void chiusura_data();
    void chiusura();
    void applicaSenzaSalvare();
    void descrizioneLungaSalvata();

private:
    // Opens the window through the registry's command and runs passi on it
    // while it is shown; returns whether the window closed.
    bool apriFinestra(const std::function<void(TfrmAllegaCartella &)> &passi);
    // File and description labels for slots 1, 2 and 3, in the order of the six-element lists used
    // by apertura and chiusura.
    QList<QLabel *> etichette() const
    {
        return {f->lblFile01, f->lblDesc01, f->lblFile02, f->lblDesc02, f->lblFile03, f->lblDesc03};
    }
    QString documenti() const { return env->percorso(u"Documenti_Allegati"_s); }
    void creaArchivio();

    // Recreated in init and reset in cleanup. f points to a window owned by it.
    std::unique_ptr<Ambiente> env;
    TfrmDipendenti *f = nullptr;
    // Created once with the test object, so each test writes the source files it chooses afresh.
    QTemporaryDir sorgenti; // documents the user chooses from
};

// The registry window must be exposed before clicks on its commands reach it.
void TstAllegaCartella::init()
{
    env = std::make_unique<Ambiente>(true);
    f = env->app().frmDipendenti();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
}

void TstAllegaCartella::cleanup()
{
    // f is cleared before the environment that owns its window is destroyed.
    f = nullptr;
    env.reset();
}

// The hook replaces running the dialog modally. It counts openings, takes the dialog as a
// TfrmAllegaCartella (a different type throws from dynamic_cast), shows it and runs passi. It
// records whether finished was emitted and returns the dialog's result as exec would. The hook is
// removed after the click, so later modal dialogs run normally.
bool TstAllegaCartella::apriFinestra(const std::function<void(TfrmAllegaCartella &)> &passi)
{
    bool chiusa = false;
    int aperte = 0;
    env->app().impostaApriModale([&](QDialog &finestra) {
        ++aperte;
        auto &allegati = dynamic_cast<TfrmAllegaCartella &>(finestra);
        // The spy exists before the window is shown, so a close from any step in passi is seen.
        QSignalSpy fine(&allegati, &QDialog::finished);
        allegati.show();
        if (!QTest::qWaitForWindowExposed(&allegati))
            return -1;
        passi(allegati);
        chiusa = !fine.isEmpty();
        return allegati.result();
    });
    Clic(f->cmdFile);
    env->app().impostaApriModale({});
    // Any count other than one is only warned about; the return value alone reports the close.
    if (aperte != 1)
        qWarning("window opened %d times", aperte);
    return chiusa;
}

// Two complete cards, both with contratto.pdf in File01. The five fields the mandatory check reads
// are filled so that Salva can write card 1. Both cards naming the same document lets the
// overwrite question list the other card.
void TstAllegaCartella::creaArchivio()
{
    TArchivioDipendenti archivio(env->cartella());
    archivio.ApriArchivio();
    for (int i = 1; i <= 2; ++i) {
        TSchedaDipendente s;
        s.impostaCampo(C::Dipendente, QString(u"Dipendente "_s + QString::number(i)));
        s.impostaCampo(C::CodFisc, QString(u"CODICE"_s + QString::number(i)));
        s.impostaCampo(C::Cel, u"333000"_s);
        s.impostaCampo(C::Qualifica, u"Impiegato"_s);
        s.impostaCampo(C::Reparto, u"Amministrazione"_s);
        s.impostaCampo(C::File01, u"contratto.pdf"_s);
        s.impostaCampo(C::Desc01, u"Contratto firmato"_s);
        archivio.AccodaScheda(s);
    }
    archivio.ChiudiArchivio();
}

void TstAllegaCartella::apertura()
{
    // Blanks around names and descriptions must be trimmed in the window. Slot 2 has a description
    // but no file, and slot 3's name is only blanks.
    const QStringList valori = {u"  contratto.pdf "_s, u" Contratto "_s, u""_s, u"Senza file"_s, u"   "_s, u""_s};
    for (int i = 0; i < 6; ++i)
        etichette()[i]->setText(valori[i]);
    QVERIFY(!apriFinestra([](TfrmAllegaCartella &a) {
        QCOMPARE(a.windowTitle(), u" Allega file"_s);
        QCOMPARE(a.lblMemory->text(), u"dipendenti"_s);
        QCOMPARE(a.txtFile01->text(), u"contratto.pdf"_s);
        QCOMPARE(a.txtDesc01->text(), u"Contratto"_s);
        QCOMPARE(a.txtFile02->text(), u""_s);
        QCOMPARE(a.txtDesc02->text(), u"Senza file"_s);
        QCOMPARE(a.txtFile03->text(), u""_s);
        // Apri is enabled only where the trimmed name is non-empty.
        QVERIFY(a.btnApri01->isEnabled());
        QVERIFY(!a.btnApri02->isEnabled());
        QVERIFY(!a.btnApri03->isEnabled());
        // The name can change only through Sfoglia or clearing, while the description is typed.
        QVERIFY(a.txtFile01->isReadOnly() && !a.txtDesc01->isReadOnly());

        // Tab order: per slot name, Sfoglia, Apri, description; then the two buttons.
        a.btnApri02->setEnabled(true);
        a.btnApri03->setEnabled(true);
        // The list ends where it starts, so the last Tab must wrap back to the first name.
        const QList<QWidget *> giro = {a.txtFile01,    a.btnSfoglia01, a.btnApri01,  a.txtDesc01,  a.txtFile02,
                                       a.btnSfoglia02, a.btnApri02,    a.txtDesc02,  a.txtFile03,  a.btnSfoglia03,
                                       a.btnApri03,    a.txtDesc03,    a.btnApplica, a.btnAnnulla, a.txtFile01};
        // Keyboard focus and Tab need the dialog to be the active window.
        QApplication::setActiveWindow(&a);
        a.txtFile01->setFocus();
        for (int i = 1; i < giro.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), giro[i]);
        }
        // Escape would throw away what was typed: it does not close.
        QTest::keyClick(a.txtDesc01, Qt::Key_Escape);
        QVERIFY(a.isVisible());
        // Clearing disables Apri; Enter in a description presses nothing.
        Clic(a.imgCancella01);
        QCOMPARE(a.txtFile01->text(), u""_s);
        QVERIFY(!a.btnApri01->isEnabled());
        QTest::keyClick(a.txtDesc01, Qt::Key_Return);
        QVERIFY(a.isVisible());
    }));
    // No Sfoglia was pressed, so no file dialog was asked for.
    QCOMPARE(env->dialoghi().richieste.size(), 0);
}

void TstAllegaCartella::scelta_data()
{
    // Columns are: the folder before, the source chosen, the answer to the overwrite question, the
    // size limit during the copy, whether the question is expected, slot 2's name afterwards, and
    // the content of doc.pdf afterwards.
    QTest::addColumn<QString>("prima"); // the folder before: "" none, "vecchio" a file doc.pdf
    QTest::addColumn<QString>("scelta"); // "sorgente", "cartella" (its own doc.pdf), "" cancelled
    QTest::addColumn<bool>("risposta");
    QTest::addColumn<qint64>("limite"); // file-size limit during the copy; 0 none
    QTest::addColumn<bool>("domanda");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("dopo"); // the file doc.pdf after: "" none, "vecchio", "nuovo"

    // No folder exists beforehand, and the first copy must create it.
    QTest::newRow("prima-scelta-crea-cartella")
        << u""_s << u"sorgente"_s << true << 0ll << false << u"doc.pdf"_s << u"nuovo"_s;
    QTest::newRow("sovrascrivi-si") << u"vecchio"_s << u"sorgente"_s << true << 0ll << true << u"doc.pdf"_s
                                    << u"nuovo"_s;
    // Answering no still puts doc.pdf in the slot, now naming the file already there, whose
    // content stays old.
    QTest::newRow("sovrascrivi-no") << u"vecchio"_s << u"sorgente"_s << false << 0ll << true << u"doc.pdf"_s
                                    << u"vecchio"_s;
    // Cancelling the file dialog leaves slot 2 with the name preloaded at the start of the test.
    QTest::newRow("dialogo-annullato") << u"vecchio"_s << u""_s << true << 0ll << false << u"altro.pdf"_s
                                       << u"vecchio"_s;
    // Choosing the folder's own doc.pdf asks nothing and copies nothing.
    QTest::newRow("stesso-file") << u"vecchio"_s << u"cartella"_s << true << 0ll << false << u"doc.pdf"_s
                                 << u"vecchio"_s;
    // A failed overwrite is told, and the slot keeps its former name.
    QTest::newRow("copia-interrotta") << u"vecchio"_s << u"sorgente"_s << true << qint64(1024 * 1024) << true
                                      << u"altro.pdf"_s << u"vecchio"_s;
}

void TstAllegaCartella::scelta()
{
    QFETCH(QString, prima);
    QFETCH(QString, scelta);
    QFETCH(bool, risposta);
    QFETCH(qint64, limite);
    QFETCH(bool, domanda);
    QFETCH(QString, slot);
    QFETCH(QString, dopo);

    // The new document is 3 MiB, so the 1 MiB limit cuts its copy midway. The old content is a
    // short distinct text.
    const QByteArray nuovo(3 * 1024 * 1024, 'n');
    const QByteArray vecchio = "il documento che era nella cartella";
    QVERIFY(ScriviTutto(sorgenti.filePath(u"doc.pdf"_s), nuovo));
    if (!prima.isEmpty()) {
        QVERIFY(QDir().mkpath(documenti()));
        QVERIFY(ScriviTutto(documenti() + u"/doc.pdf"_s, vecchio));
    }
    // An empty path tells the file dialog recorder to answer as cancelled.
    const QString file = scelta == u"sorgente" ? sorgenti.filePath(u"doc.pdf"_s)
        : scelta == u"cartella"                ? documenti() + u"/doc.pdf"_s
                                               : QString();
    env->dialoghi().risposte = {file};
    env->messaggi().risposte = {risposta};
    f->lblFile02->setText(u"altro.pdf"_s);
    f->lblDesc02->setText(u"Altro"_s);

    QVERIFY(!apriFinestra([&](TfrmAllegaCartella &a) {
        // The limit lasts only for the click, so the test's own checks afterwards write and read
        // freely.
        std::unique_ptr<LimiteDimensioneFile> guasto;
        if (limite > 0) {
            guasto = std::make_unique<LimiteDimensioneFile>(limite);
            if (!guasto->attivo())
                QSKIP("setrlimit(RLIMIT_FSIZE) refused on this machine");
        }
        Clic(a.btnSfoglia02);
        guasto.reset();
        QCOMPARE(a.txtFile02->text(), slot);
        // Every row leaves a name in slot 2, so Apri is enabled in each.
        QVERIFY(a.btnApri02->isEnabled());
        QCOMPARE(a.txtDesc02->text(), u"Altro"_s);
        // Slot 1, empty from the start, must stay untouched by a choice in slot 2.
        QCOMPARE(a.txtFile01->text(), u""_s);
    }));

    QCOMPARE(env->dialoghi().richieste.size(), 1);
    QCOMPARE(env->dialoghi().richieste[0].tipo, u"apri"_s);
    QCOMPARE(env->dialoghi().richieste[0].titolo, u"Selezionare il file da allegare:"_s);
    // Exactly one file dialog, an open dialog with a single "all files" filter.
    QCOMPARE(env->dialoghi().richieste[0].filtri, (QList<FiltroFile> {{u"Tutti i file (*.*)"_s, {u"*"_s}}}));
    QStringList attesi = domanda ? QStringList {Domanda} : QStringList();
    if (limite > 0)
        attesi << u"avviso: Impossibile copiare il documento nella cartella dei documenti allegati:\r\n"_s
                + QDir::toNativeSeparators(documenti() + u"/doc.pdf"_s)
                + u"\r\n\r\nMotivo: il file è più grande di quanto il disco o il sistema consentano.\r\n\r\n"
                  u"Il documento non è stato allegato. Il file già presente nella cartella non è stato modificato."_s;
    QCOMPARE(env->messaggi().mostrati, attesi);
    if (dopo.isEmpty()) {
        QVERIFY(!QFileInfo::exists(documenti()));
    } else {
        QCOMPARE(LeggiTutto(documenti() + u"/doc.pdf"_s), dopo == u"nuovo" ? nuovo : vecchio);
        // Only doc.pdf is in the folder, so no partial or temporary copy remains, not even after
        // the interrupted copy.
        QCOMPARE(Contenuto(documenti()), QStringList {u"doc.pdf"_s});
    }
    // The window was closed without Apply: the registry's labels are as they were.
    QCOMPARE(f->lblFile02->text(), u"altro.pdf"_s);
}

void TstAllegaCartella::guasti_data()
{
    QTest::addColumn<QString>("guasto");
    QTest::addColumn<QString>("avviso"); // the start of the warning, then its reason
    QTest::addColumn<QString>("motivo");
    // A plain file at the folder's path stops the folder from being created.
    QTest::newRow("cartella-non-creabile")
        << u"file-al-posto"_s << u"Impossibile creare la cartella dei documenti allegati:"_s
        << u"un file occupa il posto di una cartella del percorso"_s;
    QTest::newRow("cartella-immutabile") << u"immutabile"_s
                                         << u"Impossibile copiare il documento nella cartella dei documenti allegati:"_s
                                         << u"accesso negato: mancano i permessi necessari"_s;
    QTest::newRow("disco-pieno") << u"pieno"_s
                                 << u"Impossibile copiare il documento nella cartella dei documenti allegati:"_s
                                 << u"il file è più grande di quanto il disco o il sistema consentano"_s;
    QTest::newRow("periferica") << u"periferica"_s << u"Impossibile leggere il file scelto:"_s
                                << u"non è un file regolare (è una cartella, una periferica o una pipe)"_s;
    QTest::newRow("sorgente-sparita") << u"sparita"_s << u"Impossibile leggere il file scelto:"_s
                                      << u"il file o la cartella non esiste"_s;
}

void TstAllegaCartella::guasti()
{
    // Whatever stops the copy, the user is told why, the slot keeps its
    // former name and nothing is left in the folder.
    QFETCH(QString, guasto);
    QFETCH(QString, avviso);
    QFETCH(QString, motivo);
    // 2 MiB, so the 1 MiB limit of the "pieno" row stops the copy.
    QString scelto = sorgenti.filePath(u"doc.pdf"_s);
    QVERIFY(ScriviTutto(scelto, QByteArray(2 * 1024 * 1024, 'n')));
    std::unique_ptr<Immutabile> bloccata;
    if (guasto == u"file-al-posto") {
        QVERIFY(ScriviTutto(documenti(), "non una cartella"));
    } else if (guasto == u"immutabile") {
        QVERIFY(QDir().mkpath(documenti()));
        // Immutabile locks the existing folder; the row is skipped where that is refused.
        bloccata = std::make_unique<Immutabile>(documenti());
        if (!bloccata->attivo())
            QSKIP("chattr +i refused here");
    } else if (guasto == u"periferica") {
        // A device is not a regular file and must not be read as a document.
        scelto = u"/dev/zero"_s;
    } else if (guasto == u"sparita") {
        // This path is never written, so the chosen file does not exist.
        scelto = sorgenti.filePath(u"sparita.pdf"_s);
    }
    env->dialoghi().risposte = {scelto};
    f->lblFile01->setText(u"contratto.pdf"_s);
    // Apply is pressed after the failure, so the registry's label must still show the former name.
    apriFinestra([&](TfrmAllegaCartella &a) {
        std::unique_ptr<LimiteDimensioneFile> limite;
        if (guasto == u"pieno")
            limite = std::make_unique<LimiteDimensioneFile>(1024 * 1024);
        Clic(a.btnSfoglia01);
        limite.reset();
        QCOMPARE(a.txtFile01->text(), u"contratto.pdf"_s);
        Clic(a.btnApplica);
    });
    bloccata.reset();
    QCOMPARE(f->lblFile01->text(), u"contratto.pdf"_s);
    // The folder held nothing, so there is no overwrite question and the warning is the only
    // message.
    QCOMPARE(env->messaggi().mostrati.size(), 1);
    const QString testo = env->messaggi().mostrati[0];
    QVERIFY2(testo.startsWith(u"avviso: "_s + avviso), qPrintable(testo));
    QVERIFY2(testo.contains(u"Motivo: "_s + motivo + u"."_s), qPrintable(testo));
    QVERIFY(testo.contains(u"Il documento non è stato allegato."_s));
    // In the "file-al-posto" row the path is a file, so contents are checked only when it is a
    // folder.
    if (QFileInfo(documenti()).isDir())
        QCOMPARE(Contenuto(documenti()), QStringList());
}

void TstAllegaCartella::nomi_data()
{
    QTest::addColumn<QString>("originale");
    QTest::addColumn<QString>("presente"); // a different document already in the folder
    QTest::addColumn<QString>("memorizzato");
    // 248 "x" plus ".pdf" is 252 characters; stored, it becomes 246 + 4 = 250.
    const QString lungo = QString(248, u'x'); // 252 bytes: a file name on disk, more than the card holds
    QTest::newRow("polacco") << u"Passaporto_Łukasz.pdf"_s << u""_s << u"Passaporto_Lukasz.pdf"_s;
    QTest::newRow("rumeno") << u"Buletin_Ștefănescu.pdf"_s << u""_s << u"Buletin_Stefanescu.pdf"_s;
    QTest::newRow("scanner") << u"Scansione 12:30.pdf"_s << u""_s << u"Scansione 12_30.pdf"_s;
    QTest::newRow("lungo") << lungo + u".pdf"_s << u""_s << QString(246, u'x') + u".pdf"_s;
    // The derived name never replaces another document: no question, a free name.
    QTest::newRow("derivato-occupato") << u"Passaporto_Łukasz.pdf"_s << u"Passaporto_Lukasz.pdf"_s
                                       << u"Passaporto_Lukasz_2.pdf"_s;
}

void TstAllegaCartella::nomi()
{
    QFETCH(QString, originale);
    QFETCH(QString, presente);
    QFETCH(QString, memorizzato);
    const QByteArray dati = "il documento scelto";
    // Some file systems cannot hold names such as "Scansione 12:30.pdf", and the row is then
    // skipped.
    if (!QFile(sorgenti.filePath(originale)).open(QIODevice::WriteOnly))
        QSKIP("the file system here cannot hold the name");
    QVERIFY(ScriviTutto(sorgenti.filePath(originale), dati));
    if (!presente.isEmpty()) {
        QVERIFY(QDir().mkpath(documenti()));
        QVERIFY(ScriviTutto(documenti() + u'/' + presente, "un altro documento"));
    }
    creaArchivio();
    // Card 1 is shown, so Salva below writes the attachment into card 1.
    Clic(f->cmdPrimo);
    env->dialoghi().risposte = {sorgenti.filePath(originale)};
    QVERIFY(apriFinestra([&](TfrmAllegaCartella &a) {
        Clic(a.btnSfoglia03);
        QCOMPARE(a.txtFile03->text(), memorizzato);
        Clic(a.btnApplica);
    }));
    // A single informational message gives both the original and the stored name. In
    // "derivato-occupato" no overwrite question comes first.
    QCOMPARE(env->messaggi().mostrati,
             QStringList {u"informazione: Il nome del file \""_s + originale
                          + u"\" non può essere conservato così nella scheda (caratteri non ammessi o nome troppo "
                            u"lungo).\r\n\r\nIl documento è stato memorizzato come \""_s
                          + memorizzato + u"\"."_s});
    // The chosen bytes sit under the stored name, and a document already there under the derived
    // name keeps its content.
    QCOMPARE(LeggiTutto(documenti() + u'/' + memorizzato), dati);
    if (!presente.isEmpty())
        QCOMPARE(LeggiTutto(documenti() + u'/' + presente), QByteArray("un altro documento"));

    // Saved and read back, the card names the very file, and Apri opens it.
    Clic(f->cmdSalva);
    TArchivioDipendenti archivio(env->cartella());
    archivio.ApriArchivio();
    const TSchedaDipendente scheda = archivio.LeggiScheda(1);
    archivio.ChiudiArchivio();
    QCOMPARE(scheda.campo(C::File03), memorizzato);
    // Apri in slot 3 must hand the shell the quoted native path of the stored file.
    apriFinestra([](TfrmAllegaCartella &a) { Clic(a.btnApri03); });
    QCOMPARE(env->shell().aperti,
             QStringList {u'"' + QDir::toNativeSeparators(documenti() + u'/' + memorizzato) + u'"'});
}

void TstAllegaCartella::permessi()
{
    // A private document stays private in the shared folder.
    const QString scelto = sorgenti.filePath(u"busta paga.pdf"_s);
    QVERIFY(ScriviTutto(scelto, "riservato"));
    // Only the owner may read and write the source.
    QVERIFY(QFile::setPermissions(scelto, QFile::ReadOwner | QFile::WriteOwner));
    env->dialoghi().risposte = {scelto};
    apriFinestra([](TfrmAllegaCartella &a) {
        Clic(a.btnSfoglia01);
        // The copy is made on the choice, so Annulla still leaves it in the folder.
        Clic(a.btnAnnulla);
    });
    // The copy carries owner read and write and no group or other bits.
    QCOMPARE(QFile::permissions(documenti() + u"/busta paga.pdf"_s),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TstAllegaCartella::domandaNominaLeAltreSchede()
{
    // Both cards name contratto.pdf; replacing it from card 1 names card 2.
    creaArchivio();
    QVERIFY(QDir().mkpath(documenti()));
    QVERIFY(ScriviTutto(documenti() + u"/contratto.pdf"_s, "vecchio"));
    QVERIFY(ScriviTutto(sorgenti.filePath(u"contratto.pdf"_s), "nuovo"));
    Clic(f->cmdPrimo);
    env->dialoghi().risposte = {sorgenti.filePath(u"contratto.pdf"_s)};
    // Answering no must leave the old content. The question names card 2, not card 1 being edited.
    env->messaggi().risposte = {false};
    apriFinestra([](TfrmAllegaCartella &a) {
        Clic(a.btnSfoglia02);
        Clic(a.btnAnnulla);
    });
    QCOMPARE(env->messaggi().mostrati,
             QStringList {Domanda + u"\r\n\r\nLo stesso file è indicato nelle schede:\r\nn. 2 - Dipendente 2"_s});
    QCOMPARE(LeggiTutto(documenti() + u"/contratto.pdf"_s), QByteArray("vecchio"));
}

void TstAllegaCartella::apri_data()
{
    // Columns are: the text put in slot 3's label, the expected path relative to the program
    // folder, and the reason in the warning, empty when the document opens.
    QTest::addColumn<QString>("etichetta");
    QTest::addColumn<QString>("comando"); // under the program folder; empty when nothing opens
    QTest::addColumn<QString>("motivo"); // what the warning says then
    const QString fuori = u"il nome indica un file fuori dalla cartella dei documenti allegati"_s;
    QTest::newRow("documento") << u" contratto firmato.pdf"_s << u"Documenti_Allegati/contratto firmato.pdf"_s << u""_s;
    // Whether the file exists is not checked: the shell receives the command anyway.
    QTest::newRow("mancante-aperto-comunque") << u"non_esiste.pdf"_s << u"Documenti_Allegati/non_esiste.pdf"_s << u""_s;
    QTest::newRow("risale") << u"../unins000.dll"_s << u""_s << fuori;
    QTest::newRow("risale-rovescia") << u"..\\unins000.dll"_s << u""_s << fuori;
    QTest::newRow("assoluto") << u"/etc/passwd"_s << u""_s << fuori;
    QTest::newRow("carattere-vietato") << u"doc?.pdf"_s << u""_s
                                       << u"il nome contiene caratteri che un nome di file non può avere"_s;
}

// Apri stays enabled for refused names; the refusal comes on the click as a warning quoting the
// trimmed name.
void TstAllegaCartella::apri()
{
    QFETCH(QString, etichetta);
    QFETCH(QString, comando);
    QFETCH(QString, motivo);
    f->lblFile03->setText(etichetta);
    apriFinestra([](TfrmAllegaCartella &a) {
        QVERIFY(a.btnApri03->isEnabled());
        Clic(a.btnApri03);
    });
    const QStringList attesi = comando.isEmpty()
        ? QStringList()
        : QStringList {u'"' + QDir::toNativeSeparators(env->percorso(comando)) + u'"'};
    QCOMPARE(env->shell().aperti, attesi);
    QCOMPARE(env->messaggi().mostrati,
             motivo.isEmpty() ? QStringList()
                              : QStringList {u"avviso: Il documento \""_s + etichetta.trimmed()
                                             + u"\" non può essere aperto: "_s + motivo + u"."_s});
}

void TstAllegaCartella::chiusura_data()
{
    // Columns are: the text put in lblMemory, Apply or Annulla, slot 1's description, whether the
    // window closed, and the registry labels afterwards.
    QTest::addColumn<QString>("marca"); // empty: the registry's own
    QTest::addColumn<bool>("applica"); // else Annulla
    QTest::addColumn<QString>("descrizione"); // typed into slot 1's description
    QTest::addColumn<bool>("chiusa");
    QTest::addColumn<QStringList>("etichette");

    const QStringList prima = {u" contratto.pdf "_s, u"Contratto"_s, u""_s, u""_s, u"foto.png"_s, u"Foto"_s};
    const QString lunga = QString(300, u'd');
    // Annulla closes and leaves every label as it was.
    QTest::newRow("annulla") << u""_s << false << u"Altro"_s << true << prima;
    // Apply trims the description and copies the cleared name of slot 1; slots 2 and 3 keep their
    // labels.
    QTest::newRow("svuota-e-applica") << u""_s << true << u"  Nuova  "_s << true
                                      << QStringList {u""_s, u"Nuova"_s, u""_s, u""_s, u"foto.png"_s, u"Foto"_s};
    // The registry's label keeps all 300 characters; the cut comes only on saving.
    QTest::newRow("descrizione-300") << u""_s << true << lunga << true
                                     << QStringList {u""_s, lunga, u""_s, u""_s, u"foto.png"_s, u"Foto"_s};
    // Apply closes and copies only when lblMemory, trimmed, reads exactly "dipendenti".
    // "lblMemory" and "DIPENDENTI" leave the window open and the labels untouched, while "
    // dipendenti " passes.
    QTest::newRow("marca-iniziale") << u"lblMemory"_s << true << u"Nuova"_s << false << prima;
    QTest::newRow("marca-maiuscola") << u"DIPENDENTI"_s << true << u"Nuova"_s << false << prima;
    QTest::newRow("marca-con-blanchi") << u" dipendenti "_s << true << u"Nuova"_s << true
                                       << QStringList {u""_s, u"Nuova"_s, u""_s, u""_s, u"foto.png"_s, u"Foto"_s};
}

void TstAllegaCartella::chiusura()
{
    QFETCH(QString, marca);
    QFETCH(bool, applica);
    QFETCH(QString, descrizione);
    QFETCH(bool, chiusa);
    QFETCH(QStringList, etichette);
    const QStringList prima = {u" contratto.pdf "_s, u"Contratto"_s, u""_s, u""_s, u"foto.png"_s, u"Foto"_s};
    // Each row starts from the same labels, clears slot 1 and types its description before
    // pressing.
    for (int i = 0; i < 6; ++i)
        this->etichette()[i]->setText(prima[i]);
    QCOMPARE(apriFinestra([&](TfrmAllegaCartella &a) {
                 if (!marca.isEmpty())
                     a.lblMemory->setText(marca);
                 Clic(a.imgCancella01);
                 a.txtDesc01->setText(descrizione);
                 Clic(applica ? a.btnApplica : a.btnAnnulla);
             }),
             chiusa);
    QCOMPARE(Testi(this->etichette()), etichette);
}

void TstAllegaCartella::applicaSenzaSalvare()
{
    // A document attached and applied to card 1, which is then left unsaved:
    // the archive keeps the former attachments, the copy stays in the folder.
    creaArchivio();
    // A byte snapshot of the archive file, compared after moving between cards.
    const QByteArray prima = LeggiTutto(env->percorso(TArchivioDipendenti::NomeFile));
    Clic(f->cmdPrimo);
    QCOMPARE(f->lblFile01->text(), u"contratto.pdf"_s);
    QVERIFY(ScriviTutto(sorgenti.filePath(u"patente.jpg"_s), "patente"));
    env->dialoghi().risposte = {sorgenti.filePath(u"patente.jpg"_s)};
    QVERIFY(apriFinestra([](TfrmAllegaCartella &a) {
        Clic(a.btnSfoglia02);
        a.txtDesc02->setText(u"Patente"_s);
        Clic(a.btnApplica);
    }));
    QCOMPARE(f->lblFile02->text(), u"patente.jpg"_s);
    QCOMPARE(f->lblDesc02->text(), u"Patente"_s);
    QVERIFY(f->lblModificata->isVisible()); // applied, not saved
    // Moving away and back reloads card 1 from the archive, which drops the applied but unsaved
    // attachment with no question asked.
    Clic(f->cmdAvanti);
    Clic(f->cmdPrimo);
    QCOMPARE(f->lblFile02->text(), u""_s);
    QCOMPARE(f->lblFile01->text(), u"contratto.pdf"_s);
    QCOMPARE(LeggiTutto(env->percorso(TArchivioDipendenti::NomeFile)), prima);
    QCOMPARE(LeggiTutto(documenti() + u"/patente.jpg"_s), QByteArray("patente"));
    QVERIFY(env->messaggi().mostrati.isEmpty());
}

void TstAllegaCartella::descrizioneLungaSalvata()
{
    creaArchivio();
    Clic(f->cmdPrimo);
    // 120 "a" and 180 "b", 300 characters in all.
    const QString lunga = QString(120, u'a') + QString(180, u'b');
    QVERIFY(apriFinestra([&](TfrmAllegaCartella &a) {
        Clic(a.imgCancella01);
        a.txtDesc01->setText(lunga);
        Clic(a.btnApplica);
    }));
    QCOMPARE(f->lblDesc01->text(), lunga);
    Clic(f->cmdSalva);
    TArchivioDipendenti archivio(env->cartella());
    archivio.ApriArchivio();
    const TSchedaDipendente scheda = archivio.LeggiScheda(1);
    archivio.ChiudiArchivio();
    QCOMPARE(scheda.campo(C::File01), u""_s);
    // Only the first 250 characters are saved: the 120 "a" and 130 "b".
    QCOMPARE(scheda.campo(C::Desc01), lunga.left(250));
}

// Unlike the other two test files, this one needs a QApplication for its widgets.
QTEST_MAIN(TstAllegaCartella)
#include "tst_allega_cartella.moc"
