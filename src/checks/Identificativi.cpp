/*
 * Checks the three identifiers against their check characters and turns each check into the answer
 * a window shows. The plain tests (CodFiscValido, IbanValido, PartitaIvaValida) get the expected
 * characters from the CifreControllo functions. UfficioIva maps the office code inside a VAT
 * number to its office through the Uffici table. The Identificativi::Controlla functions first
 * test the length of the text, then call the plain test, and build an EsitoControllo whose chiudi
 * is false only when the length was wrong.
 */
#include "checks/Identificativi.h"

#include "app/Testo.h"
#include "checks/CifreControllo.h"

#include <array>

namespace {

// One row of Uffici: both fields point at UTF-16 string literals with static storage, which lets
// the rows live in a constexpr array.
struct Ufficio {
    const char16_t *codice;
    const char16_t *nome;
};

// The provincial VAT offices by the code a VAT number carries in its digits
// 8 to 10. Codes 120 and 121 were given later to Bologna 2 and Napoli 2.
constexpr std::array<Ufficio, 104> Uffici = {{
    {u"001", u"Torino"},
    {u"002", u"Vercelli"},
    {u"003", u"Novara"},
    {u"004", u"Cuneo"},
    {u"005", u"Asti"},
    {u"006", u"Alessandria"},
    {u"007", u"Aosta"},
    {u"008", u"Imperia"},
    {u"009", u"Savona"},
    {u"010", u"Genova 1"},
    {u"011", u"La Spezia"},
    {u"012", u"Varese"},
    {u"013", u"Como"},
    {u"014", u"Sondrio"},
    {u"015", u"Milano 1"},
    {u"016", u"Bergamo"},
    {u"017", u"Brescia 1"},
    {u"018", u"Pavia"},
    {u"019", u"Cremona"},
    {u"020", u"Mantova"},
    {u"021", u"Bolzano"},
    {u"022", u"Trento"},
    {u"023", u"Verona"},
    {u"024", u"Vicenza"},
    {u"025", u"Belluno"},
    {u"026", u"Treviso"},
    {u"027", u"Venezia"},
    {u"028", u"Padova"},
    {u"029", u"Rovigo"},
    {u"030", u"Udine"},
    {u"031", u"Gorizia"},
    {u"032", u"Trieste"},
    {u"033", u"Piacenza"},
    {u"034", u"Parma"},
    {u"035", u"Reggio Emilia"},
    {u"036", u"Modena"},
    {u"037", u"Bologna 1"},
    {u"038", u"Ferrara"},
    {u"039", u"Ravenna"},
    {u"040", u"Forlì"},
    {u"041", u"Pesaro"},
    {u"042", u"Ancona"},
    {u"043", u"Macerata"},
    {u"044", u"Ascoli Piceno"},
    {u"045", u"Massa Carrara"},
    {u"046", u"Lucca"},
    {u"047", u"Pistoia"},
    {u"048", u"Firenze 1"},
    {u"049", u"Livorno"},
    {u"050", u"Pisa"},
    {u"051", u"Arezzo"},
    {u"052", u"Siena"},
    {u"053", u"Grosseto"},
    {u"054", u"Perugia"},
    {u"055", u"Terni"},
    {u"056", u"Viterbo"},
    {u"057", u"Rieti"},
    {u"058", u"Roma 1"},
    {u"059", u"Latina"},
    {u"060", u"Frosinone"},
    {u"061", u"Caserta"},
    {u"062", u"Benevento"},
    {u"063", u"Napoli 1"},
    {u"064", u"Avellino"},
    {u"065", u"Salerno"},
    {u"066", u"Aquila"},
    {u"067", u"Teramo"},
    {u"068", u"Pescara"},
    {u"069", u"Chieti"},
    {u"070", u"Campobasso"},
    {u"071", u"Foggia"},
    {u"072", u"Bari"},
    {u"073", u"Taranto"},
    {u"074", u"Brindisi"},
    {u"075", u"Lecce"},
    {u"076", u"Potenza"},
    {u"077", u"Matera"},
    {u"078", u"Cosenza"},
    {u"079", u"Catanzaro"},
    {u"080", u"Reggio Calabria"},
    {u"081", u"Trapani"},
    {u"082", u"Palermo"},
    {u"083", u"Messina"},
    {u"084", u"Agrigento"},
    {u"085", u"Caltanissetta"},
    {u"086", u"Enna"},
    {u"087", u"Catania"},
    {u"088", u"Ragusa"},
    {u"089", u"Siracusa"},
    {u"090", u"Sassari"},
    {u"091", u"Nuoro"},
    {u"092", u"Cagliari"},
    {u"093", u"Pordenone"},
    {u"094", u"Isernia"},
    {u"095", u"Oristano"},
    {u"096", u"Monza (Milano 2)"},
    {u"097", u"Prato (Firenze 2)"},
    {u"098", u"Brescia 2"},
    {u"099", u"Chiavari (Genova 2)"},
    {u"100", u"Roma 2"},
    {u"101", u"Bologna 2"},
    {u"102", u"Napoli 2"},
    {u"120", u"Bologna 2"},
    {u"121", u"Napoli 2"},
}};

} // namespace

