#pragma once
// The pseudo-entry of the server bar that holds the list of remotely administered servers: one page, the
// list, always accessible, logged in without a password (the servers of the list ask their own). Created
// without automatic freeing by the product-level application; the set of servers owns it. Main thread only.

#include "serveurs/distants/I_ListeServeursAdministresADistance.h"
#include "serveurs/entite/EntiteAdministrable.h"

inline constexpr TChaineRessource ListeServeursADistance_RS_Libelle{u"Gestion des serveurs distants",
                                                                    u"ListeServeursADistance_RS_Libelle"};
inline constexpr TChaineRessource ListeServeursADistance_RS_Onglet{u"Liste des serveurs",
                                                                   u"ListeServeursADistance_RS_Onglet"};
inline constexpr TChaineRessource ListeServeursADistance_RS_AdministrationADistance{
    u"Administration à distance", u"ListeServeursADistance_RS_AdministrationADistance"};

// The page of the list.
inline const String IdentifiantPageListeServeursADistance = u"LISTESERVEURSADISTANCE"_s;
// The TCP port proposed for a new remote server.
inline constexpr Word PortServeurADistanceParDefaut = 8193;

class TEntiteAdministrableListeServeursADistance final : public TEntiteAdministrable {
  NORVIK_CLASSE(TEntiteAdministrableListeServeursADistance, TEntiteAdministrable);

  // Empty texts take their defaults: the tab's caption, the list's title and the creation row's text.
  TEntiteAdministrableListeServeursADistance(const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
                                             const IRef<IGestionTraitementDiffere>& ADiffere,
                                             const IRef<IInformationApplication>& AInformation,
                                             const IRef<IListeServeursAdministresADistance>& AListe,
                                             Word APortParDefaut = PortServeurADistanceParDefaut,
                                             const String& ALibelleOnglet = String(),
                                             const String& ATitreListe = String(),
                                             const String& ALibelleCreation = String());

  void SetVerrouille(bool AVerrouille) override { FVerrouille = AVerrouille; }
  Integer GetGenreEntree() override { return GenreEntreeListeDistante; }
  String GetLibelleBarre() override;
  bool EstAccessible() override { return true; }
  String GetPageErreur() override { return String(); }
  // No password: the console lock hears that the entry is unlocked.
  bool SeLoguer() override;
  bool EstVerrouillable() override { return false; }

  const IRef<IListeServeursAdministresADistance>& GetListe() const { return FListe; }
  Word GetPortParDefaut() const { return FPortParDefaut; }

protected:
  ~TEntiteAdministrableListeServeursADistance() override { Demanteler(); }

private:
  IRef<IListeServeursAdministresADistance> FListe;
  Word FPortParDefaut;
};
