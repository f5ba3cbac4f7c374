/*
 * Plain text helpers that work one UTF-16 unit at a time with no locale rules, plus a small cursor
 * parser for short dates. LettoreData walks a QStringView with a single position. LeggiData drives
 * it in a fixed order: day, separator, month, then an optional separator and year. It then
 * requires the whole text to be consumed and the date to exist. DataValida is LeggiData with the
 * parsed fields thrown away.
 */
#include "app/Testo.h"

#include <QDate>

namespace Testo {

QString Rifila(QStringView testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    // Codes 32 and below cover the space and the control characters such as tab, CR and LF; a
    // non-breaking space (160) is kept.
    while (inizio < fine && testo[inizio].unicode() <= 32)
        ++inizio;
    while (fine > inizio && testo[fine - 1].unicode() <= 32)
        --fine;
    return testo.mid(inizio, fine - inizio).toString();
}

QString Maiuscolo(QStringView testo)
{
    QString risultato = testo.toString();
    for (QChar &c : risultato) {
        // Only ASCII letters change, so "Città" becomes "CITTà".
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return risultato;
}

QString Minuscolo(QStringView testo)
{
    QString risultato = testo.toString();
    for (QChar &c : risultato) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return risultato;
}

QString MaiuscoloRifilato(QStringView testo)
{
    return Rifila(Maiuscolo(testo));
}

QString Paragrafi(std::initializer_list<const char16_t *> paragrafi)
{
    QString testo;
    for (const char16_t *paragrafo : paragrafi) {
        // The separator goes only after text already added. An empty list gives "", and an empty
        // first paragraph lets the second start with no separator.
        if (!testo.isEmpty())
            testo += u"\r\n\r\n";
        testo += QString::fromUtf16(paragrafo);
    }
    return testo;
}

} // namespace Testo

QString PrimiCaratteri(QStringView testo, quint16 n)
{
    return testo.left(n).toString();
}

bool SoloCifre(QStringView testo)
{
    for (QChar c : testo) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

namespace {

constexpr QChar SeparatoreData = u'/';

class LettoreData
{
public:
    explicit LettoreData(QStringView testo) : m_testo(testo) {}

    void saltaSpazi()
    {
        while (m_pos < m_testo.size() && m_testo[m_pos] == u' ')
            ++m_pos;
    }

    // Digits from left to right, stopping before a digit once the value has
    // reached 1000; at least one digit.
    bool numero(int &valore, int &cifre)
    {
        saltaSpazi();
        valore = 0;
        cifre = 0;
        // The 1000 check caps a long run of digits: "12345" stops at 1234 and leaves "5" unread,
        // so the date is later rejected.
        while (m_pos < m_testo.size() && m_testo[m_pos] >= u'0' && m_testo[m_pos] <= u'9' && valore < 1000) {
            valore = valore * 10 + (m_testo[m_pos].unicode() - u'0');
            ++cifre;
            ++m_pos;
        }
        return cifre > 0;
    }

    bool separatore()
    {
        // On a miss the position goes back, so blanks before something other than a slash stay
        // unread.
        const qsizetype salvata = m_pos;
        saltaSpazi();
        if (m_pos < m_testo.size() && m_testo[m_pos] == SeparatoreData) {
            ++m_pos;
            return true;
        }
        m_pos = salvata;
        return false;
    }

    bool finito() const { return m_pos >= m_testo.size(); }

private:
    QStringView m_testo;
    qsizetype m_pos = 0;
};

} // namespace

bool LeggiData(QStringView testo, int annoCorrente, DataLetta &data)
{
    LettoreData lettore(testo);
    int giorno = 0, mese = 0, anno = annoCorrente;
    int cifre = 0;
    if (!lettore.numero(giorno, cifre) || !lettore.separatore() || !lettore.numero(mese, cifre))
        return false;
    if (lettore.separatore()) {
        if (!lettore.numero(anno, cifre))
            return false;
        // Two-digit years land in the hundred years starting 50 before annoCorrente. With 2024 the
        // base is 1974, so 30 becomes 1930 and then 2030, while 80 stays 1980. Three or more
        // digits are taken as written.
        if (cifre <= 2) {
            const int base = annoCorrente - 50;
            anno += base / 100 * 100;
            if (anno < base)
                anno += 100;
        }
    }
    // One trailing slash after the year is accepted, as in "1/2/2024/". After a month with no
    // year, the slash was already taken above and the missing number failed there.
    lettore.separatore();
    lettore.saltaSpazi();
    if (!lettore.finito())
        return false;
    if (anno < 1 || anno > 9999 || !QDate::isValid(anno, mese, giorno))
        return false;
    data = {giorno, mese, anno};
    return true;
}

bool DataValida(QStringView testo, int annoCorrente)
{
    DataLetta data;
    return LeggiData(testo, annoCorrente, data);
}
