#pragma once
// The console level of the application: the administration console's services (parameter files, deferred
// treatments, HTTP sessions, the remote-server list, the set of administered servers, the instance control,
// the console lock, the dialogs of the server objects), the remote-administration switches of the command
// line, and the main window. The product level gives the look and the server factory. Main thread only.
//
// Command line: -AdminDistance -AdresseServeur ADRESSE -PortServeur PORT administers that one server.

#include "console/application/ApplicationCommuneGraphique.h"
#include "console/fenetres/Type_PersonnalisationAffichage.h"

#include "application/PersistanceParametresApplicatif.h"

#include <QList>

class TFormePrincipaleAdminServeur;

inline constexpr TChaineRessource ApplicationAdminServeur_RS_PortServeurHorsLimites_S{
    u"PortServeur : '%s' n'est pas un port TCP (0 à 65535)", u"ApplicationAdminServeur_RS_PortServeurHorsLimites_S"};

// The target of the command line; empty unless "AdminDistance", "AdresseServeur" and "PortServeur" are all
// given. A port that is not a number, or outside 0 to 65535, raises the conversion error.
TypeInfosAdministrationADistance LireAdministrationADistance();

class TApplicationAdminServeur : public TApplicationCommuneGraphique {
  NORVIK_CLASSE(TApplicationAdminServeur, TApplicationCommuneGraphique);

  // APortsInterdits: the TCP ports that the remote-server list refuses.
  TApplicationAdminServeur(const IRef<IInformationApplication>& AInformationApplication,
                           const IRef<IContexteExecution>& AContexteExecution, const QList<Word>& APortsInterdits);

  // From CreerFichePrincipale to LibererFenetrePrincipale; nullptr outside.
  TFormePrincipaleAdminServeur* GetFormePrincipale() const { return FFormePrincipale; }

protected:
  ~TApplicationAdminServeur() override;

  void Initialiser() override;
  void Finaliser() override;
  // Nil when the instance control refuses this instance: the first one is asked to come forward, and the
  // application ends without a message.
  TCustomForm* CreerFichePrincipale() override;
  void LibererFenetrePrincipale() override;

  // The product's look and server factory; AADistance: the remote-server list is in remote mode.
  virtual void PersonnaliserAffichage(bool AADistance, TypePersonnalisationAffichage& APersonnalisation,
                                      TypePersonnalisationInstanciationServeursAdministres& AInstanciation) = 0;
  // The entry of the remote-server list in the server bar, when the product has one; nil here.
  virtual TPossede<TEntiteAdministrable> PersonnaliserInstanciateurServeurs(bool AADistance);

  // The mail road, whose units lie in a library above this one; nothing here. The Internet-settings store is
  // registered with its editor just after the HTTP sessions and removed just before them; the sending-method
  // manager is given to it once the main window is made and taken back before the window goes.
  virtual void EnregistrerParametresInternet() {}
  virtual void RetirerParametresInternet() {}
  virtual void BrancherEnvoiEMails() {}
  virtual void DebrancherEnvoiEMails() {}

  // The parameter file named after the executable; from Initialiser.
  IRef<IPersistanceParametresApplicatif> GetParametresApplication() const;

private:
  const QList<Word> FPortInterdits;
  TypePersonnalisationAffichage FPersonnalisationAffichage;
  TypePersonnalisationInstanciationServeursAdministres FPersonnalisationInstanciationServeursAdministres;
  TFormePrincipaleAdminServeur* FFormePrincipale = nullptr;
  bool FADistance = false;
  IRef<IPersistanceParametresApplicatifPartages> FParametresApplication;
};
