#pragma once
// The events of a journal read page by page from a source, newest page first, as the rows of a display
// table: one row per event, one group row per category met. Rows are only ever added; a refresh reads the
// pages from the newest until it meets an event already read. An event is known by its date and its rank
// in its page: two events alike in everything else are two events.
//
// A page is the XML text of the journal format: the root "ROOT", its "EVENTS/EVENT" elements (the last the
// newest), "JOURNALSUIVANT" with the text "true" when an older page follows. A page that does not parse, has
// another root or no event ends the reading. An EVENT whose attribute "metainfo" names a class declared with
// DeclarerClasseEvenementJournal is read as that object, whose message is shown; no other class is created.
// An EVENT whose DATE is not an xsd:dateTime (a time without a zone is local) is left out, and the loading
// says so through GetErreurLecture.
//
// Created with Creer<...>() without automatic freeing; its creator frees it with Free. Main thread only.

#include "console/journaux/AffEvenement.h"
#include "console/journaux/ColListeEvenements.h"
#include "listes/listes/tables/XiTableAffListe.h"
#include "noyau/dates/IntervalleDateTime.h"
#include "noyau/threads/ZvPatience.h"
#include "objets/journaux/I_AdminJournalEvenement.h"

#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

inline constexpr TChaineRessource TableAffEvenement_RS_Chargement{u"Chargement en cours ...",
                                                                  u"TableAffEvenement_RS_Chargement"};
inline constexpr TChaineRessource TableAffEvenement_RS_DateIllisible_DDS{
    u"L'événement %d de la page %d du journal est ignoré, sa date est illisible : %s",
    u"TableAffEvenement_RS_DateIllisible_DDS"};

// The display text of a category code; an unknown code as it is.
String TexteCategorieEvenement(const String& ACode);

// Allows the journal reader to create the objects of that class (its meta-information name, in any case).
void DeclarerClasseEvenementJournal(const String& ANomClasse);

class TTableAffEvenement final : public TXiTableAffListe<TypeAffEvenement> {
  NORVIK_CLASSE(TTableAffEvenement, TXiTableAffListe<TypeAffEvenement>);

  // ACategories: the codes asked of the source, none for every category. AFabrique may be nil: no
  // progress window then.
  TTableAffEvenement(const IRef<ISourceJournalEvenements>& ASource, const QStringList& ACategories,
                     const IRef<IFabriqueProgression>& AFabrique);

  // At most the two newest pages, then the whole loaded period shown.
  void AfficherLesPremiersEvenements();
  // Shows that period, reading older pages until the loaded period covers it or the journal ends.
  void AfficherLesEvements(TDateTime ADebut, TDateTime AFin);
  // Reads the events newer than those already read.
  void Raffraichir();

  // The user's choice: categories met later stay unselected.
  void SetCategoriesChoisies(const QStringList& ANoms);
  // Ignored for the message column.
  void SetColonneTri(TypeColListeEvenements AColonne);
  TypeColListeEvenements GetColonneTri() const { return FColonneTri; }

  // Display texts, sorted.
  QStringList GetToutesCategories() const;
  QStringList GetCategoriesSelectionnees() const;
  const TypeIntervalDateTime& GetPeriodeAffichee() const { return FPeriodeAffichee; }
  const TypeIntervalDateTime& GetPeriodeChargee() const { return FPeriodeChargee; }
  bool GetFinDuJournal() const { return FFinDuJournal; }
  // What the last loading could not read (the first event left out), for the user; empty when it read all.
  const String& GetErreurLecture() const { return FErreurLecture; }
  Integer GetDernierePageLue() const { return FDernierePageLue; }
  // The events that pass the filters, folded groups included; counted as rows come and go, never by a walk.
  Integer GetNombreEvenementsAffiches() const;
  // The source is dropped: a page that owns the table and is its source breaks the cycle so.
  void OublierSource() { FSource = nullptr; }
  // Nil once forgotten.
  const IRef<ISourceJournalEvenements>& GetSource() const { return FSource; }

  bool EstAffichable(const TypeAffEvenement& ALigne) override;
  Integer ComparerLignes(const TypeAffEvenement& A, const TypeAffEvenement& B) override;
  void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal ANumero, const TypeAffEvenement& ALigne) override;
  void AvantSuppression(std::span<const Cardinal> ANumeros) override;

protected:
  ~TTableAffEvenement() override = default;

private:
  using TypeCleEvenement = std::pair<double, Integer>;

  // Whether an older page follows, when the page brought new events.
  bool LirePage(Integer APage);
  // False when the event was already read, or the row could not be added; true for one left out.
  bool LireEvenement(const IDOMElement& AElement, Integer APage, Integer APosition);
  // Reads the pages after the last one read while they answer true, AArret (when given) is not met and the
  // user does not interrupt; true when the last page read says an older one follows.
  bool Charger(const std::function<bool()>& AArret);
  // The group rows of the selected categories marked, by number less Base().
  void MarquerGroupesSelectionnes();
  // AEcart: 1 for an event added, -1 for one deleted.
  void CompterEvenement(const TypeAffEvenement& ALigne, Integer AEcart);

  IRef<ISourceJournalEvenements> FSource;
  QStringList FCodes;
  IRef<IFabriqueProgression> FFabrique;
  TypeIntervalDateTime FPeriodeAffichee;
  QSet<String> FToutesCategories;
  bool FCategoriesChoisies = false;
  QSet<String> FCategoriesSelectionnees;
  TypeIntervalDateTime FPeriodeChargee;
  TypeColListeEvenements FColonneTri = TypeColListeEvenements::colDate;
  Integer FDernierePageLue = -1;
  // Group row of each category text.
  QHash<String, Cardinal> FGroupes;
  std::vector<bool> FGroupesSelectionnes;
  // The events of each group by day, by number less Base().
  std::vector<std::map<double, Integer>> FJoursParGroupe;
  std::set<TypeCleEvenement> FEvenementsLus;
  bool FFinDuJournal = false;
  String FErreurLecture;
};
