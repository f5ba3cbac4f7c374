#pragma once
// The attached documents of the card shown in the registry window: three
// slots, each a file name, a description and the commands to choose, open and
// clear the document. A chosen document is copied into the folder at once;
// the names and descriptions go back to the registry's labels on Apply.

#include "app/FileSicuro.h"

#include <QDialog>

#include <array>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TImmagine;
class TPannello;

class TfrmAllegaCartella : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget *genitore);

    TPannello *panContainer = nullptr;
    TImmagine *imgIntestazione = nullptr;

    QLineEdit *txtFile01 = nullptr;
    QLineEdit *txtDesc01 = nullptr;
    QPushButton *btnSfoglia01 = nullptr;
    QPushButton *btnApri01 = nullptr;
    TImmagine *imgCancella01 = nullptr;

    QLineEdit *txtFile02 = nullptr;
    QLineEdit *txtDesc02 = nullptr;
    QPushButton *btnSfoglia02 = nullptr;
    QPushButton *btnApri02 = nullptr;
    TImmagine *imgCancella02 = nullptr;

    QLineEdit *txtFile03 = nullptr;
    QLineEdit *txtDesc03 = nullptr;
    QPushButton *btnSfoglia03 = nullptr;
    QPushButton *btnApri03 = nullptr;
    TImmagine *imgCancella03 = nullptr;

    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnApplica = nullptr;

    // The opener's marker; "lblMemory" until the opener sets it.
    QLabel *lblMemory = nullptr;

public Q_SLOTS:
    // The commands of slot riga (0 to 2).
    void btnSfogliaClick(int riga);
    void btnApriClick(int riga);
    void imgCancellaClick(int riga);
    void txtFileChange(int riga);
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void done(int risultato) override;

private:
    struct Riga {
        QLineEdit *file;
        QLineEdit *desc;
        QPushButton *sfoglia;
        QPushButton *apri;
        TImmagine *cancella;
    };
    void creaRiga(int riga);
    // Copies sorgente onto destinazione away from the window's thread.
    FileSicuro::EsitoCopia copia(const QString &sorgente, const QString &destinazione, int &errore);

    std::array<Riga, 3> m_righe {};
    bool m_copiaInCorso = false;
};
