#include "listes/listes/composites/ZvSkinListeParametrable.h"
#include "listes/listes/grille/GesteColonnesGrille.h"

#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"

#include "support/FicheEssai.h"
#include "support/SourisEssai.h"

namespace {

class TGestionnaireEssai final : public TImplemente<TObjetInterfacable, IGestionnaireColonnes> {
  NORVIK_CLASSE(TGestionnaireEssai, TObjetInterfacable);

public:
  TGestionnaireEssai() : TImplemente(true) {}
  void InfosColonnesChangees() override { Appels << u"infos"_s; }
  void ColonneDeplacee() override { Appels << u"déplacée"_s; }
  void TrisChanges(TypeTrisChanges) override { Appels << u"tris"_s; }
  bool PeutDescendre(TObject*) override { return true; }
  bool PeutMonter(TObject*) override { return true; }
  void ListeChangee(TObject*) override {}
  bool PeutPasser(TObject*, Cardinal) override { return true; }
  void ElementDeplace(TObject*, Cardinal, Cardinal) override {}
  String TexteDragDestination(TObject*, Integer, Integer) override { return String(); }
  String TexteDragOrigine(TObject*, Integer, Integer) override { return String(); }

  QStringList Appels;
};

class TColonneImprimee final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneImprimee, TAbstractInfoColonneBase);

public:
  TColonneImprimee(const String& ANom, Integer ADixiemesMm) {
    CreateNom(ANom, 10, String());
    LargeurMM = ADixiemesMm;
  }

protected:
  ~TColonneImprimee() override = default;
};

// 250 pixels wide: the printable width, 200 mm, takes 200 pixels; columns of 80, 100 and 60 mm.
class TEssaiListeParametrable : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FParametrable = Creer<TZvSkinListeParametrable>();
    FParametrable->SetAlign(TAlign::alNone);
    FParametrable->SetBounds(0, 0, 250, 200);
    for (const auto& [Nom, Largeur] : {std::pair{u"A"_s, 800}, {u"B"_s, 1000}, {u"C"_s, 600}})
      FParametrable->GetListe()->AjouterColonne(new TColonneImprimee(Nom, Largeur));
    FParametrable->SetLargeurZoneMm(200);
    FParametrable->ActualiserPointeurInfosColonne = [this](TObject*) { ++FSignalements; };
    FParametrable->Rafraichir();
  }
  Integer Largeur(const String& ANom) const { return FParametrable->GetListe()->GetLargeurColonne(ANom); }

  TZvSkinListeParametrable* FParametrable = nullptr;
  Integer FSignalements = 0;
};

// A data cell's hint gives its own column's printed width, below one title row or two.
TEST_F(TEssaiListeParametrable, BulleDesCellulesDeDonnees) {
  // 0.1 pixel a millimetre: no width fits its cell.
  FParametrable->SetLargeurZoneMm(2000);
  FParametrable->Rafraichir();
  for (const Integer Titres : {1, 2}) {
    FParametrable->SetNombreLignesTitre(Titres);
    TZvSkinListe* const Liste = FParametrable->GetListe();
    Liste->SetNombreLignes(2);
    for (const auto& [Col, Attendue] : {std::pair{0, u"80 mm"_s}, {1, u"100 mm"_s}, {2, u"60 mm"_s}}) {
      String Bulle;
      EXPECT_TRUE(Liste->GetHintCellule({Col, Titres}, Bulle)) << Col << " " << Titres;
      EXPECT_TRUE(Bulle.contains(Attendue)) << Col << " " << Titres << " " << Bulle.toStdString();
    }
  }
}

TEST_F(TEssaiListeParametrable, LesLargeursImprimeesDonnentLesPixels) {
  EXPECT_EQ(FParametrable->GetLargeurZonePixels(), 200);
  EXPECT_EQ(Largeur(u"A"_s), 80);
  EXPECT_EQ(Largeur(u"B"_s), 100);
  EXPECT_EQ(FParametrable->HintColonne(FParametrable->GetListe()->GetInfoColonneNom(u"C"_s)), u"60 mm"_s);
  EXPECT_EQ(FParametrable->TexteZone(), u" Zone imprimée : 200 mm "_s);

  // The user widens A: its printed width follows, in tenths of a millimetre.
  TZvSkinListe* const Liste = FParametrable->GetListe();
  const TSizeEvent Rapport = std::exchange(Liste->SurTailleColonneChangee, nullptr);
  Liste->SetLargeurColonne(u"A"_s, 90);
  Liste->SurTailleColonneChangee = Rapport;
  // What the grid reports once the user let go of the column's edge.
  Rapport(Liste, Liste->GetNumeroColonne(u"A"_s));
  EXPECT_EQ(FParametrable->GetListe()->GetInfoColonneNom(u"A"_s)->LargeurMM, 900);
  EXPECT_EQ(FSignalements, 1);
}

