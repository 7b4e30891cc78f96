#include "vcl/menus/UtilAffichageListeActions.h"

namespace {

// The caption before "<n>", and n as the picture (−1 without).
std::pair<String, Integer> LireLibelleCategorie(const String& APartie) {
  const qsizetype Debut = APartie.lastIndexOf(u'<');
  if (Debut < 0 || !APartie.endsWith(u'>')) return {APartie, -1};
  bool Ok = false;
  const Integer Image = APartie.mid(Debut + 1, APartie.size() - Debut - 2).toInt(&Ok);
  return Ok ? std::pair{APartie.left(Debut), Image} : std::pair{APartie, -1};
}

TMenuItem* ParentSelonCategorie(TMenuItem* AMenuPere, const String& ACategorie) {
  TMenuItem* Parent = AMenuPere;
  const QStringList Parties = ACategorie.split(u'/');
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
      Trouve->SetImageIndex(Image);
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
    if (TAction* const Action = Item->GetAction()) Action->Update();
    if (Item->GetVisible() && !Item->IsLine()) Visible = true;
  }
  SetVisible(Visible);
  return true;
}

Integer TUtilAffichageListeActions::ConstruireMenu(const TActionList* AListeActions, TMenuItem* AMenuPere,
                                                   bool AAvecSeparateur) {
  if (!AListeActions || AListeActions->ActionCount() == 0) return 0;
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
    Action->Update();
    TMenuItem* const Parent = ParentSelonCategorie(AMenuPere, Action->GetCategory());
    Parent->Add(Item);
    if (Parent == AMenuPere)
      ++Nombre;
    else if (Parent != ParentPrecedent)
      ++Nombre;
    ParentPrecedent = Parent;
  }
  return Nombre;
}