bool CodFiscValido(QStringView codice)
{
    // The length test also guards the two steps below: CarattereControlloCodiceFiscale asserts
    // exactly 15 characters, and codice[15] must exist.
    if (codice.size() != Identificativi::LunghezzaCodFisc)
        return false;
    const QChar controllo = CarattereControlloCodiceFiscale(codice.left(15));
    // The null test keeps a 16th character U+0000 from matching the null QChar that comes back
    // when the first 15 hold a character outside '0' to 'Z'.
    return !controllo.isNull() && controllo == codice[15];
}

bool IbanValido(QStringView testo)
{
    // Rebuilt without blanks, so that text typed in groups separated by spaces is read as one
    // string.
    QString iban;
    iban.reserve(testo.size());
    for (QChar c : testo) {
        if (c != u' ')
            iban.append(c);
    }
    iban = Testo::Maiuscolo(iban);
    // Only the first "IBAN" found is removed, wherever it stands.
    const qsizetype parola = iban.indexOf(u"IBAN");
    if (parola >= 0)
        iban.remove(parola, 4);
    // The first four characters are the country code and the check digits, which the modulo 97
    // test reads after the national part. qMin keeps the split inside the text when it is shorter
    // than four characters.
    const qsizetype testa = qMin<qsizetype>(4, iban.size());
    const QString spostato = iban.mid(testa) + iban.left(testa);
    // A character other than a letter or a digit makes the remainder 0, as
    // does an empty text: neither is ever valid.
    return Modulo97(spostato) == 1;
}

bool PartitaIvaValida(QStringView numero)
{
    if (numero.size() != Identificativi::LunghezzaPartitaIva)
        return false;
    // Every character must be a digit before the arithmetic, because CifraControlloPartitaIva
    // subtracts '0' without looking.
    for (QChar c : numero) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // Example: for the first ten digits 0000000001, the 1 sits at odd index 9 and is doubled to 2,
    // so the sum is 2 and the check digit is (10 - 2) % 10 = 8; 00000000018 therefore passes.
    return CifraControlloPartitaIva(numero.left(10)) == numero[10];
}

QString UfficioIva(QStringView codice)
{
    // A linear scan in table order, where the first row whose code equals the text exactly wins. A
    // text such as "1" or "01" matches no row and gives an empty QString.
    for (const Ufficio &ufficio : Uffici) {
        if (codice == QStringView(ufficio.codice))
            return QString::fromUtf16(ufficio.nome);
    }
    return {};
}

namespace Identificativi {

EsitoControllo ControllaCodFisc(QStringView testo)
{
    // The length is tested on the upper-cased text, and that same text goes to CodFiscValido,
    // which expects upper case.
    const QString codice = Testo::Maiuscolo(testo);
    if (codice.size() != LunghezzaCodFisc)
        return {TipoMessaggio::Avviso,
                QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."),
                false};
    if (CodFiscValido(codice))
        return {TipoMessaggio::Informazione, QStringLiteral("Il codice fiscale digitato è VALIDO."), true};
    return {TipoMessaggio::Avviso, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."), true};
}

EsitoControllo ControllaIban(QStringView testo)
{
    const QString iban = Testo::Rifila(testo);
    // The 27-character length is tested on the text as Testo::Rifila returns it; IbanValido then
    // removes blanks again on its own.
    if (iban.size() != LunghezzaIban)
        return {TipoMessaggio::Avviso,
                QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."), false};
    if (IbanValido(iban))
        return {TipoMessaggio::Informazione, QStringLiteral("L'IBAN digitato è VALIDO."), true};
    return {TipoMessaggio::Avviso, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"), true};
}

EsitoControllo ControllaPartitaIva(QStringView testo)
{
    // A length of 11 is not enough on its own: PartitaIvaValida still rejects any character that
    // is not a digit.
    const QString numero = Testo::Maiuscolo(testo);
    if (numero.size() != LunghezzaPartitaIva)
        return {TipoMessaggio::Avviso,
                QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."), false};
    if (PartitaIvaValida(numero))
        return {TipoMessaggio::Informazione,
                u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio IVA del "
                u"Comune di "
                    + UfficioIva(QStringView(numero).mid(7, 3)) + u".",
                true};
    return {TipoMessaggio::Avviso,
            QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi "
                           "possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."),
            true};
}

} // namespace Identificativi
