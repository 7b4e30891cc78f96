/*
 * Builds menu entries from an action list, creating the sub-menus named by the categories on the
 * way. ConstruireMenu first merges the list's pictures into the menu item, which yields a table
 * from old to new picture numbers, then creates one item per action and hangs it under the parent
 * found from its category. Each sub-menu created gets a THackedAction, whose update later decides
 * whether it shows.
 */
#include "vcl/menus/UtilAffichageListeActions.h"

namespace {

// The caption before "<n>", and n as the picture (−1 without).
std::pair<String, Integer> LireLibelleCategorie(const String& APartie) {
  // "Export<3>" gives "Export" and 3; "Export<x>" has no number between the brackets, so the whole
  // text stays the caption, with −1.
  const qsizetype Debut = APartie.lastIndexOf(u'<');
  if (Debut < 0 || !APartie.endsWith(u'>')) return {APartie, -1};
  bool Ok = false;
  const Integer Image = APartie.mid(Debut + 1, APartie.size() - Debut - 2).toInt(&Ok);
  return Ok ? std::pair{APartie.left(Debut), Image} : std::pair{APartie, -1};
}

// The number of each of the list's pictures among AMenuPere's sub-menu images (−1: not added).
std::vector<Integer> FusionnerImages(const TImageList* AImages, TMenuItem* AMenuPere) {
  std::vector<Integer> Numeros;
  if (!AImages || AImages->Count() == 0) return Numeros;
  if (!AMenuPere->GetSubMenuImages()) {
    // A copy, so that later merges do not add pictures to the action list's own images. It is
    // owned by the menu item, which is how ConstruireMenu recognises it when it has to free it.
    auto* const Copie = new TImageList(AMenuPere);
    Copie->Assign(*AImages);
    AMenuPere->SetSubMenuImages(Copie);
    for (Integer I = 0; I < AImages->Count(); ++I)
      Numeros.push_back(I);
  } else {
    for (Integer I = 0; I < AImages->Count(); ++I)
      Numeros.push_back(AMenuPere->GetSubMenuImages()->Add(AImages->Image(I)));
  }
  return Numeros;
}

// Without pictures merged the numbers stand as they are.
Integer Traduire(const std::vector<Integer>& ANumeros, Integer AImage) {
  if (ANumeros.empty()) return AImage;
  return AImage >= 0 && AImage < Integer(ANumeros.size()) ? ANumeros[size_t(AImage)] : -1;
}

TMenuItem* ParentSelonCategorie(TMenuItem* AMenuPere, const String& ACategorie, const std::vector<Integer>& ANumeros) {
  TMenuItem* Parent = AMenuPere;
  const QStringList Parties = ACategorie.split(u'/');
  // The first part stands for AMenuPere's own level and is skipped: "Fichier" alone, or an empty
  // category, returns AMenuPere.
  for (qsizetype I = 1; I < Parties.size(); ++I) {
    const auto [Libelle, Image] = LireLibelleCategorie(Parties[I]);
    TMenuItem* Trouve = nullptr;
    for (Integer J = 0; J < Parent->Count() && !Trouve; ++J)
      if (Parent->Items(J)->GetCaption() == Libelle) Trouve = Parent->Items(J);
    if (!Trouve) {
      Trouve = new TMenuItem(AMenuPere);
      auto* const Action = new THackedAction(Trouve, Trouve);
      Action->SetCaption(Libelle);
      Trouve->SetAction(Action);
      // Must follow SetAction, which overwrites the picture number with the action's. The number
      // in the category counts only when the sub-menu is created, not when it is found again.
      Trouve->SetImageIndex(Traduire(ANumeros, Image));
      Parent->Add(Trouve);
    }
    Parent = Trouve;
  }
  return Parent;
}

}  // namespace

THackedAction::THackedAction(TComponent* AOwner, TMenuItem* AMenuItem) : TAction(AOwner), FMenuItem(AMenuItem) {}

bool THackedAction::Update() {
  bool Visible = false;
  for (Integer I = 0; I < FMenuItem->Count(); ++I) {
    TMenuItem* const Item = FMenuItem->Items(I);
    // Updated before the visibility is read, since the action may change it. A nested sub-menu's
    // action is a THackedAction too, so the update goes down to the deepest level.
    if (TAction* const Action = Item->GetAction()) Action->Update();
    if (Item->GetVisible() && !Item->IsLine()) Visible = true;
  }
  SetVisible(Visible);
  return true;
}

Integer TUtilAffichageListeActions::ConstruireMenu(const TActionList* AListeActions, TMenuItem* AMenuPere,
                                                   bool AAvecSeparateur) {
  if (!AListeActions || AListeActions->ActionCount() == 0) return 0;
  // An empty menu starts again without its former pictures; the list is freed only if the menu
  // item owns it, otherwise just detached.
  if (AMenuPere->Count() == 0) {
    TImageList* const Images = AMenuPere->GetSubMenuImages();
    AMenuPere->SetSubMenuImages(nullptr);
    if (Images && Images->Owner() == AMenuPere) Images->Free();
  }
  const std::vector<Integer> Numeros = FusionnerImages(AListeActions->GetImages(), AMenuPere);
  Integer Nombre = 0;
  if (AAvecSeparateur && AMenuPere->Count() > 0 && !AMenuPere->Items(AMenuPere->Count() - 1)->IsLine()) {
    auto* const Ligne = new TMenuItem(AMenuPere);
    Ligne->SetCaption(u"-"_s);
    AMenuPere->Add(Ligne);
    ++Nombre;
  }
  TMenuItem* ParentPrecedent = nullptr;
  for (Integer I = 0; I < AListeActions->ActionCount(); ++I) {
    TAction* const Action = AListeActions->Actions(I);
    auto* const Item = new TMenuItem(AMenuPere);
    Item->SetAction(Action);
    Item->SetImageIndex(Traduire(Numeros, Action->GetImageIndex()));
    Action->Update();
    TMenuItem* const Parent = ParentSelonCategorie(AMenuPere, Action->GetCategory(), Numeros);
    Parent->Add(Item);
    // Categories "F", "F/A", "F/A", "F/B", "F/A" count 1 + 1 + 0 + 1 + 1 = 4: returning to a
    // sub-menu counts again.
    if (Parent == AMenuPere)
      ++Nombre;
    else if (Parent != ParentPrecedent)
      ++Nombre;
    ParentPrecedent = Parent;
  }
  return Nombre;
}

void TUtilAffichageListeActions::AjouterListeImage(TImageList* AListeImages, TMenuItem* AMenuPere) {
  if (AListeImages && !AMenuPere->GetSubMenuImages()) AMenuPere->SetSubMenuImages(AListeImages);
}