TEST_F(TEssaiListeParametrable, LeRapportNAccepteQueZeroAUn) {
  for (const double Refuse : {0.0, -0.5, 1.5}) {
    FParametrable->SetRapportPositionHorsZone(Refuse);
    EXPECT_DOUBLE_EQ(FParametrable->GetRapportPositionHorsZone(), 0.8) << Refuse;
  }
  EXPECT_EQ(FSignalements, 0);
  FParametrable->SetRapportPositionHorsZone(0.4);
  EXPECT_EQ(FSignalements, 1);
  // The new ratio counts from the next refresh.
  EXPECT_EQ(FParametrable->GetLargeurZonePixels(), 200);
  FParametrable->Rafraichir();
  EXPECT_EQ(FParametrable->GetLargeurZonePixels(), 100);
  EXPECT_EQ(Largeur(u"A"_s), 40);
}

TEST_F(TEssaiListeParametrable, SansLargeurNiConversionNiSeparateur) {
  const TRect Avant = FParametrable->GetPanelSeparation()->BoundsRect();
  FParametrable->SetLargeurZoneMm(0);
  EXPECT_EQ(FParametrable->MmVersPixels(50), 0);
  FParametrable->PlacerSeparation();
  EXPECT_EQ(FParametrable->GetPanelSeparation()->BoundsRect(), Avant);
  // A width reported meanwhile keeps the printed width instead of turning it to 0.
  TZvSkinListe* const Liste = FParametrable->GetListe();
  Liste->SurTailleColonneChangee(Liste, Liste->GetNumeroColonne(u"A"_s));
  EXPECT_EQ(Liste->GetInfoColonneNom(u"A"_s)->LargeurMM, 800);
  EXPECT_EQ(FSignalements, 0);
}

// B starts at 80 mm and would end at 180 mm; C crosses the 200 mm: the separator stands 20 mm into C.
TEST_F(TEssaiListeParametrable, LeSeparateurTombeDansLaColonneQuiDepasse) {
  const Integer Ligne = FParametrable->GetListe()->GetListLineWidth();
  const Integer Attendu = FParametrable->GetPanelZoneImprimee()->Left() + 80 + 100 + 2 * Ligne + 20;
  EXPECT_EQ(FParametrable->GetPanelSeparation()->Left(), Attendu);
  // Wider A: the walk stops at B, whose left part fits.
  FParametrable->GetListe()->GetInfoColonneNom(u"A"_s)->LargeurMM = 1500;
  FParametrable->AppliquerLargeurs();
  EXPECT_EQ(FParametrable->GetPanelSeparation()->Left(),
            FParametrable->GetPanelZoneImprimee()->Left() + 150 + Ligne + 50);
}

// A moved column reports the column information, then the move: to the event, else to the manager.
TEST_F(TEssaiListeParametrable, UneColonneDeplaceeEstSignalee) {
  const IRef<TGestionnaireEssai> Gestionnaire(::Creer<TGestionnaireEssai>());
  FParametrable->ActualiserPointeurInfosColonne = nullptr;
  FParametrable->SetGestionnaireColonnes(IRef<IGestionnaireColonnes>(Gestionnaire.Get()));
  TNorvikListe* const Grille = FParametrable->GetListe()->GetListe();
  Grille->Geste().DeplacerColonneVisible(0, 2);
  EXPECT_EQ(Gestionnaire->Appels, (QStringList{u"infos"_s, u"déplacée"_s}));
  QList<Integer> Deplacement;
  FParametrable->SurColonneDeplacee = [&](TObject*, Integer ADe, Integer AA) { Deplacement = {ADe, AA}; };
  Grille->Geste().DeplacerColonneVisible(2, 0);
  EXPECT_EQ(Deplacement, (QList<Integer>{2, 0}));
  EXPECT_EQ(Gestionnaire->Appels, (QStringList{u"infos"_s, u"déplacée"_s, u"infos"_s}));
}

