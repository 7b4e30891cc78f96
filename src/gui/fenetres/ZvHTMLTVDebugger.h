#pragma once
// The node-tree debugger of the HTML viewer: every node of the document with its kind, its colours and its
// description; choosing a node shows its details, scrolls the viewer to it and outlines it; a button marks
// the nodes whose drawn rectangles differ from their measured ones. The viewer reaches it only through
// IHtmlTVDebugger, and it reaches the viewer only through IVisionneuseHtmlDebug. Main thread only.

#include "gui/fenetres/I_InstanciateursServicesComposants.h"
#include "gui/fenetres/ZvSkinForm.h"

#include "noyau/modele/ObjetInterfacable.h"

class QTreeWidget;
class QTreeWidgetItem;
class TArbreDebugHtml;
class TMemo;

class TZvHtmlDebugger : public TComposantImplemente<TZvSkinForm, IHtmlTVDebugger> {
  NORVIK_CLASSE(TZvHtmlDebugger, TZvSkinForm);

  // AViewer offers IVisionneuseHtmlDebug.
  TZvHtmlDebugger(TComponent* AOwner, TControl* AViewer);

  void SelectionnerContenu(THtmlContent* AContent) override;
  void ChargerArbre() override;
  TZvSkinForm* GetFiche() override { return this; }

  QTreeWidget& Arbre() const;
  TMemo* Memo() const { return FMemo; }
  THtmlContent* NoeudSelectionne() const;
  // As a choice of the user in the tree: the details, the viewer scrolled to the node and its outline.
  void ChoisirNoeud(THtmlContent* AContent);
  // Ticks, in red, the nodes whose drawn rectangles differ from the measured ones (cells: their heights).
  void VerifierRectangles();
  bool EstSignale(THtmlContent* AContent) const;

protected:
  ~TZvHtmlDebugger() override;

private:
  void NoeudChange(QTreeWidgetItem* AElement);
  QTreeWidgetItem* Element(THtmlContent* AContent) const;

  IVisionneuseHtmlDebug* FViewer;
  TArbreDebugHtml* FArbre;
  TMemo* FMemo;
  bool FSelectionEnCours = false;
};

// The factory that the application's component services hand out.
class TInstanciateurTVDebugger final : public TImplemente<TObjetInterfacable, IInstanciateurTVDebugger> {
  NORVIK_CLASSE(TInstanciateurTVDebugger, TObjetInterfacable);

  TInstanciateurTVDebugger() : TImplemente(true) {}

  // Owned by the form that holds AControl, else by the main form.
  IRef<IHtmlTVDebugger> Creer(TControl* AControl) override;
};
