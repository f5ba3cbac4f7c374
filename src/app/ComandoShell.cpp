/*
 * Turns a shell-style "open" command into a URL, and builds the quoted mail command that
 * UrlDaComando accepts back.
 */
#include "app/ComandoShell.h"

#include "app/Testo.h"

QUrl UrlDaComando(const QString &comando)
{
    QString testo = Testo::Rifila(comando);
    // Only one outer pair of quotes is removed, so ComandoEmail's output, "\"mailto:addr\"",
    // becomes mailto:addr here.
    if (testo.size() >= 2 && testo.front() == u'"' && testo.back() == u'"')
        testo = testo.mid(1, testo.size() - 2);
    if (testo.startsWith(u"mailto:", Qt::CaseInsensitive))
        return QUrl(u"mailto:" + Testo::Rifila(QStringView(testo).mid(7)), QUrl::TolerantMode);
    if (testo.startsWith(u"http://", Qt::CaseInsensitive) || testo.startsWith(u"https://", Qt::CaseInsensitive)
        || testo.startsWith(u"www.", Qt::CaseInsensitive))
        return QUrl::fromUserInput(testo);
    return QUrl::fromLocalFile(testo);
}

QString ComandoEmail(QStringView indirizzo)
{
    return u"\"mailto:" + Testo::Rifila(indirizzo) + u"\"";
}
