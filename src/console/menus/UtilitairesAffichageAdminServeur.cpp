/*
 * Merges the menus of an entity into an existing menu bar and takes them out again. For each
 * record, AjouterMenus walks down the path of parents, reusing those it finds and creating the
 * others, then hangs the actions under the last one. InsererMenuTrie chooses each position, and
 * Enregistrer notes each inserted item in FItems, the list that RetirerMenusEntite undoes. A
 * created parent carries a TActionVerifierFilsVisible, whose Update shows or hides it according to
 * its children.
 */
#include "console/menus/UtilitairesAffichageAdminServeur.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "plateforme/Verification.h"
#include "vcl/graphiques/Images.h"

namespace {

// The caption as shown: "&" marks the accelerator, "&&" is an ampersand.
String SansAccelerateur(const String& ACaption) {
  String Resultat;
  Resultat.reserve(ACaption.size());
  for (qsizetype I = 0; I < ACaption.size(); ++I) {
    // Skipping the marker and copying the next character as it stands handles both cases:
    // "&Outils" gives "Outils" and "A && B" gives "A & B". A lone "&" at the very end has nothing
    // after it and is dropped.
    if (ACaption[I] == u'&' && I + 1 < ACaption.size())
      ++I;
    else if (ACaption[I] == u'&')
      continue;
    Resultat += ACaption[I];
  }
  return Resultat;
}

// Returns 0 for captions that differ only by case or accelerator, such as "&Outils" and "outils";
// EnfantNomme relies on this to find an existing parent.
Integer ComparerLibelles(const String& A, const String& B) {
  return QString::localeAwareCompare(SansAccelerateur(A).toLower(), SansAccelerateur(B).toLower());
}

bool SansActionNiFils(const TMenuItem& AItem) { return !AItem.GetAction() && !AItem.OnClick && AItem.Count() == 0; }

// Whether ANouveau, of group AGroupe, goes before AEnfant.
bool PlacerAvant(const TMenuItem& ANouveau, Byte AGroupe, const TMenuItem& AEnfant) {
  const auto GroupeEnfant = Byte(AEnfant.GetGroupIndex());
  if (AGroupe != GroupeEnfant) return AGroupe < GroupeEnfant;
  // A new separator goes to the head of its group, and any other item passes the separators
  // already there. With "Alpha" and "Beta" in a group, adding a separator and then "Aaa" gives
  // separator, "Aaa", "Alpha", "Beta".
  if (ANouveau.IsLine()) return true;
  if (AEnfant.IsLine()) return false;
  if (SansActionNiFils(ANouveau)) return true;
  if (SansActionNiFils(AEnfant)) return false;
  // Strictly less: an item with an equal caption goes after the one already present.
  return ComparerLibelles(ANouveau.GetCaption(), AEnfant.GetCaption()) < 0;
}

TMenuItem* EnfantNomme(const TMenuItem& AParent, const String& ACaption) {
  for (Integer I = 0; I < AParent.Count(); ++I)
    if (ComparerLibelles(AParent.Items(I)->GetCaption(), ACaption) == 0) return AParent.Items(I);
  return nullptr;
}

}  // namespace

TImageList* CreerImagesElevation(TComponent* AProprietaire) {
  if (EstAdministrateurSansBouclier()) return nullptr;
  TBitmap Bouclier;
  if (!ChargerIconeBouclierUAC(Bouclier)) return nullptr;
  auto* const Images = new TImageList(AProprietaire);
  Images->AddMasked(Bouclier.Image(), clBlack);
  return Images;
}

TypeInfosMenus CreerInfosMenus(const QStringList& ACaptions, const std::vector<bool>& ABreaks,
                               const std::vector<Integer>& AGroupes, const std::vector<TAction*>& AActions,
                               const std::vector<TypeOptionsFabricationMenus>& AOptions) {
  // The loops below index the breaks, groups and options without a test of their own, so unequal
  // lengths must be stopped here.
  NORVIK_VERIFIER(ABreaks.size() == std::size_t(ACaptions.size()) && AGroupes.size() == ABreaks.size() &&
                  AOptions.size() == AActions.size());
  TypeInfosMenus Infos;
  for (std::size_t I = 0; I < AActions.size(); ++I)
    Infos.Actions.push_back({AActions[I], AOptions[I]});
  for (qsizetype I = 0; I < ACaptions.size(); ++I)
    Infos.MenusPeres.push_back({ACaptions[I], ABreaks[std::size_t(I)], AGroupes[std::size_t(I)]});
  return Infos;
}

