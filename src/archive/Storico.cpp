#include "archive/Storico.h"

#include "app/FileSicuro.h"
#include "app/Postazioni.h"
#include "archive/ErroreAccesso.h"
#include "archive/FileRecord.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace Storico {

namespace {

constexpr std::array<const char16_t *, TSchedaDipendente::NumeroCampi> NomiCampi = {
    u"Cognome e nome",
    u"Sesso",
    u"Data nascita",
    u"Cittadinanza",
    u"Luogo nascita",
    u"Indirizzo residenza",
    u"Città",
    u"CAP",
    u"Nazione",
    u"Codice fiscale",
    u"Stato civile",
    u"Partita IVA",
    u"Titolo di studio",
    u"Lingue conosciute",
    u"E-mail",
    u"Tel. casa",
    u"Tel. cellulare",
    u"Qualifica",
    u"Reparto",
    u"Disponibilità",
    u"Mansioni",
    u"IBAN",
    u"Data assunzione",
    u"Retribuzione",
    u"Note",
    u"Allegato 1",
    u"Allegato 2",
    u"Allegato 3",
    u"Descrizione allegato 1",
    u"Descrizione allegato 2",
    u"Descrizione allegato 3",
};

constexpr std::array<const char16_t *, 4> NomiTipi = {u"nuova scheda", u"scheda", u"nuovo lavoro", u"lavoro"};

// Fields before the changes: number, time, workstation, user, kind, card,
// entry, name, id, count.
constexpr qsizetype CampiFissi = 10;

// Reads of the history go in blocks of this size.
constexpr qint64 Blocco = 256 * 1024;

QByteArray Protetto(const QString &testo)
{
    QByteArray uscita;
    const QByteArray utf8 = testo.toUtf8();
    uscita.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            uscita += "\\\\";
            break;
        case '\t':
            uscita += "\\t";
            break;
        case '\n':
            uscita += "\\n";
            break;
        case '\r':
            uscita += "\\r";
            break;
        default:
            uscita += c;
        }
    }
    return uscita;
}

std::optional<QString> Libero(QByteArrayView campo)
{
    if (!campo.contains('\\'))
        return QString::fromUtf8(campo);
    QByteArray uscita;
    uscita.reserve(campo.size());
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const char c = campo[i];
        if (c != '\\') {
            uscita += c;
            continue;
        }
        if (++i == campo.size())
            return std::nullopt;
        switch (campo[i]) {
        case '\\':
            uscita += '\\';
            break;
        case 't':
            uscita += '\t';
            break;
        case 'n':
            uscita += '\n';
            break;
        case 'r':
            uscita += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return QString::fromUtf8(uscita);
}

QByteArray Impronta(QByteArrayView precedente, QByteArrayView corpo)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(precedente);
    hash.addData("\n");
    hash.addData(corpo);
    return hash.result().toHex();
}

