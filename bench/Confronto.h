#pragma once
// What the benchmarks share to set a figure beside its baseline: the bare
// read() of a file's bytes, and the median of the times of a run.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

namespace Confronto {

// read() of every byte of percorso, in blocks; the bytes read (-1 when it
// cannot be opened).
inline qint64 LetturaNuda(const QString &percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QByteArray blocco(256 * 1024, Qt::Uninitialized);
    qint64 letti = 0;
    for (qint64 n; (n = file.read(blocco.data(), blocco.size())) > 0;)
        letti += n;
    return letti;
}

inline double Mediana(std::vector<double> tempi)
{
    std::sort(tempi.begin(), tempi.end());
    return tempi.empty() ? 0 : tempi[tempi.size() / 2];
}

} // namespace Confronto
