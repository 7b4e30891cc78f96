#pragma once
// The server bar: the column at the left of the main window, one entry per administered server sorted by
// label (case ignored), under an optional entry for the remote-server list. A click selects an entry for the
// whole console: the set's subscribers are told. Each server entry shows the server's icon, label and state,
// and offers to remove the server from its context menu, with the shield when that removes a system service
// and the user is not an administrator. Two arrow buttons scroll the entries when they do
// not fit. Main thread only.

#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "vcl/composants/Component.h"
#include "vcl/controles/Controls.h"

#include <map>

class TBarreServeursAdministrables;
class TGraphic;
class TImageList;
class TZvFlatBoutonImage;
class TZvLabel;
class TZvPopupMenu;

inline constexpr TChaineRessource BarreServeurs_RS_ModifierLibelles{u"Modifier les libellés ...",
                                                                    u"BarreServeurs_RS_ModifierLibelles"};
inline constexpr TChaineRessource BarreServeurs_RS_Supprimer{u"Supprimer", u"BarreServeurs_RS_Supprimer"};

// Margins of the entry's parts, at 96 DPI.
inline constexpr Integer MargeHautIcone = 10;
inline constexpr Integer MargeGaucheLibelle = 2;
inline constexpr Integer MargeHautLibelle = 3;
inline constexpr Integer MargeIconeEtat = 3;
inline constexpr Integer TailleIconeParDefaut = 48;
// Space between two entries.
inline constexpr Integer EcartEntrees = 5;

// One entry of the bar. Its icon and state icon are pictures of the application's image cache, drawn by the
// entry; without the cache, or for a name it lacks, the icon takes 48 × 48 and the state icon no room.
class TCustomControleServeurAdministrable : public TCustomControl {
  NORVIK_CLASSE(TCustomControleServeurAdministrable, TCustomControl);

  explicit TCustomControleServeurAdministrable(TComponent* AOwner);

  void Configurer(TBarreServeursAdministrables* ABarre, TEntiteAdministrable* AEntite, const String& AIcone,
                  const TJeuxCouleurs& AJeuxCouleurs, TColor ACouleurSelection);
  TEntiteAdministrable* GetEntite() const { return FEntite; }
  bool GetSelectionne() const { return FSelectionne; }
  // The background and the highlight follow.
  void SetSelectionne(bool AValeur);
  String GetLibelle() const;
  String GetTexteEtat() const;
  // Black and bold when active, white and regular otherwise.
  void MettreEnEvidence(bool AActif);
  // Sizes the entry to its parent's width and places its parts; nothing without a parent.
  void Agencer();

protected:
  ~TCustomControleServeurAdministrable() override = default;

  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Click() override;

  TZvLabel* FLibelle;
  TZvLabel* FTexteEtat;
  bool FAvecEtat = false;
  // Empty: no state icon.
  String FIconeEtat;

private:
  TGraphic* FImage = nullptr;
  TJeuxCouleurs FJeuxCouleurs;
  TColor FCouleurSelection = clNone;
  TBarreServeursAdministrables* FBarre = nullptr;
  TEntiteAdministrable* FEntite = nullptr;
  bool FSelectionne = false;
};

// The entry of a server, following its notifications.
class TControleServeurAdministrable final
    : public TComposantImplemente<TCustomControleServeurAdministrable, IAbonneGestionServeurAdministre> {
  NORVIK_CLASSE(TControleServeurAdministrable, TCustomControleServeurAdministrable);

  TControleServeurAdministrable(TComponent* AOwner, TBarreServeursAdministrables* ABarre,
                                TGestionServeurAdministre* AServeur, const TJeuxCouleurs& AJeuxCouleurs,
                                TColor ACouleurSelection);

  TGestionServeurAdministre* GetGestionServeur() const { return FGestionServeur; }
  // Hint, label and state from the server.
  void ActualiserLibelles();
  // The context menu's command: a local server only while it is out of reach.
  bool PeutSupprimer() const;
  // Its items are enabled as it opens: the labels of a server within reach, the removal as above, which shows
  // the bar's shield for a local server whose system service is installed.
  TZvPopupMenu& MenuContextuel() const { return *FMenuContextuel; }

  void SurSignalement(IRef<IGestionServeurAdministre> AServeur) override;
  void SurChangementEtat(IRef<IGestionServeurAdministre> AServeur) override;
  void SurModificationLibelles(IRef<IGestionServeurAdministre> AServeur) override;

protected:
  ~TControleServeurAdministrable() override;

  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;

private:
  TGestionServeurAdministre* FGestionServeur;
  TZvPopupMenu* FMenuContextuel;
};

