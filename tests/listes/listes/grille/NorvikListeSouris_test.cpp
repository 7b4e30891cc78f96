#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/GlisserGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"
#include "listes/listes/grille/SourisGrille.h"
#include "listes/listes/grille/SurvolGrille.h"

#include "html/ZvDrawHTML.h"

#include "support/DossierTemporaire.h"
#include "support/Environnement.h"
#include "support/SourisEssai.h"

#include "vcl/controles/GlisserDeposer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr TShiftState Gauche{TShiftStateItem::ssLeft};
constexpr TShiftState Double{TShiftStateItem::ssLeft, TShiftStateItem::ssDouble};

}  // namespace

class TEssaiSouris : public TEssaiSaisieGrille {
protected:
  // The border between column ACol and the next one, on the title row.
  TPoint Bord(Integer ACol) const { return {FGrille->Geometrie().CellRect(ACol, 0, false).Right, 10}; }
  void Appuyer(TPoint APoint, TShiftState AShift = Gauche) {
    Controle(*FGrille).MouseDown(TMouseButton::mbLeft, AShift, APoint.X, APoint.Y);
  }
  void Deplacer(TPoint APoint) { Controle(*FGrille).MouseMove(Gauche, APoint.X, APoint.Y); }
  void Relacher(TPoint APoint) { Controle(*FGrille).MouseUp(TMouseButton::mbLeft, {}, APoint.X, APoint.Y); }
};

// A press on a column's border sizes it without the press event; the release sizes the column, reports the
// release, and sorts nothing.
TEST_F(TEssaiSouris, RedimensionnementDeColonne) {
  AjouterOption(TListOption::goColSizing);
  FProprietaire.ColonnesTri = {1};
  const Integer Avant = FGrille->GetLargeurColonneBrute(1);
  const TPoint Depart = Bord(1);
  Appuyer(Depart);
  EXPECT_EQ(FGrille->Geste().EtatGrille(), TGesteColonnesGrille::TypeEtatGrille::egColSizing);
  EXPECT_FALSE(FProprietaire.Evenements.contains(u"appui"_s));
  Deplacer({Depart.X + 30, Depart.Y});
  Relacher({Depart.X + 30, Depart.Y});
  EXPECT_NEAR(FGrille->GetLargeurColonneBrute(1), Avant + 30, 1);
  EXPECT_EQ(FGrille->Geste().EtatGrille(), TGesteColonnesGrille::TypeEtatGrille::egNormal);
  EXPECT_EQ(FProprietaire.Evenements, QStringList{u"relachement"_s});
  // Within the click distance nothing changes and nothing is reported.
  FProprietaire.Evenements.clear();
  Appuyer(Bord(1));
  Relacher({Bord(1).X + 1, 10});
  EXPECT_NEAR(FGrille->GetLargeurColonneBrute(1), Avant + 30, 1);
  EXPECT_TRUE(FProprietaire.Evenements.isEmpty());
}

// A double click on a border fits the column from the event loop; the component gets no release for it.
TEST_F(TEssaiSouris, DoubleClicSurUnBord) {
  AjouterOption(TListOption::goColSizing);
  FGrille->SetColWidths(1, 200);
  Appuyer(Bord(1));
  Relacher(Bord(1));
  FProprietaire.Evenements.clear();
  Appuyer(Bord(1), Double);
  Relacher(Bord(1));
  EXPECT_TRUE(FProprietaire.Evenements.isEmpty());
  QCoreApplication::sendPostedEvents(FGrille);
  EXPECT_LT(FGrille->GetLargeurColonneBrute(1), 200);
  EXPECT_GT(FGrille->GetLargeurColonneBrute(1), 20);
}

