#pragma once
// Fields that a collection keeps computed in its own articles: a sort field holds each article's rank in an
// order (1 .. n), a computed Boolean field holds the answer of a calculation. MettreAJour rewrites, through
// the collection, only the articles whose field is wrong. The objects free themselves with their last
// interface reference; the collection must outlive them.

#include "objets/collections/IndexXi.h"
#include "plateforme/Interface.h"

#include <functional>

inline constexpr TChaineRessource RS_ChampCalculeInexistant{
    u"Erreur lors de la création du champ calculé : champ \"%s\" inexistant", u"RS_ChampCalculeInexistant"};
inline constexpr TChaineRessource RS_ChampDeTypeInattendu{
    u"Erreur lors de la création du champ calculé : le champ \"%s\" n'est pas de type %s", u"RS_ChampDeTypeInattendu"};

struct IChampTri : IInterface {
  static constexpr TGUID IID = TGUID::De("{63C8046F-B98A-4A46-B7CE-AD486E161889}");
  virtual void MettreAJour() = 0;

protected:
  ~IChampTri() = default;
};

struct IMajChampBool : IInterface {
  static constexpr TGUID IID = TGUID::De("{7C2D8CC6-8200-4BD1-9629-DDC1BA0A002D}");
  virtual void MettreAJour() = 0;

protected:
  ~IMajChampBool() = default;
};

// The value of a computed Boolean field for one article.
using TCalculChampBool_ = std::function<bool(Cardinal ANumero, const void* AContenu)>;

// The field of that name; EExceptionErreurCreationIndex when there is none.
const TInfoChamp* ChampNomme(const TCustomXi* AXi, const String& ANomChamp);

// AChamp is a Cardinal field; AComparateur orders two contents, ties going by number.
IRef<IChampTri> CreerChampTri(TCustomXi* AXi, const TInfoChamp* AChamp, TComparateurContenu_ AComparateur);
// Depth first over a tree of articles whose parent numbers are in the Cardinal field AChampParent (0 for a
// root): an article comes after its ancestors, siblings compare by AComparateur.
IRef<IChampTri> CreerChampTriAvecParente(TCustomXi* AXi, const TInfoChamp* AChamp, const TInfoChamp* AChampParent,
                                         TComparateurContenu_ AComparateur);
// AChamp is a Boolean field.
IRef<IMajChampBool> CreerCalculChampBool(TCustomXi* AXi, const TInfoChamp* AChamp, TCalculChampBool_ ACalcul);
// Each article's parent is computed before the article itself.
IRef<IMajChampBool> CreerCalculChampBoolAvecParente(TCustomXi* AXi, const TInfoChamp* AChamp,
                                                    const TInfoChamp* AChampParent, TCalculChampBool_ ACalcul);