// The entry of the remote-server list: no state, its label on several lines.
class TControleInstanciateurServeur final : public TCustomControleServeurAdministrable {
  NORVIK_CLASSE(TControleInstanciateurServeur, TCustomControleServeurAdministrable);

  using TCustomControleServeurAdministrable::TCustomControleServeurAdministrable;

  // On several lines; no hint.
  void SetLibelle(const String& ALibelle);

protected:
  ~TControleInstanciateurServeur() override = default;
};

// Labels compared under the user's collation, case ignored: -1, 0 or 1.
Integer ComparerControlesServeurAdministrable(const TCustomControleServeurAdministrable& AGauche,
                                              const TCustomControleServeurAdministrable& ADroite);

class TBarreServeursAdministrables final : public TComposantImplemente<TWinControl, IAbonneGestionServeursAdministres> {
  NORVIK_CLASSE(TBarreServeursAdministrables, TWinControl);

  explicit TBarreServeursAdministrables(TComponent* AOwner);

  // Once: the entries of the set's servers and of its remote-server list, then the set's notifications.
  // AOcculterModificationLibelles: the servers' menus offer no label editing. AHautDebut: the top of the first
  // entry.
  void Initialiser(const TJeuxCouleurs& AJeuxCouleurs, TColor ACouleurFond,
                   const IRef<IGestionServeursAdministres>& AGestionServeurs,
                   const IRef<IGestionTraitementDiffere>& ATraitementDiffere, bool AOcculterModificationLibelles,
                   Integer AHautDebut);

  void SurAjoutServeur(TGestionServeurAdministre* AGestion) override;
  void SurSuppressionServeur(TGestionServeurAdministre* AGestion) override;
  // Selects the new server's entry without telling anyone again.
  void SurChangementServeurActif(TEntiteAdministrable* AAncienneGestion, TEntiteAdministrable* ANouvelleGestion,
                                 bool ADeverrouiller) override;

  // Labels and state of the server's entry, when it has one.
  void ActualiserServeur(const String& AIdentifiant);
  // Removes the server later, from the main loop's queue, after the set's question.
  void DemanderSuppression(TGestionServeurAdministre* AGestion);
  // Every entry gets its selection; with ANotifier, the set's subscribers are told of the change.
  void Selectionner(TCustomControleServeurAdministrable* AControle, bool ANotifier);
  // Places the visible entries and the arrows; selects the first entry when none is.
  void Agencer();
  // -1 for the upper arrow, +1 for the lower one.
  void Defiler(Integer APas);

  // The server entries in label order.
  std::vector<TControleServeurAdministrable*> GetControlesTries() const;
  TControleInstanciateurServeur* GetControleInstanciateur() const { return FControleInstanciateur; }
  TControleServeurAdministrable* GetControle(const String& AIdentifiant) const;
  TZvFlatBoutonImage* GetFlecheHaut() const { return FFlecheHaut; }
  TZvFlatBoutonImage* GetFlecheBas() const { return FFlecheBas; }
  Integer GetPremierVisible() const { return FPremierVisible; }
  // The shield as picture 0 of the entries' context menus; nil for an administrator or without a shield.
  TImageList* GetImagesElevation() const { return FImagesElevation; }
  bool GetOcculterModificationLibelles() const { return FOcculterModificationLibelles; }

protected:
  ~TBarreServeursAdministrables() override;

  void Resize() override;

private:
  void AjouterControle(TGestionServeurAdministre* AServeur, bool ASelectionner);
  void CreerControleInstanciateur(bool ASelectionner);

  TControleInstanciateurServeur* FControleInstanciateur = nullptr;
  // By the server's unique identifier; the bar owns the entries as their Qt parent.
  std::map<String, TControleServeurAdministrable*> FControles;
  TJeuxCouleurs FJeuxCouleurs;
  TColor FCouleurFond = clNone;
  IRef<IGestionServeursAdministres> FGestionServeurs;
  IRef<IGestionTraitementDiffere> FTraitementDiffere;
  Integer FHautDebut = 0;
  bool FOcculterModificationLibelles = false;
  TZvFlatBoutonImage* FFlecheHaut;
  TZvFlatBoutonImage* FFlecheBas;
  Integer FPremierVisible = 0;
  TImageList* FImagesElevation;
};
