// The five kinds of message box: icon, buttons, the answer of each, and their
// place in the middle of the screen.

#include "app/ui/UiServizi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// What the box showed, recorded inside the timer callback while the box is open and checked after
// it has closed.
struct Visto {
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    QStringList pulsanti;
    QString testo;
    QRect posto; // the box's client area, as shown
    QRect schermo;
};

// True when the two centres are at most a pixel apart (odd sizes).
bool Centrato(const QRect &dentro, const QRect &area)
{
    // Tolerance of one pixel because QRect::center rounds down. For example, a 301-wide box at x
    // 250 has centre 400, while an 800-wide area from 0 has centre 399.
    const QPoint scarto = dentro.center() - area.center();
    return qAbs(scarto.x()) <= 1 && qAbs(scarto.y()) <= 1;
}

} // namespace

class TstMessaggi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cinqueTipi();
};

void TstMessaggi::cinqueTipi()
{
    MessaggiQt messaggi;
    // The text with its line breaks must come back from the box exactly as given.
    const QString testo = u"Attenzione: prova.\n\r\n\rSeconda riga."_s;
    struct Caso {
        std::function<void()> mostra;
        QMessageBox::Icon icona;
        QStringList pulsanti;
        QMessageBox::StandardButton premi;
    };
    bool risposta = false;
    // Each case gives the call that shows the box, its icon, the button captions in sorted order,
    // and the button to press.
    const QList<Caso> casi = {
        {[&] { messaggi.avviso(testo); }, QMessageBox::Warning, {u"Annulla"_s, u"OK"_s}, QMessageBox::Cancel},
        {[&] { messaggi.errore(testo); }, QMessageBox::Critical, {u"Annulla"_s, u"OK"_s}, QMessageBox::Ok},
        {[&] { messaggi.informazione(testo); }, QMessageBox::Information, {u"Annulla"_s, u"OK"_s}, QMessageBox::Ok},
        {[&] { risposta = messaggi.conferma(testo); }, QMessageBox::Question, {u"No"_s, u"Sì"_s}, QMessageBox::Yes},
        {[&] { messaggi.messaggio(testo); }, QMessageBox::NoIcon, {u"OK"_s}, QMessageBox::Ok},
    };
    for (const Caso &caso : casi) {
        Visto visto;
        // The box's own loop blocks mostra() until it closes, so this zero-delay callback runs
        // inside that loop. It is the only point at which the box can be read and answered. The
        // references it captures stay valid because it finishes before mostra() returns.
        QTimer::singleShot(0, [&visto, &caso] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            visto.icona = box->icon();
            visto.testo = box->text();
            for (QAbstractButton *b : box->buttons())
                visto.pulsanti << b->text();
            // Sorting makes the check independent of button order: "Annulla" comes before "OK",
            // and "No" before "Sì".
            visto.pulsanti.sort();
            visto.posto = box->geometry();
            visto.schermo = box->screen()->availableGeometry();
            // Pressing the case's button closes the box and lets mostra() return.
            box->button(caso.premi)->click();
        });
        caso.mostra();
        QCOMPARE(visto.icona, caso.icona);
        QCOMPARE(visto.pulsanti, caso.pulsanti);
        QCOMPARE(visto.testo, testo);
        QVERIFY2(Centrato(visto.posto, visto.schermo),
                 qPrintable(u"box %1,%2 %3x%4 on screen %5x%6"_s.arg(visto.posto.x())
                                .arg(visto.posto.y())
                                .arg(visto.posto.width())
                                .arg(visto.posto.height())
                                .arg(visto.schermo.width())
                                .arg(visto.schermo.height())));
    }
    // Set by the confirmation case, which pressed Yes.
    QVERIFY(risposta);

    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->button(QMessageBox::No)->click();
    });
    // Answering No makes the confirmation return false.
    QVERIFY(!messaggi.conferma(testo));
}

QTEST_MAIN(TstMessaggi)
#include "tst_ui_messaggi.moc"
