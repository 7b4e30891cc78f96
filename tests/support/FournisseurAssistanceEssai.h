/*
 * Feeds the assistance window with predictable actions. A test fills the visibility lists, and
 * each request for a family builds a fresh set of actions, one per element, which the caller then
 * owns. Every action shares ownership of the journal, so clicks and destructions are still
 * recorded if the provider goes first.
 */
#pragma once
// A provider of the tests' own for the assistance window: numbered actions of each family, with the
// visibility asked for; each action writes its clicks and its end into a shared journal.

#include "gui/assistance/I_FournisseurActionsAssistance.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <QStringList>

#include <memory>

struct TJournalActionsEssai {
  QStringList Executees;
  // Raised when an action is built and lowered when it is destroyed: back at 0 once all are freed,
  // so a leak shows as a positive count.
  Integer Vivantes = 0;
};

template <class TFamille>
class TActionEssai final : public TFamille {
public:
  // The arguments after the visibility go unchanged to the family's constructor, which lets one
  // template serve families with different signatures.
  template <class... A>
  TActionEssai(std::shared_ptr<TJournalActionsEssai> AJournal, TypeGenreVisibiliteActionAssistance AVisibilite,
               A&&... AArguments)
      : TFamille(std::forward<A>(AArguments)...), FJournal(std::move(AJournal)), FVisibilite(AVisibilite) {
    ++FJournal->Vivantes;
  }

  TypeGenreVisibiliteActionAssistance Visibilite() override { return FVisibilite; }
  // The caption identifies the action in the journal, in click order; this-> is needed because
  // GetCaption comes from a base that depends on the template parameter.
  void Execute() override { FJournal->Executees.append(this->GetCaption()); }

protected:
  ~TActionEssai() override { --FJournal->Vivantes; }

private:
  std::shared_ptr<TJournalActionsEssai> FJournal;
  TypeGenreVisibiliteActionAssistance FVisibilite;
};

class TFournisseurAssistanceEssai final : public TImplemente<TObjetInterfacable, IFournisseurActionsAssistance> {
  NORVIK_CLASSE(TFournisseurAssistanceEssai, TObjetInterfacable);

public:
  using enum TypeGenreVisibiliteActionAssistance;

  TFournisseurAssistanceEssai() : TImplemente(true) {}

  // Captions "Q1".., "R1".., "S1".., "F1".. in list order; footers alternate flat buttons and links.
  std::vector<TypeGenreVisibiliteActionAssistance> Questions;
  // An empty list gives an empty family. Each action copies its visibility, so a later change to a
  // list affects only the actions requested afterwards.
  std::vector<TypeGenreVisibiliteActionAssistance> Reponses;
  std::vector<TypeGenreVisibiliteActionAssistance> Services;
  std::vector<TypeGenreVisibiliteActionAssistance> Footers;
  const std::shared_ptr<TJournalActionsEssai> Journal = std::make_shared<TJournalActionsEssai>();

  String GetNomImage() override { return u"AssistanceLogoEssai"_s; }
  // Has its own loop because a question takes one more argument, a String, than Liste passes.
  TypeActionsAssistance<TActionQuestion> GetQuestions() override {
    TypeActionsAssistance<TActionQuestion> Resultat;
    for (std::size_t I = 0; I < Questions.size(); ++I)
      Resultat.emplace_back(new TActionEssai<TActionQuestion>(Journal, Questions[I], Libelle(u"Q", I), char16_t(0xF128),
                                                              TypeLookBouton::lbStdRoundRect, String()));
    return Resultat;
  }
  TypeActionsAssistance<TActionReponse> GetReponses() override { return Liste<TActionReponse>(Reponses, u"R"); }
  TypeActionsAssistance<TActionService> GetServices() override { return Liste<TActionService>(Services, u"S"); }
  TypeActionsAssistance<TActionFooter> GetFooters() override {
    TypeActionsAssistance<TActionFooter> Resultat;
    // An even index gives a flat button and an odd one a link: F1 flat, F2 link, F3 flat.
    for (std::size_t I = 0; I < Footers.size(); ++I)
      Resultat.emplace_back(new TActionEssai<TActionFooter>(
          Journal, Footers[I], Libelle(u"F", I), char16_t(0xF128), TypeLookBouton::lbStdRoundRect,
          I % 2 ? TActionFooter::TypeCtrlFooter::cfLien : TActionFooter::TypeCtrlFooter::cfFlat));
    return Resultat;
  }
  // Always answers that the service is unavailable and leaves both output parameters as they were.
  TypeErreurAccesAssistance GetInfosAssistance(std::vector<TypeInfoImportante>&, String&) override {
    return TypeErreurAccesAssistance::eaaServiceIndisponible;
  }
  TPossede<TActionService> GetActionAccesEspaceClient() override { return nullptr; }

protected:
  ~TFournisseurAssistanceEssai() override = default;

private:
  // Indexes start at 0 and captions at 1: prefix "R" with index 0 gives "R1".
  static String Libelle(const char16_t* APrefixe, std::size_t AIndex) {
    return String::fromUtf16(APrefixe) + String::number(AIndex + 1);
  }
  // Suits the families whose constructor takes just a caption, a character and a button look.
  template <class T>
  TypeActionsAssistance<T> Liste(const std::vector<TypeGenreVisibiliteActionAssistance>& AVisibilites,
                                 const char16_t* APrefixe) {
    TypeActionsAssistance<T> Resultat;
    for (std::size_t I = 0; I < AVisibilites.size(); ++I)
      Resultat.emplace_back(new TActionEssai<T>(Journal, AVisibilites[I], Libelle(APrefixe, I), char16_t(0xF128),
                                                TypeLookBouton::lbStdRoundRect));
    return Resultat;
  }
};
