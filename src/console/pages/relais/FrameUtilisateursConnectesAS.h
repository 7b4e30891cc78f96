#pragma once
// The connected-users page of a relay: the list of the sessions connected to it under its title (marked when
// the relay is in exclusive use), refreshed with every pass of the console, and the action through which the
// list disconnects sessions and asks clients for their information. A relay that offers no session service,
// or whose list cannot be read, shows why instead of an empty list. Main thread.

#include "console/affichage/AffichageAS.h"
#include "console/pages/relais/FrameUtilisateursConnectes.h"

class TGestionServeurAdministreRelais;
class TZvCustomPanelTitre;
class TZvLabel;

inline constexpr TChaineRessource UtilisateursConnectes_RS_Titre{u"Liste des utilisateurs connectés",
                                                                 u"UtilisateursConnectes_RS_Titre"};

// Reaches the server's session service at each call, through its interlocutor that serves it.
class TActionUtilisateursConnectesAS final
    : public TImplemente<TObjetInterfacable, IActionAffichageUtilisateurConnecte> {
  NORVIK_CLASSE(TActionUtilisateursConnectesAS, TObjetInterfacable);

  explicit TActionUtilisateursConnectesAS(TGestionServeurAdministreRelais* AServeur)
      : TImplemente(true), FServeur(AServeur) {}

  // Without interlocutor nothing is done; the errors reach the caller.
  void Deconnecter(const TGUID& AIdSession, TypeModeDeconnexionApplicatif AMode) override;
  void SetActualisable(IActualisable* AActualisable) override { FActualisable = AActualisable; }
  // The session that the console holds on this server, so that the console never disconnects itself.
  TGUID GetIdSessionConsole() override;
  void DemanderInfosClients(const TypeSessionsClients& AClients) override;

private:
  TGestionServeurAdministreRelais* FServeur;
  IActualisable* FActualisable = nullptr;
};

// The server's session service; nil without interlocutor. Raises the lookup's error when the interlocutor
// offers none.
IRef<IServiceInfosServeur> ServiceInfosServeur(TGestionServeurAdministreRelais& AServeur);

class TFrameUtilisateursConnectesAS final : public TComposantImplemente<TZvSkinFrame, IActualisable> {
  NORVIK_CLASSE(TFrameUtilisateursConnectesAS, TZvSkinFrame);

  TFrameUtilisateursConnectesAS(TComponent* AOwner, TGestionServeurAdministreRelais* AServeur,
                                const IRef<IGestionColonneApplication>& AGestionColonneApplication);

  void Actualiser() override;

  TFrameUtilisateurConnecte& FrameListe() const { return *FFrameListe; }
  TZvCustomPanelTitre& PanelTitre() const { return *FPanelTitreConnections; }
  // Why the list is empty when it could not be read; hidden otherwise.
  TZvLabel& LabelErreur() const { return *FLabelErreur; }

protected:
  ~TFrameUtilisateursConnectesAS() override;

private:
  void MettreAJourTitre();

  TZvCustomPanelTitre* FPanelTitreConnections;
  TZvLabel* FLabelErreur;
  TFrameUtilisateurConnecte* FFrameListe;
  TGestionServeurAdministreRelais* FServeur;
  // The lookup's error at creation, kept for every refresh.
  String FErreurService;
};

class TInstanciateurUtilisateurConnectesAS final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurUtilisateurConnectesAS, TInstanciateurFrameAS);

  TInstanciateurUtilisateurConnectesAS(TGestionServeurAdministreRelais* AServeur,
                                       const IRef<IGestionColonneApplication>& AGestionColonneApplication);

  TControl* CreerFrame(TComponent* AOwner) override;

protected:
  ~TInstanciateurUtilisateurConnectesAS() override = default;

private:
  IRef<IGestionColonneApplication> FGestionColonneApplication;
};
