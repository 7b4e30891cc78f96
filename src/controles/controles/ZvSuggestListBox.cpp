/*
 * Return and a double click both end in the same posted message, and its handler calls Valider, so
 * the choice runs from the event loop once the key or mouse handler has returned. The list is a
 * tool window parented to the owner's top-level window, and it filters that window's events to
 * hide when it is deactivated. An owner that is no widget gives neither parent nor filter.
 */
#include "controles/controles/ZvSuggestListBox.h"

#include <QEvent>
#include <QListWidget>

TSuggestListBox::TSuggestListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
  auto* const Proprietaire = dynamic_cast<QWidget*>(AOwner);
  FFenetreProprietaire = Proprietaire ? Proprietaire->window() : nullptr;
  setParent(FFenetreProprietaire, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  Liste().setFocusPolicy(Qt::NoFocus);
  Liste().setFrameShape(QFrame::Box);
  Liste().setLineWidth(1);
  if (FFenetreProprietaire) FFenetreProprietaire->installEventFilter(this);
  SetVisible(false);
}

void TSuggestListBox::Afficher() { SetVisible(true); }

void TSuggestListBox::Masquer() {
  if (GetVisible()) SetVisible(false);
}

void TSuggestListBox::KeyDown(Word& AKey, TShiftState AShift) {
  TCustomListBox::KeyDown(AKey, AShift);
  // AKey is read after the inherited handler, so a key changed there posts nothing.
  if (AKey == VK_RETURN) PostMessage(MessageValider);
}

void TSuggestListBox::DblClick() {
  TCustomListBox::DblClick();
  PostMessage(MessageValider);
}

void TSuggestListBox::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (AMessage == MessageValider)
    Valider();
  else
    TCustomListBox::MessageRecu(AMessage, AWParam, ALParam);
}

bool TSuggestListBox::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == FFenetreProprietaire && AEvenement->type() == QEvent::WindowDeactivate) Masquer();
  return TCustomListBox::eventFilter(AObjet, AEvenement);
}
