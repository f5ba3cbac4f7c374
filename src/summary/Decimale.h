#pragma once
// An exact decimal number of any length: the hours of the work entries and
// their sum, which binary floating point would round (a thousand entries of
// 0,1 hours add up to 100, not to 99,9999999999986).

#include <QString>
#include <QStringView>

#include <vector>

class Decimale
{
public:
    Decimale() = default; // zero

    // The value (negativo ? -1 : 1) × cifre × 10^esponente. cifre holds only
    // the digits '0' to '9'; an empty text is zero. The caller bounds the
    // exponent: the number of digits held grows with it.
    Decimale(bool negativo, QStringView cifre, qint64 esponente);

    Decimale &operator+=(const Decimale &altro);
    friend Decimale operator+(Decimale a, const Decimale &b) { return a += b; }
    // Equal values compare equal, whatever digits they were written with.
    bool operator==(const Decimale &) const = default;

    bool zero() const { return m_cifre.empty(); }

    // The plain decimal form: a minus sign when negative, the integer digits
    // (0 when there are none), then, when there is a fraction, the separator
    // and the fraction's digits without trailing zeros. No thousands
    // separator, no exponent.
    QString testo(QChar separatore) const;

private:
    void normalizza();
    void portaAScala(qint64 scala);

    // Kept normalised (no leading zero limbs, no trailing fraction zeros,
    // zero never negative), so that equal values have equal members.
    bool m_negativo = false;
    std::vector<quint32> m_cifre; // the magnitude in base 10^9, least significant first
    qint64 m_scala = 0; // digits after the decimal point
};
