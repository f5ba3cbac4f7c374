#include "summary/Riepilogo.h"

#include "app/Testo.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioLavori.h"

#include <QLocale>

#include <algorithm>

namespace Riepilogo {

namespace {

const char16_t *const Mesi[] = {u"Gennaio", u"Febbraio", u"Marzo",     u"Aprile",  u"Maggio",   u"Giugno",
                                u"Luglio",  u"Agosto",   u"Settembre", u"Ottobre", u"Novembre", u"Dicembre"};

const QString CodaData =
    QStringLiteral("\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida.");

EsitoPeriodo Respinto(TipoMessaggio tipo, const QString &testo, Campo fuoco, const QString &inizio = {},
                      const QString &fine = {})
{
    EsitoPeriodo esito;
    esito.tipo = tipo;
    esito.testo = testo;
    esito.fuoco = fuoco;
    esito.dataInizio = inizio;
    esito.dataFine = fine;
    return esito;
}

// The loading of a summary stops at the first entry it cannot take.
struct Interruzione {
};

} // namespace

int NumeroMese(QStringView nome)
{
    const QString cercato = Testo::Minuscolo(Testo::Rifila(nome));
    for (int i = 0; i < 12; ++i) {
        if (cercato == Testo::Minuscolo(QStringView(Mesi[i])))
            return i + 1;
    }
    return 0;
}

QStringList NomiMesi()
{
    QStringList nomi;
    for (const char16_t *nome : Mesi)
        nomi << QString::fromUtf16(nome);
    return nomi;
}

QStringList Giorni()
{
    QStringList giorni;
    for (int g = 1; g <= 31; ++g)
        giorni << QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'));
    return giorni;
}

bool GiornoAmmesso(QStringView testo)
{
    return Giorni().contains(Testo::Rifila(testo));
}

bool MeseAmmesso(QStringView testo)
{
    return NumeroMese(testo) != 0;
}

QString ComponiData(QStringView giorno, QStringView mese, QStringView anno)
{
    const int numero = NumeroMese(mese);
    if (numero == 0)
        return {};
    return Testo::Rifila(giorno) + u'/' + QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')) + u'/'
        + Testo::Rifila(anno);
}

EsitoPeriodo ControllaPeriodo(const CampiPeriodo &c, int annoCorrente)
{
    using enum TipoMessaggio;
    const auto vuoto = [](const QString &testo) { return Testo::Rifila(testo).isEmpty(); };
    if (vuoto(c.cliente))
        return Respinto(Avviso, QStringLiteral("Attenzione: indicare il codice fiscale del dipendente."),
                        Campo::Cliente);
    if (vuoto(c.giornoInizio))
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare il giorno di inizio intervallo "
                                       "selezionandolo dall'elenco a cascata."),
                        Campo::GiornoInizio);
    if (vuoto(c.meseInizio))
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare il mese di inizio intervallo "
                                       "selezionandolo dall'elenco a cascata."),
                        Campo::MeseInizio);
    if (c.annoInizio.size() != 4)
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare l'anno solare di inizio intervallo "
                                       "utilizzando quattro cifre."),
                        Campo::AnnoInizio);
    if (vuoto(c.giornoFine))
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare il giorno di fine intervallo "
                                       "selezionandolo dall'elenco a cascata."),
                        Campo::GiornoFine);
    if (vuoto(c.meseFine))
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare il mese di fine intervallo "
                                       "selezionandolo dall'elenco a cascata."),
                        Campo::MeseFine);
    if (c.annoFine.size() != 4)
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare l'anno solare di fine intervallo "
                                       "utilizzando quattro cifre."),
                        Campo::AnnoFine);

    const QString inizio = ComponiData(c.giornoInizio, c.meseInizio, c.annoInizio);
    const auto dataInizio = Data(inizio, annoCorrente);
    if (!dataInizio)
        return Respinto(Messaggio,
                        u"Attenzione: la data " + Testo::Rifila(inizio) + u" di inizio intervallo non esiste."
                            + CodaData,
                        Campo::GiornoInizio, inizio);
    const QString fine = ComponiData(c.giornoFine, c.meseFine, c.annoFine);
    const auto dataFine = Data(fine, annoCorrente);
    if (!dataFine)
        return Respinto(Messaggio,
                        u"Attenzione: la data " + Testo::Rifila(fine) + u" di fine intervallo non esiste." + CodaData,
                        Campo::GiornoFine, inizio, fine);
    if (*dataInizio > *dataFine)
        return Respinto(Messaggio,
                        u"Attenzione: la data di fine intervallo (" + Testo::Rifila(fine)
                            + u") non può essere anteriore a quella di inizio intervallo (" + Testo::Rifila(inizio)
                            + u")."
                              u"\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un intervallo di "
                              u"tempo valido.",
                        Campo::Nessuno, inizio, fine);

    EsitoPeriodo esito;
    esito.valido = true;
    esito.dataInizio = inizio;
    esito.dataFine = fine;
    return esito;
}

