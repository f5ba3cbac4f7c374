/*
 * Reads the employee archive once to map fiscal codes to card names, then walks every work-log
 * file of the program folder in name order, taking the entries whose date falls in the period and
 * adding their exact hours per employee and per grid day. Dates are compared as yyyymmdd integer
 * keys: the usual dd/mm/yyyy form is read straight from the record's bytes, and any other form
 * goes through the full date rule. Unreadable entries and files become warnings, capped per file.
 * At the end the employees are ordered with cards first, by name, and the Easter, holiday and
 * period helpers serve the grid and its heading.
 */
#include "summary/StraordinariMese.h"

#include "app/Testo.h"
#include "archive/LetturaRecord.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "summary/Riepilogo.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace StraordinariMese {

namespace {

// Orders dates as integers: 5 November 2026 gives 20261105. Since month and day stay below 100,
// the order of the keys is the order of the dates, so a range test needs no QDate.
int Chiave(int anno, int mese, int giorno)
{
    return anno * 10000 + mese * 100 + giorno;
}

int Chiave(const QDate &data)
{
    return Chiave(data.year(), data.month(), data.day());
}

// Gregorian leap years: 2024 and 2000 are leap years, 1900 is not.
bool Bisestile(int anno)
{
    return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
}

// The date of a stored Data field written as dd/mm/yyyy, straight from its
// bytes: the form the register always writes, read without building a text
// or a date, since every entry of every file passes here. False for any
// other form, which the caller reads by the full date rule.
bool DataVeloce(const char *campo, int &anno, int &mese, int &giorno)
{
    // The ten characters checked eight at a time: "/mm/yyyy" and "dd" in
    // two words, each digit turned into its value by an exclusive or with
    // '0' and each slash into zero; a byte is right when it then stays
    // below 10. One branch for the whole form, since every entry passes.
    if (static_cast<unsigned char>(campo[0]) != 10)
        return false;
    // testa receives the two day bytes and coda the eight bytes of "/mm/yyyy". memcpy reads them
    // at any alignment, and the little-endian load puts the field's first byte in the lowest byte
    // of each word.
    quint64 coda;
    quint16 testa;
    std::memcpy(&testa, campo + 1, sizeof testa);
    std::memcpy(&coda, campo + 3, sizeof coda);
    // Each expected '0' and each '/' turns into zero, so "05/11/2026" leaves coda with bytes
    // 0,1,1,0,2,0,2,6 from the lowest up and testa equal to 0x0500.
    coda = qFromLittleEndian(coda) ^ 0x303030302F30302FULL;
    testa = static_cast<quint16>(qFromLittleEndian(testa) ^ 0x3030);
    constexpr quint64 Alti = 0xF0F0F0F0F0F0F0F0ULL;
    // A byte is a digit only when its high nibble is zero and stays zero after adding 6, because
    // values 10 to 15 carry into it. The add cannot carry across bytes, since the first test
    // already ensured every byte is below 16. The mask 0x00000000FF0000FF requires bytes 0 and 3,
    // the two slash positions, to be zero.
    const bool fuoriForma = (coda & Alti) != 0 || ((coda + 0x0606060606060606ULL) & Alti) != 0
        || (coda & 0x00000000FF0000FFULL) != 0 || (testa & 0xF0F0) != 0 || ((testa + 0x0606) & 0xF0F0) != 0;
    if (fuoriForma)
        return false;
    const auto cifra = [coda](int byte) { return static_cast<int>((coda >> (8 * byte)) & 0xF); };
    // The day's tens are in the low byte and its units in the high byte: 0x0500 gives 0*10+5 = 5.
    giorno = (testa & 0xF) * 10 + (testa >> 8);
    mese = cifra(1) * 10 + cifra(2);
    anno = cifra(4) * 1000 + cifra(5) * 100 + cifra(6) * 10 + cifra(7);
    // Day limits per month, with 29 for February in a leap year. Dates such as 31/04 or 29/02/2025
    // return false here and fall back to the caller's full rule.
    static constexpr int GiorniMese[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (anno < 1 || mese < 1 || mese > 12 || giorno < 1)
        return false;
    return giorno <= GiorniMese[mese] + (mese == 2 && Bisestile(anno) ? 1 : 0);
}

// Why a file was not read, after its name.
QString Perche(LetturaRecord::Esito::Stato stato)
{
    // Calcola calls this only when a read did not finish, so Letto never arrives; it shares the
    // final text with NonApribile.
    switch (stato) {
    case LetturaRecord::Esito::NonRegolare:
        return QStringLiteral("non è un file ordinario");
    case LetturaRecord::Esito::Occupato:
        return QStringLiteral("è occupato da un salvataggio in corso");
    case LetturaRecord::Esito::Interrotto:
        return QStringLiteral("non si è potuto leggere fino in fondo");
    case LetturaRecord::Esito::Letto:
    case LetturaRecord::Esito::NonApribile:
        break;
    }
    return QStringLiteral("non si può aprire in lettura");
}

// Quotes a field's text with « » in the warnings, so blanks and an empty value stay visible.
QString Virgolettato(const QString &testo)
{
    return u"«" + testo + u"»";
}

} // namespace

// Easter Sunday by integer computus arithmetic. For 2024: a=10, h=4, l=5 and m=0 give month 123/31
// = 3 and day 123%31+1 = 31, so 31 March.
QDate Pasqua(int anno)
{
    const int a = anno % 19;
    const int b = anno / 100;
    const int c = anno % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mese = (h + l - 7 * m + 114) / 31;
    const int giorno = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(anno, mese, giorno);
}

bool Festivo(const QDate &giorno)
{
    // An invalid date is no holiday, and the Easter call below needs a real year.
    if (!giorno.isValid())
        return false;
    // Fixed holidays as month-day pairs. Easter Monday moves each year, so it is checked apart: in
    // 2024 it falls on 1 April.
    static constexpr int Fissi[][2] = {{1, 1},  {1, 6},  {4, 25}, {5, 1},   {6, 2},
                                       {8, 15}, {11, 1}, {12, 8}, {12, 25}, {12, 26}};
    for (const auto &f : Fissi)
        if (giorno.month() == f[0] && giorno.day() == f[1])
            return true;
    return giorno == Pasqua(giorno.year()).addDays(1);
}

bool Ombreggiato(const QDate &giorno)
{
    // dayOfWeek counts Monday as 1, so 6 and 7 are Saturday and Sunday.
    return giorno.dayOfWeek() >= 6 || Festivo(giorno);
}

Periodo Mese(int anno, int mese)
{
    // The last day is the day before the next month's first: Mese(2024, 2) ends on 29 February.
    const QDate primo(anno, mese, 1);
    return {primo, primo.addMonths(1).addDays(-1)};
}

Periodo MesePrecedente(const QDate &oggi)
{
    // Starting from the first of the month keeps addMonths from clamping a day. For 31 March 2025
    // it gives 1 February 2025, hence the whole of February.
    const QDate prima = QDate(oggi.year(), oggi.month(), 1).addMonths(-1);
    return Mese(prima.year(), prima.month());
}

bool MeseIntero(const Periodo &periodo)
{
    // Compares the period with the full month of its own start, so 01/11 to 29/11 is not a whole
    // month, and an invalid start never is.
    return periodo.inizio.isValid() && periodo.inizio.day() == 1
        && periodo == Mese(periodo.inizio.year(), periodo.inizio.month());
}

int GiorniGriglia(const Periodo &periodo)
{
    // An invalid or reversed period has no grid.
    if (!periodo.inizio.isValid() || !periodo.fine.isValid() || periodo.fine < periodo.inizio)
        return 0;
    // Both ends count: 03/11 to 17/11 gives 15 columns. A period of 32 days or more gives 0, and
    // Calcola then keeps empty day vectors.
    const qint64 giorni = periodo.inizio.daysTo(periodo.fine) + 1;
    return giorni <= 31 ? static_cast<int>(giorni) : 0;
}

QString TestoPeriodo(const Periodo &periodo)
{
    // A whole month is named by its lower-cased month name and year; any other period is named by
    // both of its dates.
    if (MeseIntero(periodo))
        return Testo::Minuscolo(Riepilogo::NomiMesi().at(periodo.inizio.month() - 1)) + u' '
            + QString::number(periodo.inizio.year());
    return u"dal " + periodo.inizio.toString(u"dd/MM/yyyy") + u" al " + periodo.fine.toString(u"dd/MM/yyyy");
}

QString Dipendente::nome() const
{
    return nomi.isEmpty() ? codiceFiscale : nomi.join(u" / ");
}

QString Dipendente::nota() const
{
    // A code with no card is reported as such before the shared-code case is checked.
    if (senzaScheda())
        return QStringLiteral("senza scheda");
    if (condiviso())
        return QStringLiteral("codice su più schede");
    return {};
}

Esito Calcola(const QString &cartella, const Periodo &periodo, int annoCorrente, const Avanzamento &avanzamento,
              const std::atomic<bool> *annulla)
{
    Esito esito;
    esito.periodo = periodo;
    // Number of day columns: 0 for a period longer than 31 days or without valid ends. Every
    // per-day vector is sized from this value.
    const int giorniGriglia = GiorniGriglia(periodo);
    esito.totaleGiorni.assign(giorniGriglia, Decimale());
    const QDir dir(cartella);

    // The names by fiscal code. Every file is read by the read-only pass:
    // nothing is created, and a save under way is waited for.
    QHash<QString, QStringList> nomi;
    const QString percorsoArchivio = dir.filePath(TArchivioDipendenti::NomeFile);
    const QFileInfo infoArchivio(percorsoArchivio);
    // exists() is false for a link whose target is missing. Such a link is still read, so its
    // failure is warned about. A plainly missing archive gives no names and no warning.
    if (infoArchivio.exists() || infoArchivio.isSymLink()) {
        // A single card buffer is reused for every record, filled by copying the raw bytes.
        TSchedaDipendente scheda;
        const auto letto =
            LetturaRecord::Scorri(percorsoArchivio, TSchedaDipendente::Dimensione, [&](qint64, const char *record) {
                std::memcpy(scheda.byte(), record, TSchedaDipendente::Dimensione);
                const QString codice = Testo::Rifila(scheda.campo(TSchedaDipendente::CodFisc));
                // Cards with a blank code are left out. Cards that share a code append their names
                // in record order.
                if (!codice.isEmpty())
                    nomi[codice] << Testo::Rifila(scheda.campo(TSchedaDipendente::Dipendente));
            });
        if (letto.stato != LetturaRecord::Esito::Letto) {
            // A partial read drops all names, so every employee is listed by code alone and counts
            // as without a card.
            nomi.clear();
            esito.avvisi << QStringLiteral("L'archivio dei dipendenti %1: i lavori sono elencati con il solo codice "
                                           "fiscale.")
                                .arg(Perche(letto.stato));
        }
    }

    const QDir dirLavori(dir.filePath(TArchivioLavori::NomeCartella));
    // Files matching the work-log pattern, sorted by name. QDir::System adds entries that are not
    // ordinary files, so they are reported as such rather than skipped silently.
    const QStringList fileLavori =
        dirLavori.entryList({TArchivioLavori::Modello()}, QDir::Files | QDir::System, QDir::Name);
    const bool datePeriodo = periodo.inizio.isValid() && periodo.fine.isValid();
    // Without both dates, the range 0 to -1 contains no key. No entry is then taken, and only
    // dates that cannot be read are warned about.
    const int chiaveInizio = datePeriodo ? Chiave(periodo.inizio) : 0;
    const int chiaveFine = datePeriodo ? Chiave(periodo.fine) : -1;

    TSchedaLavoro scheda;
    for (qsizetype f = 0; f < fileLavori.size(); ++f) {
        // Cancellation is checked only between files, so a file already begun is read to its end.
        if (annulla && annulla->load()) {
            esito.annullato = true;
            break;
        }
        const QString &nomeFile = fileLavori[f];
        Dipendente dipendente;
        dipendente.codiceFiscale = TArchivioLavori::CodiceDaNome(nomeFile);
        dipendente.nomi = nomi.value(dipendente.codiceFiscale);
        dipendente.giorni.assign(giorniGriglia, Decimale());
        // Prefix of every warning for this file: the employee's name and code, or the bare code
        // when there is no card.
        const QString chi = dipendente.senzaScheda()
            ? QString(u"Registro del codice fiscale " + dipendente.codiceFiscale + u" (senza scheda)")
            : QString(u"Registro di " + dipendente.nome() + u" (C.F. " + dipendente.codiceFiscale + u')');
        // A damaged file could name every one of its entries: the first
        // ones are named, the others counted.
        qint64 illeggibili = 0;
        const auto avvisa = [&](const QString &testo) {
            // Every unreadable entry is counted, but only the first MassimoAvvisiPerFile (20)
            // become warnings; the rest are summed up in one line after the file.
            if (++illeggibili <= MassimoAvvisiPerFile)
                esito.avvisi << chi + testo;
        };

        const auto prendi = [&](int numero, const TSchedaLavoro &scheda, const QDate &data) {
            Voce voce {numero, data, scheda.lavoro(), {}};
            // Hours are read exactly from the entry's own text. An entry dated in the period whose
            // hours are no number is warned about and left out of every total.
            const auto ore = Riepilogo::Ore(voce.lavoro.totOre);
            if (!ore) {
                avvisa(QStringLiteral(", lavoro n. %1 del %2: le ore %3 non sono un numero; "
                                      "il lavoro non è stato contato.")
                           .arg(numero)
                           .arg(data.toString(u"dd/MM/yyyy"), Virgolettato(Testo::Rifila(voce.lavoro.totOre))));
                return;
            }
            voce.ore = *ore;
            dipendente.totale += voce.ore;
            if (giorniGriglia > 0) {
                // data lies within the period here, so the index runs from 0 to giorniGriglia-1.
                // The 17th of a period starting on the 3rd goes to column 14.
                const auto giorno = static_cast<std::size_t>(periodo.inizio.daysTo(data));
                dipendente.giorni[giorno] += voce.ore;
            }
            dipendente.voci.append(std::move(voce));
        };

        const auto letto = LetturaRecord::Scorri(
            dirLavori.filePath(nomeFile), TSchedaLavoro::Dimensione, [&](qint64 indice, const char *record) {
                // Record numbers count from 1, both in warnings and in Voce.
                const int numero = static_cast<int>(indice) + 1;
                int anno = 0, mese = 0, giorno = 0;
                const char *campo = record + TSchedaLavoro::Posizione[TSchedaLavoro::Data];
                // On the fast path the record is copied only when its date is in the period, so an
                // entry outside it costs just the byte check.
                if (DataVeloce(campo, anno, mese, giorno)) {
                    const int chiave = Chiave(anno, mese, giorno);
                    if (chiave >= chiaveInizio && chiave <= chiaveFine) {
                        std::memcpy(scheda.byte(), record, TSchedaLavoro::Dimensione);
                        prendi(numero, scheda, QDate(anno, mese, giorno));
                    }
                    return;
                }
                // Any other date form goes through the full date rule on the trimmed text, which
                // needs the copied record.
                std::memcpy(scheda.byte(), record, TSchedaLavoro::Dimensione);
                const QString testo = Testo::Rifila(scheda.campo(TSchedaLavoro::Data));
                const auto data = Riepilogo::Data(testo, annoCorrente);
                if (!data) {
                    avvisa(QStringLiteral(", lavoro n. %1: la data %2 non è una data; il lavoro non è stato contato.")
                               .arg(numero)
                               .arg(Virgolettato(testo)));
                    return;
                }
                const int chiave = Chiave(*data);
                // Both paths compare keys, so the fast reading and the full reading of the same
                // date agree on whether the entry is taken.
                if (chiave >= chiaveInizio && chiave <= chiaveFine)
                    prendi(numero, scheda, *data);
            });
        // A file not read to its end drops the entries it did yield. The emptied voci makes the
        // code below skip the employee, so its totals and days are never added.
        if (letto.stato != LetturaRecord::Esito::Letto) {
            esito.avvisi << chi
                    + QStringLiteral(": il file %1 %2; i suoi lavori non sono stati contati.")
                          .arg(QDir::toNativeSeparators(TArchivioLavori::NomeCartella + u'/' + nomeFile),
                               Perche(letto.stato));
            dipendente.voci.clear();
        }
        // The entries beyond the first 20 warnings are counted here: 25 unreadable entries give
        // "altri 5".
        if (illeggibili > MassimoAvvisiPerFile)
            esito.avvisi << chi
                    + QStringLiteral(": altri %1 lavori illeggibili, non contati.")
                          .arg(illeggibili - MassimoAvvisiPerFile);
        // Progress is told after each finished file, whether or not it had entries, as f+1 out of
        // the file count.
        if (avanzamento)
            avanzamento(f + 1, fileLavori.size());
        // An employee with no entries in the period is not listed.
        if (dipendente.voci.isEmpty())
            continue;
        // The sort is stable, so entries of the same day keep their file order, which is
        // record-number order.
        std::stable_sort(dipendente.voci.begin(), dipendente.voci.end(),
                         [](const Voce &a, const Voce &b) { return a.data < b.data; });
        esito.voci += static_cast<int>(dipendente.voci.size());
        esito.totale += dipendente.totale;
        for (int g = 0; g < giorniGriglia; ++g)
            if (!dipendente.giorni[g].zero())
                esito.totaleGiorni[g] += dipendente.giorni[g];
        esito.dipendenti.append(std::move(dipendente));
    }

    // The employees with a card first, by name, then the codes without one.
    std::vector<std::pair<QString, qsizetype>> ordine;
    // Each name is computed once here rather than at every comparison; the index keeps the
    // employee's place in dipendenti.
    ordine.reserve(static_cast<std::size_t>(esito.dipendenti.size()));
    for (qsizetype i = 0; i < esito.dipendenti.size(); ++i)
        ordine.emplace_back(esito.dipendenti[i].nome(), i);
    std::stable_sort(ordine.begin(), ordine.end(), [&](const auto &a, const auto &b) {
        const Dipendente &da = esito.dipendenti[a.second];
        const Dipendente &db = esito.dipendenti[b.second];
        // When the card status differs, a sorts first only if b has no card, so code-only
        // employees go last.
        if (da.senzaScheda() != db.senzaScheda())
            return db.senzaScheda();
        const int perNome = a.first.compare(b.first, Qt::CaseInsensitive);
        // Names compare case-insensitively, and ties fall back to the code so that two equal names
        // keep a fixed order.
        return perNome != 0 ? perNome < 0 : da.codiceFiscale < db.codiceFiscale;
    });
    QList<Dipendente> ordinati;
    ordinati.reserve(esito.dipendenti.size());
    for (const auto &voce : ordine)
        ordinati.append(std::move(esito.dipendenti[voce.second]));
    esito.dipendenti = std::move(ordinati);
    return esito;
}

} // namespace StraordinariMese