// Beyond the separator the painted grid is hatched in the separator's colour; before it, not.
TEST_F(TEssaiListeParametrable, LaPartieHorsZoneEstHachuree) {
  TNorvikListe* const Grille = FParametrable->GetListe()->GetListe();
  Grille->grab();
  const QImage& Image = Grille->Image();
  const QColor Couleur = CouleurVersQColor(FParametrable->GetPanelSeparation()->GetColor());
  const Integer Separation = FParametrable->GetPanelSeparation()->Left() - FParametrable->GetListe()->Left() -
                             Grille->Left();
  const auto Compter = [&](Integer ADe, Integer AA) {
    Integer Nombre = 0;
    for (Integer X = ADe; X < AA; ++X)
      for (Integer Y = Grille->Height() / 2; Y < Grille->Height() / 2 + 8; ++Y)
        if (Image.pixelColor(X, Y).rgb() == Couleur.rgb()) ++Nombre;
    return Nombre;
  };
  ASSERT_LT(Separation + 12, Image.width());
  EXPECT_GT(Compter(Separation + 4, Separation + 12), 4);
  EXPECT_EQ(Compter(Separation - 30, Separation - 22), 0);
}

// Dragging a column edge shows the width the column would take, in millimetres, and a red bar where the printed
// columns would end; at the separator when they would fill the printable width exactly. The release takes both
// away.
TEST_F(TEssaiListeParametrable, LeGesteSurUnBordDeColonne) {
  TNorvikListe* const Grille = FParametrable->GetListe()->GetListe();
  const TRect A = Grille->Geometrie().CellRect(0, 0, false);
  const QColor Rouge = CouleurVersQColor(GetCouleurRouge(false));
  const auto RougesEn = [&](Integer AX) {
    Grille->grab();
    Integer Nombre = 0;
    for (Integer Y = 0; Y < Grille->Height(); ++Y)
      if (Grille->Image().pixelColor(AX, Y) == Rouge) ++Nombre;
    return Nombre;
  };
  const Integer Y = (A.Top + A.Bottom) / 2;
  EnvoyerSouris(Grille, QEvent::MouseButtonPress, {A.Right, Y});
  EnvoyerSouris(Grille, QEvent::MouseMove, {A.Right - 20, Y});
  TZvSkinListeParametrable::TypeGesteColonne Geste;
  ASSERT_TRUE(FParametrable->GesteColonne(Geste));
  EXPECT_EQ(FParametrable->TexteLargeurGeste(), u"60 mm"_s);
  EXPECT_FALSE(Geste.ALaSeparation);
  const Integer Ligne = FParametrable->GetListe()->GetListLineWidth();
  EXPECT_EQ(Geste.XFin, A.Left + 60 + 100 + 60 + 2 * Ligne);
  EXPECT_GT(RougesEn(Geste.XFin), Grille->Height() / 2);

  // 40 + 100 + 60 mm fill the 200 mm: the bar stands at the separator.
  EnvoyerSouris(Grille, QEvent::MouseMove, {A.Right - 40, Y});
  ASSERT_TRUE(FParametrable->GesteColonne(Geste));
  EXPECT_TRUE(Geste.ALaSeparation);
  EXPECT_EQ(Geste.XFin,
            FParametrable->GetPanelSeparation()->Left() - FParametrable->GetListe()->Left() - Grille->Left());
  EXPECT_GT(RougesEn(Geste.XFin), Grille->Height() / 2);

  EnvoyerSouris(Grille, QEvent::MouseButtonRelease, {A.Right - 40, Y});
  EXPECT_FALSE(FParametrable->GesteColonne(Geste));
  EXPECT_EQ(FParametrable->TexteLargeurGeste(), String());
  EXPECT_EQ(Largeur(u"A"_s), A.Width() - 40);
  EXPECT_EQ(RougesEn(A.Right - 40 + 100 + 60 + 2 * Ligne), 0);
}

// Over a title the hand (its column moves), over a data row the text cursor (its width is typed); a column edge
// keeps the grid's sizing cursor.
TEST_F(TEssaiListeParametrable, LeCurseurSelonLaLigne) {
  FParametrable->SetNombreLignesTitre(1);
  TNorvikListe* const Grille = FParametrable->GetListe()->GetListe();
  const TRect Titre = Grille->Geometrie().CellRect(1, 0, false);
  const TRect Donnee = Grille->Geometrie().CellRect(1, 1, false);
  const struct {
    QPoint Point;
    TCursor Curseur;
  } Cas[] = {{{(Titre.Left + Titre.Right) / 2, (Titre.Top + Titre.Bottom) / 2}, crHandPoint},
             {{(Donnee.Left + Donnee.Right) / 2, (Donnee.Top + Donnee.Bottom) / 2}, crIBeam},
             {{Titre.Right, (Titre.Top + Titre.Bottom) / 2}, crSizeWE}};
  for (const auto& [Point, Curseur] : Cas) {
    EnvoyerSouris(Grille, QEvent::MouseMove, Point, Qt::NoButton);
    EXPECT_EQ(Grille->GetCursor(), Curseur) << Point.x() << "," << Point.y();
  }
}

}  // namespace
