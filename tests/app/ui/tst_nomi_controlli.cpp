// Every control a window keeps as a member carries its member's name as its
// objectName, so that tests and tools find it with findChild. The members
// are read from the window's header; every window of the program must be in
// the table below, so a new window is checked too.

#include "common/Ambiente.h"

#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmCambiaPassword.h"
#include "access/ui/TfrmGuida.h"
#include "access/ui/TfrmInfo.h"
#include "access/ui/TfrmPassword.h"
#include "access/ui/TfrmSplash.h"
#include "app/ui/TfrmConflitto.h"
#include "checks/ui/TfrmCodFisc.h"
#include "checks/ui/TfrmIban.h"
#include "checks/ui/TfrmPartitaIva.h"
#include "manutenzione/ui/TfrmManutenzione.h"
#include "register/ui/TfrmLavori_Svolti.h"
#include "registry/ui/TfrmAllegaCartella.h"
#include "registry/ui/TfrmAnteprimaDipendenti.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/TfrmSlideshow_Dipendenti.h"
#include "registry/ui/TfrmStampaDipendenti.h"
#include "registry/ui/TfrmWebCam.h"
#include "registry/ui/TfrmZoom.h"
#include "search/ui/TfrmTrovaDipendenti.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"
#include "summary/ui/TfrmRiepStraordinari.h"
#include "summary/ui/TfrmStraordinariMese.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window made afresh, with the long-lived windows as its owners.
using Fabbrica = std::function<std::unique_ptr<QWidget>(TApplicazione &)>;

// Builds T with the employees window as its parent, for windows that are made as its children.
template<typename T> Fabbrica Figlia()
{
    return [](TApplicazione &app) -> std::unique_ptr<QWidget> { return std::make_unique<T>(app.frmDipendenti()); };
}

// The table is built once and keyed by class name, which must equal the header's file name. Each
// factory makes a fresh window.
const std::map<QString, Fabbrica> &Finestre()
{
    static const std::map<QString, Fabbrica> finestre = {
        {u"TfrmPassword"_s, [](TApplicazione &) { return std::make_unique<TfrmPassword>(); }},
        {u"TfrmAvvio"_s, [](TApplicazione &) { return std::make_unique<TfrmAvvio>(); }},
        {u"TfrmCambiaPassword"_s, [](TApplicazione &) { return std::make_unique<TfrmCambiaPassword>(); }},
        {u"TfrmDipendenti"_s, [](TApplicazione &) { return std::make_unique<TfrmDipendenti>(); }},
        {u"TfrmMenuRiepStraordinari"_s, [](TApplicazione &) { return std::make_unique<TfrmMenuRiepStraordinari>(); }},
        {u"TfrmGuida"_s, Figlia<TfrmGuida>()},
        {u"TfrmInfo"_s, Figlia<TfrmInfo>()},
        {u"TfrmSplash"_s, Figlia<TfrmSplash>()},
        {u"TfrmLavori_Svolti"_s, Figlia<TfrmLavori_Svolti>()},
        {u"TfrmRiepStraordinari"_s, Figlia<TfrmRiepStraordinari>()},
        {u"TfrmStraordinariMese"_s, Figlia<TfrmStraordinariMese>()},
        {u"TfrmCodFisc"_s, Figlia<TfrmCodFisc>()},
        {u"TfrmIban"_s, Figlia<TfrmIban>()},
        {u"TfrmPartitaIva"_s, Figlia<TfrmPartitaIva>()},
        {u"TfrmAllegaCartella"_s, Figlia<TfrmAllegaCartella>()},
        {u"TfrmZoom"_s, Figlia<TfrmZoom>()},
        {u"TfrmWebCam"_s, Figlia<TfrmWebCam>()},
        {u"TfrmSlideshow_Dipendenti"_s, Figlia<TfrmSlideshow_Dipendenti>()},
        {u"TfrmTrovaDipendenti"_s, Figlia<TfrmTrovaDipendenti>()},
        {u"TfrmStampaDipendenti"_s, Figlia<TfrmStampaDipendenti>()},
        {u"TfrmAnteprimaDipendenti"_s, Figlia<TfrmAnteprimaDipendenti>()},
        {u"TfrmManutenzione"_s, [](TApplicazione &) { return std::make_unique<TfrmManutenzione>(); }},
        {u"TfrmConflitto"_s,
         [](TApplicazione &app) {
             // The constructor needs a list of differences, so the table gives it one row.
             return std::make_unique<TfrmConflitto>(app.frmDipendenti(), QString(),
                                                    QList<TfrmConflitto::Differenza> {{u"Note"_s, u"a"_s, u"b"_s}});
         }},
    };
    return finestre;
}

