// The employee search window as the user meets it: criteria panel, Enter
// loop and halos, each criterion bound to its field, results, find, print,
// the wait notice, an archive that cannot be read, and the pick handed to
// the window named by the marker; the two windows that open it.

#include "common/Ambiente.h"

#include "app/ui/UiForme.h"
#include "app/ui/UiListaRighe.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/RegoleAnagrafica.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/UiFotoDipendente.h"
#include "search/Ricerca.h"
#include "search/ui/TfrmTrovaDipendenti.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;
using C = TSchedaDipendente;

namespace {

// Presses and releases at the widget's centre, so both events land inside it and the click
// registers as a button activation rather than a press dragged off.
void Clic(QWidget *comando)
{
    QTest::mouseClick(comando, Qt::LeftButton, {}, QPoint(comando->width() / 2, comando->height() / 2));
}

// With riga >= 0 the point is the centre of that row's rectangle; with a negative riga it is 10 px
// in from the left and 10 px above the viewport's bottom, used where the list holds no row there.
void DoppioClic(QListWidget *lista, int riga)
{
    const QPoint punto =
        riga >= 0 ? lista->visualItemRect(lista->item(riga)).center() : QPoint(10, lista->viewport()->height() - 10);
    // The first press of a double-click selects the row under it.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
    // The second call sends the double-click itself; the preceding single click makes it follow a
    // selecting press, as a real double-click does.
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, punto);
}

// One card to write: the three fields every fixture sets, plus any further field/text pairs; altri
// defaults to empty so three-string brace lists still build a Carta.
struct Carta {
    QString dipendente, codFisc, reparto;
    QList<std::pair<C::Campo, QString>> altri = {};
};

// Appends the cards in list order, so a card's archive position is its index plus one
// (sceltaTraRigheUguali expects position 3 for the third). The extra pairs are set after the three
// fixed fields, so a pair for Dipendente, CodFisc or Reparto overwrites that field.
void CreaArchivio(const QString &cartella, const QList<Carta> &carte)
{
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    for (const Carta &carta : carte) {
        TSchedaDipendente s;
        s.impostaCampo(C::Dipendente, carta.dipendente);
        s.impostaCampo(C::CodFisc, carta.codFisc);
        s.impostaCampo(C::Reparto, carta.reparto);
        for (const auto &[campo, testo] : carta.altri)
            s.impostaCampo(campo, testo);
        archivio.AccodaScheda(s);
    }
    archivio.ChiudiArchivio();
}

// Cards one and three both hold "rossi" in Dipendente with the words swapped; card two holds
// "bianchi". Sorted, the rows read Bianchi Anna, Mario Rossi, Rossi Mario.
const QList<Carta> Carte = {
    {u"Rossi Mario"_s, u"RSSMRA80A01H501U"_s, u"Vendite"_s},
    {u"Bianchi Anna"_s, u"BNCNNA85M41F205X"_s, u"Magazzino"_s},
    {u"Mario Rossi"_s, u"MRARSS70C10L219K"_s, u"Vendite"_s},
};

} // namespace

class TstTrovaDipendenti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aspetto();
    void invioEAloni();
    void criterioDelCampo_data();
    void criterioDelCampo();
    void ricerca();
    void nessunaScheda();
    void archivioIllegibile();
    void avvisoDiAttesa();
    void trova();
    void stampa();
    void scelta_data();
    void scelta();
    void sceltaTraRigheUguali();
    void doppioClicSenzaRiga();
    void aperture();

private:
    void apri(const QString &marcatore = u"dipendenti"_s);
    void cerca(const QString &dipendente = {});

    // Rebuilt for each test in init, so archives and recorded messages never leak between tests.
    std::unique_ptr<Ambiente> env;
    // Replaced on every apri, so a second apri in the same test works on a fresh window.
    std::unique_ptr<TfrmTrovaDipendenti> w;
};

void TstTrovaDipendenti::init()
{
    env = std::make_unique<Ambiente>(true);
}

void TstTrovaDipendenti::cleanup()
{
    // w is built on a window owned by env's application, so it is released first; the reverse
    // order would leave w pointing at a window that may already be gone.
    w.reset();
    env.reset();
}

