#pragma once
// The report engine's preview window: the prepared pages one below the
// other on a grey ground, with print, zoom, full screen and close. Modal and
// opened maximised by the report output; tests construct it directly.

#include "reports/Report.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

// The pages of a prepared report drawn at a zoom factor, one below the
// other; only the pages in view are painted.
class TPagineAnteprima : public QWidget
{
    Q_OBJECT
public:
    TPagineAnteprima(const ReportPreparato &report, QWidget *genitore);
    void impostaZoom(double zoom);
    double zoom() const { return m_zoom; }
    // The rectangle of page n (from 0) in this widget.
    QRect areaPagina(int n) const;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    const ReportPreparato &m_report;
    double m_zoom = 1;
};

class AnteprimaReport : public QDialog
{
    Q_OBJECT
public:
    using Stampa = std::function<void(QWidget *, const ReportPreparato &)>;
    // stampa prints the report when the print command is pressed.
    AnteprimaReport(const ReportPreparato &report, Stampa stampa, QWidget *genitore = nullptr);

    QPushButton *btnStampa = nullptr;
    QPushButton *btnZoomMeno = nullptr;
    QPushButton *btnZoomPiu = nullptr;
    QLabel *lblZoom = nullptr;
    QPushButton *btnSchermoIntero = nullptr;
    QPushButton *btnChiudi = nullptr;
    QScrollArea *panScorrimento = nullptr;
    TPagineAnteprima *panPagine = nullptr;

    void btnStampaClick();
    void btnZoomMenoClick();
    void btnZoomPiuClick();
    void btnSchermoInteroClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void aggiornaZoom();
    // The zoom that shows the whole first page in the window.
    void adattaPagina();

    const ReportPreparato &m_report;
    Stampa m_stampa;
    bool m_zoomScelto = false; // a zoom button was pressed
};
