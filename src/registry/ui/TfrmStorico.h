#pragma once
// The change history of one card: every save of the card and of its work
// entries, newest first, one row for each field changed with its old and new
// value; a filter by field, and the list printed or previewed.

#include "registry/StoricoScheda.h"
#include "reports/Report.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TPannello;
class ModelloStorico;

class TfrmStorico : public QDialog
{
    Q_OBJECT
public:
    // The history of card scheda, named dipendente, as the history file holds it.
    TfrmStorico(QWidget *genitore, int scheda, const QString &dipendente);
    ~TfrmStorico() override;

    TPannello *panContainer = nullptr;
    QLabel *lblDipendente = nullptr;
    QLabel *lblCampo = nullptr;
    QComboBox *cboCampo = nullptr;
    QTableView *grdModifiche = nullptr;
    QLabel *lblConteggio = nullptr;
    QPushButton *cmdAnteprima = nullptr;
    QPushButton *cmdStampa = nullptr;
    QPushButton *cmdChiudi = nullptr;

private Q_SLOTS:
    void cboCampoChange();
    void cmdAnteprimaClick();
    void cmdStampaClick();

private:
    void creaControlli();
    bool preparaReport();

    int m_scheda;
    QString m_dipendente;
    QList<Storico::Voce> m_voci;
    QList<StoricoScheda::Riga> m_righe;
    ModelloStorico *m_modello = nullptr;
    std::unique_ptr<Report> m_report;
};