void TstTrovaDipendenti::apri(const QString &marcatore)
{
    // lblMemory carries the marker that decides which window receives the picked card (see
    // scelta_data); the default marks the employee registry.
    w = std::make_unique<TfrmTrovaDipendenti>(env->app().frmDipendenti());
    w->lblMemory->setText(marcatore);
    w->show();
    // The window is made active before the wait so that typed keys and the initial focus reach it.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

void TstTrovaDipendenti::cerca(const QString &dipendente)
{
    // An empty string types nothing, so cerca() searches with no criterion at all.
    QTest::keyClicks(w->txtDipendente, dipendente);
    Clic(w->btnCerca);
}

// Before show, lblMemory still holds its own name and lblConta reads "0"; the layout checks then
// fix the criteria grid.
void TstTrovaDipendenti::aspetto()
{
    w = std::make_unique<TfrmTrovaDipendenti>(env->app().frmDipendenti());
    QCOMPARE(w->lblMemory->text(), u"lblMemory"_s);
    QCOMPARE(w->lblConta->text(), u"0"_s);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(w->windowTitle(), u" Trova schede dipendenti in archivio"_s);
    QCOMPARE(w->size(), QSize(862, 560));
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(w->panAvvio->size(), QSize(833, 529));
    QCOMPARE(w->panContainer->size(), QSize(833, 529));
    QVERIFY(w->panAvvio->isVisible());
    QVERIFY(!w->panContainer->isVisible());
    QVERIFY(!w->lblMemory->isVisible());
    QVERIFY(!w->lblConta->isVisible());
    QVERIFY(!w->lblAttendere->isVisible());
    QCOMPARE(QApplication::focusWidget(), w->txtDipendente);

    const QList<std::pair<QLineEdit *, QString>> didascalie = {
        {w->txtDipendente, u"Cognome e nome:"_s}, {w->txtDataNasc, u"Data di nascita (gg/mm/aaaa):"_s},
        {w->txtCittadinanza, u"Cittadinanza:"_s}, {w->txtLuogoNasc, u"Luogo di nascita:"_s},
        {w->txtCodFisc, u"Codice fiscale:"_s},    {w->txtDisponibilita, u"Disponibilità:"_s},
        {w->txtQualifica, u"Qualifica:"_s},       {w->txtReparto, u"Reparto:"_s},
        {w->txtMansioni, u"Mansioni:"_s},         {w->txtNote, u"Note:"_s}};
    for (int i = 0; i < didascalie.size(); ++i) {
        QLineEdit *edit = didascalie[i].first;
        QCOMPARE(edit, w->criteri()[i]);
        // Two columns at x 144 and 488, rows 70 px apart from y 141: for i = 5 (txtDisponibilita)
        // the column is 488 and the row is 5 / 2 = 2, so y = 141 + 140 = 281.
        QCOMPARE(edit->geometry(), QRect(i % 2 == 0 ? 144 : 488, 141 + 70 * (i / 2), 320, 22));
        QCOMPARE(edit->font().family(), u"Verdana"_s);
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->maxLength(), 32767); // no limit
        // The caption stands just above its edit.
        bool trovata = false;
        // Any label on the start panel with the caption's text qualifies; it must share the edit's
        // x and end above the edit, within 30 px of it.
        for (QLabel *lbl : w->panAvvio->findChildren<QLabel *>()) {
            if (lbl->text() == didascalie[i].second) {
                QCOMPARE(lbl->x(), edit->x());
                QVERIFY(lbl->geometry().bottom() < edit->y() && lbl->y() > edit->y() - 30);
                trovata = true;
            }
        }
        QVERIFY2(trovata, qPrintable(didascalie[i].second));
    }
    QCOMPARE(w->btnCerca->text(), u"Cerca"_s);
    QCOMPARE(w->btnAnnulla->text(), u"Chiudi"_s);
    QCOMPARE(w->lblAttendere->text(), u"Ricerca schede in corso. Attendere..."_s);
    QCOMPARE(w->lblRigo03->text(), u"Fare doppio clic sulla voce in elenco per richiamare la scheda"_s);
    QCOMPARE(w->lstRecords->font().family(), u"Courier New"_s);
}

