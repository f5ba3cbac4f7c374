/*
 * Builds the employee card layout from a table of field rows and fills it from a name-to-text
 * lookup. CreaReportScheda adds the title bar, the name memo and the photo box. Then, for each box
 * of Righe, it adds a header rectangle, its caption, a value rectangle and the value memo, all on
 * the page. RiempiReportScheda later finds the picture and every memo of MemoScheda by name, so
 * the names in Righe, the title memo and MemoScheda must stay in step.
 */
#include "reports/ReportScheda.h"

#include "app/Testo.h"

namespace {

constexpr ColoreReport BluReale = 0x4169E1;

// One field box: its caption, the name of its value memo, and its left edge and width in
// millimetres.
struct Casella {
    const char16_t *didascalia;
    const char *memo;
    double x;
    double larghezza;
};

// Boxes in a row share one top y. Rows run 14 mm apart, so each 11 mm box (a 4.8 mm header, then a
// 6 mm value box starting 5 mm below) leaves a 3 mm gap; the last row, at 265, ends at 276 mm.
struct RigaCaselle {
    double y;
    std::initializer_list<Casella> caselle;
};

// The field boxes by rows: y of the header rectangle, then each box.
const RigaCaselle Righe[] = {
    {153,
     {{u"LUOGO DI NASCITA", "txtLuogoNasc", 1, 58},
      {u"DATA DI NASCITA", "txtDataNasc", 61, 32},
      {u"SESSO", "txtSesso", 95, 16},
      {u"INDIRIZZO", "txtIndirizzo", 113, 76}}},
    {167,
     {{u"CITTA'", "txtCitta", 1, 58},
      {u"CAP", "txtCap", 61, 32},
      {u"NAZIONE", "txtNazione", 95, 45},
      {u"CODICE FISCALE", "txtCodFisc", 142, 47}}},
    {181, {{u"TITOLO DI STUDIO", "txtStudio", 1, 92}, {u"LINGUE CONOSCIUTE", "txtlingue", 95, 94}}},
    {195,
     {{u"REPARTO", "txtReparto", 1, 92},
      {u"STATO CIVILE", "txtCivile", 95, 45},
      {u"CITTADINANZA", "txtCittadinanza", 142, 47}}},
    {209, {{u"QUALIFICA", "txtQualifica", 1, 92}, {u"DISPONIBILITA'", "txtDisponibilita", 95, 94}}},
    {223,
     {{u"E-MAIL", "txtEmail", 1, 49},
      {u"TEL. CASA", "txtTel", 52, 41},
      {u"TEL. CELLULARE", "txtCel", 95, 45},
      {u"DATA ASSUNZIONE", "txtDataAss", 142, 47}}},
    {237,
     {{u"IBAN", "txtIban", 1, 59},
      {u"PARTITA IVA", "txtPartitaIva", 62, 31},
      {u"RETRIBUZIONE", "txtRetribuzione", 95, 94}}},
    {251, {{u"MANSIONI", "txtMansioni", 1, 188}}},
    {265, {{u"NOTE", "txtNote", 1, 188}}},
};

QRectF Mm(double x, double y, double w, double h)
{
    return {ReportMm(x), ReportMm(y), ReportMm(w), ReportMm(h)};
}

CarattereReport Arial(double punti, bool grassetto, ColoreReport colore)
{
    return {QStringLiteral("Arial"), punti, grassetto, colore};
}

TestoReport *Memo(Report &report, const QString &nome, const QRectF &area, const CarattereReport &carattere,
                  Qt::Alignment orizzontale)
{
    auto *memo = report.aggiungi(std::make_unique<TestoReport>(nome, area));
    memo->carattere = carattere;
    // Every memo is centred vertically; only the horizontal part comes from the caller.
    memo->allineamento = orizzontale | Qt::AlignVCenter;
    memo->righe.clear();
    return memo;
}

RettangoloReport *Rettangolo(Report &report, const QString &nome, const QRectF &area,
                             std::optional<ColoreReport> riempimento, ColoreReport bordo)
{
    auto *rettangolo = report.aggiungi(std::make_unique<RettangoloReport>(nome, area));
    rettangolo->riempimento = riempimento;
    rettangolo->bordo = bordo;
    rettangolo->spessoreBordo = 1;
    return rettangolo;
}

} // namespace

