#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DebugGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"
#include "listes/listes/grille/PeintureGrille.h"

#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "html/ZvDrawHTML.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/composant/ZvSkinListeBoutonImage.h"
#include "plateforme/ALaSortie.h"

#include "support/FicheEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

// Each kind of cell record goes through its own painting procedure of the grid's painter; without an image
// cache the picture cells draw their text alone.
TEST_F(TEssaiPeinture, ProcedureParGenre) {
  TPossede<THtmlDocument> Document(new THtmlDocument());
  Document->AffecterHTML(u"<b>gras</b>"_s);
  const TShapeInfos Forme = TShapeInfos::CreateFull(
      TypeCharShape::csRect, u"AB"_s, TCtrlColors::CreateOne(clBlue, clWhite), u"forme"_s, TypePerimetre::pFin);
  const TypeInfoChar Glyphe =
      TypeInfoChar::CreateBasic(C_icon_bug, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  struct Cas {
    std::function<void(TypeInfosCell&)> Creer;
    const char16_t* Procedure;
  };
  const Cas Table[] = {
      {[](TypeInfosCell& AC) { AC.CreateStd(u"texte"_s, TAlignment::taLeftJustify, String()); }, u"DrawStdCell"},
      {[](TypeInfosCell& AC) { AC.CreateMail(u"a@b.fr"_s); }, u"DrawStdCell"},
      {[](TypeInfosCell& AC) {
         AC.CreateImage(u"ImageAbsente"_s, TAlignment::taLeftJustify, String(), TVerticalAlignment::taVerticalCenter);
       },
       u"DrawPicCell"},
      {[&Glyphe](TypeInfosCell& AC) {
         AC.CreatePelmFontInfos(Glyphe, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
       },
       u"DrawPelmFontCell"},
      {[&Forme](TypeInfosCell& AC) {
         AC.CreateShapeText(Forme, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter, u"t"_s,
                            TAlignment::taLeftJustify);
       },
       u"DrawShapeCell"},
      {[](TypeInfosCell& AC) { AC.CreateHtmlStd(u"<i>x</i>"_s); }, u"DrawStdHTML"},
      {[&Document](TypeInfosCell& AC) { AC.CreateHtmlCache(Document.Get()); }, u"DrawStdHTMLCache"},
      {[](TypeInfosCell& AC) { AC.CreateCoche(TypeCocheSelec::csCocheVerteAvecCadre, false); }, u"DrawStdCoche"},
  };
  for (const Cas& LCas : Table) {
    Recommencer();
    FGrille->SetBounds(0, 0, 300, 120);
    TColonnePeinte* const Colonne = Ajouter(120);
    Colonne->Cellule = [&LCas](Cardinal, TypeInfosCell& AInfosCell) {
      LCas.Creer(AInfosCell);
      return true;
    };
    Attacher();
    FGrille->DessinCellule().SetEspionPeinture(true);
    FGrille->Peinture().DessinerListe();
    EXPECT_EQ(FGrille->DessinCellule().TraceDessin().Procedures, QStringList{String::fromUtf16(LCas.Procedure)});
  }
}

// A glyph on its own is drawn in its box; a shape element records its hint over what it drew.
TEST_F(TEssaiPeinture, ElementsDeForme) {
  TColonnePeinte* const Colonne = Ajouter(160);
  Colonne->Cellule = [](Cardinal, TypeInfosCell& AInfosCell) {
    AInfosCell.CreateStd(u"x"_s, TAlignment::taLeftJustify, String());
    TElementInfo Forme = TElementInfo::CreateShapeText(
        TShapeInfos::CreateFull(TypeCharShape::csCircle, u"A"_s, TCtrlColors::CreateOne(clBlue, clWhite),
                                u"une forme"_s, TypePerimetre::pFin),
        TVerticalAlignment::taVerticalCenter);
    AInfosCell.AddElementsToCell({Forme}, TAlignment::taRightJustify);
    return true;
  };
  Attacher();
  FGrille->Peinture().DessinerListe();
  const TRect Cellule = FGrille->Geometrie().CellRect(0, 1, true);
  const auto Hint =
      std::find_if(FGrille->Dessin().DrawHints().cbegin(), FGrille->Dessin().DrawHints().cend(),
                   [](const TNorvikListe::TypeDrawHint& AHint) { return AHint.FTexte == u"une forme"_s; });
  ASSERT_NE(Hint, FGrille->Dessin().DrawHints().cend());
  EXPECT_TRUE(Hint->FPicto);
  EXPECT_LE(Hint->FRect.Right, Cellule.Right);
  EXPECT_GT(Hint->FRect.Left, Cellule.Left + Cellule.Width() / 2);
  EXPECT_NE(Etendue(Hint->FRect, Rgb(clBlue)).first, -1);
}

// A drawn control of a cell is placed in it at each paint and hidden once its cell is no longer painted; it
// takes the cell's background.
TEST_F(TEssaiPeinture, ControleDansUneCellule) {
  TCellCheckbox* const Case = FGrille->DrawControls().AjouterCheckbox(u"case"_s, u"Choisir"_s, String(), nullptr,
                                                                      TypeDrawCtrlKind::dckInnerCells);
  bool AvecControle = true;
  TColonnePeinte* const Colonne = Ajouter(160);
  Colonne->Cellule = [&](Cardinal ANumero, TypeInfosCell& AInfosCell) {
    if (AvecControle && ANumero == 2)
      AInfosCell.CreateDrawControl(Case, TAlignment::taRightJustify, TVerticalAlignment::taVerticalCenter);
    else
      AInfosCell.CreateStd(u"x"_s, TAlignment::taLeftJustify, String());
    return true;
  };
  Attacher();
  EXPECT_FALSE(Case->GetVisible());
  FGrille->Peinture().DessinerListe();
  const TRect Cellule = FGrille->Geometrie().CellRect(0, 2, true);
  const TRect Place = Case->GetRectangle();
  EXPECT_TRUE(Case->GetVisible());
  EXPECT_GE(Place.Left, Cellule.Left);
  EXPECT_LE(Place.Right, Cellule.Right - FGrille->GetEcart2());
  EXPECT_GE(Place.Top, Cellule.Top);
  EXPECT_LE(Place.Bottom, Cellule.Bottom);
  EXPECT_EQ(Case->GetCouleurs().FBackgroundColor, FGrille->Geometrie().GetMetaInfosCell({0, 2})->FBrushColor);
  AvecControle = false;
  FGrille->Peinture().DessinerListe();
  EXPECT_FALSE(Case->GetVisible());
  // While the grid measures, no control is placed.
  AvecControle = true;
  FGrille->Export().CalculerLargeurOptimale(0, false);
  EXPECT_FALSE(Case->GetVisible());
}

// The painted cell under a point, zone by zone; none outside the cells or in a zone without cells.
TEST_F(TEssaiPeinture, CelluleAuPoint) {
  Ajouter(80);
  Ajouter(80);
  Attacher();
  FProprietaire.FixesBas = {20};
  FGrille->Peinture().DessinerListe();
  const TRect Cellule = FGrille->Geometrie().CellRect(1, 2, true);
  TNorvikListe::TMetaInfosCell* const Meta =
      FGrille->Geometrie().GetMetaInfosCellAuPoint(TPoint{Cellule.Left + 3, Cellule.Top + 3}, TypeCadran::cCentral);
  ASSERT_NE(Meta, nullptr);
  EXPECT_EQ(Meta->FPositionCell, (TListCoord{1, 2}));
  EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCellAuPoint(TPoint{290, Cellule.Top + 3}, TypeCadran::cCentral), nullptr);
  EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCellAuPoint(TPoint{Cellule.Left + 3, Cellule.Top + 3}, TypeCadran::cRight),
            nullptr);
  const TRect Bas = FGrille->Geometrie().GetMetaInfosCell({1, FGrille->RowCount()}) != nullptr
                        ? FGrille->Geometrie().GetMetaInfosCell({1, FGrille->RowCount()})->FCellRect
                        : TRect();
  TNorvikListe::TMetaInfosCell* const MetaBas =
      FGrille->Geometrie().GetMetaInfosCellAuPoint(TPoint{Cellule.Left + 3, 119}, TypeCadran::cBottom);
  ASSERT_NE(MetaBas, nullptr);
  EXPECT_EQ(MetaBas->FCadran, TypeCadran::cBottom);
  EXPECT_EQ(MetaBas->FPositionCell.Y, FGrille->RowCount());
  EXPECT_TRUE(Bas.IsEmpty() || MetaBas->FCellRect.Top == Bas.Top);
}

