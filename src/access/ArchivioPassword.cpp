#include "access/ArchivioPassword.h"

#include "access/Crypt.h"
#include "app/FileSicuro.h"
#include "app/Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace ArchivioPassword {

namespace {

struct Riga {
    qsizetype inizio; // first byte of the line
    qsizetype fineTesto; // end of its text, before the line ending
    qsizetype fine; // after the line ending
};

QList<Riga> Righe(const QByteArray &ini)
{
    QList<Riga> righe;
    qsizetype inizio = ini.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (inizio < ini.size()) {
        qsizetype fine = ini.indexOf('\n', inizio);
        fine = fine < 0 ? ini.size() : fine + 1;
        qsizetype fineTesto = fine;
        while (fineTesto > inizio && (ini[fineTesto - 1] == '\n' || ini[fineTesto - 1] == '\r'))
            --fineTesto;
        righe.append({inizio, fineTesto, fine});
        inizio = fine;
    }
    return righe;
}

QString TestoRiga(const QByteArray &ini, const Riga &riga)
{
    return QString::fromLatin1(ini.constData() + riga.inizio, riga.fineTesto - riga.inizio);
}

// The name of a section header line, or nothing.
std::optional<QString> Sezione(const QString &riga)
{
    const QString testo = Testo::Rifila(riga);
    if (!testo.startsWith(u'['))
        return std::nullopt;
    const qsizetype chiusa = testo.indexOf(u']');
    if (chiusa < 0)
        return std::nullopt;
    return Testo::Rifila(QStringView(testo).mid(1, chiusa - 1));
}

bool StessoNome(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines of the first section named sezione: [first, last) indexes of the lines
// after its header; first is -1 when the section is missing.
std::pair<qsizetype, qsizetype> LimitiSezione(const QByteArray &ini, const QList<Riga> &righe, QStringView sezione)
{
    qsizetype primo = -1;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const auto nome = Sezione(TestoRiga(ini, righe[i]));
        if (!nome)
            continue;
        if (primo >= 0)
            return {primo, i};
        if (StessoNome(*nome, sezione))
            primo = i + 1;
    }
    return {primo, righe.size()};
}

// Key and value of a key=value line.
std::optional<std::pair<QString, QString>> CoppiaChiave(const QString &riga)
{
    const qsizetype uguale = riga.indexOf(u'=');
    if (uguale < 0)
        return std::nullopt;
    QString valore = Testo::Rifila(QStringView(riga).mid(uguale + 1));
    if (valore.size() >= 2 && (valore.front() == u'"' || valore.front() == u'\'') && valore.back() == valore.front())
        valore = valore.mid(1, valore.size() - 2);
    return std::pair {Testo::Rifila(QStringView(riga).left(uguale)), valore};
}

QByteArray FineRiga(const QByteArray &ini)
{
    if (ini.contains("\r\n") || !ini.contains('\n'))
        return "\r\n";
    return "\n";
}

} // namespace

QString ValoreIni(const QByteArray &ini, QStringView sezione, QStringView chiave)
{
    const QList<Riga> righe = Righe(ini);
    const auto [primo, ultimo] = LimitiSezione(ini, righe, sezione);
    for (qsizetype i = primo; primo >= 0 && i < ultimo; ++i) {
        const auto coppia = CoppiaChiave(TestoRiga(ini, righe[i]));
        if (coppia && StessoNome(coppia->first, chiave))
            return coppia->second;
    }
    return {};
}

QByteArray ConValoreIni(const QByteArray &ini, QStringView sezione, QStringView chiave, const QString &valore)
{
    const QList<Riga> righe = Righe(ini);
    const QByteArray a_capo = FineRiga(ini);
    const QByteArray nuovaRiga = chiave.toLatin1() + '=' + valore.toLatin1();
    const auto [primo, ultimo] = LimitiSezione(ini, righe, sezione);

    if (primo < 0) {
        QByteArray risultato = ini;
        if (!risultato.isEmpty() && !risultato.endsWith('\n'))
            risultato += a_capo;
        return risultato + '[' + sezione.toLatin1() + ']' + a_capo + nuovaRiga + a_capo;
    }
    for (qsizetype i = primo; i < ultimo; ++i) {
        const auto coppia = CoppiaChiave(TestoRiga(ini, righe[i]));
        if (coppia && StessoNome(coppia->first, chiave)) {
            QByteArray risultato = ini;
            return risultato.replace(righe[i].inizio, righe[i].fineTesto - righe[i].inizio, nuovaRiga);
        }
    }
    // The key is missing: it goes after the section's last non-blank line.
    qsizetype dopo = primo - 1;
    for (qsizetype i = primo; i < ultimo; ++i) {
        if (!Testo::Rifila(TestoRiga(ini, righe[i])).isEmpty())
            dopo = i;
    }
    QByteArray risultato = ini;
    const Riga &riga = righe[dopo];
    // The last line of the file, without a line feed (a lone carriage return
    // does not end a line): the new line must not run on from it.
    if (riga.fine == riga.fineTesto || ini[riga.fine - 1] != '\n')
        return risultato.insert(riga.fine, a_capo + nuovaRiga);
    return risultato.insert(riga.fine, nuovaRiga + a_capo);
}

namespace {

QString PercorsoStore(const QString &cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(NomeFile);
}

const QString Sezione_ = QStringLiteral("Accesso");
const QString Chiave_ = QStringLiteral("Valore");

} // namespace

namespace {

// The store holds one short value: a few kilobytes is more than any store
// the program or its installation writes.
constexpr qint64 MassimoByteStore = 64 * 1024;

} // namespace

std::optional<QString> LeggiValore(const QString &cartellaProgramma)
{
    const FileSicuro::Lettura lettura =
        FileSicuro::LeggiFileRegolare(PercorsoStore(cartellaProgramma), MassimoByteStore);
    if (lettura.esito == FileSicuro::Lettura::Mancante)
        return QString();
    if (lettura.esito != FileSicuro::Lettura::Letto)
        return std::nullopt;
    return ValoreIni(lettura.dati, Sezione_, Chiave_);
}

bool ScriviValore(const QString &cartellaProgramma, const QString &valore)
{
    // A store that cannot be read is never written over: its other lines
    // would be lost.
    const QString percorso = PercorsoStore(cartellaProgramma);
    const FileSicuro::Lettura lettura = FileSicuro::LeggiFileRegolare(percorso, MassimoByteStore);
    if (lettura.esito == FileSicuro::Lettura::Illeggibile)
        return false;
    return FileSicuro::SalvaAtomico(percorso, ConValoreIni(lettura.dati, Sezione_, Chiave_, valore));
}

Verifica VerificaPassword(const QString &cartellaProgramma, QStringView digitata)
{
    const auto valore = LeggiValore(cartellaProgramma);
    if (!valore)
        return Verifica::ErroreLettura;
    const auto chiara = Crypt::Decrypt(*valore);
    if (!chiara)
        return Verifica::ErroreLettura;
    const QString attesa = Testo::Rifila(*chiara);
    const QString data = Testo::MaiuscoloRifilato(digitata);
    // An empty store matches nothing: both windows refuse a blank entry anyway.
    return !attesa.isEmpty() && attesa == data ? Verifica::Giusta : Verifica::Errata;
}

QString CifraNuovaPassword(QStringView nuova)
{
    return Crypt::Encrypt(Testo::MaiuscoloRifilato(nuova));
}

} // namespace ArchivioPassword
