// Two workstations on one program folder, as the registry window meets them:
// a card saved elsewhere while it is shown (refreshed when untouched, a
// status line when being edited), the question at the save with the fields
// side by side and its three answers, the photo changed on both sides; then
// the same with a real second program in a process of its own, whose
// presence the information window lists while it runs.

#include "common/Ambiente.h"

#include "access/ui/TfrmInfo.h"
#include "app/Postazioni.h"
#include "app/ui/TfrmConflitto.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/RegoleAnagrafica.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/UiFotoDipendente.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using C = TSchedaDipendente;

namespace {

TSchedaDipendente Scheda(const QString &note)
{
    TSchedaDipendente s;
    s.impostaCampo(C::Dipendente, u"ROSSI MARIA"_s);
    s.impostaCampo(C::CodFisc, u"RSSMRA80A41H501X"_s);
    s.impostaCampo(C::Cel, u"333000"_s);
    s.impostaCampo(C::Qualifica, u"Impiegata"_s);
    s.impostaCampo(C::Reparto, u"Magazzino"_s);
    s.impostaCampo(C::Note, note);
    return s;
}

void CreaArchivio(const QString &cartella)
{
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    archivio.AccodaScheda(Scheda(u"iniziale"_s));
    archivio.AccodaScheda(Scheda(u"seconda"_s));
    archivio.ChiudiArchivio();
}

// Another workstation's save of card 1, with notes note and department
// reparto.
void SalvaAltrove(const QString &cartella, const QString &note, const QString &reparto = u"Magazzino"_s)
{
    TArchivioDipendenti altra(cartella);
    altra.ApriArchivio();
    TSchedaDipendente s = Scheda(note);
    s.impostaCampo(C::Reparto, reparto);
    altra.ScriviScheda(1, s);
    altra.ChiudiArchivio();
}

QString NoteSuDisco(const QString &cartella)
{
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    const QString note = archivio.LeggiScheda(1).campo(C::Note);
    archivio.ChiudiArchivio();
    return note;
}

// The rows of the question, three texts each, as the user reads them.
QStringList Righe(const TfrmConflitto &domanda)
{
    QStringList righe;
    for (int r = 0; r < domanda.lstDifferenze->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            righe << domanda.lstDifferenze->item(r, c)->text();
    return righe;
}

const QString Riscritta = u"informazione: "_s + QString::fromUtf16(Anagrafica::Testi::SchedaRiscritta);

// The second program: the whole window stack on the folder, marks its
// presence, shows card 1, saves new notes, says so through the file
// "salvata", and stays until the file "fine" appears.
int SecondaPostazione(const QString &cartella)
{
    Ambiente env(true);
    env.app().impostaCartellaProgramma(cartella);
    const Postazioni::Presenza presenza(cartella, u"Orvanta"_s);
    TfrmDipendenti &w = *env.app().frmDipendenti();
    w.show();
    w.cmdPrimoClick();
    w.txtNote->setText(u"dalla seconda postazione"_s);
    w.cmdSalvaClick();
    if (env.messaggi().mostrati != QStringList {Riscritta})
        return 3;
    QFile(QDir(cartella).filePath(u"salvata"_s)).open(QIODevice::WriteOnly);
    QElapsedTimer attesa;
    attesa.start();
    while (!QFileInfo::exists(QDir(cartella).filePath(u"fine"_s)) && attesa.elapsed() < 60000)
        QTest::qWait(50);
    return 0;
}

} // namespace

class TstDuePostazioni : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aggiornataSeNonInModifica();
    void domandaAlSalvataggio_data();
    void domandaAlSalvataggio();
    void fotoCambiataDaEntrambi();
    void dueProgrammi();

private:
    TfrmDipendenti &mostraPrima();
    std::unique_ptr<Ambiente> m_env;
};

void TstDuePostazioni::init()
{
    m_env = std::make_unique<Ambiente>(true);
    CreaArchivio(m_env->cartella());
}

void TstDuePostazioni::cleanup()
{
    m_env.reset();
}

TfrmDipendenti &TstDuePostazioni::mostraPrima()
{
    TfrmDipendenti &w = *m_env->app().frmDipendenti();
    w.show();
    w.cmdPrimoClick();
    return w;
}

