#pragma once
// The registries of the component services that this program offers: each operation creates a new
// factory, freed with its last reference; the services whose windows the program does not have answer
// nil.

#include "fenetres/fenetres/I_InstanciateursServicesComposants.h"
#include "fenetres/fenetres/orthographe/I_SpellRichEditDialog.h"

#include "noyau/modele/ObjetInterfacable.h"

#include <span>

class TInstanciateursServicesComposants final
    : public TImplemente<TObjetInterfacable, IInstanciateursServicesComposants> {
  NORVIK_CLASSE(TInstanciateursServicesComposants, TObjetInterfacable);

  using TFabriqueMemoDebugger = std::function<IRef<IInstanciateurMemoDebugger>()>;
  using TFabriqueRecherche = std::function<IRef<IInstanciateurSearchPopupMenuItem>()>;
  using TFabriqueTVDebugger = std::function<IRef<IInstanciateurTVDebugger>()>;

  // AFabriqueMemo gives the source window's factory, AFabriqueRecherche the menus' search and AFabriqueTV the
  // node-tree debugger's, which lie above the windows; without them the source window, the search and the
  // debugger are not offered.
  explicit TInstanciateursServicesComposants(TFabriqueMemoDebugger AFabriqueMemo = nullptr,
                                             TFabriqueRecherche AFabriqueRecherche = nullptr,
                                             TFabriqueTVDebugger AFabriqueTV = nullptr)
      : TImplemente(true),
        FFabriqueMemo(std::move(AFabriqueMemo)),
        FFabriqueRecherche(std::move(AFabriqueRecherche)),
        FFabriqueTV(std::move(AFabriqueTV)) {}

  IRef<IInstanciateurToast> GetInstanciateurToast() override;
  IRef<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override;
  IRef<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override {
    return FFabriqueMemo ? FFabriqueMemo() : nullptr;
  }
  IRef<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override { return FFabriqueTV ? FFabriqueTV() : nullptr; }
  IRef<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override {
    return FFabriqueRecherche ? FFabriqueRecherche() : nullptr;
  }

private:
  TFabriqueMemoDebugger FFabriqueMemo;
  TFabriqueRecherche FFabriqueRecherche;
  TFabriqueTVDebugger FFabriqueTV;
};

// The factories of the list windows; their operations come with those windows.
// The column chooser is the lists' (listes/listes/composites).
struct IFicheCPChoixColonne;
struct IUtilitaireAffichageColonneDynamique;

struct IInstanciateurFicheChoixColonne : IInterface {
  static constexpr TGUID IID = TGUID::De("{B606F973-F13D-4F22-A976-3F7368FEA518}");

  // A chooser owned by AOwner.
  virtual IRef<IFicheCPChoixColonne> CreerFiche(TWinControl* AOwner) = 0;
  // A chooser owned by AOwner with a combo box for each of AUtilitaires, whose choice adds or removes the
  // utility's columns.
  virtual IRef<IFicheCPChoixColonne> CreerFicheDynamique(
      TWinControl* AOwner, std::span<const IRef<IUtilitaireAffichageColonneDynamique>> AUtilitaires) = 0;

protected:
  ~IInstanciateurFicheChoixColonne() = default;
};

// The overview of a display table is the lists' (listes/listes/apercu).
struct IFicheVisuTableAff;
struct IListeOrigineVisuTableAff;
struct IInterfaceurListe;

struct IInstanciateurVisuTableAff : IInterface {
  static constexpr TGUID IID = TGUID::De("{D6064EDB-CD6C-4F17-9C0A-56AEFBDE0985}");

  // The window over the collection of AInterfaceur's table, owned by AListe's form; nil, after an error box,
  // when the table gives no collection. With AAvecListeOrigine it is not modal and finds rows in AListe.
  virtual IRef<IFicheVisuTableAff> CreerVisualisateur(TControl* AListe, const TPoint& APosition,
                                                      IInterfaceurListe* AInterfaceur,
                                                      const IRef<IListeOrigineVisuTableAff>& AListeOrigine,
                                                      bool AAvecListeOrigine) = 0;

protected:
  ~IInstanciateurVisuTableAff() = default;
};

// The statistics window and its pages are the lists' (listes/listes/statistiques).
struct IFicheStats;
struct IDataSourceListe;

struct IInstanciateurStatistiquesListe : IInterface {
  static constexpr TGUID IID = TGUID::De("{372E50A6-B275-4D43-A2F3-AE7CBA8C337E}");

  // The statistics window of the list AControle over its statistics object.
  virtual IRef<IFicheStats> CreerFicheStatistiques(TControl* AControle, const IRef<IDataSourceListe>& ASource) = 0;

protected:
  ~IInstanciateurStatistiquesListe() = default;
};

struct IInstanciateursServicesListe : IInterface {
  static constexpr TGUID IID = TGUID::De("{E672EB3E-E06B-46C1-9CF4-F311A67AE6D6}");

  virtual IRef<IInstanciateurFicheChoixColonne> GetInstanciateurFicheChoixColonne() = 0;
  virtual IRef<IInstanciateurVisuTableAff> GetInstanciateurVisuTableAff() = 0;
  virtual IRef<IInstanciateurStatistiquesListe> GetInstanciateurStatistiquesListe() = 0;

protected:
  ~IInstanciateursServicesListe() = default;
};

using TSingletonInstanciateursServicesListe = TRegistreGlobal<IInstanciateursServicesListe>;