// A click on a title sorts on its column; a drag of a title moves the column instead.
TEST_F(TEssaiSouris, ClicEtDeplacementDesTitres) {
  FProprietaire.ColonnesTri = {1};
  Cliquer(2, 0);
  EXPECT_TRUE(FProprietaire.Evenements.contains(u"tri c2"_s));
  FProprietaire.Evenements.clear();
  AjouterOption(TListOption::goColMoving);
  Appuyer(Centre(1, 0));
  EXPECT_EQ(FGrille->Geste().EtatGrille(), TGesteColonnesGrille::TypeEtatGrille::egColMoving);
  Deplacer(Centre(2, 0));
  Relacher(Centre(2, 0));
  EXPECT_TRUE(FProprietaire.Evenements.contains(u"colonne 1 2"_s));
  EXPECT_FALSE(FProprietaire.Evenements.filter(u"tri"_s).size());
  EXPECT_EQ(FGrille->ColonnesVisibles().at(2)->Nom, u"c1"_s);
  EXPECT_EQ(FGrille->ColonnesGrille().Colonnes().at(2)->Nom, u"c1"_s);
}

// With drag multi a press keeps the selection for a drag; a release on the spot selects the row alone, a
// release after a move does not.
TEST_F(TEssaiSouris, ToleranceDuClic) {
  FGrille->SetKivOptions({TKivOption::AvecMultiSelec, TKivOption::AvecDragMulti});
  FGrille->SetLignesSelectionnees({2, 3});
  Appuyer(Centre(1, 3));
  Relacher({Centre(1, 3).X, Centre(1, 3).Y + 40});
  EXPECT_EQ(Lignes(), (QList<Cardinal>{2, 3}));
  Appuyer(Centre(1, 3));
  Relacher({Centre(1, 3).X + 1, Centre(1, 3).Y});
  EXPECT_EQ(Lignes(), QList<Cardinal>{3});
}

// Dragging with the range option extends the rows from the press.
TEST_F(TEssaiSouris, GlisserEtendLaSelection) {
  AjouterOption(TListOption::goRangeSelect);
  Appuyer(Centre(1, 2));
  Deplacer(Centre(1, 5));
  EXPECT_EQ(FGrille->Geste().EtatGrille(), TGesteColonnesGrille::TypeEtatGrille::egSelecting);
  Relacher(Centre(1, 5));
  EXPECT_EQ(Lignes(), (QList<Cardinal>{2, 3, 4, 5}));
}

// The component's press handler may raise: the press is done all the same.
TEST_F(TEssaiSouris, ExceptionDuGestionnaireDAppui) {
  FProprietaire.LeverAppui = true;
  CliquerEn(FGrille, {Centre(1, 4).X, Centre(1, 4).Y});
  EXPECT_EQ(Lignes(), QList<Cardinal>{4});
  EXPECT_TRUE(FProprietaire.Evenements.contains(u"clic"_s));
}

// A right press selects the row under it unless it is selected already.
TEST_F(TEssaiSouris, ClicDroit) {
  FGrille->SetLignesSelectionnees({2, 3});
  Controle(*FGrille).MouseDown(TMouseButton::mbRight, {}, Centre(1, 3).X, Centre(1, 3).Y);
  EXPECT_EQ(Lignes(), (QList<Cardinal>{2, 3}));
  Controle(*FGrille).MouseDown(TMouseButton::mbRight, {}, Centre(1, 6).X, Centre(1, 6).Y);
  EXPECT_EQ(Lignes(), QList<Cardinal>{6});
}

// A drag for deletion dropped outside the grid deletes; dropped inside it does not.
TEST_F(TEssaiSouris, GlisserPourSupprimer) {
  FGrille->SetKivOptions({TKivOption::AvecMultiSelec, TKivOption::AvecSuppression});
  FGrille->show();
  for (const bool Dehors : {false, true}) {
    FProprietaire.Evenements.clear();
    Appuyer(Centre(1, 3));
    Deplacer(Centre(1, 5));
    ASSERT_NE(FGrille->Glisser().DragControl(), nullptr);
    EXPECT_EQ(FGrille->Glisser().DragControl()->Title, u"Banane"_s);
    EXPECT_EQ(FGrille->Glisser().OrigineDrag(), (TListCoord{1, 3}));
    EXPECT_EQ(FGrille->Glisser().DestinationDrag(), (TListCoord{1, 5}));
    Relacher(Dehors ? TPoint{-40, 10} : Centre(1, 6));
    EXPECT_EQ(FProprietaire.Evenements.contains(u"suppression"_s), Dehors);
    EXPECT_FALSE(FProprietaire.Evenements.contains(u"relachement"_s));
    EXPECT_EQ(FGrille->Glisser().DragControl(), nullptr);
  }
}

