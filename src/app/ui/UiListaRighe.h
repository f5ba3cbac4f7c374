#pragma once
// Lists of fixed-width rows (the overtime register, the summary, the search
// results): their look, their filling in one batch, and the find of their
// "Trova" button.

#include <QString>
#include <QStringList>

class IMessaggi;

class QListWidget;

// Courier New 12 in black, whatever the style says; rows 1600 wide, so that
// long rows scroll sideways; both scroll bars always shown.
void PreparaListaRighe(QListWidget *lista);
// Replaces every row with righe in one step; no row is selected afterwards.
void RiempiListaRighe(QListWidget *lista, const QStringList &righe);
QStringList RigheDellaLista(const QListWidget *lista);
// The selected row, or -1.
int RigaSelezionata(const QListWidget *lista);
// One press of "Trova" with testo: the plain message box for an empty list,
// otherwise the row found (or the first row, when none was selected) becomes
// the selected one. ultimoTesto is the list's last find text.
void TrovaNellaLista(QListWidget *lista, const QString &testo, QString &ultimoTesto, IMessaggi &messaggi);
