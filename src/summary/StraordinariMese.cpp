#include "summary/StraordinariMese.h"

#include "app/Testo.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "summary/Riepilogo.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace StraordinariMese {

namespace {

const QString PrefissoLavori = QStringLiteral("Lavori_Dipendente_CF_");
const QString EstensioneLavori = QStringLiteral(".pro");

int Chiave(int anno, int mese, int giorno)
{
    return anno * 10000 + mese * 100 + giorno;
}

int Chiave(const QDate &data)
{
    return Chiave(data.year(), data.month(), data.day());
}

int Cifra(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The date of a stored Data field written as dd/mm/yyyy, straight from its
// bytes: the form the register always writes, read without building a text.
// False for any other form, which the caller reads by the full date rule.
bool DataVeloce(const char *campo, int &anno, int &mese, int &giorno)
{
    if (static_cast<unsigned char>(campo[0]) != 10 || campo[3] != '/' || campo[6] != '/')
        return false;
    const char *t = campo + 1;
    int cifre[8];
    const int posizioni[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i)
        if ((cifre[i] = Cifra(t[posizioni[i]])) < 0)
            return false;
    giorno = cifre[0] * 10 + cifre[1];
    mese = cifre[2] * 10 + cifre[3];
    anno = cifre[4] * 1000 + cifre[5] * 100 + cifre[6] * 10 + cifre[7];
    return anno >= 1 && QDate::isValid(anno, mese, giorno);
}

QString Virgolettato(const QString &testo)
{
    return u"«" + testo + u"»";
}

} // namespace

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
    if (!giorno.isValid())
        return false;
    static constexpr int Fissi[][2] = {{1, 1},  {1, 6},  {4, 25}, {5, 1},   {6, 2},
                                       {8, 15}, {11, 1}, {12, 8}, {12, 25}, {12, 26}};
    for (const auto &f : Fissi)
        if (giorno.month() == f[0] && giorno.day() == f[1])
            return true;
    return giorno == Pasqua(giorno.year()).addDays(1);
}

bool Ombreggiato(const QDate &giorno)
{
    return giorno.dayOfWeek() >= 6 || Festivo(giorno);
}

Periodo Mese(int anno, int mese)
{
    const QDate primo(anno, mese, 1);
    return {primo, primo.addMonths(1).addDays(-1)};
}

Periodo MesePrecedente(const QDate &oggi)
{
    const QDate prima = QDate(oggi.year(), oggi.month(), 1).addMonths(-1);
    return Mese(prima.year(), prima.month());
}

bool MeseIntero(const Periodo &periodo)
{
    return periodo.inizio.isValid() && periodo.inizio.day() == 1
        && periodo == Mese(periodo.inizio.year(), periodo.inizio.month());
}

int GiorniGriglia(const Periodo &periodo)
{
    if (!periodo.inizio.isValid() || !periodo.fine.isValid() || periodo.fine < periodo.inizio)
        return 0;
    const qint64 giorni = periodo.inizio.daysTo(periodo.fine) + 1;
    return giorni <= 31 ? static_cast<int>(giorni) : 0;
}

