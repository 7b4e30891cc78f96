/*
 * Shows the results of connection tests, one row per test address, in a list where the addresses
 * can also be edited. The base class handles the addresses and reaches the configuration through
 * the functions of ListeUrlTest. The results are a separate set fixed at construction and matched
 * to a row by its address. AfficherResultats runs the window and tells whether the user asked for
 * the best configuration.
 */
#include "gui/http/ContenuSelecResultat.h"

#include "graphisme/fondation/TouchesDiagnostic.h"
#include "gui/http/ZvSelecAvecMeilleureConfiguration.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "listes/selection/ZvListeSelec.h"

#include "plateforme/Possession.h"

namespace {

// The functions hold AConfig by reference and act on it directly, without a working copy: the
// configuration must outlive the list that receives them.
TypeListeTextesConfig ListeUrlTest(IConfigClientsHttp& AConfig) {
  TypeListeTextesConfig Liste;
  Liste.Lire = [&AConfig] { return AConfig.GetTabUrlTest(); };
  Liste.Modifiable = [&AConfig](const String& AUrl) { return AConfig.UrlTestModifiable(AUrl); };
  Liste.Ajouter = [&AConfig](const String& AUrl) { AConfig.AjouterUrlTest(AUrl); };
  Liste.Renommer = [&AConfig](const String& AAncienne, const String& ANouvelle) {
    AConfig.RenommerUrlTest(AAncienne, ANouvelle);
  };
  Liste.Supprimer = [&AConfig](const QStringList& AUrls) { AConfig.SupprimerTabUrlTest(AUrls); };
  Liste.Accepter = [](const String& AUrl) {
    return AdresseConfigBienFormee(AUrl, ContenuSelecResultat_RS_AdressesTest);
  };
  return Liste;
}

}  // namespace

TContenuSelecResultat::TContenuSelecResultat(IConfigClientsHttp& AConfig,
                                             TypeTabResultatsTestsConfigClientsHttp AResultats,
                                             TSaisieTexteSelecProc ASaisie, TOuvertureTracesProc AOuvrirTraces)
    : TContenuSelecTextesConfig(ListeUrlTest(AConfig), {}, false, std::move(ASaisie)),
      FResultats(std::move(AResultats)),
      FOuvrirTraces(std::move(AOuvrirTraces)) {}

bool TContenuSelecResultat::AfficherResultats(IConfigClientsHttp& AConfig, const String& ATitre,
                                              const TypeTabResultatsTestsConfigClientsHttp& AResultats, bool AAvecProxy,
                                              bool AProposerRecherche, TSaisieTexteSelecProc ASaisie,
                                              TOuvertureTracesProc AOuvrirTraces) {
  // Declared before the window so that it is destroyed after it. The content receives AConfig by
  // reference but keeps its own set of results.
  const TPossede<TContenuSelecResultat> Contenu(
      Creer<TContenuSelecResultat>(AConfig, AResultats, std::move(ASaisie), std::move(AOuvrirTraces)));
  const TPossede<TZvSelecAvecMeilleureConfiguration> Fenetre(
      new TZvSelecAvecMeilleureConfiguration(ATitre, AProposerRecherche));
  TListeSelec* const Liste = Fenetre->GetListeSelec();
  QList<Integer> Colonnes{ColAdresse, ColResultat, ColDetail};
  // Widths match the columns by position, so both lists must grow together, as they do for the
  // proxy.
  QList<Integer> Largeurs{300, 70, 130};
  if (AAvecProxy) {
    Colonnes.append(ColProxy);
    Largeurs.append(200);
  }
  Liste->InitialiserChoix(Colonnes, Largeurs, {}, {});
  Liste->DefinirColonnesEditables({ColAdresse}, {ColAdresse});
  Liste->SetLibellesCreation(ContenuSelecResultat_RS_AjouterAdresse, ContenuSelecResultat_RS_AjouterAdresse);
  using enum TypeOptionListeSelec;
  // The result of Executer is not used: closing the window in any way leads to the same question,
  // whether the best configuration was asked for.
  Fenetre->Executer(Contenu.Get(), {TypeOptionSelec::cSelecModale, TypeOptionSelec::cSelecResizeable},
                    {cSelecEditionPure, cSelecAvecLigneNouveau, cSelecEditableDoubleClic, cSelecSupprAvecInfoFantome});
  return Fenetre->MeilleureConfigurationDemandee();
}