void TstDuePostazioni::aggiornataSeNonInModifica()
{
    TfrmDipendenti &w = mostraPrima();
    w.txtDipendente->setFocus();
    SalvaAltrove(m_env->cartella(), u"salvata altrove"_s);
    w.ControllaAltrove();
    QCOMPARE(w.txtNote->text(), u"salvata altrove"_s);
    QVERIFY(w.lblAltrove->text().isEmpty());
    QCOMPARE(w.lblPosizione->text(), u"1"_s);
    QCOMPARE(w.focusWidget(), w.txtDipendente);

    // Being edited: the user's texts stay, the status line speaks.
    w.txtReparto->setText(u"Vendite"_s);
    SalvaAltrove(m_env->cartella(), u"ancora altrove"_s);
    w.ControllaAltrove();
    QCOMPARE(w.txtNote->text(), u"salvata altrove"_s);
    QCOMPARE(w.txtReparto->text(), u"Vendite"_s);
    QVERIFY(w.lblAltrove->text().contains(u"altra postazione"_s));
    // Leaving the card clears it.
    w.cmdAvantiClick();
    QVERIFY(w.lblAltrove->text().isEmpty());
}

void TstDuePostazioni::domandaAlSalvataggio_data()
{
    // The user changes the department; meanwhile another workstation saved
    // new notes and another department.
    QTest::addColumn<int>("scelta");
    QTest::addColumn<QString>("noteSuDisco");
    QTest::addColumn<QString>("repartoNeiCampi");
    QTest::addColumn<QStringList>("messaggi");
    QTest::newRow("sovrascrivi") << int(TfrmConflitto::Sovrascrivi) << u"iniziale"_s << u"Vendite"_s
                                 << QStringList {Riscritta};
    QTest::newRow("usa-la-loro") << int(TfrmConflitto::UsaLaLoro) << u"altrove"_s << u"Acquisti"_s << QStringList {};
    QTest::newRow("annulla") << int(TfrmConflitto::Annulla) << u"altrove"_s << u"Vendite"_s << QStringList {};
}