// A drag and drop accepted by the component on the grid itself reports the exchange of places.
TEST_F(TEssaiSouris, GlisserDeposer) {
  FGrille->SetKivOptions({TKivOption::AvecMultiSelec, TKivOption::AvecDragDrop});
  FGrille->show();
  Appuyer(Centre(1, 2));
  Deplacer(Centre(1, 4));
  Relacher(Centre(1, 4));
  EXPECT_FALSE(FProprietaire.Evenements.filter(u"dépôt"_s).size()) << "refusé : rien";
  FProprietaire.AccepterDepot = true;
  Appuyer(Centre(1, 2));
  Deplacer(Centre(1, 4));
  Relacher(Centre(1, 6));
  EXPECT_TRUE(FProprietaire.Evenements.contains(u"dépôt 2 6"_s));
}

// An accepted drop shows its marker over the whole destination row; near the bottom edge the drag scrolls a
// row at each tick, and stops with the drop.
TEST_F(TEssaiSouris, MarqueDeDepotEtDefilement) {
  FGrille->SetKivOptions({TKivOption::AvecMultiSelec, TKivOption::AvecDragDrop});
  FGrille->SetBounds(0, 0, 400, 110);
  FGrille->show();
  FProprietaire.AccepterDepot = true;
  Appuyer(Centre(1, 2));
  Deplacer(Centre(1, 3));
  TListKivDrawInfo Info;
  FGrille->Geometrie().CalcDrawInfo(Info);
  const TRect Cellule = FGrille->Geometrie().CellRect(1, 3, false);
  EXPECT_EQ(FGrille->Glisser().RectDepot(), Rect(0, Cellule.Top, Info.ListBoundaryX, Cellule.Bottom));
  EXPECT_TRUE(FGrille->Survol().DessinTemporaire());

  const Integer Haut = FGrille->TopRow();
  Deplacer({Centre(1, 3).X, Info.ListBoundaryY + 2});
  FGrille->TimerTick(TNorvikListe::TimerDefilementDrag);
  EXPECT_EQ(FGrille->TopRow(), Haut + 1);
  FGrille->TimerTick(TNorvikListe::TimerDefilementDrag);
  EXPECT_EQ(FGrille->TopRow(), Haut + 2);
  Relacher(Centre(1, 3));
  EXPECT_TRUE(FGrille->Glisser().RectDepot().IsEmpty());
  FGrille->TimerTick(TNorvikListe::TimerDefilementDrag);
  EXPECT_EQ(FGrille->TopRow(), Haut + 2);
}

// Rows dragged onto another control: it sees the drag object, with its title, as the source, and takes the
// drop only when it accepts it; the grid then reports a drop elsewhere. A refusal or Escape reports nothing,
// and the grid is left without drag either way.
TEST_F(TEssaiSouris, GlisserVersUnAutreControle) {
  FGrille->SetKivOptions({TKivOption::AvecMultiSelec, TKivOption::AvecDragDrop});
  FGrille->show();
  TPossede<TCustomControl> Autre(new TCustomControl(nullptr));
  Autre->SetBounds(500, 0, 100, 100);
  Autre->show();
  QStringList Vus;
  bool Accepter = true;
  GlisserControle(*Autre).OnDragOver = [&](TObject*, TObject* ASource, Integer, Integer, TDragState AEtat,
                                           bool& AAccepte) {
    const auto* const Drag = dynamic_cast<const TDragControlNorvik*>(ASource);
    if (AEtat == TDragState::dsDragEnter) Vus.append(Drag ? Drag->Title : u"?"_s);
    AAccepte = Accepter;
  };
  GlisserControle(*Autre).OnDragDrop = [&](TObject*, TObject*, Integer AX, Integer AY) {
    Vus.append(u"déposé %1,%2"_s.arg(AX).arg(AY));
  };
  const struct {
    bool Accepter;
    bool Echap;
    QStringList Vus;
    QStringList Evenements;
  } Cas[] = {
      {true, false, {u"Abricot"_s, u"déposé 50,40"_s}, {u"dépôt ailleurs 2 -1"_s}},
      {false, false, {u"Abricot"_s}, {}},
      {true, true, {u"Abricot"_s}, {}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Accepter * 2 + C.Echap);
    Vus.clear();
    FProprietaire.Evenements.clear();
    Accepter = C.Accepter;
    Appuyer(Centre(1, 2));
    Deplacer(Centre(1, 4));
    Deplacer({550, 40});
    ASSERT_EQ(TGlisserDeposer::Objet(), FGrille->Glisser().DragControl());
    if (C.Echap) {
      QKeyEvent Echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(FGrille, &Echap);
    } else {
      Relacher({550, 40});
    }
    EXPECT_EQ(Vus, C.Vus);
    EXPECT_EQ(FProprietaire.Evenements.filter(u"dépôt"_s), C.Evenements);
    EXPECT_EQ(FGrille->Glisser().DragControl(), nullptr);
    EXPECT_FALSE(TGlisserDeposer::EnCours());
  }
}

