#include "noyau/threads/FabriqueProgression.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Guid.h"

#include <limits>

TProgressionFabriqueAsync::TProgressionFabriqueAsync(const IRef<IFabriqueProgressionAsync>& AFabrique,
                                                     TZvPatienceOptions AOptions, const String& ATitre)
    : TImplemente(true), FIdentifiant(CreateGUID()), FFabrique(AFabrique) {
  Supports(FFabrique, FFabriqueLocale);
  FOptions = OptionsPossibles(AOptions);
  FFabrique->Instancier(FIdentifiant, FOptions, ATitre);
}

TProgressionFabriqueAsync::~TProgressionFabriqueAsync() { FFabrique->Liberer(FIdentifiant); }

TZvPatienceOptions TProgressionFabriqueAsync::OptionsPossibles(TZvPatienceOptions AOptions) const {
  if (!FFabriqueLocale) AOptions.Exclude(TZvPatienceOption::ZVPOAvecInterruption);
  return AOptions;
}

bool TProgressionFabriqueAsync::Interrompu() {
  return FAffiche && FFabriqueLocale && FFabriqueLocale->Interruption(FIdentifiant);
}

void TProgressionFabriqueAsync::NettoyerInterruption() {
  if (FFabriqueLocale) FFabriqueLocale->NettoyerInterruption(FIdentifiant);
}

void TProgressionFabriqueAsync::SetChangeTitre(const String& ATexte) {
  FFabrique->SetChangeTitre(FIdentifiant, ATexte);
}

void TProgressionFabriqueAsync::SetTexteInfo(const String& ATexte) { FFabrique->SetTexteInfo(FIdentifiant, ATexte); }

void TProgressionFabriqueAsync::SetValeur(Integer AValeur) {
  bool SurBorne = false;
  if (!Infinie()) {
    if (AValeur <= FValeurMin) {
      AValeur = FValeurMin;
      SurBorne = true;
    } else if (AValeur >= FValeurMax) {
      AValeur = FValeurMax;
      SurBorne = true;
    }
  }
  FValeur = AValeur;
  if (AValeur == FDerniereValeurEnvoyee) return;
  const Int64 Maintenant = THorlogeApplication::Maintenant();
  if (!SurBorne && Maintenant < FProchainEnvoi) return;
  FProchainEnvoi = Maintenant + DelaiEntreValeursMs;
  FDerniereValeurEnvoyee = AValeur;
  FFabrique->SetValeur(FIdentifiant, AValeur);
}

Integer TProgressionFabriqueAsync::GetValeurMin() { return Infinie() ? 0 : FValeurMin; }

void TProgressionFabriqueAsync::SetValeurMin(Integer AValeur) {
  if (AValeur == FValeurMin || Infinie()) return;
  FValeurMin = AValeur;
  if (FValeur < AValeur) FValeur = AValeur;
  FFabrique->SetValeurMin(FIdentifiant, AValeur);
}

Integer TProgressionFabriqueAsync::GetValeurMax() {
  return Infinie() ? std::numeric_limits<Integer>::max() : FValeurMax;
}

void TProgressionFabriqueAsync::SetValeurMax(Integer AValeur) {
  if (AValeur == FValeurMax || Infinie()) return;
  FValeurMax = AValeur;
  if (FValeur > AValeur) FValeur = AValeur;
  FFabrique->SetValeurMax(FIdentifiant, AValeur);
}

void TProgressionFabriqueAsync::Avancer(Integer APas) {
  SetValeur(FOptions.Contient(TZvPatienceOption::ZVPODecroissant) ? FValeur - APas : FValeur + APas);
}

void TProgressionFabriqueAsync::SetOptions(TZvPatienceOptions AOptions) {
  AOptions = OptionsPossibles(AOptions);
  if (AOptions == FOptions) return;
  FOptions = AOptions;
  FFabrique->SetOptions(FIdentifiant, AOptions);
}

QRect TProgressionFabriqueAsync::GetScreenRect() {
  return FFabriqueLocale ? FFabriqueLocale->GetScreenRect(FIdentifiant) : QRect();
}

void TProgressionFabriqueAsync::Afficher() {
  if (FAffiche) return;
  FAffiche = true;
  FFabrique->Afficher(FIdentifiant);
}

void TProgressionFabriqueAsync::Masquer() {
  if (!FAffiche) return;
  FAffiche = false;
  FFabrique->Masquer(FIdentifiant);
}

IRef<IProgression> TFabriqueProgression::CreerProgression(TZvPatienceOptions AOptions, const String& ATitre) {
  return IRef<IProgression>(Creer<TProgressionFabriqueAsync>(FFabrique, AOptions, ATitre));
}

IRef<IFabriqueProgression> CreerFabriqueProgression(const IRef<IFabriqueProgressionAsync>& AFabrique) {
  return IRef<IFabriqueProgression>(Creer<TFabriqueProgression>(AFabrique));
}
