/*
 * Gives the grid tests a recording owner, a fixture that builds a grid over it, a column of given
 * width and a small table of rows. A test calls the grid, the grid calls back into the owner, and
 * each noted call lands in one list of names that the test can compare. The owner's public fields
 * also work the other way: the test sets them beforehand to choose answers, failures and fixed
 * columns or rows. The fixture builds a fresh grid in SetUp and frees it in TearDown.
 */
#pragma once
// A grid over an owner that records what it is told, for the grid's tests.

#include "gui/listes/grille/NorvikListe.h"
#include "gui/listes/tables/XiTableAffListe.h"

#include "support/ApplicationWidgets.h"

#include <QStringList>

#include <boost/describe/class.hpp>

class TProprietaireEssai : public TProprietaireGrille {
public:
  bool SurRequeteCreation(const TListCoord&) override { return Noter(u"creation"_s); }
  bool SurRequeteModification(const TListCoord&) override { return Noter(u"modification"_s); }
  bool SurRequeteSuppression(const TListCoord&) override { return Noter(u"suppression"_s); }
  bool SurRequeteDeplacement(const TListCoord&) override { return Noter(u"deplacement"_s); }
  void SurModification() override {
    Noter(u"SurModification"_s);
    // The call is noted before the throw, so a test can still count a notification that failed.
    if (LeverSurModification) throw EInvalidOperation(u"échec"_s);
  }
  void AvantChangementNombreLignes() override { Noter(u"avant"_s); }
  void NombreLignesChange() override {
    Noter(u"apres"_s);
    if (LeverApresLignes) throw EInvalidOperation(u"échec"_s);
  }
  void HautGaucheChange() override { Noter(u"hautgauche"_s); }
  void Disposer() override { ++Dispositions; }
  void ActiverBoutonsZoom(bool AMoins, bool APlus) override {
    ZoomMoins = AMoins;
    ZoomPlus = APlus;
  }
  bool PermetZoom() override { return ZoomPermis; }
  QList<TypeColonneFixeDroite> ColonnesFixesDroite() override { return FixesDroite; }
  QList<Integer> HauteursLignesFixesBas() override { return FixesBas; }

  QStringList Appels;
  bool Reponse = true;
  bool LeverSurModification = false;
  bool LeverApresLignes = false;
  Integer Dispositions = 0;
  bool ZoomMoins = true;
  bool ZoomPlus = false;
  bool ZoomPermis = true;
  QList<TypeColonneFixeDroite> FixesDroite;
  QList<Integer> FixesBas;

private:
  // Hands back Reponse whatever the call, so the four request methods all give the answer the test
  // has set.
  bool Noter(const String& AAppel) {
    Appels.append(AAppel);
    return Reponse;
  }
};

class TEssaiGrille : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FGrille = new TNorvikListe(nullptr, FProprietaire);
    // Drops whatever was noted while the grid was built, so a test can compare the whole list with
    // the calls it caused itself.
    FProprietaire.Appels.clear();
  }
  void TearDown() override { FGrille->Free(); }
  // A new grid over an owner without fixed right columns or bottom rows, for the next case of a table.
  void Recommencer() {
    // The old grid goes first, then the lists are emptied, then SetUp builds the new grid. Both
    // calls are virtual, so a derived fixture's own SetUp runs too. Reponse, the zoom fields and
    // the failure flags keep their values.
    TearDown();
    FProprietaire.FixesBas.clear();
    FProprietaire.FixesDroite.clear();
    SetUp();
  }

public:
  TProprietaireEssai FProprietaire;
  TNorvikListe* FGrille = nullptr;
};

// A column whose default width is given.
class TColonneEssai final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneEssai, TAbstractInfoColonneBase);

public:
  explicit TColonneEssai(Integer ALargeur) : FLargeur(ALargeur) {}
  Integer CalculerLargeurDefaultAuDPI() override { return FLargeur; }

private:
  Integer FLargeur;
};

struct LigneGrille {
  Cardinal Ref = 0;
  Integer Niveau = 0;
  Cardinal ValeurTri = 0;
  bool Visible = false;
};
BOOST_DESCRIBE_STRUCT(LigneGrille, (), (Ref, Niveau, ValeurTri, Visible))

// Rows in the order of their reference; a row of level 1 groups those below it.
class TTableGrille final : public TXiTableAffListe<LigneGrille> {
  NORVIK_CLASSE(TTableGrille, TXiTableAffListe<LigneGrille>);
  TTableGrille() { DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, u"Visible"_s); }
  // Orders by Ref alone and ignores the third argument: 10 against 20 gives -1, equal references
  // give 0.
  bool CompareParCle(const LigneGrille& A, const LigneGrille& B, Integer, Integer& AResultat) override {
    AResultat = A.Ref < B.Ref ? -1 : (A.Ref > B.Ref ? 1 : 0);
    return true;
  }
  // Every row gives its grouping, without the table's grouping fields.
  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override {
    ConstruireInfosCumul(AInfosCumul, ANumero, *Article(ANumero, TypeArticleAbsent::abException));
    return true;
  }
  void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal, const LigneGrille& ALigne) override {
    AInfosCumul.CreateLevel(false, ALigne.Niveau, ALigne.Niveau == 0 ? 0 : 2, TypeDessinCumul::dcLigne);
    AInfosCumul.Initialized = true;
  }
};
