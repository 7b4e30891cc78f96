/*
 * Keeps a table of wait windows keyed by GUID and applies the server's notices to them. Each
 * notice first stamps the clock, even when it then has no effect, so a refused or unknown window
 * still counts as a sign of life. Permission is asked only when a window is created; later notices
 * just need the GUID to be in the table.
 */
#include "serveurs/serveur/ProgressionsServeur.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/dialogues/I_ApplicationServeurs.h"
#include "serveurs/entite/EntiteAdministrable.h"

#include <algorithm>

// Looks up with find, since operator[] would insert an empty entry. The pointer is borrowed: it
// holds only while the table keeps that entry.
IProgression* TProgressionsServeur::Fenetre(const TGUID& AIdentifiant) const {
  const auto Trouvee = FFenetres.find(AIdentifiant);
  return Trouvee == FFenetres.end() ? nullptr : Trouvee->second.Get();
}

bool TProgressionsServeur::UneFenetreAffichee() const {
  return std::ranges::any_of(FFenetres, [](const auto& AFenetre) { return AFenetre.second->EstAffiche(); });
}

void TProgressionsServeur::NoterAvis() { FDernierAvis = THorlogeApplication::Maintenant(); }

void TProgressionsServeur::Instancier(const TGUID& AIdentifiant, TZvPatienceOptions AOptions, const String& ATitre) {
  NoterAvis();

  if (!FAutorise()) return;
  // A known GUID passes even when the table is full, because replacing adds no entry: with 8
  // windows open, a ninth GUID is dropped but any of the 8 can be renewed.
  if (!FFenetres.contains(AIdentifiant) && FFenetres.size() >= NombreMaxFenetresProgression) return;
  const auto Application = TSingletonDictionnaireExtensions::Get<IApplicationServeurs>(true);
  if (!Application) return;
  // The right side is evaluated first, so a creation that throws leaves no empty entry behind.
  FFenetres[AIdentifiant] = Application->CreerFenetrePatience(AOptions, ATitre);
}

void TProgressionsServeur::Liberer(const TGUID& AIdentifiant) {
  NoterAvis();
  FFenetres.erase(AIdentifiant);
}

void TProgressionsServeur::Afficher(const TGUID& AIdentifiant) {
  NoterAvis();

  IProgression* const LFenetre = Fenetre(AIdentifiant);
  // A refused display is not remembered here: the window stays in the table, hidden, and still
  // takes new texts and values.
  if (!LFenetre || !FEntite->EstActualisationActive()) return;
  const auto Application = TSingletonDictionnaireExtensions::Get<IApplicationServeurs>(true);
  if (Application && !Application->EstMinimisee()) LFenetre->Afficher();
}

void TProgressionsServeur::Masquer(const TGUID& AIdentifiant) {
  NoterAvis();

  IProgression* const LFenetre = Fenetre(AIdentifiant);
  if (!LFenetre) return;
  LFenetre->Masquer();
  // Runs even if the window was never shown, but not for an unknown GUID.
  FEntite->ForcerActualisation(true, 0, 0);
}

void TProgressionsServeur::SetChangeTitre(const TGUID& AIdentifiant, const String& ATexte) {
  NoterAvis();

  if (IProgression* const LFenetre = Fenetre(AIdentifiant)) LFenetre->SetChangeTitre(ATexte);
}

void TProgressionsServeur::SetTexteInfo(const TGUID& AIdentifiant, const String& ATexte) {
  NoterAvis();

  if (IProgression* const LFenetre = Fenetre(AIdentifiant)) LFenetre->SetTexteInfo(ATexte);
}

void TProgressionsServeur::SetValeur(const TGUID& AIdentifiant, Integer AValeur) {
  NoterAvis();

  if (IProgression* const LFenetre = Fenetre(AIdentifiant)) LFenetre->SetValeur(AValeur);
}

void TProgressionsServeur::SetValeurMin(const TGUID& AIdentifiant, Integer AValeur) {
  NoterAvis();

  if (IProgression* const LFenetre = Fenetre(AIdentifiant)) LFenetre->SetValeurMin(AValeur);
}

void TProgressionsServeur::SetValeurMax(const TGUID& AIdentifiant, Integer AValeur) {
  NoterAvis();

  if (IProgression* const LFenetre = Fenetre(AIdentifiant)) LFenetre->SetValeurMax(AValeur);
}

void TProgressionsServeur::SetOptions(const TGUID& AIdentifiant, TZvPatienceOptions AOptions) {
  NoterAvis();

  if (IProgression* const LFenetre = Fenetre(AIdentifiant)) LFenetre->SetOptions(AOptions);
}
