/*
 * Builds reproducible sample data for a program folder: an employee archive of random cards, and
 * work logs of random overtime entries. Every choice comes from Casuale, a 64-bit generator seeded
 * by the caller, so the same seed and the same sequence of draws give the same bytes; adding,
 * removing or reordering a draw changes every value after it. SchedaCasuale picks names, places,
 * jobs and amounts from the fixed tables and derives the fiscal code, VAT number and IBAN with
 * their check characters. LavoroCasuale picks an activity, a place and a half-hour time span for
 * one day. GeneraArchivio and GeneraLavori feed the records' bytes to FileInBlocchi, which writes
 * them to a temporary file and renames it into place only when complete, throwing ErroreAccesso
 * and leaving nothing behind when the target already exists or a step fails.
 */
#include "Generatore.h"

#include "checks/CifreControllo.h"

#include "app/FileSicuro.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <array>
#include <span>

namespace Generatore {

// --- Casuale ---------------------------------------------------------------

std::uint64_t Casuale::prossimo()
{
    // The state advances by a fixed step on each call, then xor-shift and multiply rounds scramble
    // it. The output therefore depends only on the seed and the number of earlier calls.
    std::uint64_t z = (m_stato += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Maps a draw to [0, n) by multiplying its top 32 bits by n and keeping the top part of the
// product. For example, top bits of 0x80000000 (half the range) with n = 10 give 5. n must be
// positive.
int Casuale::sotto(int n)
{
    // Multiply-shift: the bias is below 2^-32 for the small n used here.
    return static_cast<int>(((prossimo() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

namespace {

// elenco must not be empty: sotto(0) gives 0, and indexing an empty span at 0 is out of range.
template<typename T> const T &Scegli(Casuale &caso, std::span<const T> elenco)
{
    return elenco[static_cast<std::size_t>(caso.sotto(static_cast<int>(elenco.size())))];
}

// --- Tables ----------------------------------------------------------------

constexpr std::array<const char16_t *, 100> Cognomi = {
    u"ROSSI",      u"RUSSO",     u"FERRARI",   u"ESPOSITO",   u"BIANCHI",    u"ROMANO",    u"COLOMBO",    u"RICCI",
    u"MARINO",     u"GRECO",     u"BRUNO",     u"GALLO",      u"CONTI",      u"DE LUCA",   u"MANCINI",    u"COSTA",
    u"GIORDANO",   u"RIZZO",     u"LOMBARDI",  u"MORETTI",    u"BARBIERI",   u"FONTANA",   u"SANTORO",    u"MARIANI",
    u"RINALDI",    u"CARUSO",    u"FERRARA",   u"GALLI",      u"MARTINI",    u"LEONE",     u"LONGO",      u"GENTILE",
    u"MARTINELLI", u"VITALE",    u"LOMBARDO",  u"SERRA",      u"COPPOLA",    u"DE SANTIS", u"D'ANGELO",   u"MARCHETTI",
    u"PARISI",     u"VILLA",     u"CONTE",     u"FERRARO",    u"FERRI",      u"FABBRI",    u"BIANCO",     u"MARINI",
    u"GRASSO",     u"VALENTINI", u"MESSINA",   u"SALA",       u"DE ANGELIS", u"GATTI",     u"PELLEGRINI", u"PALUMBO",
    u"SANNA",      u"FARINA",    u"RIZZI",     u"MONTI",      u"CATTANEO",   u"MORELLI",   u"AMATO",      u"SILVESTRI",
    u"MAZZA",      u"TESTA",     u"GRASSI",    u"PELLEGRINO", u"CARBONE",    u"GIULIANI",  u"BENEDETTI",  u"BARONE",
    u"ROSSETTI",   u"CAPUTO",    u"MONTANARI", u"GUERRA",     u"PALMIERI",   u"BERNARDI",  u"MARTINO",    u"FIORE",
    u"DE ROSA",    u"FERRETTI",  u"BELLINI",   u"BASILE",     u"RIVA",       u"DONATI",    u"PIRAS",      u"VITALI",
    u"BATTAGLIA",  u"SARTORI",   u"NERI",      u"COSTANTINI", u"MILANI",     u"PAGANO",    u"RUGGIERO",   u"SORRENTINO",
    u"D'AMICO",    u"ORLANDO",   u"NEGRI",     u"FO",
};

constexpr std::array<const char16_t *, 40> NomiMaschili = {
    u"MARIO",   u"GIUSEPPE",  u"GIOVANNI", u"ANTONIO", u"LUIGI",      u"FRANCESCO", u"ANGELO",     u"VINCENZO",
    u"PIETRO",  u"SALVATORE", u"CARLO",    u"FRANCO",  u"DOMENICO",   u"BRUNO",     u"PAOLO",      u"MICHELE",
    u"GIORGIO", u"ALDO",      u"SERGIO",   u"LUCIANO", u"ALESSANDRO", u"ANDREA",    u"MARCO",      u"LUCA",
    u"MATTEO",  u"STEFANO",   u"DAVIDE",   u"SIMONE",  u"FEDERICO",   u"LORENZO",   u"GABRIELE",   u"RICCARDO",
    u"ROBERTO", u"MASSIMO",   u"FABIO",    u"ALBERTO", u"DANIELE",    u"EMANUELE",  u"GIANFRANCO", u"GIAN LUCA",
};

constexpr std::array<const char16_t *, 40> NomiFemminili = {
    u"MARIA",    u"ANNA",     u"GIUSEPPINA", u"ROSA",       u"ANGELA",    u"GIOVANNA", u"TERESA", u"LUCIA",
    u"CARMELA",  u"CATERINA", u"FRANCESCA",  u"ANNA MARIA", u"ANTONELLA", u"PAOLA",    u"LAURA",  u"ELENA",
    u"CHIARA",   u"SARA",     u"GIULIA",     u"MARTINA",    u"ALESSIA",   u"FEDERICA", u"SILVIA", u"VALENTINA",
    u"ELISA",    u"ROBERTA",  u"MONICA",     u"CRISTINA",   u"BARBARA",   u"DANIELA",  u"SIMONA", u"ILARIA",
    u"ELEONORA", u"GIORGIA",  u"ALICE",      u"BEATRICE",   u"SOFIA",     u"AURORA",   u"EVA",    u"IDA",
};

struct Citta {
    const char16_t *nome;
    const char16_t *provincia;
    const char16_t *codice; // municipality code of fiscal codes
    const char16_t *cap;
    int ufficioIva; // office code of VAT numbers issued there
    const char16_t *prefisso;
    int peso; // how often it is drawn, roughly by population
};

// The weights add up to 93, so Roma is drawn about 14 times in 93.
constexpr std::array<Citta, 27> Citta_ = {{
    {u"Roma", u"RM", u"H501", u"00100", 58, u"06", 14},    {u"Milano", u"MI", u"F205", u"20100", 15, u"02", 10},
    {u"Napoli", u"NA", u"F839", u"80100", 63, u"081", 8},  {u"Torino", u"TO", u"L219", u"10100", 1, u"011", 7},
    {u"Palermo", u"PA", u"G273", u"90100", 82, u"091", 5}, {u"Genova", u"GE", u"D969", u"16100", 10, u"010", 4},
    {u"Bologna", u"BO", u"A944", u"40100", 37, u"051", 4}, {u"Firenze", u"FI", u"D612", u"50100", 48, u"055", 4},
    {u"Bari", u"BA", u"A662", u"70100", 72, u"080", 3},    {u"Catania", u"CT", u"C351", u"95100", 87, u"095", 3},
    {u"Venezia", u"VE", u"L736", u"30100", 27, u"041", 3}, {u"Verona", u"VR", u"L781", u"37100", 23, u"045", 3},
    {u"Messina", u"ME", u"F158", u"98100", 83, u"090", 2}, {u"Padova", u"PD", u"G224", u"35100", 28, u"049", 2},
    {u"Trieste", u"TS", u"L424", u"34100", 32, u"040", 2}, {u"Brescia", u"BS", u"B157", u"25100", 17, u"030", 2},
    {u"Parma", u"PR", u"G337", u"43100", 34, u"0521", 2},  {u"Modena", u"MO", u"F257", u"41100", 36, u"059", 2},
    {u"Perugia", u"PG", u"G478", u"06100", 54, u"075", 2}, {u"Cagliari", u"CA", u"B354", u"09100", 92, u"070", 2},
    {u"Pisa", u"PI", u"G702", u"56100", 50, u"050", 1},    {u"Bergamo", u"BG", u"A794", u"24100", 16, u"035", 2},
    {u"Salerno", u"SA", u"H703", u"84100", 65, u"089", 2}, {u"Ancona", u"AN", u"A271", u"60100", 42, u"071", 1},
    {u"Lecce", u"LE", u"E506", u"73100", 75, u"0832", 1},  {u"Trento", u"TN", u"L378", u"38100", 22, u"0461", 1},
    {u"Pescara", u"PE", u"G482", u"65100", 68, u"085", 1},
}};

// Birth places abroad: the country's code in fiscal codes and the usual
// citizenship of people born there who work here.
struct Estero {
    const char16_t *luogo;
    const char16_t *codice;
    const char16_t *cittadinanza;
};

constexpr std::array<Estero, 5> Esteri = {{
    {u"Bucarest (Romania)", u"Z129", u"Rumena"},
    {u"Tirana (Albania)", u"Z100", u"Albanese"},
    {u"Lugano (Svizzera)", u"Z133", u"Italiana"},
    {u"Stoccarda (Germania)", u"Z112", u"Italiana"},
    {u"Buenos Aires (Argentina)", u"Z600", u"Italiana"},
}};

constexpr std::array<const char16_t *, 22> Vie = {
    u"Via Giuseppe Garibaldi",
    u"Via Roma",
    u"Corso Vittorio Emanuele II",
    u"Via Giuseppe Mazzini",
    u"Via Camillo Cavour",
    u"Piazza della Repubblica",
    u"Via Dante Alighieri",
    u"Via XX Settembre",
    u"Viale dei Mille",
    u"Via Alessandro Manzoni",
    u"Via Giacomo Matteotti",
    u"Via Antonio Gramsci",
    u"Corso Italia",
    u"Via della Libert\u00E0",
    u"Via San Francesco d'Assisi",
    u"Via Nazionale",
    u"Via dei Tigli",
    u"Viale Europa",
    u"Via Guglielmo Marconi",
    u"Largo Augusto",
    u"Via delle Industrie",
    u"Via Aldo Moro",
};

// A job: qualification (male and female form), department, duties, pay range.
struct Ruolo {
    const char16_t *qualificaM;
    const char16_t *qualificaF;
    const char16_t *reparto;
    const char16_t *mansioni;
    const char16_t *livello;
    int pagaMinima;
    int pagaMassima;
};

constexpr std::array<Ruolo, 11> Ruoli = {{
    {u"Impiegato amministrativo", u"Impiegata amministrativa", u"Amministrazione",
     u"Contabilit\u00E0 fornitori, registrazione fatture, prima nota e archiviazione dei documenti.",
     u"CCNL Commercio, 4\u00B0 livello", 1550, 1900},
    {u"Magazziniere", u"Magazziniera", u"Magazzino",
     u"Ricevimento merci, carico e scarico con carrello elevatore, preparazione ordini, inventari periodici.",
     u"CCNL Commercio, 5\u00B0 livello", 1400, 1650},
    {u"Operaio specializzato", u"Operaia specializzata", u"Produzione",
     u"Conduzione di macchine a controllo numerico, attrezzaggio e controllo dimensionale dei pezzi.",
     u"CCNL Metalmeccanici, livello C2", 1600, 1950},
    {u"Tecnico manutentore", u"Tecnica manutentrice", u"Manutenzione",
     u"Manutenzione ordinaria e straordinaria di impianti elettrici e meccanici; reperibilit\u00E0 a turno.",
     u"CCNL Metalmeccanici, livello C3", 1750, 2150},
    {u"Addetto alle vendite", u"Addetta alle vendite", u"Commerciale",
     u"Gestione dei clienti, preparazione di offerte, inserimento ordini e assistenza post-vendita.",
     u"CCNL Commercio, 3\u00B0 livello", 1700, 2300},
    {u"Autista", u"Autista", u"Logistica",
     u"Consegne sul territorio regionale con furgone aziendale, ritiro dei resi, cura del mezzo.",
     u"CCNL Logistica, 3\u00B0 livello", 1600, 1900},
    {u"Responsabile qualit\u00E0", u"Responsabile qualit\u00E0", u"Qualit\u00E0",
     u"Controlli in accettazione, gestione delle non conformit\u00E0, audit interni secondo ISO 9001.",
     u"CCNL Metalmeccanici, livello B3", 2300, 2900},
    {u"Capo reparto", u"Capo reparto", u"Produzione",
     u"Coordinamento dei turni, pianificazione settimanale della produzione, formazione dei nuovi assunti.",
     u"CCNL Metalmeccanici, livello B1", 2200, 2700},
    {u"Addetto alla segreteria", u"Addetta alla segreteria", u"Segreteria",
     u"Centralino, posta in arrivo e in partenza, agenda della direzione, accoglienza dei visitatori.",
     u"CCNL Commercio, 4\u00B0 livello", 1450, 1750},
    {u"Impiegato ufficio personale", u"Impiegata ufficio personale", u"Risorse umane",
     u"Rilevazione presenze, ferie e permessi, rapporti con il consulente del lavoro.",
     u"CCNL Commercio, 3\u00B0 livello", 1700, 2100},
    {u"Programmatore", u"Programmatrice", u"Sistemi informativi",
     u"Sviluppo e manutenzione del gestionale aziendale, assistenza agli utenti interni.",
     u"CCNL Commercio, 2\u00B0 livello", 1900, 2600},
}};

constexpr std::array<const char16_t *, 10> Studi = {
    u"Licenza media",
    u"Diploma di ragioneria",
    u"Diploma di perito industriale (elettrotecnica)",
    u"Diploma di liceo scientifico",
    u"Qualifica professionale di operatore meccanico",
    u"Laurea in Economia e Commercio",
    u"Laurea in Ingegneria gestionale",
    u"Diploma di geometra",
    u"Laurea in Informatica",
    u"Diploma di liceo linguistico",
};

// The first entry is empty, so a card can be drawn with no languages.
constexpr std::array<const char16_t *, 8> Lingue = {
    u"",
    u"Inglese",
    u"Inglese, Francese",
    u"Inglese, Tedesco",
    u"Inglese (livello B2), Spagnolo",
    u"Francese",
    u"Inglese scolastico",
    u"Inglese, Rumeno",
};

constexpr std::array<const char16_t *, 8> Disponibilita = {
    u"Straordinari serali e sabato mattina",
    u"Turni anche festivi",
    u"Trasferte in Italia",
    u"Trasferte anche all'estero",
    u"Solo orario diurno",
    u"Reperibilit\u00E0 notturna a settimane alterne",
    u"Part-time verticale, dal luned\u00EC al mercoled\u00EC",
    u"Tempo pieno, disponibile a straordinari",
};

constexpr std::array<const char16_t *, 9> Note = {
    u"Patente B",
    u"Patente C e patentino per carrello elevatore",
    u"Corso sicurezza aggiornato",
    u"Preferisce essere contattato via e-mail",
    u"Richiesta di part-time in valutazione",
    u"Addetto al primo soccorso",
    u"Addetto antincendio (rischio medio)",
    u"Categoria protetta",
    u"In aspettativa non retribuita fino a fine anno",
};

constexpr std::array<const char16_t *, 8> Banche = {
    u"03069", u"02008", u"05034", u"01030", u"05696", u"06230", u"08327", u"01005",
};

constexpr std::array<const char16_t *, 20> Attivita = {
    u"Inventario di fine mese",           u"Manutenzione straordinaria impianto",
    u"Consegna urgente a cliente",        u"Chiusura contabile mensile",
    u"Allestimento stand in fiera",       u"Riparazione linea di confezionamento",
    u"Preparazione ordini in arretrato",  u"Formazione nuovi assunti",
    u"Riunione di coordinamento",         u"Assistenza tecnica presso cliente",
    u"Aggiornamento software gestionale", u"Pulizia straordinaria reparto",
    u"Trasloco archivio cartaceo",        u"Carico container per esportazione",
    u"Verifica impianti antincendio",     u"Controllo qualit\u00E0 lotto di produzione",
    u"Intervento per guasto notturno",    u"Predisposizione dichiarazioni fiscali",
    u"Documentazione per gara d'appalto", u"Sostituzione collega in ferie",
};

constexpr std::array<const char16_t *, 15> Luoghi = {
    u"Sede centrale",          u"Magazzino nord",           u"Magazzino sud",        u"Stabilimento di produzione",
    u"Ufficio amministrativo", u"Presso cliente",           u"Cantiere via Roma",    u"Fiera di Milano",
    u"Filiale di Bologna",     u"Filiale di Napoli",        u"Deposito di Verona",   u"Laboratorio qualit\u00E0",
    u"Sala riunioni",          u"Centro elaborazione dati", u"Punto vendita centro",
};

// Overtime: mostly early morning, evening or a Saturday morning; hours in
// half-hour steps, short ones more often.
constexpr std::array<int, 9> InizioMezzore = {12, 13, 14, 16, 17, 34, 35, 36, 38}; // 06:00 .. 19:00
constexpr std::array<int, 12> DurataMezzore = {2, 2, 3, 4, 4, 4, 5, 6, 6, 7, 8, 8}; // 1 .. 4 hours

// Letters of the month in fiscal codes, January to December.
constexpr char16_t LettereMese[] = u"ABCDEHLMPRST";

// Pads to two digits and never truncates, so 123 stays "123".
QString DueCifre(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// Produces dd/MM/yyyy, the form the tests parse back with QDate::fromString.
QString TestoData(QDate data)
{
    return DueCifre(data.day()) + u'/' + DueCifre(data.month()) + u'/'
        + QString::number(data.year()).rightJustified(4, u'0');
}

// Uses one draw per digit, so the digit count shifts every draw after it.
QString Cifre(Casuale &caso, int quante)
{
    QString testo(quante, Qt::Uninitialized);
    for (int i = 0; i < quante; ++i)
        testo[i] = QChar(u'0' + caso.sotto(10));
    return testo;
}

// An amount with the Italian thousands point and decimal comma.
QString Importo(int euro, int centesimi)
{
    // Points are inserted from the right every three digits: "1234567" becomes "1234.567", then
    // "1.234.567". With centesimi 5 the result ends in ",05".
    QString intero = QString::number(euro);
    for (qsizetype i = intero.size() - 3; i > 0; i -= 3)
        intero.insert(i, u'.');
    return intero + u',' + DueCifre(centesimi);
}

// The lower-case letters of a name for an e-mail address.
QString PerEmail(QStringView nome)
{
    QString testo;
    // Upper-case ASCII letters are lowered by adding 32 and lower-case ones are kept. Everything
    // else is dropped, including spaces, apostrophes and accented letters, so "D'ANGELO" gives
    // "dangelo".
    for (QChar c : nome) {
        if (c >= u'A' && c <= u'Z')
            testo += QChar(c.unicode() + 32);
        else if (c >= u'a' && c <= u'z')
            testo += c;
    }
    return testo;
}

// Weighted pick: r falls in [0, total) and the loop subtracts each weight until r lands inside
// one. With the table as it is, r from 0 to 13 gives Roma, 14 to 23 Milano, and 24 to 31 Napoli.
const Citta &CittaCasuale(Casuale &caso)
{
    // The total is computed once, on first use, from the weights in the table.
    static const int totale = [] {
        int t = 0;
        for (const Citta &c : Citta_)
            t += c.peso;
        return t;
    }();
    int r = caso.sotto(totale);
    for (const Citta &c : Citta_) {
        if (r < c.peso)
            return c;
        r -= c.peso;
    }
    return Citta_.front();
}

// Converts a null-terminated UTF-16 literal from the tables.
QString Qs(const char16_t *testo)
{
    return QString::fromUtf16(testo);
}

template<typename T> QString Voce(Casuale &caso, const T &elenco)
{
    // Picks one table entry uniformly and converts it to QString.
    return Qs(Scegli(caso, std::span<const typename T::value_type>(elenco)));
}

} // namespace

// --- Identifiers -----------------------------------------------------------

QString LettereCodiceFiscale(QStringView parte, bool nome)
{
    // Only A to Z count, so lower-case or accented letters are skipped as well as spaces and
    // apostrophes; callers pass capitals.
    QString consonanti, vocali;
    for (QChar c : parte) {
        const char16_t u = c.unicode();
        if (u < u'A' || u > u'Z')
            continue;
        if (u == u'A' || u == u'E' || u == u'I' || u == u'O' || u == u'U')
            vocali += c;
        else
            consonanti += c;
    }
    // A first name with more than three consonants takes the first, third and fourth: GIANFRANCO
    // has G N F R N C and gives GFR.
    if (nome && consonanti.size() > 3)
        return QString(consonanti[0]).append(consonanti[2]).append(consonanti[3]);
    // Otherwise the consonants come first, then the vowels, then X as padding. AMATO gives MTA and
    // FO gives FOX.
    return QString(consonanti + vocali + u"XXX").left(3);
}

QString CodiceFiscale(QStringView cognome, QStringView nome, QChar sesso, QDate nascita, QStringView comune)
{
    // Women add 40 to the day, so 15 July for a woman becomes 55.
    const int giorno = nascita.day() + (sesso == u'F' ? 40 : 0);
    // The parts have 3, 3, 2, 1, 2 and 4 characters, 15 in total when comune has four. ROSSI,
    // MARIO, 1 Jan 1980, H501 gives "RSSMRA80A01H501", then the check character.
    const QString primi15 = LettereCodiceFiscale(cognome, false) + LettereCodiceFiscale(nome, true)
        + DueCifre(nascita.year() % 100) + QChar(LettereMese[nascita.month() - 1]) + DueCifre(giorno) + comune;
    return primi15 + CarattereControlloCodiceFiscale(primi15);
}

QString PartitaIva(int progressivo, int ufficio)
{
    // Gives 7 digits of progressivo and 3 of ufficio: 1234567 and 1 give "1234567001". Larger
    // values are not cut, and the number would grow past eleven digits.
    const QString primi10 =
        QString::number(progressivo).rightJustified(7, u'0') + QString::number(ufficio).rightJustified(3, u'0');
    return primi10 + CifraControlloPartitaIva(primi10);
}

QString IbanItaliano(QStringView abi, QStringView cab, QStringView conto)
{
    // ABI, CAB and account (5 + 5 + 12) make 22 characters. The CIN in front makes 23, and "IT"
    // with two check digits brings the total to 27.
    const QString bban22 = abi.toString() + cab + conto;
    const QString bban = CinIban(bban22) + bban22;
    return u"IT" + CifreControlloIban(u"IT", bban) + bban;
}

// --- Records ---------------------------------------------------------------

TSchedaDipendente SchedaCasuale(Casuale &caso)
{
    using S = TSchedaDipendente;
    TSchedaDipendente scheda;

    // Sex is drawn first because it chooses the name table, the code's day and the female or male
    // forms below.
    const bool donna = caso.percento(45);
    const QString cognome = Voce(caso, Cognomi);
    const QString nome = donna ? Voce(caso, NomiFemminili) : Voce(caso, NomiMaschili);
    // Born between 1958 and 2004; hired at 18 or later and by the end of 2022.
    const QDate nascita = QDate(1958, 1, 1).addDays(caso.sotto(QDate(1958, 1, 1).daysTo(QDate(2004, 12, 31)) + 1));
    const QDate primaAssunzione = nascita.addYears(18);
    const QDate ultimaAssunzione(2022, 12, 31);
    // Both ends of each range can be drawn (daysTo + 1). Someone born on 31 Dec 2004 turns 18 on
    // 31 Dec 2022, so the hiring range always has at least one day.
    const QDate assunzione = primaAssunzione.addDays(caso.sotto(int(primaAssunzione.daysTo(ultimaAssunzione)) + 1));

    const Citta &residenza = CittaCasuale(caso);
    QString luogoNascita, codiceNascita, cittadinanza = QStringLiteral("Italiana");
    // In about 5 in 100 cards the birth place is abroad: its country code takes the municipality's
    // place in the fiscal code, and the citizenship comes from the same row.
    if (caso.percento(5)) {
        const Estero &estero = Scegli(caso, std::span<const Estero>(Esteri));
        luogoNascita = Qs(estero.luogo);
        codiceNascita = Qs(estero.codice);
        cittadinanza = Qs(estero.cittadinanza);
    } else {
        // Most people live in the city where they were born.
        const Citta &nascitaIn = caso.percento(70) ? residenza : CittaCasuale(caso);
        // The second city draw happens only when the 70% check fails, so the number of draws
        // varies from card to card.
        luogoNascita = Qs(nascitaIn.nome);
        codiceNascita = Qs(nascitaIn.codice);
    }

    scheda.impostaCampo(S::Dipendente, QString(cognome + u' ' + nome));
    scheda.impostaCampo(S::Sesso, donna ? u"F" : u"M");
    scheda.impostaCampo(S::DataNasc, TestoData(nascita));
    scheda.impostaCampo(S::Cittadinanza, cittadinanza);
    scheda.impostaCampo(S::LuogoNasc, luogoNascita);
    QString indirizzo = Voce(caso, Vie);
    // The house number is 1 to 180, sometimes followed by "/A".
    indirizzo += u", " + QString::number(caso.tra(1, 180));
    if (caso.percento(8))
        indirizzo += u"/A";
    scheda.impostaCampo(S::Indirizzo, indirizzo);
    scheda.impostaCampo(S::Citta, QString(Qs(residenza.nome) + u" (" + Qs(residenza.provincia) + u')'));
    scheda.impostaCampo(S::Cap, Qs(residenza.cap));
    scheda.impostaCampo(S::Nazione, u"Italia");
    scheda.impostaCampo(S::CodFisc, CodiceFiscale(cognome, nome, donna ? u'F' : u'M', nascita, codiceNascita));

    // Age at the start of 2023 in 365-day years, which is close enough to scale the draw below.
    const int eta = nascita.daysTo(QDate(2023, 1, 1)) / 365;
    static constexpr std::array<const char16_t *, 5> CiviliM = {u"Celibe", u"Coniugato", u"Separato", u"Divorziato",
                                                                u"Vedovo"};
    static constexpr std::array<const char16_t *, 5> CiviliF = {u"Nubile", u"Coniugata", u"Separata", u"Divorziata",
                                                                u"Vedova"};
    int civile = 0;
    // The chance of not being single grows with age: about 30 in 60 at age 30, certain from 60 on.
    // Of those, 80% get index 1 and the rest a draw from 2 to 4.
    if (caso.sotto(60) < eta) // older people are more often married
        civile = caso.percento(80) ? 1 : caso.tra(2, 4);
    // The same index picks the matching form from the female or male list.
    scheda.impostaCampo(S::Civile, Qs((donna ? CiviliF : CiviliM)[static_cast<std::size_t>(civile)]));
    // The VAT office code comes from the city of residence.
    scheda.impostaCampo(S::PartitaIva, PartitaIva(caso.tra(1, 9999999), residenza.ufficioIva));
    scheda.impostaCampo(S::Studio, Voce(caso, Studi));
    scheda.impostaCampo(S::Lingue, Voce(caso, Lingue));

    // Only the first word of the first name is used, so "GIAN LUCA" gives "gian", then a dot and
    // the surname: "gian.rossi".
    QString email = PerEmail(QStringView(nome).left(nome.indexOf(u' ') < 0 ? nome.size() : nome.indexOf(u' '))) + u'.'
        + PerEmail(cognome);
    // In 40% of cards the two-digit birth year is appended, as in "mario.rossi80".
    if (caso.percento(40))
        email += DueCifre(nascita.year() % 100);
    email += caso.percento(50) ? u"@esempio.it" : u"@posta.esempio.it";
    scheda.impostaCampo(S::Email, email);
    const QString prefisso = Qs(residenza.prefisso);
    // The landline has ten characters apart from the space: "06" gets 8 more digits and "0521"
    // gets 6.
    if (caso.percento(60))
        scheda.impostaCampo(S::Tel, QString(prefisso + u' ' + Cifre(caso, 10 - int(prefisso.size()))));
    static constexpr std::array<const char16_t *, 10> Mobili = {u"320", u"328", u"333", u"334", u"338",
                                                                u"339", u"340", u"347", u"348", u"393"};
    // Draws go into variables one by one: the order in which the operands of
    // an expression are evaluated is left to the compiler.
    const QString mobile = Voce(caso, Mobili);
    // The mobile prefix is drawn on its own line before the digits so the order of draws is fixed.
    scheda.impostaCampo(S::Cel, QString(mobile + u' ' + Cifre(caso, 7)));

    // A single role supplies both forms of the qualification, the department, duties, level and
    // pay range, so these fields agree on every card.
    const Ruolo &ruolo = Scegli(caso, std::span<const Ruolo>(Ruoli));
    scheda.impostaCampo(S::Qualifica, Qs(donna ? ruolo.qualificaF : ruolo.qualificaM));
    scheda.impostaCampo(S::Reparto, Qs(ruolo.reparto));
    scheda.impostaCampo(S::Disponibilita, Voce(caso, Disponibilita));
    scheda.impostaCampo(S::Mansioni, Qs(ruolo.mansioni));
    const QString abi = Voce(caso, Banche);
    const QString cab = Cifre(caso, 5);
    const QString conto = Cifre(caso, 12);
    scheda.impostaCampo(S::Iban, IbanItaliano(abi, cab, conto));
    scheda.impostaCampo(S::DataAss, TestoData(assunzione));
    // Pay is rounded down to tens: 1557 becomes 1550.
    const int paga = caso.tra(ruolo.pagaMinima, ruolo.pagaMassima) / 10 * 10;
    // Cents are drawn only on the 30% branch, and otherwise shown as ",00".
    scheda.impostaCampo(S::Retribuzione,
                        QString(Qs(ruolo.livello) + u" - " + Importo(paga, caso.percento(30) ? caso.tra(1, 99) : 0)
                                + u" euro lordi mensili"));
    // Only about 35% of cards get a note; the rest keep the field empty.
    if (caso.percento(35))
        scheda.impostaCampo(S::Note, Voce(caso, Note));
    return scheda;
}

Lavoro LavoroCasuale(Casuale &caso, QDate giorno)
{
    // Times count in half-hours from midnight. Start and duration are drawn on every day, even on
    // Saturdays, where the start is replaced.
    int inizio = InizioMezzore[static_cast<std::size_t>(caso.sotto(int(InizioMezzore.size())))];
    const int durata = DurataMezzore[static_cast<std::size_t>(caso.sotto(int(DurataMezzore.size())))];
    // A Saturday start is 16 or 18 half-hours, 08:00 or 09:00.
    if (giorno.dayOfWeek() == 6) // Saturday: a morning
        inizio = caso.percento(50) ? 16 : 18;
    // Keeps the end within 48 half-hours, midnight. With these tables the latest end is 38 + 8 =
    // 46, 23:00.
    inizio = qMin(inizio, 48 - durata);
    const int fine = inizio + durata;
    // 17 half-hours give "08:30".
    auto ora = [](int mezzore) -> QString { return DueCifre(mezzore / 2) + (mezzore % 2 ? u":30" : u":00"); };

    Lavoro lavoro;
    lavoro.data = TestoData(giorno);
    lavoro.attivita = Voce(caso, Attivita);
    lavoro.luogo = Voce(caso, Luoghi);
    lavoro.orario = ora(inizio) + u'-' + ora(fine);
    // A duration of 5 half-hours gives "2,5" and 4 gives "2", which match the span in orario.
    lavoro.totOre = QString::number(durata / 2) + (durata % 2 ? u",5" : u"");
    return lavoro;
}

// --- Files -----------------------------------------------------------------

namespace {

// A new file written in large blocks under a temporary name and renamed into
// place once complete and synced.
class FileInBlocchi
{
public:
    // Writes go to the path plus ".parziale"; the real name appears only in concludi.
    explicit FileInBlocchi(const QString &percorso) : m_percorso(percorso), m_file(percorso + u".parziale")
    {
        // QFileInfo::exists follows links, so a link whose target is missing counts as absent;
        // isSymLink catches that case.
        if (QFileInfo::exists(percorso) || QFileInfo(percorso).isSymLink())
            throw ErroreAccesso("il file esiste: " + percorso.toStdString());
        // What an interrupted run left under the temporary name is ours.
        QFile::remove(m_file.fileName());
        // NewOnly makes the open fail if the temporary name reappeared after the removal.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            fallisci("creazione");
        m_blocco.reserve(DimensioneBlocco);
    }
    // When concludi has not finished, as after an exception, the temporary file is closed and
    // deleted. A failure therefore leaves neither the target nor the temporary file.
    ~FileInBlocchi()
    {
        if (!m_concluso) {
            m_file.close();
            m_file.remove();
        }
    }
    FileInBlocchi(const FileInBlocchi &) = delete;
    FileInBlocchi &operator=(const FileInBlocchi &) = delete;

    // Bytes are only buffered until the block reaches 8 MiB, so a record may be split across two
    // writes.
    void aggiungi(const char *byte, qsizetype n)
    {
        m_blocco.append(byte, n);
        if (m_blocco.size() >= DimensioneBlocco)
            svuota();
    }

    // The order is: write the rest, flush Qt's buffer, sync to disk, close, then rename. The
    // renamed file is thus complete on disk.
    void concludi()
    {
        svuota();
        if (!m_file.flush() || !FileSicuro::Sincronizza(m_file))
            fallisci("sincronizzazione");
        m_file.close();
        // QFile::rename does not overwrite, so a target created in the meantime makes this fail
        // rather than be replaced.
        if (!QFile::rename(m_file.fileName(), m_percorso))
            fallisci("rinomina");
        // Set only after the rename, so a failed rename still lets the destructor delete the
        // temporary file.
        m_concluso = true;
    }

private:
    // The buffer size is 8 MiB.
    static constexpr qsizetype DimensioneBlocco = 8 * 1024 * 1024;

    void svuota()
    {
        // A short write counts as a failure.
        if (!m_blocco.isEmpty() && m_file.write(m_blocco) != m_blocco.size())
            fallisci("scrittura");
        // resize(0) empties the buffer but keeps its reserved capacity for the next block.
        m_blocco.resize(0);
    }

    // The message joins the operation, the target path and QFile's error text.
    [[noreturn]] void fallisci(const char *operazione)
    {
        throw ErroreAccesso(std::string(operazione) + ": " + m_percorso.toStdString() + ": "
                            + m_file.errorString().toStdString());
    }

    QString m_percorso;
    QFile m_file;
    QByteArray m_blocco;
    bool m_concluso = false;
};

} // namespace

// Returns the fiscal codes in the order the cards are written, so card n in the archive has the
// code at index n - 1.
QStringList GeneraArchivio(const QString &cartellaProgramma, int schede, std::uint64_t seme)
{
    if (!QDir().mkpath(cartellaProgramma))
        throw ErroreAccesso("impossibile creare la cartella " + cartellaProgramma.toStdString());
    // The file is opened before any draw, so an existing archive throws before anything is
    // generated or written.
    FileInBlocchi file(QDir(cartellaProgramma).filePath(TArchivioDipendenti::NomeFile));
    Casuale caso(seme);
    QStringList codici;
    codici.reserve(schede);
    QSet<QString> usati;
    usati.reserve(schede);
    // Counts distinct codes only: a duplicate card uses up draws but is neither written nor
    // listed.
    while (codici.size() < schede) {
        const TSchedaDipendente scheda = SchedaCasuale(caso);
        // Two people with the same code would share one work log: draw again.
        QString codice = scheda.campo(TSchedaDipendente::CodFisc);
        if (usati.contains(codice))
            continue;
        usati.insert(codice);
        codici.append(std::move(codice));
        // Each card is written as its raw record of Dimensione bytes with nothing between records.
        file.aggiungi(scheda.byte(), TSchedaDipendente::Dimensione);
    }
    // Until this point the archive does not exist under its name; an exception earlier leaves the
    // folder as it was.
    file.concludi();
    return codici;
}

QString GeneraLavori(const QString &cartellaProgramma, const QString &codiceFiscale, int voci, QDate dal, QDate al,
                     std::uint64_t seme)
{
    // Both dates must be valid and al may not come before dal; a one-day period is allowed.
    if (!dal.isValid() || !al.isValid() || al < dal)
        throw ErroreAccesso("periodo non valido");
    const QString percorso = TArchivioLavori::PercorsoLavori(cartellaProgramma, codiceFiscale);
    // PercorsoLavori gives an empty path for codes that cannot be a file name, such as "../fuori"
    // in the tests.
    if (percorso.isEmpty())
        throw ErroreAccesso("codice fiscale non ammesso come nome di file");
    FileInBlocchi file(percorso);
    Casuale caso(seme);
    // The period is counted inclusively: 1 Jan to 31 Jan gives 31 days.
    const qint64 giorni = dal.daysTo(al) + 1;
    for (int i = 0; i < voci; ++i) {
        // Entries are spread evenly: with 31 days and 4 entries they fall on days 0, 7, 15 and 23.
        // A late entry is moved back 1 to 7 days but not before day 0, so the log is not always in
        // date order.
        qint64 giorno = giorni * i / qMax(1, voci);
        // Now and then an entry is typed in a few days late.
        if (caso.percento(10))
            giorno = qMax<qint64>(0, giorno - caso.tra(1, 7));
        // Each Lavoro is turned into a TSchedaLavoro record and appended as its raw bytes.
        const TSchedaLavoro scheda(LavoroCasuale(caso, dal.addDays(giorno)));
        file.aggiungi(scheda.byte(), TSchedaLavoro::Dimensione);
    }
    file.concludi();
    return percorso;
}

} // namespace Generatore
