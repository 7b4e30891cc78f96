#pragma once
// Two lists side by side, the origin set on the left and the destination list on the right, with four
// buttons between them: ">>" and "<<" move the selected rows, "Tous >" and "< Aucun" every row. Each
// element is submitted to SurRequetePassage and the whole move to SurRequeteTransfert; refused elements stay
// selected where they were, moved ones become selected on the other side. Row r of a list (from 1) shows
// element r − 1 of its side; the owner supplies the columns. Main thread only.

#include "fenetres/fenetres/ZvSkinPanel.h"
#include "listes/listes/cellules/TypesListeNorvik.h"
#include "listes/listes/composites/I_TransfertOrigineDestination.h"
#include "vcl/controles/GlisserDeposer.h"

#include <map>

class TDragControlNorvik;
class TZvButton;
class TZvCustomSkinListe;

inline constexpr TChaineRessource ZvSkinTransfert_RS_Tous{u"Tous >", u"ZvSkinTransfert_RS_Tous"};
inline constexpr TChaineRessource ZvSkinTransfert_RS_Aucun{u"< Aucun", u"ZvSkinTransfert_RS_Aucun"};
inline constexpr TChaineRessource ZvSkinTransfert_RS_AjouterSelection{
    u"Ajouter les lignes sélectionnées de la liste de gauche", u"ZvSkinTransfert_RS_AjouterSelection"};
inline constexpr TChaineRessource ZvSkinTransfert_RS_ImpossibleAjouterSelection{
    u"Ces lignes ne peuvent pas être ajoutées", u"ZvSkinTransfert_RS_ImpossibleAjouterSelection"};
inline constexpr TChaineRessource ZvSkinTransfert_RS_LigneFixe{u"Cette ligne ne peut pas être déplacée",
                                                               u"ZvSkinTransfert_RS_LigneFixe"};
inline constexpr TChaineRessource ZvSkinTransfert_RS_DepotMonoRefuse{u"Cette ligne ne peut pas être déposée ici",
                                                                     u"ZvSkinTransfert_RS_DepotMonoRefuse"};
inline constexpr TChaineRessource ZvSkinTransfert_RS_DepotMultiRefuse{u"Ces lignes ne peuvent pas être déposées ici",
                                                                      u"ZvSkinTransfert_RS_DepotMultiRefuse"};
inline constexpr TChaineRessource ZvSkinTransfert_RS_RetirerSelection{
    u"Retirer les lignes sélectionnées de la liste de droite", u"ZvSkinTransfert_RS_RetirerSelection"};
inline constexpr TChaineRessource ZvSkinTransfert_RS_ImpossibleRetirerSelection{
    u"Ces lignes ne peuvent pas être retirées de la liste de droite", u"ZvSkinTransfert_RS_ImpossibleRetirerSelection"};

class TZvSkinTransfert : public TComposantImplemente<TZvCustomSkinPanel, ITransfertOrigineDestination> {
  NORVIK_CLASSE(TZvSkinTransfert, TZvCustomSkinPanel);

  explicit TZvSkinTransfert(TComponent* AOwner);

  TypeEnsemble<Cardinal> GetOrigine() override { return FOrigine; }
  TypeListe<Cardinal> GetDestination() override { return FDestination; }
  TypeEnsemble<Cardinal> GetSelectionDestination() override;
  void DeplacerDestination(Integer APosition, Integer ANouvellePosition) override;
  void TrierDestination(const IComparer<Cardinal>& AComparateur) override;
  void AjouterDestination(Cardinal AElement) override { FDestination.Ajouter(AElement); }
  bool AjouterOrigine(Cardinal AElement) override { return FOrigine.Inclure(AElement); }
  void Vider() override;
  void Actualiser() override;
  bool AjouterElement(Cardinal AElement, bool AVersDestination, bool AActualiser) override;
  void SupprimerElement(Cardinal AElement) override;
  void SetOnMoveItem(TTriEvent AEvenement) override;
  void SetLibellesBoutonsTout(const String& ATous, const String& AAucun) override;
  void AjouterColonne(bool ADestination, TObject* AColonne) override;
  void SupprimerColonnes() override;
  void GrouperTitresColonnes() override;
  TZvSkinTransfert* GetTransfert() override { return this; }
  void SetOnListeChange(std::function<void(TObject*)> AEvenement) override { OnListeChange = std::move(AEvenement); }
  void SetSurRequetePassage(TRequetePassage AEvenement) override { SurRequetePassage = std::move(AEvenement); }
  void SetSurRequeteTransfert(TRequeteTransfert AEvenement) override { SurRequeteTransfert = std::move(AEvenement); }
  void SetOnAcceptMove(TTriAcceptEvent AEvenement) override { OnAcceptMove = std::move(AEvenement); }
  void SetSurPassageVersOrigine(TPassageEvent AEvenement) override { SurPassageVersOrigine = std::move(AEvenement); }
  void SetSurPassageVersDestination(TPassageEvent AEvenement) override {
    SurPassageVersDestination = std::move(AEvenement);
  }
  void SetSurAutoriserBoutonHaut(TRequeteAutoriser AEvenement) override {
    SurAutoriserBoutonHaut = std::move(AEvenement);
  }
  void SetSurAutoriserBoutonBas(TRequeteAutoriser AEvenement) override {
    SurAutoriserBoutonBas = std::move(AEvenement);
  }