// The members of a window's header that are controls: pointers whose names
// begin with a control prefix (txt, lbl, cmd, ...).
QStringList Controlli(const QString &intestazione)
{
    // A header that cannot be opened gives an empty list, which fails the test at the non-empty
    // check in controlli.
    QFile file(intestazione);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // MultilineOption lets ^ match at the start of each line. Only indented pointer members with
    // one of the listed prefixes and initialised to nullptr count; capture 1 is the member name.
    static const QRegularExpression membro(
        uR"(^\s+[\w:<>]+\s*\*\s*((?:txt|lbl|cmd|btn|img|shp|pan|eff|lst|lnk|dlg|grp|tit|ico|tmr|opt|cbo|spn|dtp|grd|prg|chk)\w*)\s*=\s*nullptr;)"_s,
        QRegularExpression::MultilineOption);
    QStringList nomi;
    const QString testo = QString::fromUtf8(file.readAll());
    for (auto it = membro.globalMatch(testo); it.hasNext();)
        nomi << it.next().captured(1);
    return nomi;
}

} // namespace

class TstNomiControlli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlli_data();
    void controlli();
};

void TstNomiControlli::controlli_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("intestazione");
    // One row per Tfrm*.h found in any subfolder of the source tree, named after the class.
    QDirIterator it(QStringLiteral(ORV_TEST_DIR "/../src"), {u"Tfrm*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    int finestre = 0;
    while (it.hasNext()) {
        const QString percorso = it.next();
        const QString classe = it.fileInfo().completeBaseName();
        QTest::newRow(qPrintable(classe)) << classe << percorso;
        ++finestre;
    }
    // Finding fewer headers than table entries fails here. This catches a wrong search root that
    // finds few or no headers.
    QVERIFY(finestre >= int(Finestre().size()));
}

void TstNomiControlli::controlli()
{
    QFETCH(QString, classe);
    QFETCH(QString, intestazione);
    const auto fabbrica = Finestre().find(classe);
    // A header with no table entry fails with its class name. This is how a new window forces an
    // entry in the table.
    QVERIFY2(fabbrica != Finestre().end(), qPrintable(u"Finestra senza voce nella tabella del test: "_s + classe));
    Ambiente env(true);
    // The window is deleted at the end of the row; a window built with a parent leaves its parent
    // when deleted.
    const std::unique_ptr<QWidget> finestra = fabbrica->second(env.app());
    const QStringList nomi = Controlli(intestazione);
    // An empty list means the pattern found no control in the header, which would make the check
    // below pass for nothing.
    QVERIFY2(!nomi.isEmpty(), qPrintable(intestazione));
    for (const QString &nome : nomi) {
        // The search runs through all descendants by object name. Exactly one match is required:
        // none means the name was never set, and more than one means it is shared.
        const QList<QObject *> trovati = finestra->findChildren<QObject *>(nome);
        QVERIFY2(trovati.size() == 1, qPrintable(classe + u"::"_s + nome + u": "_s + QString::number(trovati.size())));
    }
}

// Creates a QApplication, which the windows need.
QTEST_MAIN(TstNomiControlli)
#include "tst_nomi_controlli.moc"
