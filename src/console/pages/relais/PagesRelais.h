#pragma once
// The page tabs of a relay, in the order of the console's vertical bar, each with its caption, icon, page
// factory and the rule that makes it accessible; and the factory of the product's relays that gives each new
// relay its tabs and the display of the messages it sends. Main thread.

#include "fenetres/navigation/GroupesOngletsAffichages.h"
#include "serveurs/serveur/InstanciateurGestionServeurAdministre.h"

class TGestionServeurAdministreRelais;

inline constexpr TChaineRessource Const_AffichageAdministration_RS_AffChoixServeur{
    u"Choix du serveur", u"Const_AffichageAdministration_RS_AffChoixServeur"};
inline constexpr TChaineRessource Const_AffichageAdministration_RS_AffUtilisateurConnectes{
    u"Utilisateurs connectés", u"Const_AffichageAdministration_RS_AffUtilisateurConnectes"};
inline constexpr TChaineRessource Const_AffichageAdministration_RS_AffParametresConnexion{
    u"Paramètres de publication", u"Const_AffichageAdministration_RS_AffParametresConnexion"};
inline constexpr TChaineRessource Const_AffichageAdministration_RS_AffParametresSecurite{
    u"Paramètres de sécurité", u"Const_AffichageAdministration_RS_AffParametresSecurite"};
inline constexpr TChaineRessource Const_AffichageAdministration_RS_AffMiseAJour{
    u"Mise à jour automatique", u"Const_AffichageAdministration_RS_AffMiseAJour"};
inline constexpr TChaineRessource Const_AffichageAdministration_RS_AffAdminDistance{
    u"Administration à distance", u"Const_AffichageAdministration_RS_AffAdminDistance"};

inline constexpr TChaineRessource Const_AffichageAdministration_RS_AffJournal{
    u"Journal des opérations", u"Const_AffichageAdministration_RS_AffJournal"};

// The tabs of ARelais, owned by the collection that the caller owns.
TCollectionAffichage* CreerPagesRelais(TGestionServeurAdministreRelais* ARelais);

// Makes the product's relays, each with its tabs and its message display registered on it.
class TInstanciateurRelaisAvecPages final
    : public TImplemente<TObjetInterfacable, IInstanciateurGestionServeurAdministre> {
  NORVIK_CLASSE(TInstanciateurRelaisAvecPages, TObjetInterfacable);

  explicit TInstanciateurRelaisAvecPages(const IRef<IInstanciateurGestionServeurAdministre>& ARelais)
      : TImplemente(true), FRelais(ARelais) {}

  TPossede<TGestionServeurAdministreSignale> CreerGestionServeur(
      const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AGuid) override;

private:
  IRef<IInstanciateurGestionServeurAdministre> FRelais;
};
