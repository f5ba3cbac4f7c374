// Lays the password store unins000.dll, holding the enciphered initial
// password ORVANTA, into the program folder given as argument, unless the
// folder already has one.

#include "access/ArchivioPassword.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        QTextStream(stderr) << "uso: orv_crea_store <cartella del programma>\n";
        return 2;
    }
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(QDir(cartella).filePath(ArchivioPassword::NomeFile)))
        return 0;
    QDir().mkpath(cartella);
    const QString cifrata = ArchivioPassword::CifraNuovaPassword(u"ORVANTA");
    if (!ArchivioPassword::ScriviValore(cartella, cifrata)) {
        QTextStream(stderr) << "impossibile scrivere " << ArchivioPassword::NomeFile << '\n';
        return 1;
    }
    return 0;
}
