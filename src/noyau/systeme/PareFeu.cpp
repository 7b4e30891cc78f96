/*
 * Looks up, adds and removes firewall rules as registry values named after the rule, each function
 * opening the key for itself and handing back the first error met.
 */
#include "noyau/systeme/PareFeu.h"

#include "plateforme/Registre.h"

#include <cerrno>

bool RegleParFeuExiste(const String& ANom) {
  TCleRegistre Cle;
  TValeurRegistre Valeur;
  return Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleReglesPareFeu, false, false) == 0 &&
         Cle.LireValeur(ANom, Valeur) == 0;
}

int AjouterRegleParFeu(const String& ANom, const String& AApplication) {
  // Only the name is compared, so a rule for another application also answers 0.
  if (RegleParFeuExiste(ANom)) return 0;
  TCleRegistre Cle;
  if (const int Erreur = Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleReglesPareFeu, true, true)) return Erreur;
  return Cle.EcrireValeur(ANom, TValeurRegistre::Chaine(u"v2.30|Action=Allow|Active=TRUE|Dir=In|App="_s + AApplication +
                                                        u"|Name="_s + ANom + u'|'));
}

int SupprimerRegleParFeu(const String& ANom) {
  TCleRegistre Cle;
  if (const int Erreur = Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleReglesPareFeu, true, false)) return Erreur;
  if (const int Erreur = Cle.SupprimerValeur(ANom)) return Erreur;
  // Reached only once the rule is deleted; the answer stays 0 whatever becomes of the key.
  Cle.SupprimerSiVide();
  return 0;
}
