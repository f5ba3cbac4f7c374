#pragma once
// The 8-bit code page of the archives: Windows-1252, the ANSI code page of
// Italian Windows. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page
// leaves undefined, read as the control characters of the same code, as
// Windows reads them. A character the code page lacks is written as '?'.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace CodePage {

QString DaAnsi(const char *byte, qsizetype lunghezza);
inline QString DaAnsi(const QByteArray &byte)
{
    return DaAnsi(byte.constData(), byte.size());
}

// Encodes testo, stopping after at most massimo bytes (-1: no limit).
QByteArray InAnsi(QStringView testo, qsizetype massimo = -1);

constexpr char Sostituto = '?';

} // namespace CodePage
