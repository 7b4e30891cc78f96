#pragma once
// The servers of other machines that the console administers, kept in the console's parameter file, and the
// subscribers told of each entry added, modified or removed.

#include "communication/adresses/AdressesSocket.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource ListeServeursADistance_RS_Introuvable{u"Serveur administre à distance introuvable",
                                                                        u"ListeServeursADistance_RS_Introuvable"};
inline constexpr TChaineRessource ListeServeursADistance_RS_EntreeRefusee_DSS{
    u"Le serveur à distance n° %d (« %s ») est ignoré et gardé tel quel dans les paramètres : %s",
    u"ListeServeursADistance_RS_EntreeRefusee_DSS"};

struct TypeServeurAdministreADistance {
  // A GUID text made when the entry is created or read: never stored, so it changes at every start.
  String Identifiant;
  // Host name or IP address as typed.
  String AdresseServeur;
  Word PortServeur = 0;
  String Nom;
  String Description;
  // An address kept with the entry; family AF_UNSPEC when none.
  TAdresseSocket AdresseIPRetenue{};
};

NORVIK_INTERFACE_INVOCABLE(IAbonneListeServeursAdministresADistance, "{931D1BB9-C5FA-404F-97E6-6946C39A2DA5}",
                           (void, SurAjoutServeurAdministreADistance, (const String&, AIdentifiant))         //
                           (void, SurModificationServeurAdministreADistance, (const String&, AIdentifiant))  //
                           (void, SurSuppressionServeurAdministreADistance, (const String&, AIdentifiant)));

struct IListeServeursAdministresADistance : IInterface {
  static constexpr TGUID IID = TGUID::De("{375DB9FC-994A-450B-ABFD-84B831EA04AC}");

  // A copy, in list order.
  virtual QList<TypeServeurAdministreADistance> GetServeurs() = 0;
  // Exception(ListeServeursADistance_RS_Introuvable) when no entry has that identifier.
  virtual TypeServeurAdministreADistance GetServeur(const String& AIdentifiant) = 0;
  // Appends the entry under a new identifier, writes the list and tells the subscribers; the identifier.
  virtual String AjouterServeur(const TypeServeurAdministreADistance& AServeur) = 0;
  // A new address or port is a removal then an addition under a new identifier, both deferred to the main
  // loop; other changes are stored at once and keep the identifier and the retained address.
  virtual void ModifierServeur(const String& AIdentifiant, const TypeServeurAdministreADistance& AServeur) = 0;
  // Nothing for an unknown identifier.
  virtual void SupprimerServeur(const String& AIdentifiant) = 0;
  virtual bool GetActive() = 0;
  virtual void SetActive(bool AActive) = 0;
  virtual QList<Word> GetPortsInterdits() = 0;
  virtual TInvocateurMultiple<IAbonneListeServeursAdministresADistance> GetAbonnes() = 0;
  // The entries refused when the list was read, one message each (ListeServeursADistance_RS_EntreeRefusee_DSS).
  virtual QStringList GetEntreesRefusees() = 0;

protected:
  ~IListeServeursAdministresADistance() = default;
};