QString TestoPeriodo(const Periodo &periodo)
{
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
    const int giorniGriglia = GiorniGriglia(periodo);
    esito.totaleGiorni.assign(giorniGriglia, Decimale());
    const QDir dir(cartella);

    // The names by fiscal code, from an archive that is there: reading it
    // must not create it.
    QHash<QString, QStringList> nomi;
    TArchivioDipendenti archivio(cartella);
    const QFileInfo infoArchivio(archivio.percorso());
    if (infoArchivio.exists() || infoArchivio.isSymLink()) {
        try {
            archivio.ApriArchivio();
            archivio.ScorriSchede([&](int, const TSchedaDipendente &scheda) {
                const QString codice = Testo::Rifila(scheda.campo(TSchedaDipendente::CodFisc));
                if (!codice.isEmpty())
                    nomi[codice] << Testo::Rifila(scheda.campo(TSchedaDipendente::Dipendente));
            });
            archivio.ChiudiArchivio();
        } catch (const ErroreAccesso &) {
            nomi.clear();
            esito.avvisi << QStringLiteral(
                "L'archivio dei dipendenti non si può leggere: i lavori sono elencati con il solo codice fiscale.");
        }
    }

    const QDir dirLavori(dir.filePath(TArchivioLavori::NomeCartella));
    const QStringList fileLavori =
        dirLavori.entryList({PrefissoLavori + u'*' + EstensioneLavori}, QDir::Files | QDir::System, QDir::Name);
    const bool datePeriodo = periodo.inizio.isValid() && periodo.fine.isValid();
    const int chiaveInizio = datePeriodo ? Chiave(periodo.inizio) : 0;
    const int chiaveFine = datePeriodo ? Chiave(periodo.fine) : -1;

    TArchivioLavori lavori;
    for (qsizetype f = 0; f < fileLavori.size(); ++f) {
        if (annulla && annulla->load()) {
            esito.annullato = true;
            break;
        }
        const QString &nomeFile = fileLavori[f];
        Dipendente dipendente;
        dipendente.codiceFiscale =
            nomeFile.mid(PrefissoLavori.size(), nomeFile.size() - PrefissoLavori.size() - EstensioneLavori.size());
        dipendente.nomi = nomi.value(dipendente.codiceFiscale);
        dipendente.giorni.assign(giorniGriglia, Decimale());
        const QString chi = dipendente.senzaScheda()
            ? QString(u"Registro del codice fiscale " + dipendente.codiceFiscale + u" (senza scheda)")
            : QString(u"Registro di " + dipendente.nome() + u" (C.F. " + dipendente.codiceFiscale + u')');

        const auto prendi = [&](int numero, const TSchedaLavoro &scheda, const QDate &data) {
            Voce voce {numero, data, scheda.lavoro(), {}};
            const auto ore = Riepilogo::Ore(voce.lavoro.totOre);
            if (!ore) {
                esito.avvisi << chi
                        + QStringLiteral(", lavoro n. %1 del %2: le ore %3 non sono un numero; "
                                         "il lavoro non è stato contato.")
                              .arg(numero)
                              .arg(data.toString(u"dd/MM/yyyy"), Virgolettato(Testo::Rifila(voce.lavoro.totOre)));
                return;
            }
            voce.ore = *ore;
            dipendente.totale += voce.ore;
            if (giorniGriglia > 0) {
                const auto giorno = static_cast<std::size_t>(periodo.inizio.daysTo(data));
                dipendente.giorni[giorno] += voce.ore;
            }
            dipendente.voci.append(std::move(voce));
        };

        try {
            lavori.ApriLavori(dirLavori.filePath(nomeFile));
            lavori.ScorriLavori([&](int numero, const TSchedaLavoro &scheda) {
                int anno = 0, mese = 0, giorno = 0;
                const char *campo = scheda.byte() + TSchedaLavoro::Posizione[TSchedaLavoro::Data];
                if (DataVeloce(campo, anno, mese, giorno)) {
                    const int chiave = Chiave(anno, mese, giorno);
                    if (chiave >= chiaveInizio && chiave <= chiaveFine)
                        prendi(numero, scheda, QDate(anno, mese, giorno));
                    return;
                }
                const QString testo = Testo::Rifila(scheda.campo(TSchedaLavoro::Data));
                const auto data = Riepilogo::Data(testo, annoCorrente);
                if (!data) {
                    esito.avvisi << chi
                            + QStringLiteral(
                                  ", lavoro n. %1: la data %2 non è una data; il lavoro non è stato contato.")
                                  .arg(numero)
                                  .arg(Virgolettato(testo));
                    return;
                }
                const int chiave = Chiave(*data);
                if (chiave >= chiaveInizio && chiave <= chiaveFine)
                    prendi(numero, scheda, *data);
            });
            lavori.ChiudiLavori();
        } catch (const ErroreAccesso &) {
            lavori.ChiudiLavori();
            esito.avvisi << chi
                    + QStringLiteral(": il file %1 non si può leggere; i suoi lavori non sono stati contati.")
                          .arg(QDir::toNativeSeparators(TArchivioLavori::NomeCartella + u'/' + nomeFile));
            dipendente.voci.clear();
        }
        if (avanzamento)
            avanzamento(f + 1, fileLavori.size());
        if (dipendente.voci.isEmpty())
            continue;
        std::stable_sort(dipendente.voci.begin(), dipendente.voci.end(),
                         [](const Voce &a, const Voce &b) { return a.data < b.data; });
        esito.voci += static_cast<int>(dipendente.voci.size());
        esito.totale += dipendente.totale;
        for (int g = 0; g < giorniGriglia; ++g)
            esito.totaleGiorni[g] += dipendente.giorni[g];
        esito.dipendenti.append(std::move(dipendente));
    }

    std::stable_sort(esito.dipendenti.begin(), esito.dipendenti.end(), [](const Dipendente &a, const Dipendente &b) {
        if (a.senzaScheda() != b.senzaScheda())
            return b.senzaScheda(); // the employees with a card first
        const int perNome = a.nome().compare(b.nome(), Qt::CaseInsensitive);
        return perNome != 0 ? perNome < 0 : a.codiceFiscale < b.codiceFiscale;
    });
    return esito;
}

} // namespace StraordinariMese