// Enter moves focus through the edits in the order below, which is not the grid order, and each
// halo's number does not follow either order.
void TstTrovaDipendenti::invioEAloni()
{
    apri();
    // Halo name by edit, in the Enter order.
    const QList<std::pair<QLineEdit *, QWidget *>> ordine = {
        {w->txtDipendente, w->effCampo01}, {w->txtDataNasc, w->effCampo02}, {w->txtCittadinanza, w->effCampo09},
        {w->txtLuogoNasc, w->effCampo10},  {w->txtCodFisc, w->effCampo05},  {w->txtDisponibilita, w->effCampo06},
        {w->txtQualifica, w->effCampo07},  {w->txtReparto, w->effCampo08},  {w->txtMansioni, w->effCampo03},
        {w->txtNote, w->effCampo04}};
    for (int i = 0; i < ordine.size(); ++i) {
        const auto [edit, alone] = ordine[i];
        QCOMPARE(QApplication::focusWidget(), edit);
        // Each halo is its edit's rectangle grown by 4 px on every side, and only the focused
        // edit's halo is shown.
        QCOMPARE(alone->geometry(), edit->geometry().adjusted(-4, -4, 4, 4));
        for (const auto &[altro, altroAlone] : ordine)
            QCOMPARE(altroAlone->isVisible(), altro == edit);
        // Enter moves on to the next edit instead of starting a search, so the start panel stays
        // up.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QString()); // Enter inserts nothing and searches nothing
    }
    QCOMPARE(QApplication::focusWidget(), w->txtDipendente); // the last leads back to the first
    QVERIFY(w->panAvvio->isVisible());
}

void TstTrovaDipendenti::criterioDelCampo_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("campo");
    const QList<std::pair<const char *, C::Campo>> legami = {
        {"txtDipendente", C::Dipendente},     {"txtDataNasc", C::DataNasc},
        {"txtCittadinanza", C::Cittadinanza}, {"txtLuogoNasc", C::LuogoNasc},
        {"txtCodFisc", C::CodFisc},           {"txtDisponibilita", C::Disponibilita},
        {"txtQualifica", C::Qualifica},       {"txtReparto", C::Reparto},
        {"txtMansioni", C::Mansioni},         {"txtNote", C::Note}};
    for (const auto &[edit, campo] : legami)
        QTest::newRow(edit) << QString::fromLatin1(edit) << int(campo);
}

// Case-insensitive substring match, limited to the edit's own field: "ZQ" typed must find "xZQx"
// in card three and ignore card one's "zq" everywhere else. For Dipendente, CodFisc and Reparto,
// which the loop skips, card one gets "zq" in all nine listed fields.
void TstTrovaDipendenti::criterioDelCampo()
{
    QFETCH(QString, edit);
    QFETCH(int, campo);
    // Only the third card holds "zq", in the edit's own field; the first
    // holds it in every other field.
    QList<std::pair<C::Campo, QString>> altrove;
    for (int c : {C::DataNasc, C::Cittadinanza, C::LuogoNasc, C::Disponibilita, C::Qualifica, C::Mansioni, C::Note,
                  C::Email, C::Indirizzo}) {
        if (c != campo)
            altrove.append({C::Campo(c), u"zq"_s});
    }
    QList<Carta> carte = Carte;
    carte[0].altri = altrove;
    // Card three alone carries Cel, so the row showing "Cel. 333" proves card three, not card one,
    // was found.
    carte[2].altri = {{C::Campo(campo), u"xZQx"_s}, {C::Cel, u"333"_s}};
    CreaArchivio(env->cartella(), carte);
    apri();
    QTest::keyClicks(w->findChild<QLineEdit *>(edit), u"ZQ"_s);
    Clic(w->btnCerca);
    // lblConta counts the filled criteria, not the results.
    QCOMPARE(w->lblConta->text(), u"1"_s);
    QCOMPARE(w->lstRecords->count(), 1);
    // Characters 26 to 35 of the row hold the Cel part; the name column before it is 26 wide.
    QCOMPARE(w->lstRecords->item(0)->text().mid(26, 10), u"  Cel. 333"_s);
}

