// The file dialogs: each filter reads exactly as its text is written, while
// its patterns choose the files listed; the save dialog proposes a name and
// asks before replacing a file.

#include "app/ui/UiServizi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QList<FiltroFile> FiltriFoto {{u"Immagine JPEG (*.jpg; *.jpeg)"_s, {u"*.jpg"_s, u"*.jpeg"_s}},
                                    {u"Immagine Bitmap (*.bmp)"_s, {u"*.bmp"_s}}};

QFileDialog *DialogoAperto()
{
    return qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
}

// Closes the dialog when a check inside it has failed, so that the test
// ends instead of waiting on an open dialog.
auto ChiudiSeAperto(QFileDialog *dialogo)
{
    return qScopeGuard([dialogo] {
        if (dialogo && dialogo->isVisible())
            dialogo->reject();
    });
}

QStringList VociDeiFiltri(const QFileDialog *dialogo)
{
    QStringList voci;
    if (const auto *elenco = dialogo->findChild<QComboBox *>(u"fileTypeCombo"_s))
        for (int i = 0; i < elenco->count(); ++i)
            voci << elenco->itemText(i);
    return voci;
}

// Types a file name into the dialog's name field.
void Scrivi(QFileDialog *dialogo, const QString &nome)
{
    auto *campo = dialogo->findChild<QLineEdit *>(u"fileNameEdit"_s);
    QVERIFY(campo);
    campo->clear();
    QTest::keyClicks(campo, nome);
}

// Presses the dialog's Open or Save button, as the user would.
void Conferma(QFileDialog *dialogo)
{
    const auto *pulsanti = dialogo->findChild<QDialogButtonBox *>();
    QVERIFY(pulsanti);
    for (QAbstractButton *pulsante : pulsanti->buttons()) {
        if (pulsanti->buttonRole(pulsante) == QDialogButtonBox::AcceptRole) {
            QTRY_VERIFY(pulsante->isEnabled());
            pulsante->click();
            return;
        }
    }
    QFAIL("no accept button");
}

// The names the dialog lists in its folder, sorted.
QStringList FileElencati(const QFileDialog *dialogo)
{
    const auto *modello = dialogo->findChild<QFileSystemModel *>();
    if (!modello)
        return {};
    const QModelIndex cartella = modello->index(dialogo->directory().absolutePath());
    QStringList nomi;
    for (int riga = 0; riga < modello->rowCount(cartella); ++riga)
        nomi << modello->fileName(modello->index(riga, 0, cartella));
    nomi.sort();
    return nomi;
}

} // namespace

class TstDialoghiFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void filtriComeScrittiConISuoiSchemi();
    void tuttiIFile();
    void salvaProponeEChiedePrimaDiSostituire();

private:
    QTemporaryDir m_cartella;
    QString m_corrente;
};