// The in-place entry of a plain cell is one text line inset by the margin; a rectangle whose centre lies on
// no cell stays as it is.
TEST_F(TEssaiPeinture, RectangleDeSaisie) {
  Ajouter(80);
  Attacher();
  FGrille->Peinture().DessinerListe();
  const TRect Cellule = FGrille->Geometrie().CellRect(0, 1, false);
  EXPECT_EQ(FGrille->Edition().GetRectEditionCellule(0, 1, 0, false), Cellule);
  const Integer Marge = FGrille->GetEcart4();
  const Integer H = FGrille->TailleCaractere().cy;
  const TRect Ligne = FGrille->Edition().GetRectEditionCellule(0, 1, Marge, true);
  EXPECT_EQ(Ligne.Left, Cellule.Left + Marge);
  EXPECT_EQ(Ligne.Right, Cellule.Right - Marge);
  EXPECT_EQ(Ligne.Height(), H);
  EXPECT_EQ(Ligne.Top,
            Cellule.Height() >= H + 2 * Marge ? Cellule.Top + Marge : Cellule.Top + (Cellule.Height() - H) / 2);
  const TRect Dehors = Bounds(1000, 1000, 40, 10);
  EXPECT_EQ(FGrille->Edition().GetRectEditionAuPoint(Dehors), Dehors);
  EXPECT_FALSE(FGrille->Edition().RectEditionParPosition());
  EXPECT_EQ(FGrille->Edition().GetRectEditionAuPoint(Bounds(Cellule.Left, Cellule.Top, 20, 10)), Ligne);
  EXPECT_TRUE(FGrille->Edition().RectEditionParPosition());
}