// txtTrova is pre-filled so the check below shows that a search clears it.
void TstTrovaDipendenti::ricerca()
{
    CreaArchivio(env->cartella(), Carte);
    apri();
    w->txtTrova->setText(u"resto"_s);
    QTest::keyClicks(w->txtDipendente, u"ROSS"_s);
    // Three blanks count as empty, so lblConta stays 1 even with two edits touched.
    QTest::keyClicks(w->txtReparto, u"   "_s); // only blanks: not a criterion
    QTest::keyClicks(w->txtQualifica, QString());
    Clic(w->btnCerca);
    QCOMPARE(w->lblConta->text(), u"1"_s);
    // A successful search swaps the criteria panel for the results panel and puts focus on the
    // find edit.
    QVERIFY(!w->panAvvio->isVisible());
    QVERIFY(w->panContainer->isVisible());
    QCOMPARE(w->txtTrova->text(), QString());
    QCOMPARE(QApplication::focusWidget(), w->txtTrova);
    QCOMPARE(w->lblTrovate->text(), u"Il presente riepilogo contiene 2 schede"_s);
    // Sorted rows, as the core builds them.
    const QStringList righe = RigheDellaLista(w->lstRecords);
    QCOMPARE(righe.size(), 2);
    QVERIFY(righe[0].startsWith(u"Mario Rossi"_s));
    QVERIFY(righe[1].startsWith(u"Rossi Mario"_s));
    QCOMPARE(RigaSelezionata(w->lstRecords), -1);

    // One card: the plural stays.
    apri();
    cerca(u"bianchi"_s);
    QCOMPARE(w->lblTrovate->text(), u"Il presente riepilogo contiene 1 schede"_s);
    // No criterion: every card.
    apri();
    cerca();
    QCOMPARE(w->lstRecords->count(), 3);
    QCOMPARE(w->lblConta->text(), u"0"_s);
    QVERIFY(env->messaggi().mostrati.isEmpty());
}

// The archive file is created by the search itself, not by the fixture.
void TstTrovaDipendenti::nessunaScheda()
{
    // No archive yet: the search creates it empty and lists nothing.
    apri();
    cerca(u"rossi"_s);
    QVERIFY(QFile::exists(env->percorso(TArchivioDipendenti::NomeFile)));
    QVERIFY(w->panContainer->isVisible());
    QCOMPARE(w->lblTrovate->text(), u"Il presente riepilogo contiene 0 schede"_s);
    // Find on an empty list shows a message instead of moving the selection.
    Clic(w->btnTrova);
    QCOMPARE(env->messaggi().mostrati,
             QStringList {u"messaggio: Ricerca non applicabile: la lista non contiene nessuna voce."_s});
}

// A directory with the archive's file name makes the archive impossible to read.
void TstTrovaDipendenti::archivioIllegibile()
{
    QVERIFY(QDir(env->cartella()).mkdir(TArchivioDipendenti::NomeFile));
    apri();
    // Press and release are sent separately so the notice can be seen between them, before the
    // failing read.
    QTest::mousePress(w->btnCerca, Qt::LeftButton, {}, w->btnCerca->rect().center());
    QVERIFY(w->lblAttendere->isVisible());
    QTest::mouseRelease(w->btnCerca, Qt::LeftButton, {}, w->btnCerca->rect().center());
    QCOMPARE(env->messaggi().mostrati, QStringList {u"messaggio: "_s + MessaggioAccessoArchivio});
    QVERIFY(MessaggioAccessoArchivio.contains(u".\n\r\n\rAccertarsi"_s));
    // After the failure the window goes back to the criteria panel with the notice hidden.
    QVERIFY(w->panAvvio->isVisible());
    QVERIFY(!w->panContainer->isVisible());
    QVERIFY(!w->lblAttendere->isVisible());
    // Once readable again, the same window searches.
    QVERIFY(QDir(env->cartella()).rmdir(TArchivioDipendenti::NomeFile));
    CreaArchivio(env->cartella(), Carte);
    Clic(w->btnCerca);
    QCOMPARE(w->lstRecords->count(), 3);
}

void TstTrovaDipendenti::avvisoDiAttesa()
{
    apri();
    // A press shows the notice before anything is searched; released off
    // the button, it searches nothing and the notice goes.
    QTest::mousePress(w->btnCerca, Qt::LeftButton, {}, w->btnCerca->rect().center());
    QVERIFY(w->lblAttendere->isVisible());
    // Released at (-20, -20), outside the button, so no click fires and no search runs.
    QTest::mouseRelease(w->btnCerca, Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(!w->lblAttendere->isVisible());
    QVERIFY(w->panAvvio->isVisible());
    // From the keyboard, no notice.
    w->btnCerca->setFocus();
    QTest::keyClick(w->btnCerca, Qt::Key_Return);
    QVERIFY(w->panContainer->isVisible());
    // Closing empties the list and hides the notice.
    w->lblAttendere->show();
    Clic(w->btnChiudi);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->lstRecords->count(), 0);
    QVERIFY(w->lblAttendere->isHidden());
}

