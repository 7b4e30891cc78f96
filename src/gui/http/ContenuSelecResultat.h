#pragma once
// The rows of the results window: the configuration's test addresses (the built-in ones first, greyed and
// fixed, then the user's), each with its result's state and picture, its detail and, when asked, the proxy
// used; an address without result shows empty cells. Addresses are added, renamed and deleted as in the other
// lists of the configuration, and only well-formed ones. A row opened while exactly Shift and Ctrl are held
// hands its automatic-proxy traces to the caller instead of being edited. Main thread only.

#include "gui/http/ContenuSelecTextesConfig.h"

#include "http/proxy/Type_ResultatTestConfigClientsHttp.h"
#include "http/sessions/I_ConfigClientsHttp.h"

inline constexpr TChaineRessource ContenuSelecResultat_RS_AjouterAdresse{u"Ajouter une adresse de test",
                                                                         u"ContenuSelecResultat_RS_AjouterAdresse"};
inline constexpr TChaineRessource ContenuSelecResultat_RS_AdressesTest{u"Adresses de test",
                                                                       u"ContenuSelecResultat_RS_AdressesTest"};

// Receives the traces of the row opened.
using TOuvertureTracesProc = std::function<void(const String& ATraces)>;

class TContenuSelecResultat final : public TContenuSelecTextesConfig {
  NORVIK_CLASSE(TContenuSelecResultat, TContenuSelecTextesConfig);

public:
  enum TypeColonne : Integer { ColAdresse, ColResultat, ColDetail, ColProxy };

  TContenuSelecResultat(IConfigClientsHttp& AConfig, TypeTabResultatsTestsConfigClientsHttp AResultats,
                        TSaisieTexteSelecProc ASaisie, TOuvertureTracesProc AOuvrirTraces);

  // Shows the results modally, with the proxy column when AAvecProxy; true when the user asked for a better
  // configuration, which AProposerRecherche offers.
  static bool AfficherResultats(IConfigClientsHttp& AConfig, const String& ATitre,
                                const TypeTabResultatsTestsConfigClientsHttp& AResultats, bool AAvecProxy,
                                bool AProposerRecherche, TSaisieTexteSelecProc ASaisie,
                                TOuvertureTracesProc AOuvrirTraces);
  // The picture of a state in the image cache.
  static String NomImageEtat(TypeEtatTestConfigClientsHttp AEtat);

  bool Valider(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override { return true; }
  bool EstValidable(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override { return true; }
  bool SontCompatibles(TListeSelec*, Integer, Integer) override { return false; }
  String GetTexte(TListeSelec* AListe, Integer AColonne, Integer ALigne) override;
  String GetTitre(TListeSelec* AListe, Integer AColonne, TypeLigneTitre ATitre) override;
  TGraphic* GetImage(TListeSelec* AListe, Integer AColonne, Integer ALigne,
                     TypeOptionsAffichageImageCellule& AOptions) override;
  bool AppliquerEdition(TListeSelec* AListe, TypeModeEditionSelec AMode, Integer AColonne, Integer& ALigne) override;

protected:
  ~TContenuSelecResultat() override = default;

private:
  // False and an empty result for an address not tested.
  bool Resultat(Integer ALigne, TypeResultatTestConfigClientsHttp& AResultat) const;

  TypeTabResultatsTestsConfigClientsHttp FResultats;
  TOuvertureTracesProc FOuvrirTraces;
};
