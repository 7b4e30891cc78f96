#pragma once
// The content of the remote-server list page: every addition, cell edit and removal is written at once to
// the persisted remote-server list, whose subscribers (the set of servers) update the server bar; the rows
// then show what the list holds. Main thread only.

#include "console/distants/TableAffServeurADistance.h"
#include "listes/selection/ZvSelecAff.h"

class TEntiteAdministrable;

inline constexpr TChaineRessource ListeServeursADistance_RS_NomDejaUtilise{u"Ce nom est déjà utilisé dans la liste !",
                                                                           u"ListeServeursADistance_RS_NomDejaUtilise"};
inline constexpr TChaineRessource ListeServeursADistance_RS_CreationImpossible{
    u"Création impossible !", u"ListeServeursADistance_RS_CreationImpossible"};
inline constexpr TChaineRessource ListeServeursADistance_RS_ConfirmerSuppression{
    u"Confirmez-vous la suppression de l'administration à distance de ce serveur ?",
    u"ListeServeursADistance_RS_ConfirmerSuppression"};

// The longest texts of the in-place entries.
inline constexpr Integer LongueurMaxNomServeur = 100;
inline constexpr Integer LongueurMaxNomDomaine = 255;
inline constexpr Integer LongueurMaxDescription = 255;

class TContenuServeursADistance final : public TContenuSelecAff<TypeAffServeurADistance> {
  NORVIK_CLASSE(TContenuServeursADistance, TContenuSelecAff<TypeAffServeurADistance>);

  // Owns ATable; AListe is the persisted list that ATable shows.
  TContenuServeursADistance(TTableAffServeurADistance* ATable, TEntiteAdministrable* AEntite,
                            const IRef<IListeServeursAdministresADistance>& AListe, Word APortParDefaut);

  TTableAffServeurADistance* GetTableServeurs() const { return FTableServeurs; }
  // The content writes to the persisted list: what the list tells now is its own doing.
  bool EcritureEnCours() const { return FEcritures > 0; }

  // Switches the console to the selected server, when exactly one row is selected.
  void AdministrerSelection(TListeSelec* AListe);

  bool GererException(Integer AGenre, const Exception& AErreur) override;
  // Removes the selected server after the user's yes and reloads the rows; always false: the list itself
  // deletes nothing.
  bool ConfirmerSuppression(TListeSelec* AListe, const QList<Integer>& ALignes) override;
  bool AutoriserSuppression(TListeSelec* AListe, const QList<Integer>& ALignes, String& AMessage) override;
  String GetTitre(TListeSelec* AListe, Integer AColonne, TypeLigneTitre ALigne) override;

  void InitialiserNouveau(TypeAffServeurADistance& AServeur) override { AServeur.Port = FPortParDefaut; }
  void Ajouter(const TypeAffServeurADistance& AServeur, Cardinal& AArticle) override;
  void ModifierColonne(Cardinal AArticle, const TypeAffServeurADistance& AServeur, Integer AColonne) override;
  bool Saisir(TListeSelec* AListe, TypeModeEditionSelec AMode, Integer AColonne, Integer& ALigne,
              TypeAffServeurADistance& AServeur) override;

protected:
  ~TContenuServeursADistance() override = default;

private:
  bool SaisirTexte(TListeSelec* AListe, Integer AColonne, String& AValeur);

  TTableAffServeurADistance* FTableServeurs;  // owned by the base
  TEntiteAdministrable* FEntite;
  IRef<IListeServeursAdministresADistance> FListe;
  Word FPortParDefaut;
  Integer FEcritures = 0;
};
