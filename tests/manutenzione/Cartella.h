#pragma once
// A small program folder for the maintenance tests: three generated cards,
// the work logs of the first two, and a way to take a snapshot of every file.
#include "Generatore.h"
#include "app/Postazioni.h"
#include "archive/TArchivioDipendenti.h"
#include "manutenzione/Copia.h"
#include "manutenzione/Ripristino.h"
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTest>

namespace CartellaProva {

// The time the tests' copies are taken at.
inline const QDateTime Quando(QDate(2024, 3, 1), QTime(14, 5, 9));

inline QStringList Crea(const QString &cartella)
{
    const QStringList codici = Generatore::GeneraArchivio(cartella, 3, 7);
    Generatore::GeneraLavori(cartella, codici[0], 5, QDate(2024, 1, 2), QDate(2024, 3, 1), 11);
    Generatore::GeneraLavori(cartella, codici[1], 3, QDate(2024, 2, 1), QDate(2024, 2, 20), 12);
    return codici;
}

// Path relative to the folder -> bytes, for every file under it.
inline QMap<QString, QByteArray> Istantanea(const QString &cartella)
{
    QMap<QString, QByteArray> file;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        QFile f(percorso);
        if (f.open(QIODevice::ReadOnly))
            file.insert(QDir(cartella).relativeFilePath(percorso), f.readAll());
    }
    return file;
}

inline TSchedaDipendente Leggi(const QString &cartella, int numero)
{
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    TSchedaDipendente scheda = archivio.LeggiScheda(numero);
    archivio.ChiudiArchivio();
    return scheda;
}

inline void Scrivi(const QString &cartella, int numero, const TSchedaDipendente &scheda)
{
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    archivio.ScriviScheda(numero, scheda);
    archivio.ChiudiArchivio();
}

inline void Campo(const QString &cartella, int numero, TSchedaDipendente::Campo campo, const QString &valore)
{
    TSchedaDipendente scheda = Leggi(cartella, numero);
    scheda.impostaCampo(campo, valore);
    Scrivi(cartella, numero, scheda);
}

inline void ScriviFile(const QString &percorso, const QByteArray &dati, bool accoda = false)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    QVERIFY(f.open(accoda ? QIODevice::Append : QIODevice::WriteOnly));
    QCOMPARE(f.write(dati), dati.size());
}

// The snapshot without the copies a restore keeps of the data it replaced.
inline QMap<QString, QByteArray> SenzaCopie(QMap<QString, QByteArray> file)
{
    // The marks of the programs running on the folder are no data either.
    for (auto i = file.begin(); i != file.end();)
        i = i.key().startsWith(Manutenzione::CartellaCopieRipristino) || i.key().startsWith(Postazioni::NomeCartella)
            ? file.erase(i)
            : std::next(i);
    return file;
}

// Bytes that do not compress: a file that makes a copy large or slow.
inline QByteArray Rumore(qsizetype byte, quint32 seme)
{
    QByteArray dati(byte, Qt::Uninitialized);
    QRandomGenerator(seme).fillRange(reinterpret_cast<quint32 *>(dati.data()), dati.size() / 4);
    return dati;
}

} // namespace CartellaProva