namespace {

// A list on a form, with the component services that give its toasts.
class TEssaiGrilleDansListe : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    TSingletonInstanciateursServicesComposants::Set(::Creer<TInstanciateursServicesComposants>());
    FListe = Creer<TZvSkinListe>();
    FListe->SetBounds(0, 0, 300, 200);
    FFiche->Show();
  }
  void TearDown() override {
    FFiche = nullptr;
    TSingletonInstanciateursServicesComposants::Set(nullptr);
  }

  TZvSkinListe* FListe = nullptr;
};

}  // namespace

// A copy shows its message over the list; a press in the grid or a layout of the list takes it away, and a
// layout without a message leaves the focus where it is.
TEST_F(TEssaiGrilleDansListe, MessageDeLaListe) {
  TNorvikListe* const Grille = FListe->GetListe();
  struct Cas {
    const char* Nom;
    std::function<void()> Agir;
  };
  const Cas Table[] = {
      {"clic dans la grille",
       [&] {
         CliquerEn(Grille, {10, 10});
       }},
      {"redimensionnement", [&] { FListe->SetBounds(0, 0, 320, 220); }},
  };
  for (const Cas& LCas : Table) {
    Grille->DrawControls().CopierDansPressePapiers(u"copié"_s, u"Texte copié"_s);
    ASSERT_TRUE(FListe->ToastVisible()) << LCas.Nom;
    LCas.Agir();
    EXPECT_FALSE(FListe->ToastVisible()) << LCas.Nom;
  }

  QApplication::setActiveWindow(FFiche.Get());
  TCustomControl* const Autre = Creer<TCustomControl>();
  Autre->SetTabStop(true);
  Autre->SetFocus();
  ASSERT_TRUE(Autre->Focused());
  FListe->SetBounds(0, 0, 300, 200);
  EXPECT_TRUE(Autre->Focused());
}