void TstTrovaDipendenti::trova()
{
    CreaArchivio(env->cartella(), Carte);
    apri();
    cerca();
    // Rows: Bianchi Anna, Mario Rossi, Rossi Mario.
    QTest::keyClick(w->txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->btnTrova);
    QCOMPARE(RigaSelezionata(w->lstRecords), -1);
    // With empty text and no selection, find selects row 0.
    Clic(w->btnTrova); // empty text: the first row, nothing found
    QCOMPARE(RigaSelezionata(w->lstRecords), 0);
    QTest::keyClicks(w->txtTrova, u"ROSSI"_s);
    // Each find starts after the selected row and wraps: from row 0 "ROSSI" gives 1, then 2, then
    // back to 1, skipping row 0, which does not match.
    Clic(w->btnTrova);
    QCOMPARE(RigaSelezionata(w->lstRecords), 1);
    Clic(w->btnTrova);
    QCOMPARE(RigaSelezionata(w->lstRecords), 2);
    Clic(w->btnTrova);
    QCOMPARE(RigaSelezionata(w->lstRecords), 1);
    w->txtTrova->setText(u"anna"_s);
    // New text "anna" matches row 0 only, so a repeat stays on 0 without any message.
    Clic(w->btnTrova);
    QCOMPARE(RigaSelezionata(w->lstRecords), 0);
    Clic(w->btnTrova);
    QCOMPARE(RigaSelezionata(w->lstRecords), 0);
    QVERIFY(env->messaggi().mostrati.isEmpty());
    // A new opening forgets the last find text: "anna" is a new find again.
    apri();
    cerca();
    w->txtTrova->setText(u"rossi"_s);
    Clic(w->btnTrova);
    // On a fresh window the search starts from no selection, so "rossi" lands on row 1.
    QCOMPARE(RigaSelezionata(w->lstRecords), 1);
}

// Both prints go to env's report recorder; the second search finds nothing and still prints.
void TstTrovaDipendenti::stampa()
{
    CreaArchivio(env->cartella(), Carte);
    apri();
    cerca(u"rossi"_s);
    Clic(w->btnStampa);
    apri();
    cerca(u"nessuno"_s);
    Clic(w->btnStampa);
    const QList<ReportLista> stampati = env->report().liste();
    QCOMPARE(stampati.size(), 2);
    const ReportLista &pieno = stampati[0];
    QCOMPARE(pieno.titolo, u"Riepilogo schede dipendenti in archivio"_s);
    QCOMPARE(pieno.righe.size(), 2);
    // "Mario Rossi" padded to 26 characters, the same name width that criterioDelCampo reads from.
    QVERIFY(pieno.righe[0].startsWith(u"Mario Rossi               "_s));
    // An empty list prints the title with no rows.
    QCOMPARE(stampati[1], (ReportLista {u"Riepilogo schede dipendenti in archivio"_s, {}}));
    QVERIFY(env->messaggi().mostrati.isEmpty()); // no question asked
}

// The marker is trimmed but otherwise matched exactly: surrounding blanks pass, uppercase does
// not, and the untouched label or any other text hands the pick to neither window.
void TstTrovaDipendenti::scelta_data()
{
    QTest::addColumn<QString>("marcatore");
    QTest::addColumn<bool>("anagrafica");
    QTest::addColumn<bool>("riepilogo");
    QTest::newRow("dipendenti") << u"dipendenti"_s << true << false;
    QTest::newRow("dipendenti-con-spazi") << u"  dipendenti "_s << true << false;
    QTest::newRow("riepstraordinari") << u"riepstraordinari"_s << false << true;
    QTest::newRow("iniziale") << u"lblMemory"_s << false << false;
    QTest::newRow("maiuscolo") << u"DIPENDENTI"_s << false << false;
    QTest::newRow("euro") << u"euro_01"_s << false << false;
}

