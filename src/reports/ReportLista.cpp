#include "reports/ReportLista.h"

#include "app/Testo.h"

#include <cmath>

ReportLista ReportRegistro(const QString &dipendente, const QStringList &righe, const QString &totale)
{
    ReportLista report {u"Registro straordinari di " + Testo::Rifila(dipendente), righe};
    report.righe << QStringLiteral("--------------------------") << u"TOTALE ATTIVITA':      " + Testo::Rifila(totale);
    return report;
}

ReportLista ReportRiepilogo(const QString &codiceFiscale, const QStringList &righe, const QString &intervallo,
                            const QString &totaleOre)
{
    ReportLista report {u"Riepilogo straordinari dipendente con C.F. " + Testo::Rifila(codiceFiscale), righe};
    report.righe << QStringLiteral("- - - - - - - - - - - - - - - -")
                 << u"INTERVALLO SELEZIONATO:    " + Testo::Rifila(intervallo)
                 << u"TOTALE LAVORI SVOLTI:      " + QString::number(righe.size())
                 << u"TOTALE ORE STRAORDINARIO:  " + Testo::Rifila(totaleOre);
    return report;
}

ReportLista ReportRicerca(const QStringList &righe)
{
    return {QStringLiteral("Riepilogo schede dipendenti in archivio"), righe};
}

QList<PaginaReport> ImpaginaReportLista(int numeroRighe)
{
    using namespace ReportListaLayout;
    QList<PaginaReport> pagine;
    PaginaReport pagina {true, 0, 0, false};
    double libero = AltezzaUtile - AltezzaTitolo;
    int riga = 0;
    while (riga < numeroRighe) {
        const int entrano = static_cast<int>(std::floor(libero / AltezzaRiga));
        if (entrano <= 0) {
            pagine << pagina;
            pagina = {false, riga, 0, false};
            libero = AltezzaUtile;
            continue;
        }
        const int qui = qMin(entrano, numeroRighe - riga);
        pagina.righe = qui;
        riga += qui;
        libero -= qui * AltezzaRiga;
        if (riga < numeroRighe) {
            pagine << pagina;
            pagina = {false, riga, 0, false};
            libero = AltezzaUtile;
        }
    }
    libero -= SpazioCorpo;
    if (libero < AltezzaPiede) {
        pagine << pagina;
        pagina = {false, numeroRighe, 0, false};
    }
    pagina.piede = true;
    pagine << pagina;
    return pagine;
}
