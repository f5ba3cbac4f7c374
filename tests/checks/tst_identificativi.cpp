// The checks of fiscal codes, IBANs and VAT numbers, the VAT office table and
// the answers the check windows show.

#include "checks/Identificativi.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TstIdentificativi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codFisc_data();
    void codFisc();
    void codFiscAltraLettera();
    void iban_data();
    void iban();
    void partitaIva_data();
    void partitaIva();
    void ufficioIva_data();
    void ufficioIva();
    void tabellaUffici();
    void esiti_data();
    void esiti();
};

void TstIdentificativi::codFisc_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<bool>("valido");
    // These are the three codes from the check character test, now complete with their 16th
    // character.
    QTest::newRow("quindici-a-e-i") << QString(15, u'A') + u'I' << true;
    QTest::newRow("quindici-zeri-e-i") << QString(15, u'0') + u'I' << true;
    QTest::newRow("quindici-z-e-v") << QString(15, u'Z') + u'V' << true;
    QTest::newRow("reale") << u"RSSMRA80A01H501U"_s << true;
    // ':' to '@' count 0 at either kind of position: 7 odd A's, 7 even.
    QTest::newRow("due-punti-dispari") << u":AAAAAAAAAAAAAAH"_s << true;
    QTest::newRow("chiocciola-pari") << u"A@AAAAAAAAAAAAAI"_s << true;
    // CodFiscValido rejects lowercase, although ControllaCodFisc accepts it (row "cf-minuscolo").
    // The window check must raise the case before calling this one.
    QTest::newRow("minuscole") << u"aaaaaaaaaaaaaaai"_s << false;
    QTest::newRow("accentata") << u"RSSMR\u00C080A01H501U"_s << false;
    QTest::newRow("spazio") << u"RSSMRA 0A01H501U"_s << false;
    // '[' is the character right after 'Z', so it marks the upper edge of the accepted range.
    QTest::newRow("oltre-la-z") << u"RSSMRA[0A01H501U"_s << false;
    QTest::newRow("quindici") << QString(15, u'A') << false;
    QTest::newRow("diciassette") << QString(15, u'A') + u"II" << false;
    QTest::newRow("vuoto") << QString() << false;
}

void TstIdentificativi::codFisc()
{
    QFETCH(QString, codice);
    QFETCH(bool, valido);
    QCOMPARE(CodFiscValido(codice), valido);
}

void TstIdentificativi::codFiscAltraLettera()
{
    // Any 16th character but the check character is wrong.
    for (char16_t c = 32; c < 256; ++c) {
        if (c != u'I')
            QVERIFY2(!CodFiscValido(QString(QString(15, u'A') + QChar(c))), qPrintable(QString(QChar(c))));
    }
}

void TstIdentificativi::iban_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("valido");
    const QString zeri = QString(22, u'0');
    // "IT78X" followed by 22 zeros gives 27 characters. The "78" agrees with CifreControlloIban in
    // the check digit test.
    QTest::newRow("it78x-22-zeri") << u"IT78X"_s + zeri << true;
    QTest::newRow("cifre-79") << u"IT79X"_s + zeri << false;
    // IbanValido ignores letter case, spaces between groups and a leading "IBAN" word. The window
    // check does not accept groups: row "iban-a-gruppi" gets the length message.
    QTest::newRow("minuscolo") << u"it78x"_s + zeri << true;
    QTest::newRow("francia") << u"FR1420041010050500013M02606"_s << true;
    QTest::newRow("paese-qualsiasi") << u"GB82WEST12345698765432"_s << true;
    QTest::newRow("a-gruppi") << u"IT78 X000 0000 0000 0000 0000 000"_s << true;
    QTest::newRow("con-iban") << u"IT90X000000000IBAN000000000"_s << true;
    QTest::newRow("iban-in-testa") << u"IBAN IT78X"_s + zeri << true;
    // A stray '.', an accented letter or a '-' makes the IBAN invalid, even when the digits would
    // still add up.
    QTest::newRow("punto") << u"IT78X000000000000000000000."_s << false;
    QTest::newRow("accentata") << u"IT78X\u00C8000000000000000000000"_s << false;
    QTest::newRow("trattino") << u"IT78-X00000000000000000000"_s << false;
    QTest::newRow("vuoto") << QString() << false;
    QTest::newRow("corto") << u"IT7"_s << false;
}

void TstIdentificativi::iban()
{
    QFETCH(QString, iban);
    QFETCH(bool, valido);
    QCOMPARE(IbanValido(iban), valido);
}

