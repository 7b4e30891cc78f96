/*
 * Lets the user pick one suggested configuration change in a modal selection window. Choisir
 * creates the content and the window and runs them; the content supplies the row count, texts and
 * heights, and Valider records the checked row. The index recorded refers to the list given to
 * Choisir.
 */
#include "gui/http/ContenuSelecProposition.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "gui/http/FicheConfigClientsHttp.h"
#include "listes/selection/ZvSelec.h"

#include "plateforme/Possession.h"

namespace {

// Height of one line of text before AdapterDPIEcran scales it.
constexpr Integer HauteurLigneTexte = 18;

}  // namespace

TContenuSelecProposition::TContenuSelecProposition(TypeTabPropositionsModifConfigClientsHttp APropositions)
    : TContenuSelec(false), FPropositions(std::move(APropositions)) {}

Integer TContenuSelecProposition::Choisir(const TypeTabPropositionsModifConfigClientsHttp& APropositions) {
  // Declared before the window, so it is destroyed after it and outlives its use there.
  const TPossede<TContenuSelecProposition> Contenu(Creer<TContenuSelecProposition>(APropositions));
  const TPossede<TZvSelec> Fenetre(new TZvSelec(FicheConfigClientsHttp_RS_ModificationsSuggerees, TRect{}));
  Fenetre->GetListeSelec()->InitialiserChoix({0}, {520}, {}, {});
  using enum TypeOptionListeSelec;
  if (Fenetre->Executer(Contenu.Get(), {TypeOptionSelec::cSelecModale, TypeOptionSelec::cSelecResizeable},
                        {cSelecAvecCheck}) != mrOk)
    return -1;
  return Contenu->GetChoix();
}

bool TContenuSelecProposition::Remplir(TListeSelec*, QList<Integer>& ACochees, QList<Integer>& ADecochees,
                                       Integer& ANombreLignes, bool) {
  ANombreLignes = Integer(FPropositions.size());
  // The first suggestion is the search's best.
  ACochees = FPropositions.isEmpty() ? QList<Integer>() : QList<Integer>{0};
  ADecochees.clear();
  return false;
}

bool TContenuSelecProposition::Valider(TListeSelec*, const QList<Integer>& ACochees, const QList<Integer>&) {
  // A refusal leaves FChoix unchanged; the range test ensures that a recorded index exists in the
  // list.
  if (ACochees.size() != 1 || ACochees.first() < 0 || ACochees.first() >= FPropositions.size()) return false;
  FChoix = ACochees.first();
  return true;
}

String TContenuSelecProposition::GetTexte(TListeSelec*, Integer, Integer ALigne) {
  return ALigne >= 0 && ALigne < FPropositions.size() ? TexteProposition(FPropositions.at(ALigne)) : String();
}

String TContenuSelecProposition::GetTitre(TListeSelec*, Integer, TypeLigneTitre) {
  return FicheConfigClientsHttp_RS_ColonneSuggestion;
}

bool TContenuSelecProposition::GetOptionsAffichage(TListeSelec*, Integer, Integer ALigne,
                                                   TypeOptionsAffichageCellule& AOptions) {
  // The suggestions' text contains tags; negative rows keep their options untouched.
  if (ALigne >= 0) AOptions.AfficherHtml(true);
  return true;
}

Integer TContenuSelecProposition::GetHauteurLigne(TListeSelec* AListe, Integer ALigne) {
  if (ALigne < 0 || ALigne >= FPropositions.size()) return TContenuSelec::GetHauteurLigne(AListe, ALigne);
  // The kind's line, then one per line break or table row of the description.
  const String Texte = TexteProposition(FPropositions.at(ALigne));
  // Two line breaks and a table of three rows give 1 + 2 + 3 - 1 = 5 lines, hence 5 * 18 + 6 = 96
  // before scaling. Tags are matched literally, so another spelling, such as a row tag with
  // attributes, would not be counted.
  const Integer Lignes = 1 + Integer(Texte.count(u"<br/>"_s)) + Integer(Texte.count(u"<tr>"_s)) -
                         (Texte.contains(u"<table>"_s) ? 1 : 0);
  return std::max(TContenuSelec::GetHauteurLigne(AListe, ALigne), AdapterDPIEcran(Lignes * HauteurLigneTexte + 6));
}