// The dialogs open in the current folder; each test works in a folder of its own.
void TstDialoghiFile::init()
{
    m_corrente = QDir::currentPath();
    QVERIFY(m_cartella.isValid());
    for (const char *nome : {"a.jpg", "b.jpeg", "c.bmp", "d.txt", "senza_estensione"}) {
        QFile file(QDir(m_cartella.path()).filePath(QString::fromLatin1(nome)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir::setCurrent(m_cartella.path()));
}

void TstDialoghiFile::cleanup()
{
    QDir::setCurrent(m_corrente);
}

void TstDialoghiFile::filtriComeScrittiConISuoiSchemi()
{
    DialoghiFileQt dialoghi;
    QStringList voci, elencatiJpeg, elencatiBitmap;
    QString titolo;
    QTimer::singleShot(0, [&] {
        QFileDialog *dialogo = DialogoAperto();
        QVERIFY(dialogo);
        const auto chiudi = ChiudiSeAperto(dialogo);
        titolo = dialogo->windowTitle();
        voci = VociDeiFiltri(dialogo);
        QTRY_COMPARE(FileElencati(dialogo).size(), 2);
        elencatiJpeg = FileElencati(dialogo);
        // Chosen by its text, as the list shows it.
        dialogo->selectNameFilter(u"Immagine Bitmap (*.bmp)"_s);
        QTRY_COMPARE(FileElencati(dialogo).size(), 1);
        elencatiBitmap = FileElencati(dialogo);
        Scrivi(dialogo, u"c.bmp"_s);
        Conferma(dialogo);
    });
    const QString scelto = dialoghi.apri(nullptr, u"Selezionare un file."_s, FiltriFoto);
    QCOMPARE(titolo, u"Selezionare un file."_s);
    QCOMPARE(voci, (QStringList {u"Immagine JPEG (*.jpg; *.jpeg)"_s, u"Immagine Bitmap (*.bmp)"_s}));
    QCOMPARE(elencatiJpeg, (QStringList {u"a.jpg"_s, u"b.jpeg"_s}));
    QCOMPARE(elencatiBitmap, QStringList {u"c.bmp"_s});
    QCOMPARE(scelto, QDir(m_cartella.path()).filePath(u"c.bmp"_s));

    QTimer::singleShot(0, [] {
        QFileDialog *dialogo = DialogoAperto();
        QVERIFY(dialogo);
        const auto chiudi = ChiudiSeAperto(dialogo);
        dialogo->reject();
    });
    QVERIFY(dialoghi.apri(nullptr, u"Selezionare un file."_s, FiltriFoto).isEmpty());
}

// "*.*" written in the text, "*" applied: names without a dot are listed too.
void TstDialoghiFile::tuttiIFile()
{
    DialoghiFileQt dialoghi;
    QStringList voci, elencati;
    QTimer::singleShot(0, [&] {
        QFileDialog *dialogo = DialogoAperto();
        QVERIFY(dialogo);
        const auto chiudi = ChiudiSeAperto(dialogo);
        voci = VociDeiFiltri(dialogo);
        QTRY_COMPARE(FileElencati(dialogo).size(), 5);
        elencati = FileElencati(dialogo);
        dialogo->reject();
    });
    dialoghi.apri(nullptr, u"Allega"_s, {{u"Tutti i file (*.*)"_s, {u"*"_s}}});
    QCOMPARE(voci, QStringList {u"Tutti i file (*.*)"_s});
    QCOMPARE(elencati, (QStringList {u"a.jpg"_s, u"b.jpeg"_s, u"c.bmp"_s, u"d.txt"_s, u"senza_estensione"_s}));
}

void TstDialoghiFile::salvaProponeEChiedePrimaDiSostituire()
{
    DialoghiFileQt dialoghi;
    const QList<FiltroFile> filtri {{u"File Jpeg (*.jpg)"_s, {u"*.jpg"_s}}};
    QStringList voci;
    QString proposto;
    QTimer::singleShot(0, [&] {
        QFileDialog *dialogo = DialogoAperto();
        QVERIFY(dialogo);
        const auto chiudi = ChiudiSeAperto(dialogo);
        voci = VociDeiFiltri(dialogo);
        const auto *nome = dialogo->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(nome);
        proposto = nome->text();
        Conferma(dialogo);
    });
    QCOMPARE(dialoghi.salva(nullptr, u"Salva"_s, filtri, u"Foto.jpg"_s),
             QDir(m_cartella.path()).filePath(u"Foto.jpg"_s));
    QCOMPARE(voci, QStringList {u"File Jpeg (*.jpg)"_s});
    QCOMPARE(proposto, u"Foto.jpg"_s);

    // The proposed file exists: the dialog asks; No keeps it open, Yes confirms.
    QFile esistente(QDir(m_cartella.path()).filePath(u"Foto.jpg"_s));
    QVERIFY(esistente.open(QIODevice::WriteOnly));
    esistente.close();
    QStringList domande;
    bool apertoDopoNo = false;
    QTimer::singleShot(0, [&] {
        QFileDialog *dialogo = DialogoAperto();
        QVERIFY(dialogo);
        const auto chiudi = ChiudiSeAperto(dialogo);
        for (const QMessageBox::StandardButton risposta : {QMessageBox::No, QMessageBox::Yes}) {
            // The question runs its own loop inside the dialog's accept.
            QTimer attesa;
            connect(&attesa, &QTimer::timeout, [&] {
                if (auto *domanda = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    attesa.stop();
                    domande << domanda->text();
                    domanda->button(risposta)->click();
                }
            });
            attesa.start(20);
            Conferma(dialogo);
            if (risposta == QMessageBox::No)
                apertoDopoNo = dialogo->isVisible();
        }
    });
    QCOMPARE(dialoghi.salva(nullptr, u"Salva"_s, filtri, u"Foto.jpg"_s),
             QDir(m_cartella.path()).filePath(u"Foto.jpg"_s));
    QCOMPARE(domande.size(), 2);
    QVERIFY(apertoDopoNo);
}

QTEST_MAIN(TstDialoghiFile)
#include "tst_ui_dialoghi_file.moc"
