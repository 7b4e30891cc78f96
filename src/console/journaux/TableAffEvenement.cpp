/*
 * Turns journal pages into table rows. Charger loops over LirePage, which hands each EVENT to
 * LireEvenement, and that adds the row, its group if new, its key and its day count. What is shown
 * depends on shared state: the selected categories, turned into marks per group row, the displayed
 * period and the sort column, read by EstAffichable and ComparerLignes. Methods that change this
 * state therefore do so first and validate last.
 */
#include "console/journaux/TableAffEvenement.h"

#include "noyau/dates/HorlogeApplication.h"
#include "objets/serialisation/SerialisationXml.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Format.h"

#include <QCollator>

#include <cmath>

namespace {

// A local static is built at first use, so a class can be declared even during static
// initialisation. Names are kept in upper case and looked up the same way.
QSet<String>& ClassesEvenementJournal() {
  static QSet<String> Classes;
  return Classes;
}

// The exact text is compared: "01" or an empty status gives neAucun.
TypeNiveauEvenement NiveauDeStatut(const String& AStatut) {
  if (AStatut == u"0"_s) return TypeNiveauEvenement::neInformation;
  if (AStatut == u"1"_s) return TypeNiveauEvenement::neAvertissement;
  if (AStatut == u"2"_s) return TypeNiveauEvenement::neErreur;
  return TypeNiveauEvenement::neAucun;
}

// The whole part of a TDateTime is its day and the fraction its time: 45000.75 gives 45000.
TDateTime Jour(TDateTime ADate) { return TDateTime(std::floor(ADate.Valeur())); }

// The message of an object event, when its class is allowed and it reads; empty otherwise.
bool LireMessageObjet(const IDOMElement& AElement, String& AMessage) {
  const String Classe = AElement.getAttribute(u"metainfo"_s);
  // Tested before the deserialisation, so an undeclared class creates nothing and the caller falls
  // back on the MESSAGE text.
  if (Classe.isEmpty() || !ClassesEvenementJournal().contains(Classe.toUpper())) return false;
  try {
    IRef<IInterface> Lu = TFSSerialisationXml::DeserialiserDepuisXml(AElement);
    auto* const Objet = dynamic_cast<TObjetInterfacable*>(Lu.Get());
    const IRef<IEvenementJournal> Evenement = Interroger<IEvenementJournal>(Lu);
    if (Evenement) AMessage = Evenement->GetMessage();
    // Re-created without automatic freeing: the reader frees it.
    if (Objet && !Objet->GetLibererAutomatiquement()) Objet->Liberer();
    return bool(Evenement);
  } catch (const Exception&) {
    // An object that does not deserialise does not stop the reading: its event is kept, with its
    // MESSAGE text.
    return false;
  }
}

// Orders texts by the rules of the locale rather than by character codes. The collator is built
// once, and its answer is reduced to -1, 0 or 1 like that of the template below.
Integer Comparer(const String& A, const String& B) {
  static const QCollator Collateur = [] {
    QCollator Resultat;
    Resultat.setCaseSensitivity(Qt::CaseSensitive);
    return Resultat;
  }();
  const Integer Resultat = Collateur.compare(A, B);
  return Resultat < 0 ? -1 : (Resultat > 0 ? 1 : 0);
}

template <class T>
Integer Comparer(T A, T B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// A QSet has no order of its own; sorting gives the callers a stable list.
QStringList Trier(const QSet<String>& AEnsemble) {
  QStringList Resultat(AEnsemble.begin(), AEnsemble.end());
  std::sort(Resultat.begin(), Resultat.end(), [](const String& A, const String& B) { return Comparer(A, B) < 0; });
  return Resultat;
}

}  // namespace

// The text returned is also the key of the groups and of the selection, so SetCategoriesChoisies
// must receive these texts and not the codes.
String TexteCategorieEvenement(const String& ACode) {
  static const QHash<String, String> Textes{{u"HIST"_s, u"Historique"_s},
                                            {u"TRACE"_s, u"Trace"_s},
                                            {u"RlBC"_s, u"Remplacement base courante"_s},
                                            {u"ANTIVIRUS"_s, u"Antivirus"_s},
                                            {u"APPLICATION"_s, u"Application"_s},
                                            {u"ARCHIVAGE"_s, u"Archivage"_s},
                                            {u"BASE"_s, u"Base"_s},
                                            {u"EXPORT"_s, u"Export"_s},
                                            {u"IMPORT"_s, u"Import"_s},
                                            {u"SAUVEGARDE"_s, u"Sauvegarde"_s},
                                            {u"SECURITE"_s, u"Sécurité"_s},
                                            {u"SNAPSHOT"_s, u"Snapshot"_s}};
  return Textes.value(ACode, ACode);
}

void DeclarerClasseEvenementJournal(const String& ANomClasse) {
  ClassesEvenementJournal().insert(ANomClasse.toUpper());
}

TTableAffEvenement::TTableAffEvenement(const IRef<ISourceJournalEvenements>& ASource, const QStringList& ACategories,
                                       const IRef<IFabriqueProgression>& AFabrique)
    : FSource(ASource), FCodes(ACategories), FFabrique(AFabrique) {
  // Only the end is set, to the current day. A start of 0 tells LireEvenement that no event has
  // been placed yet.
  FPeriodeChargee.DateFin = Jour(THorlogeApplication::Now());
  DeclarerChampsTechniques(u"FNumeroPere"_s, u"FEstUnCumul"_s, u"FEstUnCumul"_s, u"FEstDeploye"_s, u"FValeurTri"_s,
                           u"FVisible"_s);
}

bool TTableAffEvenement::LireEvenement(const IDOMElement& AElement, Integer APage, Integer APosition) {
  TypeAffEvenement Ligne;
  try {
    Ligne.Date = XsdEnDateTime(TXMLUtils::ValeurTexte(AElement, u"DATE"_s, String()), false);
  } catch (const EConvertError& AErreur) {
    // An event without a date cannot be placed in time nor known again: left out, the reading goes on.
    if (FErreurLecture.isEmpty())
      FErreurLecture = Format(TableAffEvenement_RS_DateIllisible_DDS, {APosition + 1, APage + 1, AErreur.Message()});
    return true;
  }
  Ligne.Position = APosition;
  Ligne.Niveau = NiveauDeStatut(TXMLUtils::ValeurTexte(AElement, u"STATUT"_s, String()));
  String Message;
  if (!LireMessageObjet(AElement, Message)) Message = TXMLUtils::ValeurTexte(AElement, u"MESSAGE"_s, String());
  // Each CR LF pair becomes one space, so "a\r\nb" is shown as "a b"; a line feed alone is left.
  Ligne.Msg = Message.replace(u"\r\n"_s, u" "_s);
  // When the event carries several CATEGORIE elements, the last one counts.
  Ligne.Categorie = TexteCategorieEvenement(TXMLUtils::ValeurTexte(AElement, u"CATEGORIE[last()]"_s, String()));
  const TypeCleEvenement Cle{Ligne.Date.Valeur(), Ligne.Position};
  // Tested before anything is added: an event already read leaves the rows, the counts and the
  // period as they were.
  if (FEvenementsLus.contains(Cle)) return false;

  // 0 stands for no row, both for a category not met yet and for a refused Ajouter. The group row
  // has to exist before its first event, which stores its number as parent.
  Cardinal Groupe = FGroupes.value(Ligne.Categorie);
  if (Groupe == 0) {
    TypeAffEvenement Cumul;
    Cumul.FEstUnCumul = true;
    Cumul.FEstDeploye = true;
    Cumul.Categorie = Ligne.Categorie;
    Groupe = Ajouter(Cumul);
    if (Groupe == 0) return false;
    FGroupes.insert(Ligne.Categorie, Groupe);
    FToutesCategories.insert(Ligne.Categorie);
  }
  Ligne.FNumeroPere = Groupe;
  if (Ajouter(Ligne) == 0) return false;
  // The key and the count follow a successful Ajouter, so a refused row is neither counted nor
  // taken for known.
  FEvenementsLus.insert(Cle);
  CompterEvenement(Ligne, 1);
  const TDateTime JourEvenement = Jour(Ligne.Date);
  // The period grows by whole days: events of days 45010 then 45008 bring the start to 45010, then
  // to 45008.
  if (FPeriodeChargee.DateDebut.Valeur() == 0 || JourEvenement < FPeriodeChargee.DateDebut)
    FPeriodeChargee.DateDebut = JourEvenement;
  // A server's clock ahead of ours must not leave its events out of reach.
  FPeriodeChargee.DateFin = std::max(FPeriodeChargee.DateFin, JourEvenement);
  return true;
}

bool TTableAffEvenement::LirePage(Integer APage) {
  if (!FSource) return false;
  const IDOMDocument Document = FSource->GetJournalDocument(FCodes, APage);
  if (!Document) return false;
  const IDOMElement Racine = Document.documentElement();
  if (!Racine || Racine.nodeName() != u"ROOT"_s) return false;
  const IDOMNodeList Evenements = Racine.selectNodes(u"EVENTS/EVENT"_s);
  // Stays false for a page without events, which then ends the reading like a page whose newest
  // event is known.
  bool Resultat = false;
  // Walks from the last element, the newest: three events are read in the order 2, 1, 0. At the
  // first one already known, the rest of the page is not read.
  for (qsizetype I = Evenements.size() - 1; I >= 0; --I) {
    Resultat = LireEvenement(IDOMElement::Depuis(Evenements[I]), APage, Integer(I));
    if (!Resultat) break;
  }
  // Events added before the known one stay in the table, but the page does not count as the last
  // one read.
  if (!Resultat) return false;
  FDernierePageLue = std::max(FDernierePageLue, APage);
  // The journal of this program's own servers says it in an attribute of the root.
  return bool(Racine.selectNode(u"JOURNALSUIVANT[text()=\"true\"]"_s)) ||
         Racine.getAttribute(u"JOURNALSUIVANT"_s) == u"true"_s;
}

bool TTableAffEvenement::Charger(const std::function<bool()>& AArret) {
  IRef<IProgression> Progression;
  if (FFabrique) {
    Progression = FFabrique->CreerProgression({TZvPatienceOption::ZVPOAvecInterruption, TZvPatienceOption::ZVPOInfinie},
                                              TableAffEvenement_RS_Chargement.Chaine());
    if (Progression) Progression->Afficher();
  }
  FErreurLecture.clear();
  bool Suite = false;
  // The stop conditions are tested after a page, so each call asks for at least one, even when
  // AArret is already met.
  do {
    Suite = LirePage(FDernierePageLue + 1);
  } while (Suite && !(AArret && AArret()) && !(Progression && Progression->Interrompu()));
  // Until the user chooses, the selection follows the categories met, including those of this
  // loading. The marks are rebuilt afterwards in both cases, since new groups may have received
  // rows.
  if (!FCategoriesChoisies) FCategoriesSelectionnees = FToutesCategories;
  MarquerGroupesSelectionnes();
  // Still true after an interruption or a stop by AArret, so the callers do not take either for
  // the end of the journal.
  return Suite;
}

void TTableAffEvenement::AfficherLesPremiersEvenements() {
  // Pages are numbered from 0, so the stop is met once page 1 is read: a first call starts from -1
  // and reads pages 0 and 1.
  if (FDernierePageLue < 2) FFinDuJournal = !Charger([this] { return FDernierePageLue > 0; });
  if (FDernierePageLue >= 0) FPeriodeAffichee = FPeriodeChargee;
  ValiderModifications();
}

void TTableAffEvenement::AfficherLesEvements(TDateTime ADebut, TDateTime AFin) {
  FPeriodeAffichee = TypeIntervalDateTime::Create(ADebut, AFin);
  if (!FPeriodeChargee.Inclut(FPeriodeAffichee))
    FFinDuJournal = !Charger([this] { return FPeriodeChargee.Inclut(FPeriodeAffichee); });
  // The journal may end, or the user interrupt, before ADebut is reached: a display asked from
  // 45000 with events loaded from 45010 starts at 45010.
  FPeriodeAffichee.DateDebut = std::max(FPeriodeAffichee.DateDebut, FPeriodeChargee.DateDebut);
  ValiderModifications();
}

void TTableAffEvenement::Raffraichir() {
  // Charger reads the page after FDernierePageLue, so -1 makes it start again from page 0. The
  // former value is put back below, so that older pages are later read from where the reading had
  // stopped.
  const Integer Precedente = std::exchange(FDernierePageLue, -1);
  // Kept before the loading, which can move the end, to tell below whether the display reached the
  // newest day.
  const TDateTime FinChargee = FPeriodeChargee.DateFin;
  // A refresh reads up to now, past midnight too.
  FPeriodeChargee.DateFin = std::max(FinChargee, Jour(THorlogeApplication::Now()));
  // A refresh stops at the first event known: it says nothing of the end of the journal, unless nothing
  // was read before.
  const bool Fin = !Charger(nullptr);
  bool PeriodeChangee = false;
  if (Precedente == -1) {
    FFinDuJournal = Fin;
    PeriodeChangee = FDernierePageLue >= 0;
    if (PeriodeChangee) FPeriodeAffichee = FPeriodeChargee;
  } else {
    FDernierePageLue = Precedente;
    // A display that reached the newest day keeps reaching it.
    PeriodeChangee = FPeriodeAffichee.DateFin == FinChargee && FPeriodeChargee.DateFin != FinChargee;
    // With both ends at 45010, a refresh on day 45011 moves the displayed end to 45011; a display
    // ended at 45005 by the user stays there.
    if (PeriodeChangee) FPeriodeAffichee.DateFin = FPeriodeChargee.DateFin;
  }
  // The rows read are new events only: the comparison did not change, nor what hides the rows already read
  // (a category met for the first time has only new rows), unless the displayed period did.
  if (PeriodeChangee)
    ValiderModifications();
  else
    ValiderAjouts();
}

// The flag keeps Charger from replacing the choice with all the categories. The marks are redone
// before the validation because EstAffichable reads them, not the names, for events.
void TTableAffEvenement::SetCategoriesChoisies(const QStringList& ANoms) {
  FCategoriesChoisies = true;
  FCategoriesSelectionnees = QSet<String>(ANoms.begin(), ANoms.end());
  MarquerGroupesSelectionnes();
  ValiderModifications();
}

void TTableAffEvenement::SetColonneTri(TypeColListeEvenements AColonne) {
  if (AColonne == TypeColListeEvenements::colMessage) return;
  FColonneTri = AColonne;
  ValiderModifications();
}

QStringList TTableAffEvenement::GetToutesCategories() const { return Trier(FToutesCategories); }

QStringList TTableAffEvenement::GetCategoriesSelectionnees() const { return Trier(FCategoriesSelectionnees); }

Integer TTableAffEvenement::GetNombreEvenementsAffiches() const {
  Integer Nombre = 0;
  // The two vectors grow separately. A group beyond the end of either has no event counted or is
  // not selected, and adds nothing.
  const std::size_t Groupes = std::min(FJoursParGroupe.size(), FGroupesSelectionnes.size());
  for (std::size_t Groupe = 0; Groupe < Groupes; ++Groupe) {
    if (!FGroupesSelectionnes[Groupe]) continue;
    const std::map<double, Integer>& Jours = FJoursParGroupe[Groupe];
    // The days are sorted keys, so the walk starts at the first day shown and includes both ends.
    // With 3 events on 45001, 5 on 45002 and 2 on 45004, the period 45002 to 45004 gives 7.
    for (auto Jour = Jours.lower_bound(FPeriodeAffichee.DateDebut.Valeur());
         Jour != Jours.cend() && Jour->first <= FPeriodeAffichee.DateFin.Valeur(); ++Jour)
      Nombre += Jour->second;
  }
  return Nombre;
}

void TTableAffEvenement::CompterEvenement(const TypeAffEvenement& ALigne, Integer AEcart) {
  const std::size_t Groupe = ALigne.FNumeroPere - Base();
  // Group rows and rows without a valid parent are not counted; the index computed above is used
  // only past this test.
  if (ALigne.FEstUnCumul || ALigne.FNumeroPere < Base()) return;
  if (Groupe >= FJoursParGroupe.size()) FJoursParGroupe.resize(Groupe + 1);
  std::map<double, Integer>& Jours = FJoursParGroupe[Groupe];
  const double JourEvenement = Jour(ALigne.Date).Valeur();
  // A day not met yet starts at 0. One that falls back to 0 is erased, so the map holds only days
  // that have events.
  if ((Jours[JourEvenement] += AEcart) <= 0) Jours.erase(JourEvenement);
}

// Has to run while the rows still exist, since the group and the day to count down are read from
// them. A number without a row is passed over.
void TTableAffEvenement::AvantSuppression(std::span<const Cardinal> ANumeros) {
  for (const Cardinal Numero : ANumeros)
    if (const TypeAffEvenement* const Ligne = Article(Numero, TypeArticleAbsent::abNil)) CompterEvenement(*Ligne, -1);
}

// Rebuilt from nothing each time. The vector stops at the highest selected group, so its readers
// check the size before the index.
void TTableAffEvenement::MarquerGroupesSelectionnes() {
  FGroupesSelectionnes.clear();
  for (auto Groupe = FGroupes.cbegin(); Groupe != FGroupes.cend(); ++Groupe) {
    if (!FCategoriesSelectionnees.contains(Groupe.key())) continue;
    const std::size_t Indice = Groupe.value() - Base();
    if (Indice >= FGroupesSelectionnes.size()) FGroupesSelectionnes.resize(Indice + 1);
    FGroupesSelectionnes[Indice] = true;
  }
}

bool TTableAffEvenement::EstAffichable(const TypeAffEvenement& ALigne) {
  // A group row depends on the tree display and its category, not on the period.
  if (ALigne.FEstUnCumul) return FCategoriesSelectionnees.contains(ALigne.Categorie) && GetAvecArborescence();
  // An event is of its group's category: the group's mark saves looking its text up.
  const std::size_t Groupe = ALigne.FNumeroPere - Base();
  if (Groupe >= FGroupesSelectionnes.size() || !FGroupesSelectionnes[Groupe]) return false;
  const TDateTime JourEvenement = Jour(ALigne.Date);
  // Whole days are compared, both ends included: an event at 45010.99 is shown when the period
  // ends on 45010.
  return FPeriodeAffichee.DateDebut <= JourEvenement && JourEvenement <= FPeriodeAffichee.DateFin;
}

Integer TTableAffEvenement::ComparerLignes(const TypeAffEvenement& A, const TypeAffEvenement& B) {
  // Two group rows stay in alphabetical order whatever the sort column and its direction.
  if (A.FEstUnCumul && B.FEstUnCumul) return Comparer(A.Categorie, B.Categorie);
  Integer Resultat = 0;
  switch (FColonneTri) {
  case TypeColListeEvenements::colDate: Resultat = Comparer(B.Date, A.Date); break;
  case TypeColListeEvenements::colNiveau: Resultat = Comparer(A.Niveau, B.Niveau); break;
  case TypeColListeEvenements::colCategorie: Resultat = Comparer(A.Categorie, B.Categorie); break;
  case TypeColListeEvenements::colMessage: break;
  }
  // The direction applies to the column's result only; rows it leaves equal are then ordered
  // newest first either way.
  Resultat *= GetSensTri(1);
  return Resultat != 0 ? Resultat : Comparer(B.Date, A.Date);
}

void TTableAffEvenement::ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal, const TypeAffEvenement& ALigne) {
  AInfosCumul = TypeInfoCumul();
  // The fold state comes from the row itself, which LireEvenement creates unfolded.
  AInfosCumul.CreateLevel(ALigne.FEstDeploye, 1, 2, TypeDessinCumul::dcLigne);
  AInfosCumul.OptionsCumul = {TypeOptionCumul::ocDeployable};
  AInfosCumul.Texte = ALigne.Categorie;
}
