/*
 * Holds the fixed data the registry window is built from: where each card edit stands, the hidden
 * labels for attachments, the hint of each command and the help topic. Every table row ties a
 * control's object name to a field of TSchedaDipendente or to a text, so the object name is where
 * a widget and its data meet. The tables are constant arrays defined once here and declared extern
 * in the header; nothing in this file creates widgets.
 */
#include "registry/ui/FinestraAnagrafica.h"

#include "app/Testo.h"

namespace Anagrafica {

using C = TSchedaDipendente;

// Rows of the panel sit 48 pixels apart, from y 164 down to y 596, and within a row each edit
// starts 6 pixels after the previous one ends: txtDipendente spans 364 + 240 = 604, and txtSesso
// starts at 610. Most rows end at x 964. The order of entries is the tab and Enter order. A
// std::array of NumeroEdit elements rejects more than 25 initializers at compile time, while fewer
// would leave the trailing entries zeroed, with a null name.
const std::array<Edit, NumeroEdit> Edits = {{
    {"txtDipendente", u"Cognome e nome:", C::Dipendente, 364, 164, 240},
    {"txtSesso", u"Sesso:", C::Sesso, 610, 164, 64},
    {"txtDataNasc", u"Data nascita:", C::DataNasc, 680, 164, 108},
    {"txtCittadinanza", u"Cittadinanza:", C::Cittadinanza, 794, 164, 170},
    {"txtLuogoNasc", u"Luogo nascita:", C::LuogoNasc, 364, 212, 240},
    {"txtIndirizzo", u"Indirizzo residenza:", C::Indirizzo, 610, 212, 354},
    {"txtCitta", u"Città:", C::Citta, 364, 260, 240},
    {"txtCap", u"CAP:", C::Cap, 610, 260, 90},
    {"txtNazione", u"Nazione:", C::Nazione, 706, 260, 258},
    {"txtCodFisc", u"Codice fiscale:", C::CodFisc, 364, 308, 214},
    {"txtCivile", u"Stato civile:", C::Civile, 610, 308, 174},
    {"txtPartitaIva", u"Partita IVA:", C::PartitaIva, 790, 308, 148},
    {"txtStudio", u"Titolo di studio:", C::Studio, 364, 356, 240},
    {"txtLingue", u"Lingue conosciute:", C::Lingue, 610, 356, 354},
    {"txtEmail", u"E-mail:", C::Email, 364, 404, 214},
    {"txtTel", u"Tel. casa:", C::Tel, 610, 404, 174},
    {"txtCel", u"Tel. cellulare:", C::Cel, 790, 404, 174},
    {"txtQualifica", u"Qualifica:", C::Qualifica, 364, 452, 214},
    {"txtReparto", u"Reparto:", C::Reparto, 584, 452, 154},
    {"txtDisponibilita", u"Disponibilità:", C::Disponibilita, 744, 452, 220},
    {"txtMansioni", u"Mansioni:", C::Mansioni, 364, 500, 600},
    {"txtIban", u"IBAN:", C::Iban, 364, 548, 258},
    {"txtDataAss", u"Data assunzione:", C::DataAss, 654, 548, 130},
    {"txtRetribuzione", u"Retribuzione:", C::Retribuzione, 790, 548, 174},
    {"txtNote", u"Note:", C::Note, 32, 596, 708},
}};

// File names come first, then their descriptions, slots 1 to 3 in each group; the attachment
// window writes its txtFile0n and txtDesc0n texts into the labels of these names.
const std::array<Etichetta, 6> EtichetteAllegati = {{
    {"lblFile01", C::File01},
    {"lblFile02", C::File02},
    {"lblFile03", C::File03},
    {"lblDesc01", C::Desc01},
    {"lblDesc02", C::Desc02},
    {"lblDesc03", C::Desc03},
}};

// Keyed by object name, so a renamed command button needs its entry renamed here as well to keep
// its hint.
const std::array<Suggerimento, 24> Suggerimenti = {{
    {"cmdNuovo", u"Prepara la schermata per l'inserimento di una nuova scheda."},
    {"cmdDuplica", u"Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
    {"cmdSalva", u"Salva la scheda in archivio."},
    {"cmdTrova", u"Trova una scheda in archivio."},
    {"cmdFile", u"Allega file alla scheda."},
    {"cmdAnteprima", u"Visualizza l'anteprima di stampa della scheda."},
    {"cmdStampa", u"Stampa la scheda."},
    {"cmdPrimo", u"Visualizza la prima scheda in archivio."},
    {"cmdIndietro", u"Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", u"Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", u"Visualizza l'ultima scheda in archivio."},
    {"cmdSlideshow", u"Esegui lo slide show."},
    {"cmdGuida", u"Visualizza la guida."},
    {"cmdEsci", u"Esci da questa schermata di lavoro."},
    {"btnCaricaFoto", u"Carica una foto esistente."},
    {"btnWebcam", u"Cattura la foto con una webcam."},
    {"btnSalvaFoto", u"Salva la foto su disco."},
    {"btnCancFoto", u"Cancella la foto."},
    {"btnZoomFoto", u"Visualizza la foto nelle sue dimensioni reali."},
    {"btnCodFisc", u"Controlla il codice fiscale."},
    {"btnPartitaIva", u"Controlla il numero di partita IVA."},
    {"btnIban", u"Controlla l'IBAN."},
    {"btnEmail", u"Invia una e-mail all'indirizzo indicato."},
    {"btnLavori", u"Registra i lavori straordinari svolti dal dipendente."},
}};

// A fresh QString built from a literal on each call, so callers may keep or change it freely.
QString TitoloGuida()
{
    return QStringLiteral("App Anagrafica e Lavori");
}

QString TestoGuida()
{
    // Each list element is one paragraph: adjacent string literals within an element are joined by
    // the compiler, so the line breaks in the source never reach the text, and Testo::Paragrafi
    // builds the final text from the elements. The text is plain prose that is not checked against
    // the code; the six seconds it names match Slideshow::Intervallo of 6000 ms, and the three
    // attachments match the three slots of the attachment window.
    return Testo::Paragrafi(
        {u"L'app Anagrafica e Lavori è uno schedario in cui registrare i dati dei dipendenti e ogni "
         u"singolo lavoro straordinario da loro svolto. Ogni scheda raccoglie cognome e nome, sesso, data "
         u"e luogo di nascita, cittadinanza, indirizzo di residenza, città, CAP e nazione, codice fiscale, "
         u"stato civile, partita IVA, titolo di studio, lingue conosciute, e-mail, telefono di casa e "
         u"cellulare, qualifica, reparto, disponibilità, mansioni, IBAN, data di assunzione, retribuzione "
         u"e note, oltre alla foto del dipendente. La foto, in formato Jpeg o Bitmap, viene adattata al "
         u"riquadro di anteprima e può essere vista nelle sue dimensioni reali facendo clic sull'icona "
         u"della lente di ingrandimento.",
         u"Lo schedario dei dipendenti è quindi un archivio storico in cui conservare informazioni "
         u"anagrafiche e recapiti di tutto il personale che collabora o ha collaborato con la propria "
         u"azienda indicando al contempo gli straordinari svolti nell'arco dell'intera carriera lavorativa.",
         u"Per inserire una scheda in archivio, bisogna fare clic sul pulsante Nuovo, compilare i campi di "
         u"testo che interessano, caricare la foto del dipendente e premere il pulsante Salva. I campi "
         u"obbligatori sono cognome e nome, codice fiscale, numero di cellulare, qualifica e reparto. Per "
         u"modificare una scheda già archiviata basta visualizzarla, cambiarne i dati e premere Salva.",
         u"Il pulsante Duplica è utile se si ha bisogno di registrare due o più schede con dati molto simili "
         u"perché riferite, ad esempio, a dipendenti che lavorano nello stesso reparto o che hanno la stessa "
         u"qualifica. La copia conserva i dati della scheda visualizzata, ma non la foto né i file allegati, "
         u"e diventa una nuova scheda quando si preme Salva.",
         u"Per allegare una foto del dipendente, si può acquisirne l'immagine con la propria webcam. In "
         u"alternativa si può caricare un file di immagine già presente sul disco con il pulsante Carica; "
         u"la foto viene archiviata insieme alla scheda quando si preme Salva e può essere salvata su disco "
         u"in formato Jpeg.",
         u"E' possibile visualizzare la foto a tutto schermo facendo clic sull'icona dello zoom.",
         u"Il pulsante Slide Show mostra in sequenza, ad intervalli di sei secondi e a schermo intero, tutte "
         u"le foto dei dipendenti in archivio.",
         u"Per trovare le schede dei lavoratori in archivio è possibile utilizzare uno o più filtri di "
         u"ricerca contemporaneamente. Le frecce della barra dei comandi permettono inoltre di scorrere le "
         u"schede dalla prima all'ultima.",
         u"La funzione Allega file consente di abbinare a ciascun dipendente fino a tre file di qualsiasi "
         u"genere che potrebbero contenere, ad esempio, la copia acquisita allo scanner del documento di "
         u"identità o del contratto di lavoro firmato con l'azienda.",
         u"Dopo aver salvato la scheda anagrafica del dipendente, è possibile registrare i lavori "
         u"straordinari svolti per conto dell'azienda. Il pulsante Registro Straordinari apre il registro "
         u"del dipendente indicato dal nome e dal codice fiscale della scheda.",
         u"La scheda anagrafica di ogni singolo dipendente può essere visualizzata in anteprima o stampata "
         u"su carta."});
}

} // namespace Anagrafica