std::optional<QDate> Data(QStringView testo, int annoCorrente)
{
    DataLetta letta;
    if (!LeggiData(testo, annoCorrente, letta))
        return std::nullopt;
    const QDate data(letta.anno, letta.mese, letta.giorno);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

std::optional<Decimale> Ore(QStringView testo)
{
    const QString rifilato = Testo::Rifila(testo);
    qsizetype i = 0;
    const qsizetype n = rifilato.size();
    const auto cifre = [&] {
        const qsizetype prima = i;
        while (i < n && rifilato[i] >= u'0' && rifilato[i] <= u'9')
            ++i;
        return QStringView(rifilato).mid(prima, i - prima);
    };
    bool negativo = false;
    if (i < n && (rifilato[i] == u'+' || rifilato[i] == u'-'))
        negativo = rifilato[i++] == u'-';
    QString mantissa = cifre().toString();
    qsizetype decimali = 0;
    if (i < n && rifilato[i] == u',') {
        ++i;
        const QStringView frazione = cifre();
        mantissa += frazione;
        decimali = frazione.size();
    }
    if (mantissa.isEmpty())
        return std::nullopt;
    qint64 esponente = 0;
    if (i < n && (rifilato[i] == u'e' || rifilato[i] == u'E')) {
        ++i;
        bool esponenteNegativo = false;
        if (i < n && (rifilato[i] == u'+' || rifilato[i] == u'-'))
            esponenteNegativo = rifilato[i++] == u'-';
        const QStringView cifreEsponente = cifre();
        if (cifreEsponente.isEmpty())
            return std::nullopt;
        // Saturated: an exponent this large is either out of range (and
        // refused below) or multiplies a zero.
        for (QChar c : cifreEsponente)
            esponente = std::min<qint64>(esponente * 10 + (c.unicode() - u'0'), 1'000'000'000);
        if (esponenteNegativo)
            esponente = -esponente;
    }
    if (i != n)
        return std::nullopt;
    // Which texts are numbers is decided as it always was, by the floating
    // point reading: a value out of its range is no number. The value taken
    // is the exact one the digits write.
    bool ok = false;
    QLocale::c().toDouble(QString(rifilato).replace(u',', u'.'), &ok);
    if (!ok)
        return std::nullopt;
    return Decimale(negativo, mantissa, esponente - decimali);
}

QString TestoOre(const Decimale &ore)
{
    return ore.testo(u',');
}

EsitoRiepilogo Calcola(const QString &percorso, const QString &dataInizio, const QString &dataFine, int annoCorrente)
{
    EsitoRiepilogo esito;
    const auto inizio = Data(dataInizio, annoCorrente);
    const auto fine = Data(dataFine, annoCorrente);
    TArchivioLavori archivio;
    try {
        archivio.ApriLavori(percorso);
        archivio.ScorriLavori([&](int, const TSchedaLavoro &scheda) {
            const auto data = Data(Testo::Rifila(scheda.campo(TSchedaLavoro::Data)), annoCorrente);
            if (!inizio || !data)
                throw Interruzione {};
            if (*inizio > *data)
                return;
            if (!fine)
                throw Interruzione {};
            if (*fine < *data)
                return;
            const Lavoro lavoro = scheda.lavoro();
            esito.righe << RigaLavoro(lavoro);
            const auto ore = Ore(lavoro.totOre);
            if (!ore)
                throw Interruzione {};
            esito.totale += *ore;
        });
        archivio.ChiudiLavori();
        esito.completo = true;
    } catch (const ErroreAccesso &) {
    } catch (const Interruzione &) {}
    return esito;
}

} // namespace Riepilogo
