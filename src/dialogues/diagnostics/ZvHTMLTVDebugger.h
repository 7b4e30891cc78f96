#pragma once
// The node-tree debugger of the HTML viewer: every node of the document with its kind, its colours and its
// description; choosing a node shows its details, scrolls the viewer to it and outlines it; a button of the
// tree's bar ticks the nodes whose drawn rectangles differ from their measured ones. The viewer reaches it only
// through IHtmlTVDebugger, and it reaches the viewer only through IVisionneuseHtmlDebug. Main thread only.

#include "fenetres/fenetres/I_InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/listes/arbres/I_TreeTabAffList.h"

#include "noyau/modele/ObjetInterfacable.h"

class TMemo;
class TZvSkinListeBoutonImage;
class TZvTreeviewListe;

class TZvHtmlDebugger : public TComposantImplemente<TZvSkinForm, IHtmlTVDebugger> {
  NORVIK_CLASSE(TZvHtmlDebugger, TZvSkinForm);

  // AViewer offers IVisionneuseHtmlDebug.
  TZvHtmlDebugger(TComponent* AOwner, TControl* AViewer);

  void SelectionnerContenu(THtmlContent* AContent) override;
  void ChargerArbre() override;
  TZvSkinForm* GetFiche() override { return this; }

  TZvTreeviewListe& Arbre() const { return *FTVDebug; }
  TMemo* Memo() const { return FMemo; }
  TZvSkinListeBoutonImage* BoutonVerification() const { return FBoutonVerification; }
  THtmlContent* NoeudSelectionne() const;
  // As a choice of the user in the tree: the details, the viewer scrolled to the node and its outline.
  void ChoisirNoeud(THtmlContent* AContent);
  // Ticks, in red, the nodes whose drawn rectangles differ from the measured ones (cells: their heights).
  void VerifierRectangles();
  bool EstSignale(THtmlContent* AContent) const;

protected:
  ~TZvHtmlDebugger() override;

private:
  void FormCreate();
  // The children of ANoeud under the tree node APere, in order, each with its own children.
  void AjouterEnfants(Cardinal APere, const THtmlContent& ANoeud);
  void TVDebugChange(Cardinal ANumero, const TypeTreeNode& ANode);

  IVisionneuseHtmlDebug* FViewer;
  TZvTreeviewListe* FTVDebug;
  TMemo* FMemo;
  TZvSkinListeBoutonImage* FBoutonVerification = nullptr;
};

// The factory that the application's component services hand out.
class TInstanciateurTVDebugger final : public TImplemente<TObjetInterfacable, IInstanciateurTVDebugger> {
  NORVIK_CLASSE(TInstanciateurTVDebugger, TObjetInterfacable);

  TInstanciateurTVDebugger() : TImplemente(true) {}

  // Owned by the form that holds AControl, else by the main form.
  IRef<IHtmlTVDebugger> Creer(TControl* AControl) override;
};