String TContenuSelecResultat::NomImageEtat(TypeEtatTestConfigClientsHttp AEtat) {
  // With no default case, compilers can warn when a state is added to the enumeration without an
  // image here. A value outside it gives an empty name.
  switch (AEtat) {
  case TypeEtatTestConfigClientsHttp::etcErreurComm: return u"CocheCroixRouge"_s;
  case TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire: return u"VerrouJaune"_s;
  case TypeEtatTestConfigClientsHttp::etcErreurServeur: return u"CocheGrise"_s;
  case TypeEtatTestConfigClientsHttp::etcSucces: return u"CocheVerte"_s;
  }
  return String();
}

// The lookup goes by address and not by row number, because rows can be added, renamed or deleted
// while the results stay fixed. An address without a result, such as one just added, gives false,
// and AResultat must then not be used.
bool TContenuSelecResultat::Resultat(Integer ALigne, TypeResultatTestConfigClientsHttp& AResultat) const {
  return ALigne >= 0 && ALigne < Textes().size() && TryGetResultatTest(FResultats, Textes().at(ALigne), AResultat);
}

String TContenuSelecResultat::GetTexte(TListeSelec* AListe, Integer AColonne, Integer ALigne) {
  // Answered before the lookup, so that an address still shows when it has no result; its other
  // cells stay empty.
  if (AColonne == ColAdresse) return TContenuSelecTextesConfig::GetTexte(AListe, AColonne, ALigne);
  TypeResultatTestConfigClientsHttp Trouve;
  if (!Resultat(ALigne, Trouve)) return String();
  switch (AColonne) {
  // The state's number selects the label, so the labels must be kept in step with the
  // enumeration's values.
  case ColResultat: return GetLibellesEtatsTest().value(Integer(Trouve.Etat));
  case ColDetail: return Trouve.InfoCompl;
  case ColProxy: return Trouve.Proxy;
  default: return String();
  }
}

String TContenuSelecResultat::GetTitre(TListeSelec*, Integer AColonne, TypeLigneTitre) {
  switch (AColonne) {
  case ColAdresse: return ResultatTest_RS_ColonneAdresse;
  case ColResultat: return ResultatTest_RS_ColonneResultat;
  case ColDetail: return ResultatTest_RS_ColonneDetail;
  case ColProxy: return ResultatTest_RS_ColonneProxy;
  default: return String();
  }
}

TGraphic* TContenuSelecResultat::GetImage(TListeSelec*, Integer AColonne, Integer ALigne,
                                          TypeOptionsAffichageImageCellule& AOptions) {
  TypeResultatTestConfigClientsHttp Trouve;
  // The column is tested first, which spares the lookup for cells that have no image. A row
  // without a result shows none either.
  if (AColonne != ColResultat || !Resultat(ALigne, Trouve)) return nullptr;
  AOptions.HAlign = TAlignment::taLeftJustify;
  return GetImageCache(NomImageEtat(Trouve.Etat));
}

bool TContenuSelecResultat::AppliquerEdition(TListeSelec* AListe, TypeModeEditionSelec AMode, Integer AColonne,
                                             Integer& ALigne) {
  // The developer's gesture: the row's automatic-proxy traces, not an edit.
  if (AMode != TypeModeEditionSelec::cEditSelecNouveau && !AListe->EstLigneCreation(ALigne) &&
      ShiftEtCtrlSeulsEnfonces()) {
    TypeResultatTestConfigClientsHttp Trouve;
    if (Resultat(ALigne, Trouve) && !Trouve.TracesAutoProxy.isEmpty() && FOuvrirTraces)
      FOuvrirTraces(Trouve.TracesAutoProxy);
    // Returned even when there are no traces or no function to open them: with these keys held, an
    // existing address is not changed, since the base class is not called.
    return false;
  }
  return TContenuSelecTextesConfig::AppliquerEdition(AListe, AMode, AColonne, ALigne);
}