void TstIdentificativi::partitaIva_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valida");
    // These are the ten digits from the VAT number test, completed with their check digit.
    // Characters 8-10 ("001", "120", "121", "103") are the office code looked up by UfficioIva.
    QTest::newRow("torino") << u"12345670017"_s << true;
    QTest::newRow("cifra-sbagliata") << u"12345670010"_s << false;
    QTest::newRow("bologna-2") << u"00000001206"_s << true;
    QTest::newRow("napoli-2") << u"00000001214"_s << true;
    // Office 103 has no table entry, yet the number is valid: validity does not depend on the
    // office table.
    QTest::newRow("ufficio-senza-voce") << u"00000001032"_s << true;
    QTest::newRow("dieci-cifre") << u"1234567001"_s << false;
    QTest::newRow("dodici-cifre") << u"123456700170"_s << false;
    QTest::newRow("lettera") << u"1234567001A"_s << false;
    // '0' + 10 would be ':' if letters took part in the sum.
    QTest::newRow("lettera-controllo") << u"0000000000:"_s << false;
    QTest::newRow("punto") << u"12345.70017"_s << false;
    QTest::newRow("spazio") << u"1234567001 "_s << false;
    QTest::newRow("vuoto") << QString() << false;
}

void TstIdentificativi::partitaIva()
{
    QFETCH(QString, numero);
    QFETCH(bool, valida);
    QCOMPARE(PartitaIvaValida(numero), valida);
}

void TstIdentificativi::ufficioIva_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("ufficio");
    // UfficioIva wants exactly three digits: "1" and "0010" find nothing, even though 001 exists.
    QTest::newRow("001") << u"001"_s << u"Torino"_s;
    QTest::newRow("040") << u"040"_s << u"Forlì"_s;
    QTest::newRow("058") << u"058"_s << u"Roma 1"_s;
    QTest::newRow("096") << u"096"_s << u"Monza (Milano 2)"_s;
    QTest::newRow("099") << u"099"_s << u"Chiavari (Genova 2)"_s;
    QTest::newRow("102") << u"102"_s << u"Napoli 2"_s;
    QTest::newRow("120") << u"120"_s << u"Bologna 2"_s;
    QTest::newRow("121") << u"121"_s << u"Napoli 2"_s;
    QTest::newRow("000") << u"000"_s << QString();
    QTest::newRow("103") << u"103"_s << QString();
    QTest::newRow("119") << u"119"_s << QString();
    QTest::newRow("122") << u"122"_s << QString();
    QTest::newRow("999") << u"999"_s << QString();
    QTest::newRow("senza-zeri") << u"1"_s << QString();
    QTest::newRow("quattro-cifre") << u"0010"_s << QString();
    QTest::newRow("vuoto") << QString() << QString();
}

void TstIdentificativi::ufficioIva()
{
    QFETCH(QString, codice);
    QFETCH(QString, ufficio);
    QCOMPARE(UfficioIva(codice), ufficio);
}

void TstIdentificativi::tabellaUffici()
{
    // Every code from 001 to 102 has an office of its own; only 120 and 121
    // repeat a name; nothing else has an entry.
    QStringList nomi;
    // Every three-digit code from 000 to 999 is tried. A name must be present exactly when voce
    // says it should be.
    for (int n = 0; n <= 999; ++n) {
        const QString codice = QString::number(n).rightJustified(3, u'0');
        const QString nome = UfficioIva(codice);
        const bool voce = (n >= 1 && n <= 102) || n == 120 || n == 121;
        QVERIFY2(nome.isEmpty() != voce, qPrintable(codice));
        if (n >= 1 && n <= 102) {
            QVERIFY2(!nomi.contains(nome), qPrintable(nome));
            nomi << nome;
        }
    }
    // The 102 collected names are all different. Codes 120 and 121 reuse the names of 101 and 102.
    QCOMPARE(nomi.size(), 102);
    QCOMPARE(UfficioIva(u"120"), UfficioIva(u"101"));
    QCOMPARE(UfficioIva(u"121"), UfficioIva(u"102"));
}

