#pragma once
// The data-server choice page of a relay: the address and TCP port of the data server it connects to, the
// search for data servers on the school's network, and the relay's connection button. The page keeps no
// value: it shows the connection manager's last fetch and sends each change through it. Main thread.

#include "console/affichage/AffichageAS.h"

#include "fenetres/fenetres/ZvFrame.h"
#include "gui/serveurs/Frame_ConnexionServeurAvecDecouverte.h"
#include "noyau/interfaces/I_Actualisable.h"

class TGestionServeurAdministreRelais;
class TZvButton;
class TZvCustomPanelTitre;
class TZvLabel;
class TZvCustomSkinPanel;
struct IGestionConnexionServeur;

inline constexpr TChaineRessource ChoixServeur_RS_Titre{u"Choix du serveur", u"ChoixServeur_RS_Titre"};
inline constexpr TChaineRessource ChoixServeur_RS_AdresseIp{u"Adresse IP ou nom de domaine",
                                                            u"ChoixServeur_RS_AdresseIp"};
inline constexpr TChaineRessource ChoixServeur_RS_PortTcp{u"Port TCP", u"ChoixServeur_RS_PortTcp"};
inline constexpr TChaineRessource ChoixServeur_RS_Recherche{u"Recherche du serveur sur le réseau de l'établissement",
                                                            u"ChoixServeur_RS_Recherche"};
inline constexpr TChaineRessource ChoixServeur_RS_AccesDirect{u"Connexion directe au serveur",
                                                              u"ChoixServeur_RS_AccesDirect"};

// A refresh of the pages this long after an entry or a search, at this interval, so that the relay's new
// state shows before the periodic pass.
inline constexpr Integer DureeSuiviChoixServeur = 4000;
inline constexpr Integer IntervalleSuiviChoixServeur = 400;

// What the search of the page accepts: the version numbers compared, the products and the kinds of server.
struct TypeCriteresChoixServeur {
  Integer NombreNumerosVersion = 3;
  Cardinal ProduitsAcceptes = 0;
  Cardinal GenresAcceptes = 0;
};

class TFrameASChoixServeur : public TComposantImplemente<TZvSkinFrame, IActualisable> {
  NORVIK_CLASSE(TFrameASChoixServeur, TZvSkinFrame);

  // AAvecNomBase: the search window lists the base names; empty texts keep the window's own.
  TFrameASChoixServeur(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                       const TypeCriteresChoixServeur& ACriteres, bool AAvecNomBase, const String& ACaption,
                       const String& AInstruction);

  virtual void InitialiserLibelles() = 0;
  virtual void SurChangementAdresse(const String& AAdresse) = 0;
  virtual void SurChangementPort(Word APort) = 0;
  // The fields, enabled only while the relay neither serves nor tries to reach a data server.
  void Actualiser() override = 0;

  TFrame_ConnexionServeurAvecDecouverte& FrameConnexion() const { return *FFrameConnexion; }
  TZvButton& BtnDeconnecter() const { return *FBtnDeconnecter; }
  TZvCustomPanelTitre& PanelTitre() const { return *FPanelTitreChoixServeur; }
  TZvLabel& LabelAccesDirect() const { return *FLabelAccesDirect; }

protected:
  ~TFrameASChoixServeur() override;

  TGestionServeurAdministreRelais* GetEntite() const { return FEntite; }

private:
  void PanelParametreConnexionServeurPostInitSkinData(TObject* ASender);

  TZvCustomSkinPanel* FPanelParametreConnexionServeur;
  TZvCustomPanelTitre* FPanelTitreChoixServeur;
  TZvLabel* FLabelAccesDirect;
  TZvButton* FBtnDeconnecter;
  TZvCustomSkinPanel* FPnlConfigurationControleur;
  TFrame_ConnexionServeurAvecDecouverte* FFrameConnexion;
  TGestionServeurAdministreRelais* FEntite;
};

// The page of the relay's data server, through its connection manager.
class TFrameASChoixServeurDonnees final : public TFrameASChoixServeur {
  NORVIK_CLASSE(TFrameASChoixServeurDonnees, TFrameASChoixServeur);

  TFrameASChoixServeurDonnees(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                              const TypeCriteresChoixServeur& ACriteres);

  void InitialiserLibelles() override;
  void SurChangementAdresse(const String& AAdresse) override;
  void SurChangementPort(Word APort) override;
  void Actualiser() override;

protected:
  ~TFrameASChoixServeurDonnees() override = default;

private:
  IGestionConnexionServeur* FGestionConnexion;
};

class TInstanciateurChoixServeurAS final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurChoixServeurAS, TInstanciateurFrameAS);

  TInstanciateurChoixServeurAS(TGestionServeurAdministreRelais* AEntite, const TypeCriteresChoixServeur& ACriteres);

  TControl* CreerFrame(TComponent* AOwner) override;

protected:
  ~TInstanciateurChoixServeurAS() override = default;

private:
  TypeCriteresChoixServeur FCriteres;
};