  // The text of an element, its rows' hint; a text already there stays.
  void AjouterLibelle(Cardinal AElement, const String& ATexte) { FLibelles.try_emplace(AElement, ATexte); }
  void ViderLibelles() { FLibelles.clear(); }
  // Empty when the element has none.
  String GetLibelle(Cardinal AElement) const;

  // The four transfers, as their buttons run them.
  void TransfererSelectionVersDestination();
  void TransfererSelectionVersOrigine();
  void TransfererToutVersDestination();
  void TransfererToutVersOrigine();
  // The destination selection moved by ADecalage rows; nothing when a row would leave the list.
  void DeplacerSelectionDestination(Integer ADecalage);

  TZvCustomSkinListe* GetListeOrigine() const { return FListeOrigine; }
  TZvCustomSkinListe* GetListeDestination() const { return FListeDestination; }
  TZvButton* GetBoutonVersDestination() const { return FBoutonVersDestination; }
  TZvButton* GetBoutonVersOrigine() const { return FBoutonVersOrigine; }
  TZvButton* GetBoutonTous() const { return FBoutonTous; }
  TZvButton* GetBoutonAucun() const { return FBoutonAucun; }
  // The destination's arrows, as the list asks for them.
  void GetEtatFleches(bool& ABas, bool& AHaut);

  // Before "Tous >" and "< Aucun", every row of the list is selected.
  bool ToutSelectionnerSurToutTransferer = false;
  // Replaces the sharing of the lists' widths among their columns.
  TNotifyEvent SurAjusterColonnes;
  TNotifyEvent OnListeChange;
  TRequetePassage SurRequetePassage;
  TRequeteTransfert SurRequeteTransfert;
  TTriEvent OnMoveItem;
  TTriAcceptEvent OnAcceptMove;
  TPassageEvent SurPassageVersOrigine;
  TPassageEvent SurPassageVersDestination;
  TRequeteAutoriser SurAutoriserBoutonHaut;
  TRequeteAutoriser SurAutoriserBoutonBas;
  // The user changed the selection of that list.
  TNotifyEvent SurSelectionOrigine;
  TNotifyEvent SurSelectionDestination;
  // The title of a dragged row of that list (row counted from the first data row, from 0).
  TChaineEvent SurInfoDragOrigine;
  TChaineEvent SurInfoDragDestination;

protected:
  ~TZvSkinTransfert() override = default;

  void DoPostResize() override;

private:
  // The elements of a side accepted for ARequete (A) and refused (R), both ascending; false when the owner
  // refuses the whole transfer.
  bool Soumettre(std::span<const Cardinal> ACandidats, TypeRequete ARequete, TypeEnsemble<Cardinal>& AAcceptes,
                 TypeEnsemble<Cardinal>& ARefuses);
  // Moves the accepted elements to the other side and answers them in order.
  QList<Cardinal> Passer(const TypeEnsemble<Cardinal>& AAcceptes, bool AVersDestination);
  // Both transfers towards the destination; a selection transfer first clears the destination's selection.
  void TransfererVersDestination(const QList<Cardinal>& ACandidats, TypeRequete ARequete);
  // The elements of the selected rows of a side.
  QList<Cardinal> ElementsSelectionnes(bool ADestination) const;
  QList<Cardinal> Elements(bool ADestination) const;
  // The rows of those elements selected on a side, the others left as they are.
  void SelectionnerElements(bool ADestination, const TypeEnsemble<Cardinal>& AElements);
  void ViderSelection(bool ADestination);
  void MettreAJourNombresLignes();
  void MettreAJourBoutons();
  void SignalerChangement();
  // Some element of those accepted for ARequete; any when the owner has no say.
  bool UnAccepte(const QList<Cardinal>& AElements, TypeRequete ARequete);
  void AjusterLargeursColonnes(TZvCustomSkinListe* AListe);
  TZvCustomSkinListe* CreerListe(const String& ANom, TAlign AAlign);
  TZvButton* CreerBouton(const String& ACaption, void (TZvSkinTransfert::*ATransfert)());
  // A selection made in one list clears the other's; those that the panel makes itself do not.
  void SelectionChangee(bool ADestination);
  // Rows dragged over a list: from the other list they pass as its button would; within the destination they
  // change rank, as the owner allows.
  void InfosDrag(bool ADestination, TDragControlNorvik& ADrag, TDragState AEtat, const TListCoord& AOrigine,
                 const TListCoord& ACible);
  void DepotDrag(bool ADestination, const TDragControlNorvik& ADrag, TDropTargetInfo ACible, const TListCoord& AOrigine,
                 const TListCoord& ADestinationDrag);
  // Whether a drag started from the panel's destination list (ADestination) or origin list.
  bool DragVient(const TDragControlNorvik& ADrag, bool ADestination) const;

  TZvButton* FBoutonTous;
  TZvButton* FBoutonAucun;
  TZvButton* FBoutonVersDestination;
  TZvButton* FBoutonVersOrigine;
  TZvCustomSkinPanel* FPanneauBoutons;
  std::map<Cardinal, String> FLibelles;
  TypeEnsemble<Cardinal> FOrigine;
  TypeListe<Cardinal> FDestination;
  TZvCustomSkinListe* FListeOrigine;
  TZvCustomSkinListe* FListeDestination;
  bool FEnTransfert = false;
};