bool TActionVerifierFilsVisible::Update() {
  SetCaption(Libelle);
  // Without an item or children there is nothing to judge, and the visibility stays as it was.
  if (!MenuItem || MenuItem->Count() == 0) return true;
  bool Visible = false;
  for (Integer I = 0; I < MenuItem->Count() && !Visible; ++I) {
    TMenuItem* const Enfant = MenuItem->Items(I);
    // The child's action is updated first because it may change the child's visibility. For a
    // nested created parent this recurses, so a whole branch is settled from the bottom up. The
    // loop ends at the first visible child.
    if (Enfant->GetAction()) Enfant->GetAction()->Update();
    Visible = Enfant->GetVisible() && !Enfant->IsLine();
  }
  if (Visible == GetVisible()) return true;
  // Qt menus are built anew each time they show: the new visibility is all a redraw needs.
  SetVisible(Visible);
  if (TMenuItem* const Parent = MenuItem->GetParent()) Parent->RethinkLines();
  return true;
}

void InsererMenuTrie(TMenuItem* AParent, TMenuItem* AItem, Integer AGroupe) {
  // Narrowed before the comparison, so that the order agrees with the stored number: 300 sorts and
  // is stored as 44.
  const auto Groupe = Byte(AGroupe);
  Integer Position = AParent->Count();
  for (Integer I = 0; I < AParent->Count(); ++I)
    if (PlacerAvant(*AItem, Groupe, *AParent->Items(I))) {
      Position = I;
      break;
    }
  AParent->Insert(Position, AItem);
  // The item has no group of its own until now, which is why PlacerAvant receives the group as an
  // argument.
  AItem->SetGroupIndex(Groupe);
}

void TMenusAjoutes::AjouterMenusEntite(TMenuItem* ABarre, const std::vector<TypeInfosMenus>& AMenus) {
  for (const TypeInfosMenus& Infos : AMenus)
    AjouterMenus(ABarre, Infos);
  for (Integer I = 0; I < ABarre->Count(); ++I) {
    TMenuItem* const Menu = ABarre->Items(I);
    for (Integer J = 0; J < Menu->Count(); ++J)
      if (TAction* const Action = Menu->Items(J)->GetAction()) Action->Update();
    // Comes after the updates, since they may change which items the separators stand between.
    Menu->RethinkLines();
  }
}

// Only items made by the merge are in FItems, so the window's own menus that served as parents
// stay. Going backwards takes children out before the parent created for them. The cleared list
// makes a second call harmless to the bar.
void TMenusAjoutes::RetirerMenusEntite() {
  // The items stay with their owner: one of them may be the item being clicked.
  for (auto Item = FItems.rbegin(); Item != FItems.rend(); ++Item)
    if (TMenuItem* const Parent = (*Item)->GetParent()) Parent->Remove(*Item);
  FItems.clear();
}

TMenuItem* TMenusAjoutes::NouvelItem(const String& ACaption, TAction* AAction) {
  auto* const Item = new TMenuItem(FProprietaire);
  Item->SetCaption(ACaption);
  if (AAction) Item->SetAction(AAction);
  return Item;
}

void TMenusAjoutes::Enregistrer(TMenuItem* AParent, TMenuItem* AItem, Integer AGroupe) {
  InsererMenuTrie(AParent, AItem, AGroupe);
  FItems.push_back(AItem);
}

void TMenusAjoutes::AjouterMenus(TMenuItem* ABarre, const TypeInfosMenus& AInfos) {
  // Courant is the level reached so far. With the path "Outils", "Serveur" and only "Outils"
  // present, it moves to "Outils", creates "Serveur" there and ends on it. With an empty path the
  // actions go directly on the bar.
  TMenuItem* Courant = ABarre;
  for (const TypeInfosMenuPere& Pere : AInfos.MenusPeres) {
    // A parent found here keeps its own place: the BREAK and GroupIndex of the record count only
    // for a creation.
    if (TMenuItem* const Trouve = EnfantNomme(*Courant, Pere.Caption)) {
      Courant = Trouve;
      continue;
    }
    if (Pere.BREAK) Enregistrer(Courant, NouvelItem(u"-"_s, nullptr), Pere.GroupIndex);
    auto* const Action = new TActionVerifierFilsVisible(FProprietaire);
    Action->Libelle = Pere.Caption;
    Action->SetCaption(Pere.Caption);
    TMenuItem* const Item = NouvelItem(Pere.Caption, Action);
    // The action exists before its item and can only be linked back now; until then its Update
    // would leave the visibility alone.
    Action->MenuItem = Item;
    Enregistrer(Courant, Item, Pere.GroupIndex);
    Courant = Item;
  }
  using enum TypeOptionFabricationMenus;
  for (const TypeAction& Action : AInfos.Actions) {
    const Integer Groupe = Action.Action->GetGroupIndex();
    if (Action.Options.Contient(OFM_Break)) Enregistrer(Courant, NouvelItem(u"-"_s, nullptr), Groupe);
    TMenuItem* const Item = NouvelItem(Action.Action->GetCaption(), Action.Action);
    if (Action.Options.Contient(OFM_Elevation) && FImageElevation >= 0) Item->SetImageIndex(FImageElevation);
    Enregistrer(Courant, Item, Groupe);
  }
}
