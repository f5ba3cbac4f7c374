// The baseline of a command's start: a bare Qt Core program that prints a
// text, as orvanta-manutenzione --help does.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication applicazione(argc, argv);
    QTextStream(stdout) << QStringLiteral("Uso: un programma che stampa un testo e finisce.\n");
    return 0;
}
