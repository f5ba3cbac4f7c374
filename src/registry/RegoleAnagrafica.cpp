/*
 * Converts between the window's per-field texts and a card, finds the first empty mandatory field,
 * turns a navigation command into a step, builds photo paths and reads card numbers back from
 * photo names, and words the IBAN-change question. A save checks Valori with PrimoMancante before
 * SchedaDaValori builds the card. Navigation reads the number from lblPosizione's text through
 * NumeroScheda.
 */
#include "registry/RegoleAnagrafica.h"

#include "app/Testo.h"

#include <QDir>

namespace Anagrafica {

using C = TSchedaDipendente;

// Each index from 0 to NumeroCampi-1 is cast to Campo, so that field's text lands in the card
// through impostaCampo.
TSchedaDipendente SchedaDaValori(const Valori &valori)
{
    TSchedaDipendente scheda;
    for (int c = 0; c < C::NumeroCampi; ++c)
        scheda.impostaCampo(static_cast<C::Campo>(c), valori[c]);
    return scheda;
}

Valori ValoriDaScheda(const TSchedaDipendente &scheda)
{
    Valori valori;
    for (int c = 0; c < C::NumeroCampi; ++c)
        valori[c] = scheda.campo(static_cast<C::Campo>(c));
    return valori;
}

// The order is the order of the checks: PrimoMancante reports the first entry with an empty text,
// so a card missing both name and fiscal code warns about the name.
const std::array<Obbligatorio, 5> Obbligatori = {{
    {C::Dipendente, u"Attenzione: per salvare la scheda è necessario indicare cognome e nome del dipendente."},
    {C::CodFisc, u"Attenzione: per salvare la scheda è necessario indicare il codice fiscale del dipendente."},
    {C::Cel, u"Attenzione: per salvare la scheda è necessario indicare il numero di cellulare dal dipendente."},
    {C::Qualifica, u"Attenzione: per salvare la scheda è necessario indicare la qualifica dal dipendente."},
    {C::Reparto, u"Attenzione: per salvare la scheda è necessario indicare il reparto dal dipendente."},
}};

const Obbligatorio *PrimoMancante(const Valori &valori)
{
    for (const Obbligatorio &o : Obbligatori) {
        if (Testo::Rifila(valori[o.campo]).isEmpty())
            return &o;
    }
    return nullptr;
}

// At most 9 digits keeps toInt within int range (999999999). "007" gives 7, and "0" is refused by
// the check below.
std::optional<int> NumeroScheda(QStringView posizione)
{
    const QString testo = Testo::Rifila(posizione);
    if (testo.isEmpty() || testo.size() > 9 || !SoloCifre(testo))
        return std::nullopt;
    const int numero = testo.toInt();
    if (numero < 1)
        return std::nullopt;
    return numero;
}

// An unreadable position counts as 0. For example, Avanti at "3" with conta 5 shows card 4, at "5"
// gives Niente, and at "" shows card 1. Indietro at "3" shows card 2, and at an unreadable
// position shows card 1.
Passo PassoNavigazione(Comando comando, QStringView posizione, int conta)
{
    const std::optional<int> numero = NumeroScheda(posizione);
    const int n = numero.value_or(0);
    switch (comando) {
    case Comando::Primo:
        return conta == 0 ? Passo {Passo::ArchivioVuoto} : Passo {Passo::Mostra, 1};
    case Comando::Ultimo:
        return conta == 0 ? Passo {Passo::ArchivioVuoto} : Passo {Passo::Mostra, conta};
    case Comando::Avanti:
        if (conta == 0)
            return Passo {Passo::ArchivioVuoto, 0, true};
        return n < conta ? Passo {Passo::Mostra, n + 1} : Passo {};
    case Comando::Indietro:
        // Card 1 shown: nothing to do, whatever the archive holds.
        if (Testo::Rifila(posizione) == u"1")
            return Passo {};
        if (conta == 0)
            return Passo {Passo::ArchivioVuoto};
        return Passo {Passo::Mostra, numero ? n - 1 : 1};
    }
    return Passo {};
}

QString CartellaFoto(const QString &cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(NomeCartellaFoto);
}

QString FileFoto(const QString &cartellaProgramma, int numero)
{
    return QDir(CartellaFoto(cartellaProgramma)).filePath(PrefissoFoto + QString::number(numero) + EstensioneFoto);
}

std::optional<qint64> NumeroDaFileFoto(QStringView nome)
{
    // As the folder's listing matches names: without regard to case.
    if (nome.size() <= PrefissoFoto.size() + EstensioneFoto.size()
        || !nome.startsWith(PrefissoFoto, Qt::CaseInsensitive) || !nome.endsWith(EstensioneFoto, Qt::CaseInsensitive))
        return std::nullopt;
    // The digits between prefix and extension: "Scheda_Dipendente_12.JPG" gives "12".
    const QStringView cifre = nome.mid(PrefissoFoto.size(), nome.size() - PrefissoFoto.size() - EstensioneFoto.size());
    // A leading zero is refused, so "_012.jpg" is not taken as card 12 and each number has one
    // name.
    if (cifre.isEmpty() || cifre.startsWith(u'0') || !SoloCifre(cifre))
        return std::nullopt;
    bool numero = false;
    const qint64 n = cifre.toLongLong(&numero);
    // toLongLong fails on more digits than qint64 holds, and the name is then refused.
    if (!numero)
        return std::nullopt;
    return n;
}

bool CodiceDaPartitaIva(QStringView codiceRifilato)
{
    // An empty code is not treated as a VAT number.
    return !codiceRifilato.isEmpty() && SoloCifre(codiceRifilato);
}

QString DomandaCambioIban(const QString &prima, const QString &dopo)
{
    // An empty IBAN is shown as "(nessuno)" so that neither line of the question is left blank.
    const auto mostrato = [](const QString &iban) { return iban.isEmpty() ? QStringLiteral("(nessuno)") : iban; };
    return QStringLiteral("L'IBAN di questa scheda sta per cambiare.\n\n"
                          "IBAN attuale:  %1\nNuovo IBAN:    %2\n\n"
                          "Un IBAN cambiato sposta dove arriva lo stipendio: prima di salvarlo, confermare il "
                          "cambio di persona con il dipendente, non per e-mail o per telefono.\n\n"
                          "Salvare la scheda con il nuovo IBAN?")
        .arg(mostrato(prima), mostrato(dopo));
}

} // namespace Anagrafica
