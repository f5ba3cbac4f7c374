// The password store of any content: reading it never fails or hangs, a value
// written into it reads back, and the cipher's round trip holds.

#include "Fuzz.h"

#include "access/ArchivioPassword.h"
#include "access/Crypt.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QByteArray ini(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    const QString sezione = QStringLiteral("Accesso"), chiave = QStringLiteral("Valore");
    const QString valore = ArchivioPassword::ValoreIni(ini, sezione, chiave);
    Crypt::Decrypt(valore);

    // A value written reads back, whatever else the file holds.
    const QString nuovo = Crypt::Encrypt(QStringLiteral("NUOVA PASSWORD"));
    const QByteArray scritto = ArchivioPassword::ConValoreIni(ini, sezione, chiave, nuovo);
    ORV_PROPRIETA(ArchivioPassword::ValoreIni(scritto, sezione, chiave) == nuovo);

    // The cipher: any text of codes 0 to 255 comes back whole.
    const QString testo = QString::fromLatin1(ini.left(255));
    const auto chiaro = Crypt::Decrypt(Crypt::Encrypt(testo));
    ORV_PROPRIETA(chiaro && *chiaro == testo);
    ORV_PROPRIETA(Crypt::Encrypt(testo).size() == 2 * testo.size());

    // The store read from a file gives what the text gives.
    static QTemporaryDir cartella;
    {
        QFile file(cartella.filePath(ArchivioPassword::NomeFile));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(ini);
    }
    const auto letto = ArchivioPassword::LeggiValore(cartella.path());
    ORV_PROPRIETA(letto && *letto == valore);
    return 0;
}
