#pragma once
// A grid over an owner that records what it is told, for the grid's tests.

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/tables/XiTableAffListe.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Possession.h"
#include "support/ApplicationWidgets.h"
#include "support/ThemeSombreEssai.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

#include <boost/describe/class.hpp>

class TProprietaireEssai : public TProprietaireGrille {
public:
  bool SurRequeteCreation(const TListCoord&) override { return Noter(u"creation"_s); }
  bool SurRequeteModification(const TListCoord&) override { return Noter(u"modification"_s); }
  bool SurRequeteSuppression(const TListCoord&) override { return Noter(u"suppression"_s); }
  bool SurRequeteDeplacement(const TListCoord&) override { return Noter(u"deplacement"_s); }
  void SurModification() override {
    Noter(u"SurModification"_s);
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
  void SurDessinerCellule(Integer ACol, Integer ARow, TRect&, TListKivDrawState) override {
    CellulesDessinees.append({ACol, ARow});
    if (ApresDessinCellule) ApresDessinCellule();
  }
  Integer NombreTris() override { return Integer(ColonnesTri.size()); }
  Integer NumeroColonneTri(Integer ACurseur) override { return ColonnesTri.value(ACurseur - 1); }
  Integer PremiereColonneLignesFixesBas() override { return PremiereColonneBas; }
  void ColonnesChangees() override { Noter(u"colonnes"_s); }
  bool ModeColonnesFixes() override { return ColonnesFixes; }

  QStringList Appels;
  bool Reponse = true;
  bool LeverSurModification = false;
  bool LeverApresLignes = false;
  Integer Dispositions = 0;
  bool ZoomMoins = true;
  bool ZoomPlus = false;
  bool ZoomPermis = true;
  bool ColonnesFixes = false;
  QList<TypeColonneFixeDroite> FixesDroite;
  QList<Integer> FixesBas;
  QList<TListCoord> CellulesDessinees;
  // Draws over each cell drawn, as a component's handler does.
  std::function<void()> ApresDessinCellule;
  QList<Integer> ColonnesTri;
  Integer PremiereColonneBas = 0;

private:
  bool Noter(const String& AAppel) {
    Appels.append(AAppel);
    return Reponse;
  }
};

// The grid as its base control: its event handlers are public there, as Qt reaches them, and protected on the grid.
inline TControl& Controle(TNorvikListe& AGrille) { return AGrille; }

// The grid with the selection that painting shows set directly.
class TGrilleEssai final : public TNorvikListe {
  NORVIK_CLASSE(TGrilleEssai, TNorvikListe);

public:
  using TNorvikListe::TNorvikListe;
  void SelectionnerLigne(Cardinal ALigne) { FLignesSelectionnees.Inclure(ALigne); }
  void SelectionnerCellule(const TListCoord& ACell) { FCellulesSelectionnees.append(ACell); }
  using TNorvikListe::HintShow;
  using TNorvikListe::TimerTick;

protected:
  ~TGrilleEssai() override = default;
};

class TEssaiGrille : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FGrille = new TGrilleEssai(nullptr, FProprietaire);
    FProprietaire.Appels.clear();
  }
  void TearDown() override { FGrille->Free(); }
  // A new grid over an owner without fixed right columns or bottom rows, for the next case of a table.
  void Recommencer() {
    TearDown();
    FProprietaire.FixesBas.clear();
    FProprietaire.FixesDroite.clear();
    FProprietaire.ColonnesTri.clear();
    FProprietaire.PremiereColonneBas = 0;
    SetUp();
  }

public:
  TProprietaireEssai FProprietaire;
  TGrilleEssai* FGrille = nullptr;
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
    AInfosCumul.CreateLevel(false, ALigne.Niveau, ALigne.Niveau == 0 ? 0 : 2, Dessin);
    AInfosCumul.AvecCouleurs = AvecCouleurs;
    AInfosCumul.CustomColIndex = ColonnePersonnalisee;
  }

  TypeDessinCumul Dessin = TypeDessinCumul::dcLigne;
  bool AvecCouleurs = true;
  // The custom column of the grouped rows (-1: none).
  Integer ColonnePersonnalisee = -1;
};

// Each cell shows its row's reference; a failing column raises instead of drawing; a glyph column puts a
// red and a blue glyph before its text.
class TColonnePeinte final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonnePeinte, TAbstractInfoColonneBase);

