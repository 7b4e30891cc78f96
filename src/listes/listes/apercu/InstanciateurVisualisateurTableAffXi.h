#pragma once
// The factory through which a skinned list opens the overview of its own display table; it checks that the
// table gives its collection and says so in an error box when it does not. Main thread only.

#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"

// Developer messages, kept word for word.
inline constexpr TChaineRessource InstanciateurVisualisateurTableAffXi_RS_SansInterfaceur{
    u"La table d'affichage de cette liste n'implémente pas IInterfaceurListe",
    u"InstanciateurVisualisateurTableAffXi_RS_SansInterfaceur"};
inline constexpr TChaineRessource InstanciateurVisualisateurTableAffXi_RS_SansCustomXi{
    u"La table d'affichage de cette liste n'implemente pas IGetCustomXi",
    u"InstanciateurVisualisateurTableAffXi_RS_SansCustomXi"};
inline constexpr TChaineRessource InstanciateurVisualisateurTableAffXi_RS_SansXi{
    u"Attention ! FXi de l'interfaceur n'est pas assigné !", u"InstanciateurVisualisateurTableAffXi_RS_SansXi"};

class TInstanciateurVisualisateurTableAffXi final : public TImplemente<TObjetInterfacable, IInstanciateurVisuTableAff> {
  NORVIK_CLASSE(TInstanciateurVisualisateurTableAffXi, TObjetInterfacable);

  TInstanciateurVisualisateurTableAffXi() : TImplemente(true) {}

  // Owned by AListe's form, else by the main form.
  IRef<IFicheVisuTableAff> CreerVisualisateur(TControl* AListe, const TPoint& APosition,
                                              IInterfaceurListe* AInterfaceur,
                                              const IRef<IListeOrigineVisuTableAff>& AListeOrigine,
                                              bool AAvecListeOrigine) override;

protected:
  ~TInstanciateurVisualisateurTableAffXi() override = default;
};