const std::array<const char *, 25> MemoScheda = {
    "txtDipendente", "txtSesso",      "txtDataNasc",  "txtCittadinanza", "txtLuogoNasc",
    "txtIndirizzo",  "txtCitta",      "txtCap",       "txtNazione",      "txtCodFisc",
    "txtCivile",     "txtPartitaIva", "txtStudio",    "txtLingue",       "txtEmail",
    "txtTel",        "txtCel",        "txtQualifica", "txtReparto",      "txtDisponibilita",
    "txtMansioni",   "txtIban",       "txtDataAss",   "txtRetribuzione", "txtNote"};

std::unique_ptr<Report> CreaReportScheda()
{
    // repDocumento; its name is what the print queue shows.
    auto report = std::make_unique<Report>(QStringLiteral("Scheda dipendente"));
    report->nomePagina = QStringLiteral("Page1");
    report->formato = {ReportMm(210), ReportMm(297)};
    report->orientamento = Orientamento::Verticale;

    Rettangolo(*report, QStringLiteral("shpTitolo"), Mm(1, 1, 188, 8), BluReale, BluReale);
    Memo(*report, QStringLiteral("txtDipendente"), Mm(2, 2.2, 186, 6), Arial(12, false, 0xFFFFFF), Qt::AlignHCenter)
        ->impostaTesto(QStringLiteral("Nome"));
    // The picture stays empty until RiempiReportScheda hands it the photo.
    report->aggiungi(std::make_unique<ImmagineReport>(QStringLiteral("imgLogo"), Mm(1, 11, 188, 140)));

    for (const RigaCaselle &riga : Righe) {
        for (const Casella &casella : riga.caselle) {
            const QString memo = QString::fromLatin1(casella.memo);
            // Dropping the first three characters gives the stem of the other three names:
            // txtLuogoNasc makes shpTitoloLuogoNasc, lblTitoloLuogoNasc and shpValoreLuogoNasc.
            const QString nome = memo.mid(3);
            const double x = casella.x;
            const double w = casella.larghezza;
            // The header strip is filled and bordered in the same blue, and the white bold caption
            // sits 1 mm inside it.
            Rettangolo(*report, u"shpTitolo" + nome, Mm(x, riga.y, w, 4.8), BluReale, BluReale);
            Memo(*report, u"lblTitolo" + nome, Mm(x + 1, riga.y + 1, w - 2, 3.6), Arial(8, true, 0xFFFFFF),
                 Qt::AlignLeft)
                ->impostaTesto(QString::fromUtf16(casella.didascalia));
            // The value box has no fill and a black border; the memo inside it starts 1.4 mm lower
            // and 1 mm in from each side.
            Rettangolo(*report, u"shpValore" + nome, Mm(x, riga.y + 5, w, 6), std::nullopt, 0x000000);
            Memo(*report, memo, Mm(x + 1, riga.y + 6.4, w - 2, 4), Arial(8, false, 0x000000),
                 memo == u"txtSesso" ? Qt::AlignHCenter : Qt::AlignLeft);
        }
    }
    return report;
}

void RiempiReportScheda(Report &repDocumento, const std::function<QString(const QString &)> &valore,
                        std::shared_ptr<const QImage> foto, const QSize &dimensioneFoto)
{
    // The orientation is set again on each fill, whatever it was before.
    repDocumento.orientamento = Orientamento::Verticale;
    // A null photo leaves the box with no picture and an empty size.
    repDocumento.oggetto<ImmagineReport>(QStringLiteral("imgLogo")).impostaImmagine(std::move(foto), dimensioneFoto);
    for (const char *nome : MemoScheda) {
        const QString memo = QString::fromLatin1(nome);
        // A missing memo throws ErroreReport partway through, and the memos before it and the
        // photo stay filled.
        repDocumento.oggetto<TestoReport>(memo).impostaTesto(Testo::Rifila(valore(memo)));
    }
}
