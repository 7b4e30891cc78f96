#pragma once
// The rows of the remote-server list page: one per server of the persisted remote-server list, shown by name
// without regard to case. The rows are read from the persisted list and hold no settings of their own. Main
// thread only.

#include "listes/listes/tables/TableAff.h"
#include "serveurs/distants/I_ListeServeursAdministresADistance.h"

#include <boost/describe/class.hpp>

inline constexpr TChaineRessource ListeServeursADistance_RS_ColonneNom{u"Nom", u"ListeServeursADistance_RS_ColonneNom"};
inline constexpr TChaineRessource ListeServeursADistance_RS_ColonneNomDomaine{
    u"Nom domaine", u"ListeServeursADistance_RS_ColonneNomDomaine"};
inline constexpr TChaineRessource ListeServeursADistance_RS_ColonnePort{u"Port",
                                                                        u"ListeServeursADistance_RS_ColonnePort"};
inline constexpr TChaineRessource ListeServeursADistance_RS_ColonneDescription{
    u"Description", u"ListeServeursADistance_RS_ColonneDescription"};

// The columns of the page.
inline constexpr Integer ColonneServeurNom = 1;
inline constexpr Integer ColonneServeurNomDomaine = 2;
inline constexpr Integer ColonneServeurPort = 3;
inline constexpr Integer ColonneServeurDescription = 4;

struct TypeAffServeurADistance {
  // The rank the table gives the row, also its reference.
  Integer FValeurTri = 0;
  String Nom;
  String NomDomaine;
  Word Port = 0;
  String Description;
  // The server's identifier in the persisted list.
  String IdentifiantUnique;
};
BOOST_DESCRIBE_STRUCT(TypeAffServeurADistance, (), (FValeurTri, Nom, NomDomaine, Port, Description, IdentifiantUnique))

// Field to field, the retained address aside.
TypeAffServeurADistance AffServeurDepuis(const TypeServeurAdministreADistance& AServeur);
TypeServeurAdministreADistance ServeurDepuis(const TypeAffServeurADistance& AServeur);
// The column's title; empty for any other column.
String TitreColonneServeur(Integer AColonne);

class TTableAffServeurADistance final : public TTableAff<TypeAffServeurADistance> {
  NORVIK_CLASSE(TTableAffServeurADistance, TTableAff<TypeAffServeurADistance>);

  explicit TTableAffServeurADistance(const IRef<IListeServeursAdministresADistance>& AListe);

  // Empties the rows and adds one per persisted server, in the list's order.
  void Charger();
  // Adds the record as a new article when ANumero is 0, else replaces the article's content.
  void AjouterOuModifier(const TypeAffServeurADistance& AServeur, Cardinal& ANumero);

  Cardinal GetReference(const TypeAffServeurADistance& AServeur) const override {
    return Cardinal(AServeur.FValeurTri);
  }
  void EcrireReference(TypeAffServeurADistance& AServeur, Cardinal AReference) const override {
    AServeur.FValeurTri = Integer(AReference);
  }
  Integer Comparer(const TypeAffServeurADistance& A, const TypeAffServeurADistance& B) override;
  String GetTexte(Integer AColonne, const TypeAffServeurADistance& AServeur) override;

protected:
  ~TTableAffServeurADistance() override = default;

private:
  IRef<IListeServeursAdministresADistance> FListe;
};
