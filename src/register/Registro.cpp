/*
 * Reads and writes the work entries of an archive through TArchivioLavori, which is opened and
 * closed within each call. Elenca and Leggi turn an ErroreAccesso into an incomplete or empty
 * result. CercaPerRiga and Salva let it reach the caller. Controlla and DataDaSalvare touch no
 * file: they check an entry field by field and decide how its date is stored before Salva writes
 * it.
 */
#include "register/Registro.h"

#include "app/Testo.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioLavori.h"

#include <QDate>

namespace Registro {

EsitoElenco Elenca(const QString &percorso)
{
    // Rows gathered before an ErroreAccesso are still returned, with completo left false.
    EsitoElenco esito;
    TArchivioLavori archivio;
    try {
        archivio.ApriLavori(percorso);
        esito.righe.reserve(archivio.ContaLavori());
        archivio.ScorriLavori([&](int, const TSchedaLavoro &scheda) {
            const Lavoro lavoro = scheda.lavoro(); // fields come trimmed
            // Entries with an empty date are left out of the list.
            if (!lavoro.data.isEmpty())
                esito.righe << RigaLavoro(lavoro);
        });
        archivio.ChiudiLavori();
        // Set only when the whole scan and the close succeeded.
        esito.completo = true;
    } catch (const ErroreAccesso &) {}
    return esito;
}

std::optional<Voce> CercaPerRiga(const QString &percorso, const QString &riga)
{
    const QString cercata = Testo::Rifila(riga);
    std::optional<Voce> trovata;
    TArchivioLavori archivio;
    archivio.ApriLavori(percorso);
    // The whole archive is scanned with no early stop, so when several entries give the same
    // trimmed row, the last one wins.
    archivio.ScorriLavori([&](int numero, const TSchedaLavoro &scheda) {
        const Lavoro lavoro = scheda.lavoro();
        if (Testo::Rifila(RigaLavoro(lavoro)) == cercata)
            trovata = Voce {numero, lavoro};
    });
    archivio.ChiudiLavori();
    return trovata;
}

std::optional<Lavoro> Leggi(const QString &percorso, int numero)
{
    TArchivioLavori archivio;
    try {
        archivio.ApriLavori(percorso);
        // Entries are numbered from 1, so 0, negatives and numbers past the count give no entry.
        if (numero < 1 || numero > archivio.ContaLavori())
            return std::nullopt;
        const Lavoro lavoro = archivio.LeggiLavoro(numero);
        archivio.ChiudiLavori();
        return lavoro;
    } catch (const ErroreAccesso &) {
        return std::nullopt;
    }
}

EsitoControllo Controlla(const Lavoro &c, int annoCorrente)
{
    // Each failure carries the field that should take the focus.
    const auto respinto = [](TipoMessaggio tipo, const QString &testo, TSchedaLavoro::Campo fuoco) {
        return EsitoControllo {false, tipo, testo, fuoco};
    };
    const auto vuoto = [](const QString &testo) { return Testo::Rifila(testo).isEmpty(); };
    using enum TipoMessaggio;
    // The checks run in a fixed order (date present, date valid, activity, place, time, total
    // hours), and only the first failure is returned.
    if (vuoto(c.data))
        return respinto(Avviso,
                        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data in cui "
                                       "l'attività è stata svolta."),
                        TSchedaLavoro::Data);
    if (!DataValida(c.data, annoCorrente))
        return respinto(Messaggio,
                        u"Attenzione: la data " + Testo::Rifila(c.data)
                            + u" non è riconosciuta.\n\r\n\rPer poter salvare la scheda è necessario indicare una "
                              u"data valida nel formato gg/mm/aaaa.",
                        TSchedaLavoro::Data);
    if (vuoto(c.attivita))
        return respinto(Avviso,
                        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la tipologia di "
                                       "attività svolta."),
                        TSchedaLavoro::Attivita);
    if (vuoto(c.luogo))
        return respinto(Avviso,
                        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il luogo in cui "
                                       "l'attività è stata svolta."),
                        TSchedaLavoro::Luogo);
    if (vuoto(c.orario))
        return respinto(Avviso,
                        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare l'orario in cui "
                                       "l'attività è stata svolta."),
                        TSchedaLavoro::Orario);
    if (vuoto(c.totOre))
        return respinto(Avviso,
                        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la durata totale "
                                       "in ore dell'attività svolta."),
                        TSchedaLavoro::TotOre);
    // On success the focus field is Data, but no message is set.
    return {true, Nessuno, {}, TSchedaLavoro::Data};
}

QString DataDaSalvare(const QString &testo, int annoCorrente)
{
    const QString rifilato = Testo::Rifila(testo);
    DataLetta oggi, piuTardi;
    // The text is read twice, against the current year and against a year 200 later. Text that
    // cannot be read is stored trimmed but otherwise as typed.
    if (!LeggiData(rifilato, annoCorrente, oggi) || !LeggiData(rifilato, annoCorrente + 200, piuTardi))
        return rifilato;
    // The same year both times means the text fixed the year by itself, so it is kept as written.
    if (oggi.anno == piuTardi.anno)
        return rifilato;
    // The year changed with the reference, so the reading against the current year is written out
    // in full. For example, a text read as 5 March 2024 against 2024 and as 5 March 2224 against
    // 2224 is stored as 05/03/2024.
    return QDate(oggi.anno, oggi.mese, oggi.giorno).toString(u"dd/MM/yyyy");
}

EsitoSalva Salva(const QString &percorso, int numero, const Lavoro &lavoro, const Lavoro &letto)
{
    TArchivioLavori archivio;
    archivio.ApriLavori(percorso);
    EsitoSalva esito;
    // A positive number rewrites that entry, given the version read earlier (letto) and the new
    // one. Zero or less appends, and the new entry's number is returned.
    if (numero > 0) {
        esito.loro = archivio.RiscriviLavoro(numero, letto, lavoro);
        esito.numero = numero;
    } else {
        esito.numero = archivio.AccodaLavoro(lavoro);
    }
    archivio.ChiudiLavori();
    return esito;
}

} // namespace Registro
