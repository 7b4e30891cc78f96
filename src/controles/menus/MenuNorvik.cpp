/*
 * Decides whether the internal menu may show and fills it under a parent item given by the caller.
 * Configurer asks EstVisible first, then inserts everything at position 0, so its steps run from
 * the bottom of the menu to the top. The registry's answer is kept in one static optional until
 * Finaliser empties it. Each inserted item owns its action, and the environment actions share the
 * application information object, which they set when executed and read back to update their check
 * mark.
 */
#include "controles/menus/MenuNorvik.h"

#include "application/ImplInformationApplication.h"
#include "noyau/ConstantesPartagees.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/Registre.h"
#include "securite/identifiants/OffuscationMemoire.h"

#include <optional>

namespace {

// Empty means not read yet, which differs from a stored false.
std::optional<bool>& VisibiliteLue() {
  static std::optional<bool> Visibilite;
  return Visibilite;
}

void InsererItemAction(TMenuItem* AParent, TMenuItemNorvik* AItem, TAction* AAction) {
  AItem->SetCaption(AAction->GetCaption());
  AItem->SetAction(AAction);
  AParent->Insert(0, AItem);
}

}  // namespace

TBytes ValeurOuvrantMenuNorvik(const TBytes& AContenu) { return Offusquer(TBytes(MarqueurMenuNorvik, 2) + AContenu); }

TMenuItemNorvik::~TMenuItemNorvik() {
  // The pointer is read before detaching, which would lose it, and the item lets go of the action
  // before it is freed. An action must therefore never serve two of these items.
  TAction* const Action = GetAction();
  SetAction(nullptr);
  if (Action) Action->Free();
}

TActionMenuNorvikEnvironnement::TActionMenuNorvikEnvironnement(TMenuItem* AOwner,
                                                               TypeEnvironnementDeploiement AEnvironnement,
                                                               IRef<IInformationApplication> AInformationApplication)
    : TActionMenuNorvik(AOwner, GetLibelleEnvironnementDeploiement(AEnvironnement)),
      FEnvironnement(AEnvironnement),
      FInformationApplication(std::move(AInformationApplication)) {}

bool TActionMenuNorvikEnvironnement::Execute() {
  // Set before the base call, so whatever that call triggers already finds the new environment.
  FInformationApplication->SetEnvironnementDeploiement(FEnvironnement);
  TActionMenuNorvik::Execute();
  return true;
}

bool TActionMenuNorvikEnvironnement::Update() {
  SetChecked(FInformationApplication->GetEnvironnementDeploiement() == FEnvironnement);
  TActionMenuNorvik::Update();
  return true;
}

bool TMenuNorvik::LireRegistre() {
  TCleRegistre Cle;
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleUsageInterne, false, false) != 0) return false;
  TValeurRegistre Valeur;
  if (Cle.LireValeur(ValeurConfigMenuNorvik, Valeur) != 0) return false;
  TBytes Clair;
  // The two marker bytes alone are refused: at least a third byte must follow them.
  return TryDesoffusquer(Valeur.Donnees, Clair) && Clair.size() > 2 && Clair.startsWith(TBytes(MarqueurMenuNorvik, 2));
}

bool TMenuNorvik::EstVisible() {
  if (!OptionsCommunProduits().VerifRegistreMenuNorvik) return true;
  std::optional<bool>& Visibilite = VisibiliteLue();
  if (!Visibilite) {
    // Registered again whenever the answer is read anew, so that Finaliser can clear it.
    RecenserFinalisation<TMenuNorvik>(TypeGenreClasseFinalisable::cfFinalisationTardive);
    Visibilite = LireRegistre();
  }
  return *Visibilite;
}

void TMenuNorvik::Finaliser() { VisibiliteLue().reset(); }

void TMenuNorvik::AjouterSeparateur(TMenuItem* AParent) {
  auto* const Separateur = new TMenuItem(AParent);
  Separateur->SetCaption(u"-"_s);
  AParent->Insert(0, Separateur);
}

void TMenuNorvik::AjouterMenuAction(TMenuItem* AParent, TAction* AAction) {
  InsererItemAction(AParent, new TMenuItemNorvik(AParent), AAction);
}

// With actions A and B and an item X already present, the result from the top is development,
// pre-production, production, separator, A, B, separator, X. When it returns false nothing was
// inserted and the actions remain the caller's; otherwise the new items own them.
bool TMenuNorvik::Configurer(TMenuItem* AParent, const IRef<IInformationApplication>& AInformationApplication,
                             std::span<TAction* const> AActions) {
  if (!EstVisible()) return false;
  if (AParent->Count() > 0) AjouterSeparateur(AParent);
  // Walked backwards because each insertion at 0 pushes the earlier ones down.
  for (auto Action = AActions.rbegin(); Action != AActions.rend(); ++Action)
    AjouterMenuAction(AParent, *Action);
  if (!AActions.empty()) AjouterSeparateur(AParent);
  if (AInformationApplication && AInformationApplication->EstEnvironnementConfigurable())
    for (const TypeEnvironnementDeploiement Environnement :
         {TypeEnvironnementDeploiement::ED_Production, TypeEnvironnementDeploiement::ED_PreProduction,
          TypeEnvironnementDeploiement::ED_Developpement}) {
      auto* const Item = new TMenuItemNorvik(AParent);
      InsererItemAction(AParent, Item,
                        new TActionMenuNorvikEnvironnement(Item, Environnement, AInformationApplication));
    }
  return true;
}
