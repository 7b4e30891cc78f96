#pragma once
// The column information from which the application's list columns derive: bound to the grid of a skinned
// list, made by one of five virtual construction operations run on a new column, so that a column class can be
// built by class reference from a name and explicit titles and widths, a number of characters, or a
// column-display utility. The first three register the column with the list's grid, which then owns it; the
// last two leave the registration to their caller. Main thread only.

#include "listes/listes/colonnes/I_UtilitaireAffichageColonne.h"
#include "listes/listes/grille/InfoColonne.h"

#include <QHash>

class TNorvikListe;
class TZvSkinListe;

// The objects a column may use, by class.
using TypeObjetsColonne = QHash<TClass, TObject*>;
// The interfaces a column may use, by GUID.
using TypeInterfacesColonne = QHash<TGUID, IRef<IInterface>>;

class TZvInfoColonneClientGraphique : public TAbstractInfoColonne {
  NORVIK_CLASSE(TZvInfoColonneClientGraphique, TAbstractInfoColonne);

public:
  TZvInfoColonneClientGraphique() = default;

  virtual void CreateNom(TZvSkinListe* AListe, const TypeObjetsColonne& AObjets, const String& ANom, Integer ALargeur,
                         const String& ADefaultHintCelluleTitre);
  virtual void CreateTitre(TZvSkinListe* AListe, const TypeObjetsColonne& AObjets, const String& ANom,
                           const String& ATitreCourt, const String& ATitreLong, Integer ALargeur,
                           const String& ADefaultHintCelluleTitre, bool AToujoursVisible, TGraphic* AImage);
  virtual void CreateNbChr(TZvSkinListe* AListe, const TypeObjetsColonne& AObjets, const String& ANom,
                           const String& ATitreCourt, const String& ATitreLong, const String& ADefaultHintCelluleTitre,
                           Integer ANombreDefaultChar, bool AToujoursVisible, TGraphic* AImage);
  virtual void CreateUtil(TNorvikListe* AListe, const String& ANom,
                          const IRef<IUtilitaireAffichageColonneStr>& AUtilitaireColonne,
                          const TypeObjetsColonne& AObjets);
  // Without a TZvSkinListe among the objects the column has no grid.
  virtual void CreateIO(const String& ANom, const TypeObjetsColonne& AObjets, const TypeInterfacesColonne& AInterfaces);

  // A TZvSkinListe entry gives its grid to a column that has none; an entry of another class raises
  // EInvalidCast.
  void RecupererObjets(const TypeObjetsColonne& AObjets) override;
  virtual void RecupererInterfaces(const TypeInterfacesColonne& AInterfaces);

  IRef<IUtilitaireAffichageColonneStr> FUtilColStr;

protected:
  ~TZvInfoColonneClientGraphique() override = default;

private:
  void Enregistrer();
};

// The base of the console's list columns.
class TZvInfoColonneSuppressionDefinirColonnesAEradiquer : public TZvInfoColonneClientGraphique {
  NORVIK_CLASSE(TZvInfoColonneSuppressionDefinirColonnesAEradiquer, TZvInfoColonneClientGraphique);

public:
  using TZvInfoColonneClientGraphique::TZvInfoColonneClientGraphique;

protected:
  ~TZvInfoColonneSuppressionDefinirColonnesAEradiquer() override = default;
};
