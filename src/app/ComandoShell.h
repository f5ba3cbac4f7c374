#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

// The URL that a shell "open" command stands for: a file path, a web address
// or a "mailto:" address, each possibly wrapped in double quotes. The text is
// never run as a command line.
QUrl UrlDaComando(const QString &comando);

// The shell command that opens a new e-mail message to indirizzo: "mailto:"
// and the trimmed address, in double quotes.
QString ComandoEmail(QStringView indirizzo);
