/*
 * Sets the look of QListWidget lists of fixed-width text rows, refills them, reads their rows back
 * and runs their find. PreparaListaRighe is called once per list to set the font, colours and the
 * row delegate. RiempiListaRighe and RigheDellaLista move whole row lists in and out.
 * TrovaNellaLista hands the rows, the current selection from RigaSelezionata and ultimoTesto to
 * TrovaInLista, then selects the row it returns.
 */
#include "app/ui/UiListaRighe.h"

#include "app/TrovaInLista.h"
#include "app/ui/UiServizi.h"

#include <QListWidget>
#include <QStyledItemDelegate>

namespace {

// Every row has the same size: 1600 wide, one line of the list's font high.
// With uniform item sizes the view asks once, so long lists fill quickly.
class DelegatoRighe : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &opzioni, const QModelIndex &indice) const override
    {
        return {1600, QStyledItemDelegate::sizeHint(opzioni, indice).height()};
    }
};

} // namespace

void PreparaListaRighe(QListWidget *lista)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(12);
    lista->setFont(font);
    QPalette palette = lista->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    lista->setPalette(palette);
    // The delegate's parent is the list, so Qt deletes it with the list.
    lista->setItemDelegate(new DelegatoRighe(lista));
    // Uniform sizes hold because the delegate returns the same width for every row and each row is
    // one line high.
    lista->setUniformItemSizes(true);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lista->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void RiempiListaRighe(QListWidget *lista, const QStringList &righe)
{
    // With updates off, clear and addItems repaint the list once, not once per row.
    lista->setUpdatesEnabled(false);
    lista->clear();
    lista->addItems(righe);
    lista->setCurrentRow(-1);
    lista->setUpdatesEnabled(true);
}

QStringList RigheDellaLista(const QListWidget *lista)
{
    QStringList righe;
    righe.reserve(lista->count());
    for (int i = 0; i < lista->count(); ++i)
        righe << lista->item(i)->text();
    return righe;
}

int RigaSelezionata(const QListWidget *lista)
{
    const QList<QListWidgetItem *> selezionate = lista->selectedItems();
    // The selection mode is single, so the first selected item is the only one.
    return selezionate.isEmpty() ? -1 : lista->row(selezionate.first());
}

void TrovaNellaLista(QListWidget *lista, const QString &testo, QString &ultimoTesto, IMessaggi &messaggi)
{
    const EsitoTrova esito = TrovaInLista(
        lista->count(), [lista](int i) { return lista->item(i)->text(); }, RigaSelezionata(lista), testo, ultimoTesto);
    if (esito.listaVuota) {
        messaggi.messaggio(QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // In single selection, setCurrentRow also selects the row, so the next press starts from it
    // through RigaSelezionata.
    lista->setCurrentRow(esito.selezione);
    lista->scrollToItem(lista->item(esito.selezione));
}