// A press on a row whose title is empty (no title from the owner, no hint from the cell) starts no drag.
TEST_F(TEssaiSouris, SansTitrePasDeGlisser) {
  FGrille->SetKivOptions({TKivOption::AvecMultiSelec, TKivOption::AvecDragDrop});
  FGrille->show();
  Textes[2] = String();
  Appuyer(Centre(1, 2));
  Deplacer(Centre(1, 5));
  EXPECT_EQ(FGrille->Glisser().DragControl(), nullptr);
  EXPECT_FALSE(TGlisserDeposer::EnCours());
  Relacher(Centre(1, 5));
}

// Link and mail cells, with a journaling xdg-open first in PATH.
class TEssaiLiens : public TEssaiSaisieGrilleDe<TEssaiDossierTemporaire> {
protected:
  void SetUp() override {
    TEssaiSaisieGrilleDe::SetUp();
    QFile Script(Chemin(u"xdg-open"_s));
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    Script.write("#!/bin/sh\necho \"$*\" >> \"$JOURNAL\"\n");
    Script.close();
    Script.setPermissions(Script.permissions() | QFile::ExeOwner);
  }
  QStringList Journal() const {
    QFile Fichier(Chemin(u"journal"_s));
    if (!Fichier.open(QIODevice::ReadOnly)) return {};
    return String::fromUtf8(Fichier.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  TVariableEnvironnement FChemin{"PATH", Dossier().toUtf8() + ':' + qgetenv("PATH")};
  TVariableEnvironnement FJournal{"JOURNAL", Chemin(u"journal"_s).toUtf8()};
};

TEST_F(TEssaiLiens, CellulesLienEtMail) {
  Mails = {2};
  Textes[2] = u"jean@exemple.fr?cc=autre@exemple.fr"_s;
  Liens = {3, 4, 5};
  Textes[4] = u"https://exemple.fr/page"_s;
  Textes[5] = u"javascript:alert(1)"_s;
  Cliquer(1, 2);
  Cliquer(1, 4);
  Cliquer(1, 5);
  EXPECT_EQ(Journal(), (QStringList{u"mailto:jean@exemple.fr%3Fcc=autre@exemple.fr"_s, u"https://exemple.fr/page"_s}));
  // A link procedure gets the row's article and the text; nothing opens.
  QStringList Appels;
  ProcLien = [&Appels](Cardinal ANumero, const String& ATexte) { Appels.append(u"%1 %2"_s.arg(ANumero).arg(ATexte)); };
  Textes[3] = u"https://exemple.fr/proc"_s;
  Cliquer(1, 3);
  EXPECT_EQ(Appels, QStringList{u"3 https://exemple.fr/proc"_s});
  EXPECT_EQ(Journal().size(), 2);
}

// HTML cells: a link under the mouse shows the hand and its target as hint, and a click opens it when its
// scheme is allowed; a title elsewhere is the hint.
TEST_F(TEssaiLiens, LiensHtml) {
  TPossede<THtmlDocument> Sur(new THtmlDocument());
  Sur->AffecterHTML(u"<a href=\"https://exemple.fr/doc\">lien</a>"_s);
  TPossede<THtmlDocument> Refuse(new THtmlDocument());
  Refuse->AffecterHTML(u"<a href=\"javascript:alert(1)\">lien</a>"_s);
  TPossede<THtmlDocument> Titre(new THtmlDocument());
  Titre->AffecterHTML(u"<span title=\"Une info\">texte</span>"_s);
  auto* const Colonne = static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(2));
  Colonne->Cellule = [&](Cardinal ANumero, TypeInfosCell& AInfosCell) {
    THtmlDocument* const Document = ANumero == 2   ? Sur.Get()
                                    : ANumero == 3 ? Refuse.Get()
                                    : ANumero == 4 ? Titre.Get()
                                                   : nullptr;
    if (Document == nullptr) return Decrire(ANumero, AInfosCell);
    AInfosCell.CreateHtmlCache(Document);
    return true;
  };
  FGrille->Peinture().DessinerListe();
  // The first point of the cell with HTML content under it.
  auto Contenu = [this](Integer ARow) {
    const TRect Cellule = FGrille->Geometrie().CellRect(2, ARow, false);
    for (Integer Y = Cellule.Top; Y < Cellule.Bottom; ++Y)
      for (Integer X = Cellule.Left; X < Cellule.Right; ++X)
        if (const THtmlContent* Noeud = FGrille->Souris().ContenuHtmlAuPoint({X, Y});
            Noeud && Noeud != Noeud->Document())
          return TPoint{X, Y};
    return TPoint{-1, -1};
  };
  auto Hint = [this](TPoint APoint) {
    THintInfo Infos;
    Infos.CursorPos = APoint;
    FGrille->HintShow(Infos);
    return Infos.HintStr;
  };
  auto ClicEn = [this](TPoint APoint) {
    Controle(*FGrille).MouseMove({}, APoint.X, APoint.Y);
    Controle(*FGrille).MouseDown(TMouseButton::mbLeft, Gauche, APoint.X, APoint.Y);
    Controle(*FGrille).MouseUp(TMouseButton::mbLeft, {}, APoint.X, APoint.Y);
  };

  const TPoint Lien = Contenu(2);
  ASSERT_GE(Lien.X, 0);
  Controle(*FGrille).MouseMove({}, Lien.X, Lien.Y);
  EXPECT_EQ(FGrille->Souris().CibleLienSurvole(), u"https://exemple.fr/doc"_s);
  EXPECT_EQ(FGrille->GetCursor(), crHandPoint);
  const String HintLien = Hint(Lien);
  EXPECT_TRUE(EstHtmlNorvik(HintLien));
  EXPECT_TRUE(HintLien.contains(u"https://exemple.fr/doc"_s));
  // Off the link, the cell is a plain one again.
  Controle(*FGrille).MouseMove({}, Centre(1, 2).X, Centre(1, 2).Y);
  EXPECT_TRUE(FGrille->Souris().CibleLienSurvole().isEmpty());
  EXPECT_EQ(FGrille->GetCursor(), crDefault);

  // The owner may keep a link closed; a scheme that is not allowed never opens.
  FProprietaire.RefuserNavigation = true;
  ClicEn(Lien);
  EXPECT_TRUE(FProprietaire.Evenements.contains(u"navigation 2,2"_s));
  FProprietaire.RefuserNavigation = false;
  const TPoint Interdit = Contenu(3);
  ASSERT_GE(Interdit.X, 0);
  ClicEn(Interdit);
  ClicEn(Lien);
  EXPECT_EQ(Journal(), QStringList{u"https://exemple.fr/doc"_s});

  const TPoint Info = Contenu(4);
  ASSERT_GE(Info.X, 0);
  EXPECT_EQ(Hint(Info), u"Une info"_s);
}

// The mouse that moves or is released over a cell's HTML content tells the owner its nodes there; elsewhere,
// nothing.
TEST_F(TEssaiLiens, NoeudsHtmlSousLaSouris) {
  TPossede<THtmlDocument> Document(new THtmlDocument());
  Document->AffecterHTML(u"<span title=\"Une info\">texte</span>"_s);
  auto* const Colonne = static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(2));
  Colonne->Cellule = [&](Cardinal ANumero, TypeInfosCell& AInfosCell) {
    if (ANumero != 2) return Decrire(ANumero, AInfosCell);
    AInfosCell.CreateHtmlCache(Document.Get());
    return true;
  };
  FGrille->Peinture().DessinerListe();
  const TRect Cellule = FGrille->Geometrie().CellRect(2, 2, false);
  TPoint Point{-1, -1};
  for (Integer Y = Cellule.Top; Y < Cellule.Bottom && Point.X < 0; ++Y)
    for (Integer X = Cellule.Left; X < Cellule.Right && Point.X < 0; ++X)
      if (const THtmlContent* Noeud = FGrille->Souris().ContenuHtmlAuPoint({X, Y}); Noeud && Noeud != Noeud->Document())
        Point = {X, Y};
  ASSERT_GE(Point.X, 0);
  FProprietaire.Evenements.clear();
  Controle(*FGrille).MouseMove({}, Centre(1, 2).X, Centre(1, 2).Y);
  EXPECT_TRUE(FProprietaire.Evenements.filter(u"html"_s).isEmpty());
  Controle(*FGrille).MouseMove({}, Point.X, Point.Y);
  Controle(*FGrille).MouseDown(TMouseButton::mbLeft, Gauche, Point.X, Point.Y);
  Controle(*FGrille).MouseUp(TMouseButton::mbLeft, {}, Point.X, Point.Y);
  const QStringList Html = FProprietaire.Evenements.filter(u"html"_s);
  ASSERT_EQ(Html.size(), 2) << Html.join(u" | "_s).toStdString();
  EXPECT_TRUE(Html[0].startsWith(u"html survol 2,2 "_s)) << Html[0].toStdString();
  EXPECT_TRUE(Html[1].startsWith(u"html relâché 2,2 "_s)) << Html[1].toStdString();
  EXPECT_TRUE(Html[1].contains(u"Span"_s, Qt::CaseInsensitive)) << Html[1].toStdString();
}

