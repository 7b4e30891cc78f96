/*
 * Two maps keyed by GUID hold the state: FFenetres for windows that exist, FCreationsDifferees for
 * those still to be made. Instancier fills one or the other depending on FDifferee, and Afficher
 * turns a pending record into a window, moving the GUID from the second map to the first. Changes
 * go through Transmettre, which finds where the GUID currently is, so callers use the same calls
 * before and after the window exists.
 */
#include "fenetres/fenetres/FabriqueMerePatience.h"

#include "fenetres/fenetres/ZvForm.h"

#include "noyau/threads/FabriqueProgression.h"

// The owner is picked before DesactiverFenetres is called.
TypeInfoCreationDiffereeMerePatience::TypeInfoCreationDiffereeMerePatience(TZvPatienceOptions AOptions,
                                                                           const String& ACaption)
    : ProprietaireInit(GetFicheProprietaireDialogue(nullptr)),
      DesactivateurFenetres(CreerDesactivateurFenetres()),
      Options(AOptions),
      Caption(ACaption) {
  DesactivateurFenetres->DesactiverFenetres();
}

TCustomForm* TypeInfoCreationDiffereeMerePatience::Proprietaire() const {
  // The QPointer becomes null if the form is destroyed while the creation is pending, so the test
  // covers both a destroyed and a hidden owner.
  if (ProprietaireInit && ProprietaireInit->isVisible()) return ProprietaireInit;
  return GetFicheProprietaireDialogue(nullptr);
}

TZvMerePatience* TFabriqueMerePatience::Fenetre(const TGUID& AIdentifiant) const {
  const auto Position = FFenetres.find(AIdentifiant);
  return Position == FFenetres.end() ? nullptr : Position->second;
}

TypeInfoCreationDiffereeMerePatience* TFabriqueMerePatience::Differee(const TGUID& AIdentifiant) {
  const auto Position = FCreationsDifferees.find(AIdentifiant);
  return Position == FCreationsDifferees.end() ? nullptr : &Position->second;
}

// Drops the entry without freeing the window. An entry left behind after its window is destroyed
// would be a dangling pointer.
void TFabriqueMerePatience::Oublier(const TGUID& AIdentifiant) { FFenetres.erase(AIdentifiant); }

void TFabriqueMerePatience::Instancier(const TGUID& AIdentifiant, TZvPatienceOptions AOptions, const String& ACaption) {
  if (FDifferee) {
    // A second call with a GUID already pending changes nothing: try_emplace keeps the first
    // record with its options and caption.
    FCreationsDifferees.try_emplace(AIdentifiant, AOptions, ACaption);
    return;
  }
  FFenetres[AIdentifiant] =
      new TZvMerePatience(GetFicheProprietaireDialogue(nullptr), nullptr, this, AIdentifiant, ACaption, AOptions);
}

void TFabriqueMerePatience::Afficher(const TGUID& AIdentifiant) {
  if (TZvMerePatience* const LFenetre = Fenetre(AIdentifiant)) {
    LFenetre->Afficher();
    return;
  }
  const auto Position = FCreationsDifferees.find(AIdentifiant);
  if (Position == FCreationsDifferees.end()) return;
  // The record is moved out before its entry is erased, since the erase invalidates Position. Info
  // then holds the disabler's reference until the new window has received it.
  const TypeInfoCreationDiffereeMerePatience Info = std::move(Position->second);
  FCreationsDifferees.erase(Position);
  TZvMerePatience* const LFenetre = new TZvMerePatience(Info.Proprietaire(), Info.DesactivateurFenetres, this,
                                                        AIdentifiant, Info.Caption, Info.Options);
  FFenetres[AIdentifiant] = LFenetre;
  // Only what was really set is replayed, so the window's own defaults remain for the rest. The
  // bounds go before the value: with a maximum of 200 and a value of 150 recorded, the window
  // learns 200 first. Everything is applied before Afficher, so the window first appears up to
  // date.
  if (Info.ChangeTitreModifie) LFenetre->SetChangeTitre(Info.ChangeTitre);
  if (Info.TexteInfoModifie) LFenetre->SetTexteInfo(Info.TexteInfo);
  if (Info.ValeurMinModifiee) LFenetre->SetValeurMin(Info.ValeurMin);
  if (Info.ValeurMaxModifiee) LFenetre->SetValeurMax(Info.ValeurMax);
  if (Info.ValeurModifiee) LFenetre->SetValeur(Info.Valeur);
  LFenetre->Afficher();
}

void TFabriqueMerePatience::Masquer(const TGUID& AIdentifiant) {
  // A pending creation is left as it is and can still be shown later.
  if (TZvMerePatience* const LFenetre = Fenetre(AIdentifiant)) LFenetre->Masquer();
}

void TFabriqueMerePatience::Liberer(const TGUID& AIdentifiant) {
  if (TZvMerePatience* const LFenetre = Fenetre(AIdentifiant)) {
    // The entry goes before Free, so the map never holds a window being destroyed, and a call to
    // Oublier for this GUID meanwhile finds nothing to erase.
    FFenetres.erase(AIdentifiant);
    LFenetre->Free();
    return;
  }
  // Freed before it was ever shown, the window is never made and the record releases its reference
  // to the disabler.
  FCreationsDifferees.erase(AIdentifiant);
}

