/*
 * Ties the lock of the administration interface to a monitor of user activity, to subscribers told
 * of each change, and to a button with a menu of delays. The monitor is stopped once everything is
 * locked and started after a change that leaves something open. When it reports inactivity, the
 * lock is not applied at once: a deferred task is queued, and it calls VerrouillerTout when its
 * state is ready.
 */
#include "gui/authentification/VerrouillageAdmin.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/menus/ZvPopupMenu.h"

#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"
#include "noyau/types/Couleurs.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"

namespace {

String HintBouton(const TChaineRessource& AAction) {
  return AAction.Chaine() + u"\r\n"_s + VerrouillageAdmin_RS_ClicDroit.Chaine();
}

}  // namespace

// A controller passed in is used as it is; only a null one is replaced by the default, which calls
// back on inactivity. That default gets a weak reference, because a strong one would form a cycle
// with FControleur and keep both objects alive.
TCustomVerrouillageAdmin::TCustomVerrouillageAdmin(const IRef<IPersistanceParametresApplicatif>& APersistance,
                                                   const IRef<IControleurActiviteUtilisateur>& AControleur)
    : TImplemente(true),
      FControleur(AControleur),
      FAbonnes(CreerInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre)) {
  if (!FControleur)
    FControleur = IRef<IControleurActiviteUtilisateur>(
        Creer<TControleurActiviteUtilisateurVerrouillageIU>(FCible.Ref(), APersistance));
}

TCustomVerrouillageAdmin::~TCustomVerrouillageAdmin() {
  // Cut first, so that a controller still held elsewhere finds no target in SurInactivite. The
  // menu goes before the controller because its handlers use it.
  FCible.Couper();
  FMenuDelais = nullptr;
  FControleur = nullptr;
}

void TCustomVerrouillageAdmin::Notifier(bool AVerrou) { FAbonnes.Diffuseur()(AVerrou); }

void TCustomVerrouillageAdmin::ChangerVerrouillage(bool AVerrouiller) {
  // Asking for the state already in force does nothing, so subscribers are not told and the
  // monitor is not restarted.
  if (EstVerrouille() != AVerrouiller) AppliquerVerrouillage(AVerrouiller);
}

void TCustomVerrouillageAdmin::VerrouillerTout() {
  // Runs when the method exits, so subscribers are called after the entities are locked and the
  // monitor is stopped. The current state is not tested, so they are told even if everything was
  // already locked.
  const TALaSortie Notification([this] { Notifier(true); });
  VerrouillerEntites(true, true);
  FControleur->Desactiver();
}

// The state asked for is told, also when applying it raised.
void TCustomVerrouillageAdmin::AppliquerVerrouillage(bool AVerrouiller) {
  const TALaSortie Notification([this, AVerrouiller] { Notifier(AVerrouiller); });
  VerrouillerEntites(AVerrouiller, false);
  // The state reached decides, not the one asked for: a lock that leaves something open keeps the
  // monitor running.
  if (EstToutVerrouille())
    FControleur->Desactiver();
  else
    FControleur->Activer(nullptr);
}

void TCustomVerrouillageAdmin::SetDelai(Integer ASecondes) {
  FControleur->SetDelai(ASecondes);
  // Activating after the change makes the monitor run with the new delay.
  FControleur->Activer(nullptr);
}

void TCustomVerrouillageAdmin::ActiverSurveillance(bool AActiver) {
  if (AActiver)
    FControleur->Activer(nullptr);
  else
    FControleur->Desactiver();
}

void TCustomVerrouillageAdmin::InitialiserBouton(TZvFlatBoutonImage* ABouton) {
  // The handler holds a plain pointer to this object, which must therefore live as long as the
  // button can receive clicks.
  ABouton->OnMouseDown = [this](TObject* ASender, TMouseButton AButton, TShiftState, Integer, Integer) {
    SurMouseDown(ASender, AButton);
  };
  ABouton->SetShowHint(true);
  ABouton->SetVisible(true);
  ABouton->FGlypheCouleurFace = true;
  ABouton->SetPelmFontGlyphes(GlypheVerrouille, GlypheDeverrouille, clNone, clNone);
  // A released button means locked, so its hint offers to unlock; a pressed one means unlocked and
  // offers to lock. MettreAJourBouton follows the same convention.
  ABouton->FHintRelache = HintBouton(VerrouillageAdmin_RS_Deverrouiller);
  ABouton->FHintEnfonce = HintBouton(VerrouillageAdmin_RS_Verrouiller);
  // A non-zero group makes the button stay down, and allowing all up lets a second click release
  // it.
  ABouton->SetGroupIndex(1);
  ABouton->SetAllowAllUp(true);
  ABouton->SetDrawButtonFace(false);
  ABouton->SetTabStop(false);
  MettreAJourBouton(ABouton);
}

void TCustomVerrouillageAdmin::MettreAJourBouton(TZvFlatBoutonImage* ABouton) {
  ABouton->SetEnfonceSansClic(!EstVerrouille());
}

