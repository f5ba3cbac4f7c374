/*
 * Handles program access: it builds the quoted path of the PDF guide, assembles the start-up guide
 * text, decides whether a new password can be stored, and carries out a password change.
 * CambiaPassword runs its checks in a fixed order: verify the old password through
 * ArchivioPassword, compare the new one with its confirmation, test it with PasswordMemorizzabile,
 * and only then write. Nothing is written under the program folder unless every earlier check
 * passes, and each failing step returns its own EsitoCambio value.
 */
#include "access/Accesso.h"

#include "access/ArchivioPassword.h"
#include "app/Testo.h"

#include <QDir>
#include <QStringList>

namespace Accesso {

// Joins the program folder with NomeGuidaPdf, converts the separators to the platform's native
// form and wraps the result in double quotes. The quotes keep a folder whose name contains spaces
// together as a single piece when the string is used as a command. For example, a folder
// "C:/Programmi/Orvanta" on Windows yields a quoted path that starts with "C:\Programmi\Orvanta\".
QString ComandoGuidaPdf(const QString &cartellaProgramma)
{
    return u"\"" + QDir::toNativeSeparators(QDir(cartellaProgramma).filePath(NomeGuidaPdf)) + u"\"";
}

QString TestoGuidaAvvio()
{
    // The paragraphs are passed to Testo::Paragrafi as one initializer list, in the order they are
    // shown. Changing a paragraph changes only the displayed text, not any behaviour. The text
    // describes features, such as the maintenance program and network use, that this function does
    // not check.
    return Testo::Paragrafi(
        {u"Orvanta è un software rivolto ad aziende di qualsiasi genere che consente di registrare i lavori "
         u"straordinari di ogni lavoratore e calcolare in automatico le ore totalizzate in un qualsiasi "
         u"intervallo di tempo. Il programma si compone di due app, Anagrafica e Lavori e Riepilogo "
         u"Straordinari, che si aprono dalla schermata principale facendo clic sulle rispettive "
         u"illustrazioni o sui pulsanti sottostanti; chiudendo una delle due app si torna alla schermata "
         u"principale.",
         u"L'app Anagrafica e Lavori è uno schedario in cui registrare i dati dei dipendenti e ogni singolo "
         u"lavoro straordinario da loro svolto. Ogni scheda raccoglie cognome e nome, sesso, data e luogo "
         u"di nascita, cittadinanza, residenza, codice fiscale, stato civile, partita IVA, titolo di "
         u"studio, lingue conosciute, recapiti telefonici ed e-mail, qualifica, reparto, disponibilità, "
         u"mansioni, IBAN, data di assunzione, retribuzione e note, insieme alla foto del dipendente. Le "
         u"schede si scorrono con i pulsanti di navigazione, che mostrano la prima, la precedente, la "
         u"successiva e l'ultima scheda in archivio.",
         u"Lo schedario dei dipendenti è quindi un archivio storico in cui conservare informazioni "
         u"anagrafiche e recapiti di tutto il personale che collabora o ha collaborato con la propria "
         u"azienda indicando al contempo gli straordinari svolti nell'arco dell'intera carriera lavorativa. "
         u"Le schede non vengono mai cancellate: ciascuna conserva il proprio numero d'ordine, visibile fra "
         u"i pulsanti di navigazione, e può essere aggiornata in qualsiasi momento modificandone i campi e "
         u"premendo il pulsante Salva.",
         u"Per inserire una scheda in archivio, bisogna fare clic sul pulsante Nuovo, compilare i campi di "
         u"testo che interessano, caricare la foto del dipendente e premere il pulsante Salva. Sono "
         u"obbligatori il cognome e nome, il codice fiscale, il numero di cellulare, la qualifica e il "
         u"reparto. La foto può essere caricata da un file Jpeg o Bitmap con il pulsante Carica, salvata su "
         u"disco oppure tolta dalla scheda. I pulsanti accanto ai campi del codice fiscale, della partita "
         u"IVA e dell'IBAN ne controllano la correttezza, indicando per la partita IVA anche l'ufficio che "
         u"l'ha rilasciata, mentre il pulsante accanto all'e-mail prepara un nuovo messaggio per il "
         u"dipendente.",
         u"Il pulsante Duplica è utile se si ha bisogno di registrare due o più schede con dati molto "
         u"simili perché riferite, ad esempio, a dipendenti che lavorano nello stesso reparto o che hanno "
         u"la stessa qualifica. Premendo Duplica mentre è visualizzata una scheda salvata, i suoi dati "
         u"restano nei campi mentre la foto, i file allegati e il numero della scheda vengono azzerati: "
         u"basta modificare ciò che serve e premere Salva per inserire in archivio una nuova scheda, "
         u"lasciando invariata quella di partenza.",
         u"Per allegare una foto del dipendente, si può acquisirne l'immagine con la propria webcam. Il "
         u"pulsante della webcam apre una finestra in cui accendere la fotocamera, catturare un fotogramma, "
         u"salvarlo eventualmente su disco e importarlo nella scheda; la foto importata viene archiviata "
         u"insieme alla scheda quando si preme Salva.",
         u"E' possibile visualizzare la foto a tutto schermo facendo clic sull'icona dello zoom. La "
         u"finestra dello zoom si chiude con un clic sulla foto.",
         u"Il pulsante Slide Show mostra in sequenza, ad intervalli di sei secondi e a schermo intero, "
         u"tutte le foto dei dipendenti in archivio. Dopo l'ultima foto la sequenza riprende dalla prima; "
         u"per le schede senza foto compare la sagoma predefinita. Un clic sulla foto chiude lo slide show.",
         u"Per trovare le schede dei lavoratori in archivio è possibile utilizzare uno o più filtri di "
         u"ricerca contemporaneamente. Il pulsante Trova apre una finestra con dieci campi, fra cui cognome "
         u"e nome, data e luogo di nascita, codice fiscale, qualifica, reparto e mansioni: basta scrivere "
         u"in uno o più di essi una o più parole consecutive presenti nelle schede cercate, lasciare vuoti "
         u"gli altri e premere Cerca. L'elenco ottenuto può essere stampato, e con un doppio clic su una "
         u"voce la scheda corrispondente viene aperta nello schedario.",
         u"La funzione Allega file consente di abbinare a ciascun dipendente fino a tre file di qualsiasi "
         u"genere che potrebbero contenere, ad esempio, la copia acquisita allo scanner del documento di "
         u"identità o del contratto di lavoro firmato con l'azienda. I file scelti con il pulsante Sfoglia "
         u"vengono copiati nella cartella Documenti_Allegati del programma e si possono aprire in qualsiasi "
         u"momento con il pulsante Apri; premendo Applica e chiudi e poi Salva, i riferimenti ai file e le "
         u"loro descrizioni vengono memorizzati nella scheda.",
         u"Dopo aver salvato la scheda anagrafica del dipendente, è possibile registrare i lavori "
         u"straordinari svolti per conto dell'azienda. Il pulsante Registro Straordinari apre l'elenco dei "
         u"lavori del dipendente, in cui si può aggiungere una nuova attività indicandone la data, il tipo, "
         u"il luogo, l'orario e il totale delle ore, modificare un'attività già registrata, cercare una "
         u"parola nell'elenco e stampare il registro.",
         u"La scheda anagrafica di ogni singolo dipendente può essere visualizzata in anteprima o stampata "
         u"su carta.",
         u"L'app Riepilogo Straordinari consente di visualizzare e stampare riepiloghi dei lavori "
         u"straordinari svolti dai dipendenti calcolando in automatico  il totale delle ore effettuate. Il "
         u"riepilogo può riguardare un qualsiasi arco di tempo, anche di più anni solari: basta indicare il "
         u"codice fiscale del dipendente, scegliere dagli elenchi il giorno e il mese di inizio e di fine "
         u"intervallo, scrivere gli anni con quattro cifre e premere Visualizza riepilogo.",
         u"Il codice fiscale utilizzato come filtro di ricerca può essere digitato sul momento o importato "
         u"dall'archivio anagrafico dei dipendenti. Per importarlo si usa il pulsante con la freccia verde "
         u"a destra del campo, che apre la finestra di ricerca delle schede: un doppio clic sul dipendente "
         u"trovato riporta il suo codice fiscale nel campo.",
         u"Il riepilogo che si ottiene visualizza un elenco di tutti i lavori archiviati nel registro degli "
         u"straordinari nel periodo specificato, riportando per ognuno di essi il tipo di attività, la "
         u"data, il luogo e l'orario in cui tale attività è stata svolta e le ore di lavoro effettuate. In "
         u"calce alla schermata compaiono il numero dei lavori trovati e il totale delle ore di "
         u"straordinario svolte nell'intervallo indicato, estremi compresi; anche qui il pulsante Trova "
         u"permette di cercare una parola nell'elenco.",
         u"Il riepilogo degli straordinari visualizzato può essere stampato su carta facendo clic "
         u"sull'apposito pulsante.",
         u"Orvanta può essere utilizzato anche in una rete locale se si ha necessità di condividere gli "
         u"archivi fra più postazioni di lavoro. Tutti i dati risiedono nella cartella del programma: "
         u"l'archivio dei dipendenti, i registri degli straordinari, le foto e i documenti allegati. E' "
         u"sufficiente quindi collocare la cartella in una posizione condivisa della rete e avviare il "
         u"programma da lì, avendo cura che due postazioni non modifichino la stessa scheda nello stesso "
         u"momento.",
         u"L'accesso al software è protetto da una password aggiornabile dall'utente che può essere "
         u"cambiata tutte le volte che si desidera. Al primo accesso bisogna digitare la parola chiave "
         u"ORVANTA, indifferentemente in maiuscolo o in minuscolo; per sostituirla si preme Cambia password "
         u"nella finestra di autenticazione, si digita la vecchia password, poi due volte la nuova, e si "
         u"preme OK.",
         u"Orvanta può essere utilizzato anche su chiavetta USB. Basta copiare l'intera cartella del "
         u"programma sulla chiavetta e avviarlo da lì: tutti gli archivi viaggiano insieme al programma. "
         u"Copiare la cartella su un disco esterno o su una chiavetta è anche il modo più rapido per fare "
         u"una copia di sicurezza di tutti gli archivi, a programma chiuso. Per copie regolari c'è il "
         u"programma di manutenzione, Orvanta - manutenzione, che si trova accanto al programma: verifica "
         u"gli archivi, ne salva una copia completa in un unico file, la ripristina quando serve ed "
         u"esporta schede e lavori per un foglio di calcolo; può anche fare da sé una copia a ogni "
         u"chiusura di Orvanta.",
         u"Orvanta è quindi l'app ideale per qualsiasi azienda o associazione che necessiti di un registro "
         u"in cui annotare il lavoro straordinario del proprio personale, unitamente ad uno schedario dei "
         u"lavoratori per archiviare i dati anagrafici, i recapiti e uno storico di tutti gli straordinari "
         u"svolti. La guida completa, con la descrizione di ogni finestra e di ogni comando, si apre in "
         u"formato PDF con il collegamento in basso in questa finestra."});
}

// Decides whether a candidate new password can be stored. CambiaPassword calls it after the old
// password is verified and the confirmation matches, so it never sees a password that failed those
// checks.
bool PasswordMemorizzabile(QStringView nuova)
{
    // Every limit below applies to the form Testo::MaiuscoloRifilato returns, not to the raw
    // input. As a result, the length and character checks judge the normalized text.
    const QString memorizzata = Testo::MaiuscoloRifilato(nuova);
    // An empty result is rejected. The 255 limit counts UTF-16 code units, so 255 units pass and
    // 256 fail.
    if (memorizzata.isEmpty() || memorizzata.size() > 255)
        return false;
    // Each character must have a code of at most 255, so every character fits in one byte. For
    // example, 'é' (233) passes, while '€' (8364) makes the whole password unstorable.
    for (QChar c : memorizzata) {
        if (c.unicode() > 255)
            return false;
    }
    return true;
}

// Returns Fatto only when all four steps succeed. The other EsitoCambio values tell the caller
// which step stopped the change, so it can show a matching message.
EsitoCambio CambiaPassword(const QString &cartellaProgramma, QStringView vecchia, QStringView nuova,
                           QStringView conferma)
{
    // The old password is checked first, so a caller with the wrong old password learns nothing
    // about whether the new one would be accepted. A failure to read the stored value is reported
    // as Errore, kept apart from VecchiaErrata.
    switch (ArchivioPassword::VerificaPassword(cartellaProgramma, vecchia)) {
    case ArchivioPassword::Verifica::ErroreLettura:
        return EsitoCambio::Errore;
    case ArchivioPassword::Verifica::Errata:
        return EsitoCambio::VecchiaErrata;
    // Only Giusta lets control continue past the switch; the other two cases return at once.
    case ArchivioPassword::Verifica::Giusta:
        break;
    }
    // The new password and its confirmation are compared in the form Testo::Rifila gives. Because
    // this comes before the storability test, a pair that differs and is also too long reports
    // NonConfermata rather than NonMemorizzabile.
    if (Testo::Rifila(nuova) != Testo::Rifila(conferma))
        return EsitoCambio::NonConfermata;
    // Only nuova is tested here, because at this point it already equals the confirmation after
    // Testo::Rifila.
    if (!PasswordMemorizzabile(nuova))
        return EsitoCambio::NonMemorizzabile;
    // The value written is whatever ArchivioPassword::CifraNuovaPassword produces from nuova, not
    // the normalized string tested above. A failed write returns Errore, the same result as a
    // failed read at the start, so the caller cannot tell the two apart.
    if (!ArchivioPassword::ScriviValore(cartellaProgramma, ArchivioPassword::CifraNuovaPassword(nuova)))
        return EsitoCambio::Errore;
    return EsitoCambio::Fatto;
}

} // namespace Accesso