std::optional<qint64> Intero(QByteArrayView testo)
{
    if (testo.isEmpty() || testo.size() > 20)
        return std::nullopt;
    qint64 valore = 0;
    for (const char c : testo) {
        if (c < '0' || c > '9' || valore > 100'000'000'000'000'000)
            return std::nullopt;
        valore = valore * 10 + (c - '0');
    }
    return valore;
}

// The time of an entry as Riga writes it, 2026-05-04T09:30:00+02:00 (or Z
// for UTC), read without the general date parser: a card's history reads
// thousands of them.
QDateTime Quando(QStringView testo)
{
    const auto cifre = [&](qsizetype da, qsizetype quante) {
        int valore = 0;
        for (qsizetype i = da; i < da + quante; ++i) {
            const char16_t c = testo[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            valore = valore * 10 + (c - u'0');
        }
        return valore;
    };
    if (testo.size() < 20 || testo[4] != u'-' || testo[7] != u'-' || testo[10] != u'T' || testo[13] != u':'
        || testo[16] != u':')
        return {};
    const QDate data(cifre(0, 4), cifre(5, 2), cifre(8, 2));
    const QTime ora(cifre(11, 2), cifre(14, 2), cifre(17, 2));
    int scarto = 0;
    if (testo.size() == 20 && testo[19] == u'Z') {
        scarto = 0;
    } else if (testo.size() == 25 && (testo[19] == u'+' || testo[19] == u'-') && testo[22] == u':') {
        const int ore = cifre(20, 2), minuti = cifre(23, 2);
        if (ore < 0 || minuti < 0 || ore > 14 || minuti > 59)
            return {};
        scarto = (testo[19] == u'-' ? -1 : 1) * (ore * 3600 + minuti * 60);
    } else {
        return {};
    }
    if (!data.isValid() || !ora.isValid())
        return {};
    return QDateTime(data, ora, Qt::OffsetFromUTC, scarto);
}

// The history is opened without waiting and only as a regular file.
bool ApriStorico(QFile &file, const QString &percorso, QIODevice::OpenMode modo)
{
    file.setFileName(percorso);
    if (!file.open(modo | QIODevice::Unbuffered))
        return false;
    if (!FileSicuro::Regolare(file)) {
        file.close();
        return false;
    }
    return true;
}

[[noreturn]] void Fallisci(const char *operazione, const QFile &file)
{
    throw ErroreAccesso(std::string(operazione) + ": " + file.fileName().toStdString() + ": "
                        + file.errorString().toStdString());
}

// Calls visita for each whole line between da and a (a line feed ends each),
// with the offset where it starts; stops when visita returns false.
// Returns the offset after the last whole line read.
qint64 ScorriAvanti(QFile &file, qint64 da, qint64 a, const std::function<bool(qint64, QByteArrayView)> &visita)
{
    QByteArray blocco;
    qint64 posizione = da;
    QByteArray resto;
    qint64 inizioResto = da;
    while (posizione < a) {
        const qint64 quanti = qMin(Blocco, a - posizione);
        blocco.resize(quanti);
        if (!file.seek(posizione) || file.read(blocco.data(), quanti) != quanti)
            Fallisci("lettura", file);
        posizione += quanti;
        resto += blocco;
        qsizetype inizio = 0;
        for (;;) {
            const qsizetype fine = resto.indexOf('\n', inizio);
            if (fine < 0)
                break;
            if (!visita(inizioResto + inizio, QByteArrayView(resto).sliced(inizio, fine - inizio)))
                return inizioResto + fine + 1;
            inizio = fine + 1;
        }
        resto.remove(0, inizio);
        inizioResto += inizio;
    }
    return inizioResto;
}

// Calls visita for each line before a (the end of the history, or the start
// of a line), from the last backwards, with the offset where it starts; stops
// when visita returns false. A last line without its line feed (cut short by
// a crash) is visited too. Reads grow from a few kilobytes, since most
// callers want only the last line.
void ScorriIndietro(QFile &file, qint64 a, const std::function<bool(qint64, QByteArrayView)> &visita)
{
    if (a <= 0)
        return;
    QByteArray dati; // from inizio to the end of the last line not yet visited
    qint64 inizio = a;
    qint64 blocco = 4096;
    bool primo = true;
    for (;;) {
        if (inizio > 0) {
            const qint64 quanti = qMin(blocco, inizio);
            blocco = qMin(blocco * 2, Blocco);
            inizio -= quanti;
            QByteArray letti(quanti, Qt::Uninitialized);
            if (!file.seek(inizio) || file.read(letti.data(), quanti) != quanti)
                Fallisci("lettura", file);
            dati.prepend(letti);
            if (primo && dati.endsWith('\n'))
                dati.chop(1);
            primo = false;
        }
        for (;;) {
            const qsizetype lf = dati.lastIndexOf('\n');
            if (lf < 0)
                break;
            if (!visita(inizio + lf + 1, QByteArrayView(dati).sliced(lf + 1)))
                return;
            dati.truncate(lf);
        }
        if (inizio == 0) {
            visita(0, dati);
            return;
        }
    }
}

// The anchor: the last entry's number (20 digits), a tab, its checksum, a
// line feed; always the same length, rewritten in place.
QByteArray TestoAncora(qint64 numero, QByteArrayView impronta)
{
    return QByteArray::number(numero).rightJustified(20, '0') + '\t' + impronta + '\n';
}

struct Ancora {
    qint64 numero = 0;
    QByteArray impronta;
};

std::optional<Ancora> LeggiAncora(const QString &percorso)
{
    const FileSicuro::Lettura lettura = FileSicuro::LeggiFileRegolare(percorso, 4096);
    if (lettura.esito != FileSicuro::Lettura::Letto)
        return std::nullopt;
    const QList<QByteArray> parti = lettura.dati.trimmed().split('\t');
    const std::optional<qint64> numero = parti.size() == 2 ? Intero(parti[0]) : std::nullopt;
    if (!numero || parti[1].size() != 64)
        return std::nullopt;
    return Ancora {*numero, parti[1]};
}

// The index: a mark, the offset up to which it covers the history, the
// number of the entry that ends there, how many records follow, that entry's
// checksum; then one record per entry: its offset (64 bits) and its card (32
// bits), little-endian. Records past the count (written by an update that
// did not finish) are not part of it.
constexpr char MarcaIndice[8] = {'O', 'R', 'V', 'I', 'N', 'D', 'X', '1'};
constexpr qsizetype TestaIndice = 8 + 8 + 8 + 8 + 64;
constexpr qsizetype RecordIndice = 12;

struct TestataIndice {
    qint64 coperto = 0;
    qint64 numero = 0;
    qint64 conteggio = 0;
    QByteArray impronta;
};

QByteArray TestoTestata(const TestataIndice &t)
{
    QByteArray dati(MarcaIndice, sizeof MarcaIndice);
    char byte[8];
    qToLittleEndian<qint64>(t.coperto, byte);
    dati.append(byte, 8);
    qToLittleEndian<qint64>(t.numero, byte);
    dati.append(byte, 8);
    qToLittleEndian<qint64>(t.conteggio, byte);
    dati.append(byte, 8);
    dati += t.impronta.leftJustified(64, '0', true);
    return dati;
}

QByteArray TestoRecordIndice(qint64 posizione, int scheda)
{
    char byte[RecordIndice];
    qToLittleEndian<qint64>(posizione, byte);
    qToLittleEndian<qint32>(scheda, byte + 8);
    return QByteArray(byte, RecordIndice);
}

// The entry that ends just before fine in the history, if one does.
std::optional<Voce> VoceFinoA(QFile &storico, qint64 fine)
{
    std::optional<Voce> trovata;
    if (fine <= 0 || fine > storico.size())
        return trovata;
    char ultimo = 0;
    if (!storico.seek(fine - 1) || storico.read(&ultimo, 1) != 1 || ultimo != '\n')
        return trovata;
    ScorriIndietro(storico, fine, [&](qint64, QByteArrayView riga) {
        trovata = LeggiRiga(riga);
        return false;
    });
    return trovata;
}

} // namespace

QString NomeTipo(Tipo tipo)
{
    return QString::fromUtf16(NomiTipi[static_cast<int>(tipo)]);
}

QString NomeCampo(TSchedaDipendente::Campo campo)
{
    return QString::fromUtf16(NomiCampi[campo]);
}

QList<Modifica> DifferenzeScheda(const TSchedaDipendente &prima, const TSchedaDipendente &dopo)
{
    QList<Modifica> modifiche;
    // In the order the card shows its fields: the form, then the attachments.
    for (int c = 0; c < TSchedaDipendente::NumeroCampi; ++c) {
        const auto campo = static_cast<TSchedaDipendente::Campo>(c);
        const QString vecchio = prima.campo(campo);
        const QString nuovo = dopo.campo(campo);
        if (vecchio != nuovo)
            modifiche.append({NomeCampo(campo), vecchio, nuovo});
    }
    return modifiche;
}

QList<Modifica> DifferenzeLavoro(const Lavoro &prima, const Lavoro &dopo)
{
    QList<Modifica> modifiche;
    const QString vecchi[] = {prima.data, prima.attivita, prima.luogo, prima.orario, prima.totOre};
    const QString nuovi[] = {dopo.data, dopo.attivita, dopo.luogo, dopo.orario, dopo.totOre};
    for (qsizetype i = 0; i < CampiLavoro.size(); ++i) {
        if (vecchi[i] != nuovi[i])
            modifiche.append({CampiLavoro[i], vecchi[i], nuovi[i]});
    }
    return modifiche;
}

QByteArray NuovoId()
{
    std::array<quint32, 4> casuali {};
    QRandomGenerator::system()->fillRange(casuali.data(), casuali.size());
    return QByteArray(reinterpret_cast<const char *>(casuali.data()), sizeof casuali).toHex();
}

Voce NuovaVoce(Tipo tipo, const Soggetto &soggetto, QList<Modifica> modifiche)
{
    Voce voce;
    // Who saves does not change while the program runs: asked of the system
    // once, not at every save.
    static const QString postazione = Postazioni::QuestaPostazione();
    static const QString utente = Postazioni::QuestoUtente();
    voce.quando = QDateTime::currentDateTime();
    voce.postazione = postazione;
    voce.utente = utente;
    voce.tipo = tipo;
    voce.scheda = soggetto.scheda;
    voce.dipendente = soggetto.dipendente;
    voce.id = NuovoId();
    voce.modifiche = std::move(modifiche);
    return voce;
}

FileRecord::PassoUnito Passo(const QString &cartellaProgramma, const Voce &voce)
{
    return {voce.id, [cartellaProgramma, &voce](qint64 indice) {
                // A rewrite that changes nothing leaves no entry; a new card or
                // entry always does.
                if (voce.modifiche.isEmpty() && (voce.tipo == Tipo::Scheda || voce.tipo == Tipo::Lavoro))
                    return;
                Voce registrata = voce;
                const bool lavoro = voce.tipo == Tipo::NuovoLavoro || voce.tipo == Tipo::Lavoro;
                if (lavoro && registrata.lavoro == 0)
                    registrata.lavoro = static_cast<int>(indice + 1);
                if (!lavoro && registrata.scheda == 0)
                    registrata.scheda = static_cast<int>(indice + 1);
                TStorico(cartellaProgramma).Accoda(registrata);
            }};
}

FileRecord::PassoFatto Fatto(const QString &cartellaProgramma)
{
    return [cartellaProgramma](QByteArrayView id) { return TStorico(cartellaProgramma).Contiene(id); };
}

QByteArray Riga(const Voce &voce, QByteArrayView precedente)
{
    QByteArray corpo;
    corpo += QByteArray::number(voce.numero);
    corpo += '\t' + Protetto(voce.quando.toOffsetFromUtc(voce.quando.offsetFromUtc()).toString(Qt::ISODate));
    corpo += '\t' + Protetto(voce.postazione);
    corpo += '\t' + Protetto(voce.utente);
    corpo += '\t' + Protetto(NomeTipo(voce.tipo));
    corpo += '\t' + QByteArray::number(voce.scheda);
    corpo += '\t' + QByteArray::number(voce.lavoro);
    corpo += '\t' + Protetto(voce.dipendente);
    corpo += '\t' + voce.id;
    corpo += '\t' + QByteArray::number(voce.modifiche.size());
    for (const Modifica &m : voce.modifiche)
        corpo += '\t' + Protetto(m.campo) + '\t' + Protetto(m.prima) + '\t' + Protetto(m.dopo);
    return corpo + '\t' + Impronta(precedente, corpo);
}

std::optional<Voce> LeggiRiga(QByteArrayView riga)
{
    const QList<QByteArrayView> campi = [&] {
        QList<QByteArrayView> parti;
        parti.reserve(CampiFissi + 3 * 4 + 1);
        qsizetype inizio = 0;
        for (qsizetype i = 0; i <= riga.size(); ++i) {
            if (i == riga.size() || riga[i] == '\t') {
                parti.append(riga.sliced(inizio, i - inizio));
                inizio = i + 1;
            }
        }
        return parti;
    }();
    if (campi.size() < CampiFissi + 1)
        return std::nullopt;
    const std::optional<qint64> numero = Intero(campi[0]);
    const std::optional<qint64> scheda = Intero(campi[5]);
    const std::optional<qint64> lavoro = Intero(campi[6]);
    const std::optional<qint64> quante = Intero(campi[9]);
    if (!numero || !scheda || !lavoro || !quante || *scheda > FileRecord::MassimoRecord
        || *lavoro > FileRecord::MassimoRecord || campi.size() != CampiFissi + 3 * *quante + 1)
        return std::nullopt;
    Voce voce;
    voce.numero = *numero;
    voce.scheda = static_cast<int>(*scheda);
    voce.lavoro = static_cast<int>(*lavoro);
    const std::optional<QString> quando = Libero(campi[1]);
    const std::optional<QString> postazione = Libero(campi[2]);
    const std::optional<QString> utente = Libero(campi[3]);
    const std::optional<QString> tipo = Libero(campi[4]);
    const std::optional<QString> dipendente = Libero(campi[7]);
    if (!quando || !postazione || !utente || !tipo || !dipendente)
        return std::nullopt;
    voce.quando = Quando(*quando);
    if (!voce.quando.isValid())
        return std::nullopt;
    const auto t = std::find_if(NomiTipi.begin(), NomiTipi.end(),
                                [&](const char16_t *nome) { return *tipo == QStringView(nome); });
    if (t == NomiTipi.end())
        return std::nullopt;
    voce.tipo = static_cast<Tipo>(t - NomiTipi.begin());
    voce.postazione = *postazione;
    voce.utente = *utente;
    voce.dipendente = *dipendente;
    voce.id = campi[8].toByteArray();
    voce.modifiche.reserve(*quante);
    for (qint64 i = 0; i < *quante; ++i) {
        const qsizetype base = CampiFissi + 3 * i;
        const std::optional<QString> campo = Libero(campi[base]);
        const std::optional<QString> prima = Libero(campi[base + 1]);
        const std::optional<QString> dopo = Libero(campi[base + 2]);
        if (!campo || !prima || !dopo)
            return std::nullopt;
        voce.modifiche.append({*campo, *prima, *dopo});
    }
    voce.impronta = campi.last().toByteArray();
    if (voce.impronta.size() != 64)
        return std::nullopt;
    return voce;
}

TStorico::TStorico(const QString &cartellaProgramma)
    : m_cartella(cartellaProgramma), m_percorso(QDir(cartellaProgramma).filePath(NomeFile))
{}

namespace {

// Holds the history's lock to the end of the scope.
class Bloccato
{
public:
    explicit Bloccato(QFile &file) : m_file(file)
    {
        if (!FileSicuro::Blocca(m_file, FileRecord::AttesaBloccoMs))
            throw ErroreAccesso("file occupato da un altro programma: " + file.fileName().toStdString());
    }
    ~Bloccato() { FileSicuro::Sblocca(m_file); }
    Bloccato(const Bloccato &) = delete;
    Bloccato &operator=(const Bloccato &) = delete;

private:
    QFile &m_file;
};

// The index brought up to the end of the history, or made again when it
// does not match the history; written back when scrivi (the history's lock
// held), otherwise only returned. Its records are what follows TestaIndice.
QByteArray AggiornaIndice(QFile &storico, const QString &percorsoIndice, bool scrivi)
{
    const qint64 dimensione = storico.size();
    // The index holds 12 bytes for each entry, and an entry takes more than
    // 20 bytes of history.
    const FileSicuro::Lettura lettura = FileSicuro::LeggiFileRegolare(percorsoIndice, TestaIndice + dimensione);
    QByteArray indice = lettura.dati;
    TestataIndice testata;
    bool valido =
        lettura.esito == FileSicuro::Lettura::Letto && indice.size() >= TestaIndice && indice.startsWith(MarcaIndice);
    if (valido) {
        testata.coperto = qFromLittleEndian<qint64>(indice.constData() + 8);
        testata.numero = qFromLittleEndian<qint64>(indice.constData() + 16);
        testata.conteggio = qFromLittleEndian<qint64>(indice.constData() + 24);
        testata.impronta = indice.mid(32, 64);
        valido = testata.conteggio >= 0 && testata.conteggio <= (indice.size() - TestaIndice) / RecordIndice;
        if (valido)
            indice.truncate(TestaIndice + testata.conteggio * RecordIndice);
        if (!valido || testata.coperto == 0) {
            valido = valido && testata.conteggio == 0;
        } else {
            const std::optional<Voce> ultima = VoceFinoA(storico, testata.coperto);
            valido = ultima && ultima->numero == testata.numero && ultima->impronta == testata.impronta;
        }
    }
    if (valido && testata.coperto == dimensione)
        return indice;
    if (!valido) {
        testata = {};
        indice = TestoTestata(testata);
    }
    const qsizetype primoNuovo = indice.size();
    testata.coperto = ScorriAvanti(storico, testata.coperto, dimensione, [&](qint64 inizio, QByteArrayView riga) {
        if (const std::optional<Voce> voce = LeggiRiga(riga)) {
            indice += TestoRecordIndice(inizio, voce->scheda);
            ++testata.conteggio;
            testata.numero = voce->numero;
            testata.impronta = voce->impronta;
        }
        return true;
    });
    indice.replace(0, TestaIndice, TestoTestata(testata));
    if (!scrivi)
        return indice;
    if (!valido) {
        // Made again whole: the old one is replaced only by a complete index.
        FileSicuro::SalvaAtomico(percorsoIndice, indice);
        return indice;
    }
    // The records first, then the header that covers them: an index cut
    // short between the two still matches the part its header claims.
    QFile file;
    if (ApriStorico(file, percorsoIndice, QIODevice::ReadWrite)) {
        const QByteArrayView nuovi = QByteArrayView(indice).sliced(primoNuovo);
        if (file.seek(primoNuovo) && file.write(nuovi.data(), nuovi.size()) == nuovi.size() && file.seek(0))
            file.write(indice.constData(), TestaIndice);
    }
    return indice;
}

// The new entry voce, written at inizio, added to the index from its header
// alone when the header covers the history up to inizio and ends with the
// entry before; any other index is left for the next reading to make again.
// Under the history's lock.
void AccodaAllIndice(const QString &percorsoIndice, qint64 inizio, QByteArrayView precedente, const Voce &voce,
                     qint64 fine)
{
    QFile indice;
    if (!ApriStorico(indice, percorsoIndice, QIODevice::ReadWrite))
        return;
    TestataIndice testata;
    QByteArray testa(TestaIndice, Qt::Uninitialized);
    const qint64 letti = indice.read(testa.data(), TestaIndice);
    if (letti == 0 && inizio == 0) {
        // The first entry of a new history.
    } else {
        if (letti != TestaIndice || !testa.startsWith(MarcaIndice))
            return;
        testata.coperto = qFromLittleEndian<qint64>(testa.constData() + 8);
        testata.numero = qFromLittleEndian<qint64>(testa.constData() + 16);
        testata.conteggio = qFromLittleEndian<qint64>(testa.constData() + 24);
        testata.impronta = testa.mid(32, 64);
        if (testata.coperto != inizio || testata.conteggio < 0 || (inizio > 0 && testata.impronta != precedente)
            || indice.size() < TestaIndice + testata.conteggio * RecordIndice)
            return;
    }
    const qint64 posizione = TestaIndice + testata.conteggio * RecordIndice;
    testata.coperto = fine;
    testata.numero = voce.numero;
    testata.impronta = voce.impronta;
    ++testata.conteggio;
    // The record first, then the header that covers it.
    const QByteArray record = TestoRecordIndice(inizio, voce.scheda);
    if (indice.seek(posizione) && indice.write(record) == record.size() && indice.seek(0))
        indice.write(TestoTestata(testata));
}

} // namespace

void TStorico::Accoda(Voce &voce)
{
    QFile file;
    if (!ApriStorico(file, m_percorso, QIODevice::ReadWrite))
        Fallisci("apertura", file);
    Bloccato blocco(file);
    qint64 dimensione = file.size();

    // A line that a crash cut short belongs to a save that did not happen.
    if (dimensione > 0) {
        char ultimo = 0;
        if (!file.seek(dimensione - 1) || file.read(&ultimo, 1) != 1)
            Fallisci("lettura", file);
        if (ultimo != '\n') {
            ScorriIndietro(file, dimensione, [&](qint64 inizio, QByteArrayView) {
                dimensione = inizio;
                return false;
            });
            if (!file.resize(dimensione) || !FileSicuro::Sincronizza(file))
                Fallisci("scrittura", file);
        }
    }

    QByteArray precedente;
    voce.numero = 1;
    if (const std::optional<Voce> ultima = VoceFinoA(file, dimensione)) {
        precedente = ultima->impronta;
        voce.numero = ultima->numero + 1;
    } else if (dimensione > 0) {
        // The last line is not an entry (damaged): the chain goes on from
        // whatever it ends with, and the check reports the damage.
        ScorriIndietro(file, dimensione, [&](qint64, QByteArrayView riga) {
            precedente = riga.sliced(qMax<qsizetype>(0, riga.lastIndexOf('\t') + 1)).toByteArray();
            return false;
        });
        voce.numero = 0;
    }
    const QByteArray riga = Riga(voce, precedente) + '\n';
    voce.impronta = riga.mid(riga.lastIndexOf('\t') + 1).chopped(1);
    if (!file.seek(dimensione) || file.write(riga) != riga.size() || !FileSicuro::Sincronizza(file)) {
        const QString errore = file.errorString();
        file.resize(dimensione);
        throw ErroreAccesso("scrittura: " + m_percorso.toStdString() + ": " + errore.toStdString());
    }

    // The anchor and the index follow; neither is needed for the entry to
    // count, so they are not synced, and a failure leaves the entry saved.
    QFile ancora(QDir(m_cartella).filePath(NomeAncora));
    if (ApriStorico(ancora, ancora.fileName(), QIODevice::ReadWrite))
        ancora.write(TestoAncora(voce.numero, voce.impronta));
    AccodaAllIndice(QDir(m_cartella).filePath(NomeIndice), dimensione, precedente, voce, dimensione + riga.size());
}

bool TStorico::Contiene(QByteArrayView id) const
{
    QFile file;
    if (!ApriStorico(file, m_percorso, QIODevice::ReadOnly))
        return false;
    const QByteArray cercato = '\t' + id.toByteArray() + '\t';
    bool trovato = false;
    ScorriIndietro(file, file.size(), [&](qint64, QByteArrayView riga) {
        trovato = riga.contains(cercato);
        return !trovato;
    });
    return trovato;
}

QList<Voce> TStorico::VociScheda(int scheda) const
{
    QList<Voce> voci;
    QFile file;
    // The index is brought up to date under the history's lock where the
    // folder can be written, and only read where it cannot.
    const bool scrivibile = ApriStorico(file, m_percorso, QIODevice::ReadWrite);
    if (!scrivibile && !ApriStorico(file, m_percorso, QIODevice::ReadOnly)) {
        if (QFileInfo::exists(m_percorso) || QFileInfo(m_percorso).isSymLink())
            Fallisci("apertura", file);
        return voci;
    }
    QByteArray indice;
    {
        std::optional<Bloccato> blocco;
        if (scrivibile)
            blocco.emplace(file);
        indice = AggiornaIndice(file, QDir(m_cartella).filePath(NomeIndice), scrivibile);
    }
    QList<qint64> posizioni;
    for (qsizetype p = TestaIndice; p + RecordIndice <= indice.size(); p += RecordIndice) {
        if (qFromLittleEndian<qint32>(indice.constData() + p + 8) == scheda)
            posizioni.append(qFromLittleEndian<qint64>(indice.constData() + p));
    }
    voci.reserve(posizioni.size());
    QByteArray riga;
    for (auto p = posizioni.crbegin(); p != posizioni.crend(); ++p) {
        riga.clear();
        if (!file.seek(*p))
            Fallisci("lettura", file);
        for (;;) {
            // Most lines are a few hundred bytes.
            char pezzo[1024];
            const qint64 n = file.read(pezzo, sizeof pezzo);
            if (n <= 0)
                break;
            const qsizetype lf = QByteArrayView(pezzo, n).indexOf('\n');
            riga.append(pezzo, lf >= 0 ? lf : n);
            if (lf >= 0)
                break;
        }
        if (std::optional<Voce> voce = LeggiRiga(riga); voce && voce->scheda == scheda)
            voci.append(std::move(*voce));
    }
    return voci;
}

void TStorico::Scorri(const std::function<bool(const Voce &)> &visita) const
{
    QFile file;
    if (!ApriStorico(file, m_percorso, QIODevice::ReadOnly)) {
        if (QFileInfo::exists(m_percorso) || QFileInfo(m_percorso).isSymLink())
            Fallisci("apertura", file);
        return;
    }
    ScorriAvanti(file, 0, file.size(), [&](qint64, QByteArrayView riga) {
        const std::optional<Voce> voce = LeggiRiga(riga);
        return !voce || visita(*voce);
    });
}

QList<Voce> TStorico::VociDal(const QDateTime &da, const std::function<bool(const Voce &)> &scelta) const
{
    QList<Voce> voci;
    QFile file;
    if (!ApriStorico(file, m_percorso, QIODevice::ReadOnly)) {
        if (QFileInfo::exists(m_percorso) || QFileInfo(m_percorso).isSymLink())
            Fallisci("apertura", file);
        return voci;
    }
    // Workstations' clocks differ a little: the reading goes on a day past
    // the first entry older than da.
    const QDateTime limite = da.addDays(-1);
    ScorriIndietro(file, file.size(), [&](qint64, QByteArrayView riga) {
        const std::optional<Voce> voce = LeggiRiga(riga);
        if (!voce)
            return true;
        if (voce->quando < limite)
            return false;
        if (voce->quando >= da && scelta(*voce))
            voci.append(*voce);
        return true;
    });
    return voci;
}

QList<Voce> CambiIban(const QString &cartellaProgramma, const QDateTime &adesso, int giorni)
{
    const QString iban = NomeCampo(TSchedaDipendente::Iban);
    return TStorico(cartellaProgramma).VociDal(adesso.addDays(-giorni), [&](const Voce &voce) {
        return voce.tipo == Tipo::Scheda
            && std::any_of(voce.modifiche.begin(), voce.modifiche.end(),
                           [&](const Modifica &m) { return m.campo == iban; });
    });
}

Verifica VerificaStorico(const QString &cartellaProgramma)
{
    Verifica esito;
    QFile file;
    const QString percorso = QDir(cartellaProgramma).filePath(NomeFile);
    const std::optional<Ancora> ancora = LeggiAncora(QDir(cartellaProgramma).filePath(NomeAncora));
    if (!ApriStorico(file, percorso, QIODevice::ReadOnly)) {
        esito.presente = QFileInfo::exists(percorso) || QFileInfo(percorso).isSymLink();
        if (esito.presente)
            esito.problema = QStringLiteral("la cronologia delle modifiche non si può leggere");
        else if (ancora && ancora->numero > 0)
            esito.problema = QStringLiteral("la cronologia delle modifiche è stata cancellata (ne restano "
                                            "soltanto i riferimenti all'ultima voce, la n. %1)")
                                 .arg(ancora->numero);
        return esito;
    }
    esito.presente = true;
    QByteArray precedente;
    bool ancoraTrovata = false;
    const qint64 dimensione = file.size();
    const qint64 letto = ScorriAvanti(file, 0, dimensione, [&](qint64, QByteArrayView riga) {
        const qint64 attesa = esito.voci + 1;
        const std::optional<Voce> voce = LeggiRiga(riga);
        const qsizetype tab = riga.lastIndexOf('\t');
        QString problema;
        if (!voce)
            problema = QStringLiteral("la voce n. %1 non è leggibile").arg(attesa);
        else if (voce->numero != attesa)
            problema = QStringLiteral("al posto della voce n. %1 si trova la n. %2 (voci tolte o aggiunte)")
                           .arg(attesa)
                           .arg(voce->numero);
        else if (voce->impronta != Impronta(precedente, riga.first(tab)))
            problema = QStringLiteral("la voce n. %1 è stata modificata, o lo sono quelle prima di essa").arg(attesa);
        if (!problema.isEmpty()) {
            esito.primaGuasta = attesa;
            esito.scheda = voce ? voce->scheda : 0;
            esito.problema = problema;
            return false;
        }
        esito.voci = attesa;
        precedente = voce->impronta;
        if (ancora && ancora->numero == attesa) {
            ancoraTrovata = true;
            if (ancora->impronta != voce->impronta) {
                esito.primaGuasta = attesa;
                esito.scheda = voce->scheda;
                esito.problema = QStringLiteral("la voce n. %1 non è quella registrata come ultima").arg(attesa);
                return false;
            }
        }
        return true;
    });
    if (!esito.problema.isEmpty())
        return esito;
    esito.codaInterrotta = letto < dimensione;
    if (ancora && !ancoraTrovata && ancora->numero > esito.voci) {
        esito.primaGuasta = esito.voci + 1;
        esito.problema = QStringLiteral("la cronologia è stata accorciata: mancano le voci dalla n. %1 alla n. %2")
                             .arg(esito.voci + 1)
                             .arg(ancora->numero);
    }
    return esito;
}

} // namespace Storico