void TstTrovaDipendenti::scelta()
{
    QFETCH(QString, marcatore);
    QFETCH(bool, anagrafica);
    QFETCH(bool, riepilogo);
    CreaArchivio(env->cartella(), Carte);
    TfrmDipendenti *d = env->app().frmDipendenti();
    TfrmMenuRiepStraordinari *m = env->app().frmMenuRiepStraordinari();
    // Both targets are pre-filled so a window that received nothing can be told from one that did.
    m->txtCliente->setText(u"PRIMA"_s);
    d->txtDipendente->setText(u"prima"_s);
    apri(marcatore);
    cerca(u"rossi"_s);
    // Row 1 of the "rossi" search is card one, archive position 1.
    QVERIFY(w->lstRecords->item(1)->text().startsWith(u"Rossi Mario"_s));
    DoppioClic(w->lstRecords, 1);
    QVERIFY(!w->isVisible());
    // The registry target gets the whole card and its position; the summary menu gets only the
    // codice fiscale in txtCliente.
    QCOMPARE(d->txtDipendente->text(), anagrafica ? u"Rossi Mario"_s : u"prima"_s);
    QCOMPARE(d->lblPosizione->text(), anagrafica ? u"1"_s : QString());
    QCOMPARE(d->txtCodFisc->text(), anagrafica ? u"RSSMRA80A01H501U"_s : QString());
    QCOMPARE(d->txtReparto->text(), anagrafica ? u"Vendite"_s : QString());
    QCOMPARE(m->txtCliente->text(), riepilogo ? u"RSSMRA80A01H501U"_s : u"PRIMA"_s);
    QVERIFY(env->messaggi().mostrati.isEmpty());
}

// Two rows with the same text: the pick resolves to the later card, 3, not the first match.
void TstTrovaDipendenti::sceltaTraRigheUguali()
{
    // Cards 1 and 3 give the same row; the pick hands over card 3.
    CreaArchivio(env->cartella(),
                 {{u"Rossi Mario"_s, u"AAA"_s, u"Vendite"_s},
                  {u"Bianchi Anna"_s, u"BBB"_s, u"Vendite"_s},
                  {u"Rossi Mario"_s, u"CCC"_s, u"Vendite"_s}});
    // Card 3 has a photo: it comes with the card, as after navigation.
    QImage foto(40, 50, QImage::Format_RGB32);
    foto.fill(Qt::red);
    QVERIFY(QDir().mkpath(Anagrafica::CartellaFoto(env->cartella())));
    // The photo is stored under card 3's position; it is saved as JPEG, hence the loose colour
    // check below.
    QVERIFY(foto.save(Anagrafica::FileFoto(env->cartella(), 3), "JPG"));
    apri();
    cerca(u"rossi"_s);
    QCOMPARE(w->lstRecords->count(), 2);
    DoppioClic(w->lstRecords, 0);
    TfrmDipendenti *d = env->app().frmDipendenti();
    QCOMPARE(d->lblPosizione->text(), u"3"_s);
    QCOMPARE(d->txtCodFisc->text(), u"CCC"_s);
    const QImage mostrata = d->imgFoto->immagine();
    QCOMPARE(mostrata.size(), foto.size());
    QVERIFY(qRed(mostrata.pixel(20, 25)) > 200 && qGreen(mostrata.pixel(20, 25)) < 60);
}

// A search with no results; double-clicking the empty area still closes the window and hands
// nothing over.
void TstTrovaDipendenti::doppioClicSenzaRiga()
{
    CreaArchivio(env->cartella(), Carte);
    apri(u"riepstraordinari"_s);
    cerca(u"nessuno"_s);
    DoppioClic(w->lstRecords, -1);
    QVERIFY(!w->isVisible());
    QCOMPARE(env->app().frmMenuRiepStraordinari()->txtCliente->text(), QString());
    QVERIFY(env->messaggi().mostrati.isEmpty());
}

void TstTrovaDipendenti::aperture()
{
    TfrmDipendenti *d = env->app().frmDipendenti();
    TfrmMenuRiepStraordinari *m = env->app().frmMenuRiepStraordinari();
    QStringList aperte;
    QList<QWidget *> genitori;
    // Modal opening is replaced by a recorder that returns 0 at once, so no dialog runs; it
    // records each window's marker and parent.
    env->app().impostaApriModale([&](QDialog &finestra) {
        auto *ricerca = qobject_cast<TfrmTrovaDipendenti *>(&finestra);
        aperte << (ricerca ? ricerca->lblMemory->text() : QString());
        genitori << finestra.parentWidget();
        return 0;
    });
    d->show();
    Clic(d->cmdTrova);
    m->show();
    Clic(m->btnCodFisc);
    // Each opener sets its own marker and passes itself as the parent.
    QCOMPARE(aperte, (QStringList {u"dipendenti"_s, u"riepstraordinari"_s}));
    QCOMPARE(genitori, (QList<QWidget *> {d, m}));
}

// QTEST_MAIN builds a QApplication, which the widgets need.
QTEST_MAIN(TstTrovaDipendenti)
#include "tst_trova_dipendenti.moc"