// A double click on a fixed bottom row cell goes to its column, on a fixed right column cell to that column's
// editor; the cell is tracked meanwhile and not afterwards, even when the editor raises.
TEST_F(TEssaiSouris, DoubleClicSurLesCellulesFixes) {
  TPossede<TColonnePeinte> Droite(new TColonnePeinte(50, TColonnePeinte::TGenre::gTexte));
  QStringList Appels;
  auto Suivie = [this] { return FGrille->Edition().CelluleSuivie() ? u"suivie"_s : u"libre"_s; };
  Droite->Edition = [&](Integer ACol, Integer ARow, TypeToucheDeValidation&, bool&) {
    Appels.append(u"droite %1 %2 %3"_s.arg(ACol).arg(ARow).arg(Suivie()));
    throw EInvalidOperation(u"échec"_s);
  };
  static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(1))->DoubleClicPied = [&](Integer ACol, Integer ARang) {
    Appels.append(u"pied %1 %2 %3"_s.arg(ACol).arg(ARang).arg(Suivie()));
  };
  FGrille->SetBounds(0, 0, 400, 120);
  FProprietaire.FixesBas = {20};
  FProprietaire.FixesDroite = {{Droite.Get(), 50}};
  FGrille->Peinture().DessinerListe();
  TPoint Bas{Centre(1, 1).X, FGrille->Height() - 1};
  while (Bas.Y > 0 && FGrille->Geometrie().GetMetaInfosCellAuPoint(Bas, TypeCadran::cBottom) == nullptr)
    --Bas.Y;
  ASSERT_GT(Bas.Y, 0);
  const TPoint DroitePoint{Droite->DisplayRect().Left + 5, Centre(1, 3).Y};
  ASSERT_NE(FGrille->Geometrie().GetMetaInfosCellAuPoint(DroitePoint, TypeCadran::cRight), nullptr);

  Appuyer(Bas);
  Relacher(Bas);
  EXPECT_TRUE(Appels.isEmpty()) << "un simple clic";
  Appuyer(Bas, Double);
  Relacher(Bas);
  EXPECT_THROW(Appuyer(DroitePoint, Double), EInvalidOperation);
  EXPECT_EQ(Appels, (QStringList{u"pied 1 0 suivie"_s, u"droite 0 3 suivie"_s}));
  EXPECT_FALSE(FGrille->Edition().CelluleSuivie());
}