void TstIdentificativi::esiti_data()
{
    QTest::addColumn<int>("tipo"); // 0 codice fiscale, 1 IBAN, 2 partita IVA
    QTest::addColumn<QString>("testo");
    QTest::addColumn<TipoMessaggio>("messaggio");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<bool>("chiude");
    using enum TipoMessaggio;
    // Each length message is paired with chiudi false, and every other answer with true.
    const QString cfLunghezza = u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."_s;
    const QString ibanLunghezza = u"Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."_s;
    const QString ivaLunghezza = u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."_s;
    // The office name and a final '.' are appended to this text. With no office, as for 103, only
    // the '.' follows.
    const QString ivaValida = u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                              u"E' stato rilasciato dall'Ufficio IVA del Comune di "_s;
    const QString ivaErrata = u"Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                              u"Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha "
                              u"rilasciato."_s;

    QTest::newRow("cf-valido") << 0 << QString(15, u'A') + u'I' << Informazione
                               << u"Il codice fiscale digitato è VALIDO."_s << true;
    QTest::newRow("cf-minuscolo") << 0 << QString(15, u'a') + u'i' << Informazione
                                  << u"Il codice fiscale digitato è VALIDO."_s << true;
    QTest::newRow("cf-errato") << 0 << QString(15, u'A') + u'J' << Avviso
                               << u"Attenzione: il codice fiscale digitato è ERRATO."_s << true;
    QTest::newRow("cf-vuoto") << 0 << QString() << Avviso << cfLunghezza << false;
    QTest::newRow("cf-quindici") << 0 << QString(15, u'A') << Avviso << cfLunghezza << false;
    // Not trimmed: a blank counts towards the 16 and makes the code wrong.
    QTest::newRow("cf-spazio-in-coda") << 0 << QString(15, u'A') + u' ' << Avviso
                                       << u"Attenzione: il codice fiscale digitato è ERRATO."_s << true;

    QTest::newRow("iban-valido") << 1 << u"IT78X0000000000000000000000"_s << Informazione
                                 << u"L'IBAN digitato è VALIDO."_s << true;
    QTest::newRow("iban-errato") << 1 << u"IT79X0000000000000000000000"_s << Avviso
                                 << u"Attenzione: l'IBAN digitato è ERRATO!"_s << true;
    // ControllaIban trims leading and trailing blanks, here two spaces and a tab, before checking
    // the length of 27.
    QTest::newRow("iban-rifilato") << 1 << u"  IT78X0000000000000000000000\t"_s << Informazione
                                   << u"L'IBAN digitato è VALIDO."_s << true;
    QTest::newRow("iban-a-gruppi") << 1 << u"IT78 X000 0000 0000 0000 0000 000"_s << Avviso << ibanLunghezza << false;
    QTest::newRow("iban-26") << 1 << u"IT78X000000000000000000000"_s << Avviso << ibanLunghezza << false;

    QTest::newRow("iva-torino") << 2 << u"12345670017"_s << Informazione << ivaValida + u"Torino."_s << true;
    QTest::newRow("iva-bologna-2") << 2 << u"00000001206"_s << Informazione << ivaValida + u"Bologna 2."_s << true;
    QTest::newRow("iva-senza-ufficio") << 2 << u"00000001032"_s << Informazione << ivaValida + u"."_s << true;
    QTest::newRow("iva-errata") << 2 << u"12345670010"_s << Avviso << ivaErrata << true;
    // Eleven characters pass the length check, so the lowercase letter is reported as an ERRATO
    // number rather than a length fault.
    QTest::newRow("iva-lettera") << 2 << u"1234567001a"_s << Avviso << ivaErrata << true;
    QTest::newRow("iva-dieci") << 2 << u"1234567001"_s << Avviso << ivaLunghezza << false;
    QTest::newRow("iva-vuota") << 2 << QString() << Avviso << ivaLunghezza << false;
    // Sixteen digits, the length of a fiscal code, fail on length before any digit check.
    QTest::newRow("iva-codice-fiscale-di-cifre") << 2 << u"1234567890123456"_s << Avviso << ivaLunghezza << false;
}

void TstIdentificativi::esiti()
{
    QFETCH(int, tipo);
    QFETCH(QString, testo);
    QFETCH(TipoMessaggio, messaggio);
    QFETCH(QString, atteso);
    QFETCH(bool, chiude);
    using namespace Identificativi;
    // tipo picks the window check: 0 for the fiscal code, 1 for the IBAN, any other value for the
    // VAT number.
    const EsitoControllo esito = tipo == 0 ? ControllaCodFisc(testo)
        : tipo == 1                        ? ControllaIban(testo)
                                           : ControllaPartitaIva(testo);
    QCOMPARE(esito.tipo, messaggio);
    QCOMPARE(esito.testo, atteso);
    QCOMPARE(esito.chiudi, chiude);
}

QTEST_APPLESS_MAIN(TstIdentificativi)
#include "tst_identificativi.moc"