// The list's buttons draw no face and keep their size; only those asked to give the focus to the grid do.
TEST_F(TEssaiGrilleDansListe, BoutonsDeLaListe) {
  for (const bool Focus : {false, true}) {
    auto* const Bouton = new TZvSkinListeBoutonImage(FListe, Focus);
    Bouton->SetParent(FListe);
    EXPECT_FALSE(Bouton->GetDrawButtonFace());
    EXPECT_FALSE(Bouton->GetAutosize());
    EXPECT_EQ(Bouton->DonneFocus(), Focus);
    Bouton->SetFocus();
    Bouton->Click();
    EXPECT_EQ(FFiche->focusWidget() == FListe->GetListe(), Focus);
  }
}

// The spy's texts: the fixed counts always; with the columns asked, no column, columns without
// information, or the visible then the hidden columns with their ranks running on, and the groups.
TEST_F(TEssaiGrille, InfosDeDebogage) {
  using enum TypeDebugGenerique;
  const TypeEnsembleDebugGenerique Colonnes{dgInfosColonnes};
  EXPECT_EQ(FGrille->Debug().GetInfosDebug({})->Texte(dgInfos), u"FixedCols: 1<br>FixedRows: 1"_s);
  EXPECT_TRUE(
      FGrille->Debug().GetInfosDebug(Colonnes)->Texte(dgRecommande).contains(u"Liste codée sans InfoColonnes !"_s));
  FGrille->SetColCount(0);
  EXPECT_TRUE(FGrille->Debug().GetInfosDebug(Colonnes)->Texte(dgInfos).endsWith(u">Aucune colonne</div>"_s));

  for (const char16_t* Nom : {u"a", u"b", u"c"}) {
    auto* const Colonne = new TColonneEssai(40);
    Colonne->CreateNom(QString::fromUtf16(Nom), 40, String());
    FGrille->ColonnesGrille().AjouterInfoColonne(Colonne);
  }
  FGrille->GetInfoColonneNom(u"a"_s)->ToujoursVisible = true;
  FGrille->ColonnesGrille().SetColonneVisible(u"b"_s, false);
  FGrille->ColonnesGrille().AjouterColonneAGroupe(u"c"_s, 7, 0, u"Groupe"_s);
  const String Texte = FGrille->Debug().GetInfosDebug(Colonnes)->Texte(dgInfosColonnes);
  const qsizetype Visibles = Texte.indexOf(u"Triées visibles"_s);
  const qsizetype Toutes = Texte.indexOf(u"Triées toutes"_s);
  ASSERT_TRUE(Visibles >= 0 && Toutes > Visibles);
  EXPECT_TRUE(Texte.indexOf(u"<tr style=\"color: red;background-color:"_s) > Visibles);
  EXPECT_TRUE(Texte.indexOf(u"<td>3</td><td>TColonneEssai</td><td>2</td><td>b</td>"_s) > Toutes);
  EXPECT_TRUE(Texte.contains(u"<td>Null</td>"_s));
  EXPECT_TRUE(Texte.contains(u"<caption>Groupes de colonnes</caption>"_s));
  EXPECT_TRUE(Texte.contains(u"<td>7</td><td>Groupe</td>"_s));
  EXPECT_TRUE(Texte.contains(u"Groupe non appliqué<br/>peinture écrasée"_s));
}

