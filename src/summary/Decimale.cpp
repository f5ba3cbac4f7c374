/*
 * Adds exact decimal numbers held as a sign, a magnitude in base-10^9 limbs stored least
 * significant first, and a scale counting the fraction digits. The constructor packs a digit text
 * into limbs and applies the exponent either to the magnitude or to the scale. Addition brings
 * both operands to the larger scale and adds or subtracts magnitudes by sign. Both end in
 * normalizza, so equal values keep identical members.
 */
#include "summary/Decimale.h"

#include <algorithm>

namespace {

using Cifre = std::vector<quint32>;

constexpr quint32 Base = 1000000000; // 10^9, one limb
constexpr int CifrePerLimb = 9;

quint32 PotenzaDiDieci(int esponente)
{
    quint32 potenza = 1;
    while (esponente-- > 0)
        potenza *= 10;
    return potenza;
}

void TogliZeriInCima(Cifre &v)
{
    while (!v.empty() && v.back() == 0)
        v.pop_back();
}

// v × 10^esponente.
void MoltiplicaPerPotenza(Cifre &v, qint64 esponente)
{
    if (v.empty() || esponente <= 0)
        return;
    // The shift is done in two parts: the remainder of esponente over 9 multiplies each limb with
    // carry, then the quotient inserts whole zero limbs at the low end. For example, {5} with
    // esponente 10 becomes {50}, then {0, 50}, which is 5 × 10^10.
    const quint64 fattore = PotenzaDiDieci(int(esponente % CifrePerLimb));
    quint64 riporto = 0;
    for (quint32 &limb : v) {
        const quint64 prodotto = quint64(limb) * fattore + riporto;
        limb = quint32(prodotto % Base);
        riporto = prodotto / Base;
    }
    if (riporto != 0)
        v.push_back(quint32(riporto));
    v.insert(v.begin(), size_t(esponente / CifrePerLimb), 0);
}

// v / 10^esponente for 0 <= esponente < 9, where the division has no remainder.
void DividiPerPotenza(Cifre &v, int esponente)
{
    const quint64 divisore = PotenzaDiDieci(esponente);
    quint64 resto = 0;
    for (auto limb = v.rbegin(); limb != v.rend(); ++limb) {
        const quint64 corrente = resto * Base + *limb;
        *limb = quint32(corrente / divisore);
        resto = corrente % divisore;
    }
    TogliZeriInCima(v);
}

int Confronta(const Cifre &a, const Cifre &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

void Aggiungi(Cifre &a, const Cifre &b)
{
    if (a.size() < b.size())
        a.resize(b.size(), 0);
    quint32 riporto = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Each limb is below 10^9, so the sum stays below 2 × 10^9 + 1 and fits in 32 bits before
        // the carry is taken out.
        const quint32 somma = a[i] + (i < b.size() ? b[i] : 0) + riporto;
        riporto = somma >= Base ? 1 : 0;
        a[i] = somma - riporto * Base;
    }
    if (riporto != 0)
        a.push_back(riporto);
}

// a - b, where a >= b.
void Togli(Cifre &a, const Cifre &b)
{
    qint64 prestito = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        qint64 differenza = qint64(a[i]) - (i < b.size() ? b[i] : 0) - prestito;
        prestito = differenza < 0 ? 1 : 0;
        a[i] = quint32(differenza + prestito * Base);
    }
    TogliZeriInCima(a);
}

} // namespace

Decimale::Decimale(bool negativo, QStringView cifre, qint64 esponente) : m_negativo(negativo)
{
    qsizetype inizio = 0;
    while (inizio < cifre.size() && cifre[inizio] == u'0')
        ++inizio;
    // The text is cut into groups of nine digits from its right end, so "1234567890123" gives the
    // limbs 567890123, then 1234.
    for (qsizetype fine = cifre.size(); fine > inizio; fine -= CifrePerLimb) {
        const qsizetype da = std::max(inizio, fine - CifrePerLimb);
        quint32 limb = 0;
        for (qsizetype i = da; i < fine; ++i)
            limb = limb * 10 + quint32(cifre[i].unicode() - u'0');
        m_cifre.push_back(limb);
    }
    if (esponente >= 0)
        MoltiplicaPerPotenza(m_cifre, esponente);
    else
        m_scala = -esponente;
    normalizza();
}

void Decimale::normalizza()
{
    TogliZeriInCima(m_cifre);
    if (m_cifre.empty()) {
        m_negativo = false;
        m_scala = 0;
        return;
    }
    // Trailing zeros of the fraction: whole zero limbs first, then single digits.
    size_t limbNulli = 0;
    // A whole low limb is dropped only while it is zero and at least nine fraction digits would
    // remain, so integer digits are never lost.
    while (m_cifre[limbNulli] == 0 && m_scala - qint64(limbNulli) * CifrePerLimb >= CifrePerLimb)
        ++limbNulli;
    m_cifre.erase(m_cifre.begin(), m_cifre.begin() + qsizetype(limbNulli));
    m_scala -= qint64(limbNulli) * CifrePerLimb;
    int zeri = 0;
    quint32 ultimo = m_cifre.front();
    // At most eight digits go here, because nine zero digits at a scale of nine or more were
    // already removed as a whole limb.
    while (zeri < m_scala && zeri < CifrePerLimb - 1 && ultimo % 10 == 0) {
        ultimo /= 10;
        ++zeri;
    }
    if (zeri > 0) {
        DividiPerPotenza(m_cifre, zeri);
        m_scala -= zeri;
    }
}

void Decimale::portaAScala(qint64 scala)
{
    MoltiplicaPerPotenza(m_cifre, scala - m_scala);
    m_scala = scala;
}

Decimale &Decimale::operator+=(const Decimale &altro)
{
    if (altro.zero())
        return *this;
    Decimale b = altro;
    const qint64 scala = std::max(m_scala, b.m_scala);
    portaAScala(scala);
    b.portaAScala(scala);
    // Opposite signs subtract the smaller magnitude from the larger and keep the larger's sign: 2
    // + (-5) gives 5 - 2 = 3, negative.
    if (m_negativo == b.m_negativo) {
        Aggiungi(m_cifre, b.m_cifre);
    } else if (Confronta(m_cifre, b.m_cifre) >= 0) {
        Togli(m_cifre, b.m_cifre);
    } else {
        Togli(b.m_cifre, m_cifre);
        m_cifre = std::move(b.m_cifre);
        m_negativo = b.m_negativo;
    }
    normalizza();
    return *this;
}

QString Decimale::testo(QChar separatore) const
{
    if (zero())
        return QStringLiteral("0");
    QString cifre = QString::number(m_cifre.back());
    for (size_t i = m_cifre.size() - 1; i-- > 0;)
        cifre += QStringLiteral("%1").arg(m_cifre[i], CifrePerLimb, 10, QLatin1Char('0'));
    if (m_scala > 0) {
        // With no more digits than the scale, zeros are prepended so that one integer digit
        // remains: {5} at scale 3 becomes "0005", then "0,005".
        if (cifre.size() <= m_scala)
            cifre.prepend(QString(m_scala - cifre.size() + 1, u'0'));
        cifre.insert(cifre.size() - m_scala, separatore);
    }
    if (m_negativo)
        cifre.prepend(u'-');
    return cifre;
}