public:
  enum class TGenre { gTexte, gEchec, gGlyphes, gVide };
  TColonnePeinte(Integer ALargeur, TGenre AGenre) : FLargeur(ALargeur), FGenre(AGenre) {
    CreateNom(u"colonne"_s, ALargeur, String());
  }
  Integer CalculerLargeurDefaultAuDPI() override { return FLargeur; }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    ++Demandes;
    if (Cellule) return Cellule(ANumero, AInfosCell);
    if (FGenre == TGenre::gEchec) return false;
    AInfosCell.CreateStd(FGenre == TGenre::gVide ? String() : u"Ligne %1"_s.arg(ANumero), TAlignment::taLeftJustify,
                         String());
    if (FGenre == TGenre::gGlyphes) {
      std::vector<TElementInfo> Glyphes;
      for (TColor Couleur : {TColor(clRed), TColor(clBlue)})
        Glyphes.push_back(TElementInfo::CreatePelmFont(
            TypeInfoChar::CreateBasic(C_icon_bug, Couleur, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
            TVerticalAlignment::taVerticalCenter));
      AInfosCell.AddElementsToCell(Glyphes, TAlignment::taLeftJustify);
    }
    return true;
  }
  bool GetFixedInfosCell(Cardinal, TypeFixedCellKind, Integer ARang, TListKivDrawState&,
                         TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateStd(TexteBas.isEmpty() ? u"Total %1"_s.arg(ARang) : TexteBas, TAlignment::taLeftJustify, String());
    AInfosCell.ColSpan = SpanBas;
    return FGenre == TGenre::gTexte;
  }
  void DessinerCellule(Integer, Integer, TRect&, TListKivDrawState) override {
    throw EInvalidOperation(u"colonne en échec"_s);
  }
  void AppliquerProcedureEdition(Integer ACol, Integer ARow, TypeToucheDeValidation& ATouche,
                                 bool& AContinuer) override {
    if (Edition) Edition(ACol, ARow, ATouche, AContinuer);
  }
  bool AppliquerProcedureEditionInfosCell(Cardinal, const TypeInfosCell& AInfosCell, TypeToucheDeValidation& ATouche,
                                          bool& AContinuer) override {
    return EditionInfos && EditionInfos(AInfosCell, ATouche, AContinuer);
  }
  bool EditableAvecProcedureEdition() override { return Editable() && (Edition || EditionInfos); }
  TypeActionEdition GetActionEdition(Cardinal, Integer) override { return ActionEdition; }
  String HintFixedBottomRow(Integer ARang) override { return u"pied %1"_s.arg(ARang); }
  void DoubleClickFixedBottomRow(Integer ACol, Integer ARang) override {
    if (DoubleClicPied) DoubleClicPied(ACol, ARang);
  }

  Integer Demandes = 0;
  // The text and the span of the column's bottom cells; "Total <row>" without a text.
  String TexteBas;
  Integer SpanBas = 0;
  // When set, gives the cells in place of the kind.
  std::function<bool(Cardinal, TypeInfosCell&)> Cellule;
  // The editors of a cell and of a cell record; without either the column is not edited.
  std::function<void(Integer, Integer, TypeToucheDeValidation&, bool&)> Edition;
  std::function<bool(const TypeInfosCell&, TypeToucheDeValidation&, bool&)> EditionInfos;
  TypeActionEdition ActionEdition = TypeActionEdition::aeDblClick;
  // A double click on the column's cell of a fixed bottom row (grid column, bottom row from 0).
  std::function<void(Integer, Integer)> DoubleClicPied;

private:
  Integer FLargeur;
  TGenre FGenre;
};

// Shows ALignes plain rows of ATable (articles 10, 20 … on grid rows 1, 2 …, under one title row) in the
// columns given, which the grid takes, without fixed columns, in a grid ALargeur wide and 200 high.
inline void AfficherLignesSimples(TNorvikListe& AGrille, TTableGrille& ATable, Cardinal ALignes, Integer ALargeur,
                                  std::initializer_list<TColonnePeinte*> AColonnes) {
  for (Cardinal Ref = 1; Ref <= ALignes; ++Ref)
    ATable.Ajouter(LigneGrille{Ref * 10, 0});
  ATable.ValiderModifications();
  AGrille.SetBounds(0, 0, ALargeur, 200);
  for (TColonnePeinte* Colonne : AColonnes)
    AGrille.ColonnesGrille().AjouterInfoColonne(Colonne);
  AGrille.SetFixedCols(0);
  AGrille.SetNombreLignes(static_cast<Integer>(ALignes), 0);
  AGrille.AttacherInterfaceur(ATable.GetInterfaceur());
}

inline unsigned Rgb(TColor ACouleur) { return CouleurVersQColor(ACouleur).rgb() & 0xFFFFFF; }

class TEssaiPeinture : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    FGrille->SetBounds(0, 0, 300, 120);
    for (Cardinal Ref : {10u, 20u, 30u})
      FTable->Ajouter(LigneGrille{Ref});
    FTable->ValiderModifications();
  }
  TColonnePeinte* Ajouter(Integer ALargeur, TColonnePeinte::TGenre AGenre = TColonnePeinte::TGenre::gTexte) {
    auto* const Colonne = new TColonnePeinte(ALargeur, AGenre);
    FGrille->ColonnesGrille().AjouterInfoColonne(Colonne);
    return Colonne;
  }
  void Attacher() {
    FGrille->SetFixedCols(0);
    FGrille->SetNombreLignes(FTable->GetNombreLignesTriees(), 0);
    FGrille->AttacherInterfaceur(FTable->GetInterfaceur());
  }
  unsigned Pixel(Integer AX, Integer AY) const { return FGrille->Image().pixel(AX, AY) & 0xFFFFFF; }
  // The columns holding a pixel of ACouleur in the rectangle, as [first, last]; (-1, -1) when none.
  std::pair<int, int> Etendue(const TRect& ARect, unsigned ACouleur) const {
    return EtendueSi(ARect, [ACouleur](unsigned APixel) { return APixel == ACouleur; });
  }
  // The same for the dark pixels of a text drawn in the theme's text colour, smoothed at its edges.
  std::pair<int, int> EtendueTexte(const TRect& ARect) const {
    return EtendueSi(ARect,
                     [](unsigned APixel) { return qRed(APixel) < 96 && qGreen(APixel) < 96 && qBlue(APixel) < 96; });
  }
  template <class F>
  std::pair<int, int> EtendueSi(const TRect& ARect, F ACondition) const {
    std::pair<int, int> Resultat{-1, -1};
    for (int X = ARect.Left; X < ARect.Right; ++X)
      for (int Y = ARect.Top; Y < ARect.Bottom; ++Y)
        if (ACondition(Pixel(X, Y))) {
          if (Resultat.first < 0) Resultat.first = X;
          Resultat.second = X;
          break;
        }
    return Resultat;
  }

  TPossede<TTableGrille> FTable{Creer<TTableGrille>()};
};
