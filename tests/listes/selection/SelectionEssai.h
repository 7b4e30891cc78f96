/*
 * Two doubles stand on either side of a selection list. The content answers the list's questions
 * from public fields and records many of the calls in counters and lists; the host turns most
 * notifications into journal strings. A test sets the fields before the list asks, then compares
 * the records. Nothing here resets them, so they accumulate for as long as the object is reused.
 */
#pragma once
// For the tests of the selection lists: a content whose rows, initial checks and answers the test sets, and a
// host that writes down what the list tells it.

#include "listes/selection/ContenuSelec.h"
#include "listes/selection/ZvListeSelec.h"

#include <QStringList>

class TContenuEssai final : public TContenuSelec {
  NORVIK_CLASSE(TContenuEssai, TContenuSelec);

public:
  TContenuEssai() : TContenuSelec(false) {}

  bool Valider(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override {
    ++Validations;
    return ReponseValider;
  }
  bool Remplir(TListeSelec*, QList<Integer>&, QList<Integer>&, Integer& ANombre, bool) override {
    ++Remplissages;
    // On true, ANombre is left untouched; otherwise the length of Etats is the row count, so a row
    // exists only if it has an entry there, even an unchecked one.
    if (ReponseRemplir) return true;
    ANombre = Integer(Etats.size());
    return false;
  }
  // A row outside Etats gets a default-constructed state rather than an index failure.
  TypeEtatCoche GetEtatCocheInitial(TListeSelec*, Integer ALigne) override { return Etats.value(ALigne); }
  bool EstCocheVerrouillee(Integer ALigne) override { return Verrouillees.contains(ALigne); }
  String GetTexte(TListeSelec*, Integer, Integer ALigne) override {
    // Textes may be shorter than Etats: with two texts, row 2 reads "Ligne 2". An empty string
    // that is present in Textes is returned as it is.
    return Textes.value(ALigne, u"Ligne %1"_s.arg(ALigne));
  }
  void ApresAppliquerOptions(TListeSelec*) override { ++OptionsAppliquees; }
  bool ConfirmerSuppression(TListeSelec*, const QList<Integer>&) override { return true; }
  void Supprimer(TListeSelec*, const QList<Integer>& ALignes) override {
    // Thrown before the append, so Supprimees holds only rows whose deletion went through.
    if (EchecSuppression) throw EInvalidOperation(u"suppression refusée"_s);
    Supprimees += ALignes;
  }
  bool GererException(Integer AGenre, const Exception&) override {
    Exceptions.append(AGenre);
    return ExceptionGeree;
  }
  void SignalerSuppressionImpossible(TListeSelec*, const QList<Integer>&) override { ++Refus; }
  String GetTitreDrag(TListeSelec*, const TypeCoordListeSelec&) override { return TitreDrag; }
  bool AutoriserDebutDrag(TListeSelec* AListe, TDragControlNorvik* ADrag, const TypeCoordListeSelec& ACoord) override {
    // Written before the answer is chosen, so a refused start also appears in Glisser.
    Glisser.append(u"début %1"_s.arg(ACoord.Rang));
    return DebutDragParDefaut ? TContenuSelec::AutoriserDebutDrag(AListe, ADrag, ACoord) : DebutDragAccepte;
  }
  bool AutoriserDeplacement(TListeSelec*, const TypeCoordListeSelec&, const TypeCoordListeSelec&, bool) override {
    return DeplacementAccepte;
  }
  // Each move lands where asked.
  Integer Deplacer(TListeSelec*, const TypeCoordListeSelec& AOrigine,
                   const TypeCoordListeSelec& ADestination) override {
    Glisser.append(u"déplacer %1 %2"_s.arg(AOrigine.Rang).arg(ADestination.Rang));
    return ADestination.Rang;
  }
  void SurDrop(TListeSelec*, TDragControlNorvik*, TDropTargetInfo ACible, const TypeCoordListeSelec&,
               const TypeCoordListeSelec&) override {
    Glisser.append(u"dépôt %1"_s.arg(Integer(ACible)));
  }
  void AppliquerTri(TListeSelec*, Integer ACle1, Integer ACle2) override { Tris.append({ACle1, ACle2}); }
  bool AutoriserSuppression(TListeSelec* AListe, const QList<Integer>& ALignes, String& AMessage) override {
    const bool Reponse = TContenuSelec::AutoriserSuppression(AListe, ALignes, AMessage);
    // Overwrites whatever message the base class gave, even with an empty one; the verdict stays
    // the base's.
    AMessage = MessageSuppression;
    return Reponse;
  }

  QList<TypeEtatCoche> Etats;
  QStringList Textes;
  QList<Integer> Verrouillees;
  bool ReponseValider = true;
  bool ReponseRemplir = false;
  bool EchecSuppression = false;
  bool ExceptionGeree = true;
  String TitreDrag;
  String MessageSuppression;
  bool DebutDragAccepte = true;
  // The content's default answer rather than DebutDragAccepte.
  bool DebutDragParDefaut = false;
  bool DeplacementAccepte = true;
  // Starts, moves and drops share this list, so their relative order can be checked.
  QStringList Glisser;
  Integer Validations = 0;
  Integer Remplissages = 0;
  Integer OptionsAppliquees = 0;
  Integer Refus = 0;
  // Flat across calls: deleting {1, 2} then {4} leaves 1, 2, 4.
  QList<Integer> Supprimees;
  QList<Integer> Exceptions;
  QList<std::pair<Integer, Integer>> Tris;

protected:
  ~TContenuEssai() override = default;
};

class THoteEssai final : public TImplemente<TObjetInterfacable, IContainerListeSelec> {
  NORVIK_CLASSE(THoteEssai, TObjetInterfacable);

public:
  THoteEssai() : TImplemente(true) {}

  void SurChangementSelection(IListeSelec*) override { Journal.append(u"selection"_s); }
  void SurFinValidation(IListeSelec*, TypeEtatValidation AEtat) override {
    // The state is logged as its number, so expected strings depend on the enumerator values.
    Journal.append(u"validation %1"_s.arg(Integer(AEtat)));
  }
  void SurEditionEffectuee(IListeSelec*, Integer AGenre, Integer ARang) override {
    Journal.append(u"effectuee %1 %2"_s.arg(AGenre).arg(ARang));
  }
  void SurEdition(IListeSelec*, bool AEnCours) override { Journal.append(u"edition %1"_s.arg(AEnCours)); }
  // Kept out of Journal; a later request replaces the earlier one.
  void SurDemandeTaille(IListeSelec*, Integer ALargeur, Integer AHauteur) override { Taille = {ALargeur, AHauteur}; }

  QStringList Journal;
  TSize Taille;

protected:
  ~THoteEssai() override = default;
};
