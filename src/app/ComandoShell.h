#pragma once

#include <QString>
#include <QUrl>

// The URL that a shell "open" command stands for: a file path, a web address
// or a "mailto:" address, each possibly wrapped in double quotes. The text is
// never run as a command line.
QUrl UrlDaComando(const QString &comando);
