#pragma once
// The question of a save that another workstation overtook: since the window
// read the record, someone else saved it. The fields that differ stand side
// by side, the user's and the other one's, and nothing is written until the
// user chooses: overwrite theirs, show theirs instead, or do nothing.

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

class TfrmConflitto : public QDialog
{
    Q_OBJECT
public:
    // The window's result code.
    enum Scelta { Annulla = 0, Sovrascrivi = 1, UsaLaLoro = 2 };

    // One field that differs: its caption, the user's text, the other text.
    struct Differenza {
        QString campo;
        QString tua;
        QString loro;
    };

    TfrmConflitto(QWidget *genitore, const QString &spiegazione, const QList<Differenza> &differenze);

    // Shows the question modally and returns the choice; closing the window
    // is Annulla.
    static Scelta Chiedi(QWidget *genitore, const QString &spiegazione, const QList<Differenza> &differenze);

    QLabel *lblSpiegazione = nullptr;
    QTableWidget *lstDifferenze = nullptr;
    QPushButton *btnSovrascrivi = nullptr;
    QPushButton *btnUsaLoro = nullptr;
    QPushButton *btnAnnulla = nullptr;
};

// The first sentence of the question, for a card and for a work entry.
inline constexpr char16_t SpiegazioneScheda[] =
    u"Dopo che questa scheda è stata aperta, un'altra postazione ne ha salvato una versione diversa. "
    u"Scegliere se sovrascriverla con la propria, visualizzare la loro (le proprie modifiche vanno perse) "
    u"o annullare il salvataggio.";
inline constexpr char16_t SpiegazioneVoce[] =
    u"Dopo che questa voce è stata aperta, un'altra postazione ne ha salvato una versione diversa. "
    u"Scegliere se sovrascriverla con la propria, visualizzare la loro (le proprie modifiche vanno perse) "
    u"o annullare il salvataggio.";
