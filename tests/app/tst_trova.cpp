// Find in a list: new find, find next with wrap, single match, empty text,
// empty list, and the lower-casing of letters A to Z only.

#include "app/TrovaInLista.h"

#include <QTest>

// Checks TrovaInLista, which takes the last searched text by reference and updates it.
class TestTrova : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void trova_data();
    void trova();
    void pressioniSuccessive();
};

// The selection column uses -1 for none. "ultimo" is the text of the previous search, and
// "ultimoDopo" is what it must hold after the call.
void TestTrova::trova_data()
{
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<int>("selezionata");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<bool>("vuota");
    QTest::addColumn<int>("selezione");
    QTest::addColumn<bool>("trovata");
    QTest::addColumn<QString>("ultimoDopo");

    const QStringList righe {u"Inventario magazzino"_qs, u"Pulizia cortile"_qs, u"Inventario uffici"_qs,
                             u"Trasloco archivio"_qs};
    // When the text differs from the last one, the search starts again from row 0, whatever is
    // selected. The last text is stored lower-cased, so "ARCHIVIO" is kept as "archivio".
    QTest::newRow("nuova-trova-la-prima-riga")
        << righe << 2 << u"inventario"_qs << u"pulizia"_qs << false << 0 << true << u"inventario"_qs;
    QTest::newRow("nuova-senza-selezione")
        << righe << -1 << u"ARCHIVIO"_qs << QString() << false << 3 << true << u"archivio"_qs;
    // When the text is the same as last time, the search starts after the selected row. Past the
    // end it wraps back to the top, so selection 2 finds row 0.
    QTest::newRow("successiva-dopo-la-selezionata")
        << righe << 0 << u"Inventario"_qs << u"inventario"_qs << false << 2 << true << u"inventario"_qs;
    QTest::newRow("successiva-ricomincia-dall-inizio")
        << righe << 2 << u"inventario"_qs << u"inventario"_qs << false << 0 << true << u"inventario"_qs;
    QTest::newRow("successiva-senza-selezione-parte-dalla-prima")
        << righe << -1 << u"inventario"_qs << u"inventario"_qs << false << 2 << true << u"inventario"_qs;
    QTest::newRow("unica-corrispondenza-resta")
        << righe << 1 << u"cortile"_qs << u"cortile"_qs << false << 1 << true << u"cortile"_qs;
    // When nothing matches, the selection stays where it was. With no selection, it goes to row 0.
    QTest::newRow("non-trovata-selezione-invariata")
        << righe << 1 << u"assente"_qs << QString() << false << 1 << false << u"assente"_qs;
    QTest::newRow("non-trovata-senza-selezione-va-alla-prima")
        << righe << -1 << u"assente"_qs << QString() << false << 0 << false << u"assente"_qs;
    // An empty text never matches and also clears the stored text.
    QTest::newRow("testo-vuoto-non-si-trova") << righe << 3 << QString() << u"x"_qs << false << 3 << false << QString();
    QTest::newRow("spazi-non-rifilati") << righe << -1 << u" uffici"_qs << QString() << false << 2 << true
                                        << u" uffici"_qs;
    // Only A to Z are lower-cased, so "è" does not match "È" in row 0 and the match is row 1.
    QTest::newRow("accentate-non-convertite") << QStringList {u"Attività È"_qs, u"attività è"_qs} << -1 << u"è"_qs
                                              << QString() << false << 1 << true << u"è"_qs;
    // An empty list is reported as such with selection -1, and the stored text is left as it was.
    QTest::newRow("lista-vuota") << QStringList() << -1 << u"x"_qs << u"prima"_qs << true << -1 << false << u"prima"_qs;
}

void TestTrova::trova()
{
    QFETCH(QStringList, righe);
    QFETCH(int, selezionata);
    QFETCH(QString, testo);
    QFETCH(QString, ultimo);
    const EsitoTrova esito = TrovaInLista(righe, selezionata, testo, ultimo);
    QTEST(esito.listaVuota, "vuota");
    QTEST(esito.selezione, "selezione");
    QTEST(esito.trovata, "trovata");
    QTEST(ultimo, "ultimoDopo");
}

// Pressing "Trova" again and again with the same text walks the matches and
// comes back round; a changed text starts again from the top.
void TestTrova::pressioniSuccessive()
{
    const QStringList righe {u"a x"_qs, u"b"_qs, u"c x"_qs, u"d"_qs, u"e x"_qs};
    QString ultimo;
    int selezione = -1;
    QList<int> visitate;
    for (int i = 0; i < 4; ++i) {
        // The first press finds row 0 because the stored text is empty. After that, "X" matches
        // the stored "x", so each press continues: 2, then 4, then wraps to 0.
        selezione = TrovaInLista(righe, selezione, u"X", ultimo).selezione;
        visitate << selezione;
    }
    QCOMPARE(visitate, (QList<int> {0, 2, 4, 0}));
    // The changed text starts again from the top, and the only row containing "e" is 4. Pressed
    // again, the search wraps back round to that same row.
    QCOMPARE(TrovaInLista(righe, 2, u"e", ultimo).selezione, 4);
    QCOMPARE(TrovaInLista(righe, 4, u"e", ultimo).selezione, 4);
}

QTEST_APPLESS_MAIN(TestTrova)
#include "tst_trova.moc"
