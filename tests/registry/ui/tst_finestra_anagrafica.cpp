// The registry window's layout data: the edit table and the help topic.

#include "registry/ui/FinestraAnagrafica.h"

#include <QSet>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Anagrafica;
using C = TSchedaDipendente;

class TstFinestraAnagrafica : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tabellaDegliEdit();
    void guida();
};

void TstFinestraAnagrafica::tabellaDegliEdit()
{
    // In the order of the record's fields, every field once, names unique.
    QSet<QString> nomi;
    for (int i = 0; i < NumeroEdit; ++i) {
        // Each entry's field must equal its index, so the table runs in the record's field order;
        // counting the names in a set then shows that none repeats, since the set reaches
        // NumeroEdit only if all names differ.
        QCOMPARE(int(Edits[i].campo), i);
        nomi.insert(QString::fromLatin1(Edits[i].nome));
    }
    QCOMPARE(nomi.size(), NumeroEdit);
    // Attachment labels must map to consecutive fields from File01 on, so label 2 belongs to
    // File01 + 2.
    for (std::size_t i = 0; i < EtichetteAllegati.size(); ++i)
        QCOMPARE(int(EtichetteAllegati[i].campo), int(C::File01) + int(i));
}

void TstFinestraAnagrafica::guida()
{
    // Paragraphs are split on a blank CRLF line, so a stray lone newline inside one would show up
    // as a failed check below.
    const QStringList paragrafi = TestoGuida().split(u"\r\n\r\n"_s);
    QCOMPARE(paragrafi.size(), 11);
    for (const QString &p : paragrafi)
        QVERIFY(!p.isEmpty() && !p.contains(u'\n'));
    QVERIFY(paragrafi[0].startsWith(u"L'app Anagrafica e Lavori è uno schedario"_s));
    QVERIFY(paragrafi[2].contains(u"cellulare"_s));
    QCOMPARE(paragrafi[10],
             u"La scheda anagrafica di ogni singolo dipendente può essere visualizzata in "
             u"anteprima o stampata su carta."_s);
}

QTEST_APPLESS_MAIN(TstFinestraAnagrafica)
#include "tst_finestra_anagrafica.moc"