// At most one of the two functions runs, and it runs before this returns, so the callers' lambdas
// may capture their arguments by reference.
void TFabriqueMerePatience::Transmettre(const TGUID& AIdentifiant,
                                        const std::function<void(TZvMerePatience&)>& AFenetre,
                                        const std::function<void(TypeInfoCreationDiffereeMerePatience&)>& ADifferee) {
  if (TZvMerePatience* const LFenetre = Fenetre(AIdentifiant))
    AFenetre(*LFenetre);
  else if (TypeInfoCreationDiffereeMerePatience* const Info = Differee(AIdentifiant))
    ADifferee(*Info);
}

void TFabriqueMerePatience::SetChangeTitre(const TGUID& AIdentifiant, const String& ATexte) {
  Transmettre(
      AIdentifiant, [&](TZvMerePatience& AFenetre) { AFenetre.SetChangeTitre(ATexte); },
      [&](TypeInfoCreationDiffereeMerePatience& AInfo) {
        AInfo.ChangeTitre = ATexte;
        // The flag tells a text set to empty from one never set, which the string alone could not.
        AInfo.ChangeTitreModifie = true;
      });
}

void TFabriqueMerePatience::SetTexteInfo(const TGUID& AIdentifiant, const String& ATexte) {
  Transmettre(
      AIdentifiant, [&](TZvMerePatience& AFenetre) { AFenetre.SetTexteInfo(ATexte); },
      [&](TypeInfoCreationDiffereeMerePatience& AInfo) {
        AInfo.TexteInfo = ATexte;
        AInfo.TexteInfoModifie = true;
      });
}

void TFabriqueMerePatience::SetValeur(const TGUID& AIdentifiant, Integer AValeur) {
  Transmettre(
      AIdentifiant, [&](TZvMerePatience& AFenetre) { AFenetre.SetValeur(AValeur); },
      [&](TypeInfoCreationDiffereeMerePatience& AInfo) {
        // Only the latest value is kept: 10, 20 then 30 before the first display replays 30 alone.
        AInfo.Valeur = AValeur;
        AInfo.ValeurModifiee = true;
      });
}

void TFabriqueMerePatience::SetValeurMin(const TGUID& AIdentifiant, Integer AValeur) {
  Transmettre(
      AIdentifiant, [&](TZvMerePatience& AFenetre) { AFenetre.SetValeurMin(AValeur); },
      [&](TypeInfoCreationDiffereeMerePatience& AInfo) {
        AInfo.ValeurMin = AValeur;
        // A minimum of 0 equals the field's initial value, so the flag is what gets it replayed.
        AInfo.ValeurMinModifiee = true;
      });
}

void TFabriqueMerePatience::SetValeurMax(const TGUID& AIdentifiant, Integer AValeur) {
  Transmettre(
      AIdentifiant, [&](TZvMerePatience& AFenetre) { AFenetre.SetValeurMax(AValeur); },
      [&](TypeInfoCreationDiffereeMerePatience& AInfo) {
        AInfo.ValeurMax = AValeur;
        AInfo.ValeurMaxModifiee = true;
      });
}

// The record needs no flag here, because Afficher always passes Options to the window's
// constructor.
void TFabriqueMerePatience::SetOptions(const TGUID& AIdentifiant, TZvPatienceOptions AOptions) {
  Transmettre(
      AIdentifiant, [&](TZvMerePatience& AFenetre) { AFenetre.SetOptions(AOptions); },
      [&](TypeInfoCreationDiffereeMerePatience& AInfo) { AInfo.Options = AOptions; });
}

bool TFabriqueMerePatience::Interruption(const TGUID& AIdentifiant) {
  TZvMerePatience* const LFenetre = Fenetre(AIdentifiant);
  // Only existing windows are looked up, so a creation still pending also answers true.
  return !LFenetre || LFenetre->Interruption();
}

void TFabriqueMerePatience::NettoyerInterruption(const TGUID& AIdentifiant) {
  if (TZvMerePatience* const LFenetre = Fenetre(AIdentifiant)) LFenetre->NettoyerInterruption();
}

QRect TFabriqueMerePatience::GetScreenRect(const TGUID& AIdentifiant) {
  TZvMerePatience* const LFenetre = Fenetre(AIdentifiant);
  // The rectangle includes the window's frame; without a window it is a null QRect.
  return LFenetre ? LFenetre->frameGeometry() : QRect();
}

IRef<IFabriqueProgression> CreerFabriqueMerePatience(bool ADifferee) {
  // The GUID-based factory is handed over through its IFabriqueProgressionAsyncLocale interface,
  // and the wrapper returned is what callers use.
  return CreerFabriqueProgression(IRef<IFabriqueProgressionAsyncLocale>(Creer<TFabriqueMerePatience>(ADifferee)));
}

IRef<IProgression> CreerFenetrePatience(TZvPatienceOptions AOptions, const String& ACaption) {
  // With false, Instancier makes a window directly instead of a pending record.
  return CreerFabriqueMerePatience(false)->CreerProgression(AOptions, ACaption);
}