void TCustomVerrouillageAdmin::SurMouseDown(TObject* ASender, TMouseButton AButton) {
  // The delay matters only while something can still be locked, so the menu does not open in the
  // locked state.
  if (AButton != TMouseButton::mbRight || EstVerrouille()) return;
  auto* const Bouton = static_cast<TControl*>(ASender);
  // The lower left corner, in the parent's coordinates: a button at (40, 5) and 22 high gives (40,
  // 27), then converted to the screen for Popup.
  TPoint Point{Bouton->Left(), Bouton->Top() + Bouton->Height()};
  if (TWinControl* const Parent = Bouton->GetParent()) Point = Parent->ClientToScreen(Point);
  MenuDelais().Popup(Point.X, Point.Y);
}

TZvPopupMenu& TCustomVerrouillageAdmin::MenuDelais() {
  if (!FMenuDelais) FMenuDelais = TPossede<TZvPopupMenu>(new TZvPopupMenu(nullptr));
  // Done at each opening so that the check mark follows a delay changed elsewhere.
  RemplirMenuDelais();
  return *FMenuDelais;
}

// The items are made once: refilling from a click would free the item being clicked.
void TCustomVerrouillageAdmin::RemplirMenuDelais() {
  TMenuItem* const Items = FMenuDelais->Items();
  // The tag keeps the seconds and the caption shows whole minutes: 300 is shown as 5.
  if (Items->Count() == 0)
    for (const Integer Secondes : DelaisProposes)
      FMenuDelais
          ->AjouterItem(Format(VerrouillageAdmin_RS_Minutes_D, {Secondes / 60}),
                        [this](TObject* ASender) { SurClicDelai(ASender); })
          ->SetTag(Secondes);
  // A current delay that is not among the proposed ones leaves every item unchecked.
  const Integer Courant = FControleur->GetDelai();
  for (Integer I = 0; I < Items->Count(); ++I)
    Items->Items(I)->SetChecked(Items->Items(I)->GetTag() == Courant);
}

void TCustomVerrouillageAdmin::SurClicDelai(TObject* ASender) {
  const auto Secondes = Integer(static_cast<TMenuItem*>(ASender)->GetTag());
  // Choosing the current delay again leaves the monitor alone.
  if (Secondes == FControleur->GetDelai()) return;
  SetDelai(Secondes);
  // Comes after SetDelai, since the check marks are computed from the controller's delay.
  RemplirMenuDelais();
}

void TCustomVerrouillageAdmin::PlanifierVerrouillage() {
  const IRef<IGestionTraitementDiffere> Differe = TSingletonDictionnaireExtensions::Get<IGestionTraitementDiffere>();
  // The task holds a strong reference to this object, which therefore stays alive until the task
  // is released.
  const IRef<ITraitementDiffere> Traitement(Creer<TTraitementVerrouillageDiffere>(
      Application().GetMainForm(), IRef<IVerrouillageAdministrationAuthentification>(this)));
  Differe->AjouterTraitement(Traitement.Get(), false);
}

TControleurActiviteUtilisateurVerrouillageIU::TControleurActiviteUtilisateurVerrouillageIU(
    TRefFaible<TCustomVerrouillageAdmin> AVerrouillage, const IRef<IPersistanceParametresApplicatif>& APersistance)
    : TControleurActiviteUtilisateur(APersistance, 0), FVerrouillage(std::move(AVerrouillage)) {}

void TControleurActiviteUtilisateurVerrouillageIU::SurInactivite() {
  // The reference gives null once the lock object is being destroyed, and late inactivity is then
  // ignored.
  if (TCustomVerrouillageAdmin* const Verrouillage = FVerrouillage.Get()) Verrouillage->PlanifierVerrouillage();
}

TTraitementVerrouillageDiffere::TTraitementVerrouillageDiffere(
    TControl* AFichePrincipale, const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage)
    : TTraitementDiffereApresSortieSaisieEtFermetureFiches(AFichePrincipale), FVerrouillage(AVerrouillage) {}

// The inherited conditions come first, and any state other than ready is returned unchanged. A
// wait in progress then postpones the lock; if no wait service is registered, nothing holds it
// back.
TypeEtatTraitementDiffere TTraitementVerrouillageDiffere::GetEtat(bool ATerminee) {
  const TypeEtatTraitementDiffere Etat = TTraitementDiffereApresSortieSaisieEtFermetureFiches::GetEtat(ATerminee);
  if (Etat != TypeEtatTraitementDiffere::etdPret) return Etat;
  IRef<IAttente> Attente;
  if (TSingletonDictionnaireExtensions::TryGet(Attente) && Attente->EstEnAttente())
    return TypeEtatTraitementDiffere::etdPasEncore;
  return TypeEtatTraitementDiffere::etdPret;
}

bool TTraitementVerrouillageDiffere::Executer() {
  FVerrouillage->VerrouillerTout();
  return true;
}