// The spy's commands: the paint spy on and off, the most overdrawn cell, the unit of each column class once
// and of the display table.
TEST_F(TEssaiPeinture, CommandesDeDebogage) {
  Ajouter(80);
  Ajouter(80, TColonnePeinte::TGenre::gGlyphes);
  Attacher();
  const TDbgCommandList Liste = FGrille->Debug().GetCommandesDebug();
  QStringList Noms;
  for (const TDbgCommand& Commande : Liste.Commandes())
    Noms.append(Commande.Name);
  EXPECT_EQ(Noms, (QStringList{u"Activer espion structure peintures"_s, u"Désactiver espion structure peintures"_s,
                               u"ClampInView pire cellule"_s, u"Ouvrir unité infocolonne TColonnePeinte"_s,
                               u"Ouvrir unité table affichage TTableGrille"_s}));
  Liste.Commandes()[0].Execute(Liste.Commandes()[0]);
  EXPECT_TRUE(FGrille->DessinCellule().EspionPeinture());
  Liste.Commandes()[1].Execute(Liste.Commandes()[1]);
  EXPECT_FALSE(FGrille->DessinCellule().EspionPeinture());
  Liste.Commandes()[2].Execute(Liste.Commandes()[2]);
  EXPECT_TRUE(FGrille->DessinCellule().EspionPeinture());
  EXPECT_EQ(FGrille->DessinCellule().PireCellule().X, 1);
  EXPECT_GE(FGrille->DessinCellule().MaxSurdessin(), 2);
}

// A column asked for a cell outside painting does not move the controls it places; the grid places them
// again once the reading is over.
TEST_F(TEssaiPeinture, ControleLuHorsPeinture) {
  TCellCheckbox* const Case = FGrille->DrawControls().AjouterCheckbox(u"case"_s, u"Choisir"_s, String(), nullptr,
                                                                      TypeDrawCtrlKind::dckInnerCells);
  TColonnePeinte* const Colonne = Ajouter(160);
  Colonne->Cellule = [Case](Cardinal, TypeInfosCell& AInfosCell) {
    Case->SetPosition({7, 7});
    AInfosCell.CreateStd(u"x"_s, TAlignment::taLeftJustify, String());
    return true;
  };
  Attacher();
  TypeInfosCell Cellule;
  TypeInfoCumul Cumul;
  FGrille->GetInfosCellColonne(0, 1, TRect(), Cellule);
  FGrille->GetInfosCellEtCumul(0, 1, Cumul, Cellule, 0);
  EXPECT_EQ(Case->GetPosition(), TPoint());
  Case->SetPosition({3, 3});
  EXPECT_EQ(Case->GetPosition(), TPoint(3, 3));
}

// The cached documents of the painted cells are listed until the next paint, which lists them again.
TEST_F(TEssaiPeinture, DocumentsAffichesParLaGrille) {
  TPossede<THtmlDocument> Document(new THtmlDocument());
  Document->AffecterHTML(u"<b>gras</b>"_s);
  bool AvecDocument = true;
  TColonnePeinte* const Colonne = Ajouter(160);
  Colonne->Cellule = [&](Cardinal ANumero, TypeInfosCell& AInfosCell) {
    if (AvecDocument && ANumero == 2)
      AInfosCell.CreateHtmlCache(Document.Get());
    else
      AInfosCell.CreateStd(u"x"_s, TAlignment::taLeftJustify, String());
    return true;
  };
  Attacher();
  FGrille->Peinture().DessinerListe();
  EXPECT_EQ(FGrille->Dessin().DocumentsAffiches(), std::vector<THtmlDocument*>{Document.Get()});
  AvecDocument = false;
  FGrille->Peinture().DessinerListe();
  EXPECT_TRUE(FGrille->Dessin().DocumentsAffiches().empty());
}