void TstDuePostazioni::domandaAlSalvataggio()
{
    QFETCH(int, scelta);
    QFETCH(QString, noteSuDisco);
    QFETCH(QString, repartoNeiCampi);
    QFETCH(QStringList, messaggi);
    TfrmDipendenti &w = mostraPrima();
    w.txtReparto->setText(u"Vendite"_s);
    SalvaAltrove(m_env->cartella(), u"altrove"_s, u"Acquisti"_s);
    const QByteArray primaDellaDomanda = [&] {
        QFile f(QDir(m_env->cartella()).filePath(TArchivioDipendenti::NomeFile));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QStringList righe;
    QByteArray durante;
    m_env->app().impostaApriModale([&](QDialog &finestra) {
        auto *domanda = qobject_cast<TfrmConflitto *>(&finestra);
        if (!domanda)
            return 0;
        righe = Righe(*domanda);
        // Nothing is written while the user chooses.
        QFile f(QDir(m_env->cartella()).filePath(TArchivioDipendenti::NomeFile));
        if (f.open(QIODevice::ReadOnly))
            durante = f.readAll();
        return scelta;
    });
    m_env->messaggi().mostrati.clear();
    w.cmdSalvaClick();
    QCOMPARE(righe, (QStringList {u"Reparto"_s, u"Vendite"_s, u"Acquisti"_s, u"Note"_s, u"iniziale"_s, u"altrove"_s}));
    QCOMPARE(durante, primaDellaDomanda);
    QCOMPARE(NoteSuDisco(m_env->cartella()), noteSuDisco);
    QCOMPARE(w.txtReparto->text(), repartoNeiCampi);
    QCOMPARE(m_env->messaggi().mostrati, messaggi);
    QCOMPARE(w.lblPosizione->text(), u"1"_s);
}

void TstDuePostazioni::fotoCambiataDaEntrambi()
{
    // Both load a new photo for card 1: the second save asks, with the
    // photo among the differences; overwriting writes this one's photo.
    TfrmDipendenti &w = mostraPrima();
    const QString foto = Anagrafica::FileFoto(m_env->cartella(), 1);
    QImage verde(40, 50, QImage::Format_RGB32);
    verde.fill(Qt::green);
    QVERIFY(QDir().mkpath(QFileInfo(foto).absolutePath()));
    QVERIFY(verde.save(foto, "JPG"));
    QImage rosso(40, 50, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    w.imgFoto->impostaImmagine(rosso);
    QStringList righe;
    int domande = 0;
    m_env->app().impostaApriModale([&](QDialog &finestra) {
        auto *domanda = qobject_cast<TfrmConflitto *>(&finestra);
        if (!domanda)
            return 0;
        ++domande;
        righe = Righe(*domanda);
        return int(TfrmConflitto::Sovrascrivi);
    });
    m_env->messaggi().mostrati.clear();
    w.cmdSalvaClick();
    QCOMPARE(domande, 1);
    QCOMPARE(righe.mid(0, 1), QStringList {u"Foto"_s});
    QCOMPARE(m_env->messaggi().mostrati, QStringList {Riscritta});
    const QImage scritta(foto);
    QVERIFY(!scritta.isNull());
    QVERIFY(qRed(scritta.pixel(20, 25)) > 200 && qGreen(scritta.pixel(20, 25)) < 60);

    // An unchanged photo is no conflict, whoever replaced the file.
    QVERIFY(verde.save(foto, "JPG"));
    domande = 0;
    w.cmdPrimoClick();
    QVERIFY(rosso.save(foto, "JPG"));
    w.txtReparto->setText(u"Vendite"_s);
    w.cmdSalvaClick();
    QCOMPARE(domande, 0);
    QVERIFY(qRed(QImage(foto).pixel(20, 25)) > 200);
}

void TstDuePostazioni::dueProgrammi()
{
    // A second program, in a process of its own, saves card 1 while this one
    // edits it.
    TfrmDipendenti &w = mostraPrima();
    const Postazioni::Presenza presenza(m_env->cartella(), u"Orvanta"_s);
    w.txtReparto->setText(u"Vendite"_s);

    QProcess seconda;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u"ORV_SECONDA_POSTAZIONE"_s, m_env->cartella());
    seconda.setProcessEnvironment(ambiente);
    seconda.setProcessChannelMode(QProcess::ForwardedChannels);
    seconda.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(seconda.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo::exists(m_env->percorso(u"salvata"_s)) || seconda.state() == QProcess::NotRunning, 60000);
    QVERIFY(QFileInfo::exists(m_env->percorso(u"salvata"_s)));

    // Who is in: this program and the other, both listed.
    const QList<Postazioni::Postazione> presenti = Postazioni::Presenti(m_env->cartella());
    QCOMPARE(presenti.size(), 2);
    QCOMPARE(Postazioni::Altre(m_env->cartella()).size(), 1);
    {
        TfrmInfo info(&w);
        const QString testo = info.lblPostazioni->text();
        QCOMPARE(testo.count(u"<br>"_s), 2); // the title and two lines
        QCOMPARE(testo.count(presenti[0].postazione), 2);
        QCOMPARE(testo.count(u"questa"_s), 1);
    }

    w.ControllaAltrove();
    QVERIFY(w.lblAltrove->text().contains(u"altra postazione"_s));
    QStringList righe;
    m_env->app().impostaApriModale([&](QDialog &finestra) {
        if (auto *domanda = qobject_cast<TfrmConflitto *>(&finestra))
            righe = Righe(*domanda);
        return int(TfrmConflitto::UsaLaLoro);
    });
    m_env->messaggi().mostrati.clear();
    w.cmdSalvaClick();
    QCOMPARE(righe,
             (QStringList {u"Reparto"_s, u"Vendite"_s, u"Magazzino"_s, u"Note"_s, u"iniziale"_s,
                           u"dalla seconda postazione"_s}));
    QCOMPARE(w.txtNote->text(), u"dalla seconda postazione"_s);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());

    QFile(m_env->percorso(u"fine"_s)).open(QIODevice::WriteOnly);
    QVERIFY(seconda.waitForFinished(60000));
    QCOMPARE(seconda.exitCode(), 0);
    // Gone with its program: only this one is in.
    QCOMPARE(Postazioni::Presenti(m_env->cartella()).size(), 1);
    QVERIFY(Postazioni::Altre(m_env->cartella()).isEmpty());
}

int main(int argc, char **argv)
{
    QApplication applicazione(argc, argv);
    if (qEnvironmentVariableIsSet("ORV_SECONDA_POSTAZIONE"))
        return SecondaPostazione(qEnvironmentVariable("ORV_SECONDA_POSTAZIONE"));
    TstDuePostazioni test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_due_postazioni.moc"