namespace {

// A source window that records the text it shows and applies AApplique.
class TMemoEssai final : public TImplemente<TObjetInterfacable, IHTMLMemoDebug> {
  NORVIK_CLASSE(TMemoEssai, TObjetInterfacable);

public:
  TMemoEssai(QStringList& ATextes, String AApplique) : TImplemente(true), FTextes(ATextes), FApplique(AApplique) {}
  void InsererSuggestion(const String&) override {}
  bool AfficherSource(const String& ATexte, TRect&, TApplyProc AApply) override {
    FTextes.append(ATexte);
    AApply(FApplique);
    return true;
  }

private:
  QStringList& FTextes;
  String FApplique;
};

class TInstanciateurMemoEssai final : public TImplemente<TObjetInterfacable, IInstanciateurMemoDebugger> {
  NORVIK_CLASSE(TInstanciateurMemoEssai, TObjetInterfacable);

public:
  explicit TInstanciateurMemoEssai(QStringList& ATextes) : TImplemente(true), FTextes(ATextes) {}
  IRef<IHTMLMemoDebug> Creer(TComponent*) override {
    return IRef<IHTMLMemoDebug>(::Creer<TMemoEssai>(FTextes, u"<i>neuf</i>"_s));
  }

private:
  QStringList& FTextes;
};

}  // namespace

// In debug mode, and only when the registry offers the source window, each HTML document painted gets its
// source button above its top left corner, inside the grid; the button opens the document's source, whose
// applied text becomes the document's. Buttons of a former paint do not pile up.
TEST_F(TEssaiPeinture, BoutonSourceHtml) {
  const bool Avant = OptionsLibrairies().debug;
  const TALaSortie Remettre([Avant] {
    OptionsLibrairies().debug = Avant;
    TSingletonInstanciateursServicesComposants::Set(nullptr);
  });
  TPossede<THtmlDocument> Document(new THtmlDocument());
  Document->AffecterHTML(u"<b>gras</b>"_s);
  TColonnePeinte* const Colonne = Ajouter(160);
  Colonne->Cellule = [&](Cardinal ANumero, TypeInfosCell& AInfosCell) {
    if (ANumero == 2)
      AInfosCell.CreateHtmlCache(Document.Get());
    else
      AInfosCell.CreateStd(u"x"_s, TAlignment::taLeftJustify, String());
    return true;
  };
  Attacher();
  QStringList Sources;
  auto Boutons = [this] {
    std::vector<TDrawControl*> Trouves;
    for (TDrawControl* const Controle : FGrille->DrawControls().Liste(0))
      if (Controle->InheritsFrom(&THtmlDebugButton::Classe)) Trouves.push_back(Controle);
    return Trouves;
  };
  struct LCas {
    bool Debug;
    bool AvecSource;
    std::size_t Boutons;
  };
  for (const LCas& Cas : {LCas{false, true, 0}, LCas{true, false, 0}, LCas{true, true, 1}}) {
    OptionsLibrairies().debug = Cas.Debug;
    TSingletonInstanciateursServicesComposants::Set(::Creer<TInstanciateursServicesComposants>(
        Cas.AvecSource ? TInstanciateursServicesComposants::TFabriqueMemoDebugger([&Sources] {
          return IRef<IInstanciateurMemoDebugger>(::Creer<TInstanciateurMemoEssai>(Sources));
        })
                       : nullptr));
    FGrille->Peinture().DessinerListe();
    FGrille->Peinture().DessinerListe();
    EXPECT_EQ(Boutons().size(), Cas.Boutons) << Cas.Debug << Cas.AvecSource;
  }
  TDrawControl* const Bouton = Boutons().front();
  EXPECT_TRUE(Bouton->GetVisible());
  EXPECT_EQ(Bouton->GetHint(), u"Voir le source HTML de la cellule"_s);
  const TRect Place = Bouton->GetRectangle();
  EXPECT_EQ(Place.Bottom, Document->FRects.front().Top);
  EXPECT_EQ(Place.Right, std::max(Document->FRects.front().Left, Place.Width()));
  const TPoint Centre{(Place.Left + Place.Right) / 2, (Place.Top + Place.Bottom) / 2};
  Controle(*FGrille).MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, Centre.X, Centre.Y);
  Controle(*FGrille).MouseUp(TMouseButton::mbLeft, {}, Centre.X, Centre.Y);
  EXPECT_EQ(Sources, QStringList{u"<b>gras</b>"_s});
  EXPECT_EQ(Document->HTMLString(), u"<i>neuf</i>"_s);
}
