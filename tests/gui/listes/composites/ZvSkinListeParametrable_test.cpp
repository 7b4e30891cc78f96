/*
 * Checks a list whose columns have a printed width, converted to screen pixels by the share of the
 * control given to the printable zone. A refresh turns printed widths into pixels, and a column
 * resized on screen is converted back. A separator marks the end of the zone, with hatching beyond
 * it. Changes are reported through callbacks or a column manager, which the tests replace with
 * counters and a recorder to see who was told and in what order.
 */
#include "gui/listes/composites/ZvSkinListeParametrable.h"

#include "gui/fenetres/ZvSkinPanel.h"
#include "gui/listes/grille/NorvikListe.h"

#include "support/FicheEssai.h"

namespace {

// Records the three notifications about columns in order of arrival. The remaining methods give
// permissive or empty answers and leave no trace.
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
  // LargeurMM holds tenths of a millimetre: 800 stands for 80 mm.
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
  // Columns and zone width must be in place before Rafraichir, which works out the pixel widths.
  // The counter is connected before that call, yet tests still find it at 0: a refresh is not
  // reported as a change.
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

TEST_F(TEssaiListeParametrable, LesLargeursImprimeesDonnentLesPixels) {
  // The default ratio 0.8 of 250 pixels gives 200 pixels for 200 mm, so one pixel is one
  // millimetre here.
  EXPECT_EQ(FParametrable->GetLargeurZonePixels(), 200);
  EXPECT_EQ(Largeur(u"A"_s), 80);
  EXPECT_EQ(Largeur(u"B"_s), 100);
  EXPECT_EQ(FParametrable->HintColonne(FParametrable->GetListe()->GetInfoColonneNom(u"C"_s)), u"60 mm"_s);
  EXPECT_EQ(FParametrable->TexteZone(), u" Zone imprimée : 200 mm "_s);

  // The user widens A: its printed width follows, in tenths of a millimetre.
  TZvSkinListe* const Liste = FParametrable->GetListe();
  // Takes the handler out while the width is set, so that the single report expected below comes
  // from the explicit call and not from SetLargeurColonne.
  const TSizeEvent Rapport = std::exchange(Liste->SurTailleColonneChangee, nullptr);
  Liste->SetLargeurColonne(u"A"_s, 90);
  Liste->SurTailleColonneChangee = Rapport;
  // What the grid reports once the user let go of the column's edge.
  Rapport(Liste, Liste->GetNumeroColonne(u"A"_s));
  // 90 pixels at one pixel per millimetre is 90 mm, stored as 900.
  EXPECT_EQ(FParametrable->GetListe()->GetInfoColonneNom(u"A"_s)->LargeurMM, 900);
  EXPECT_EQ(FSignalements, 1);
}

TEST_F(TEssaiListeParametrable, LeRapportNAccepteQueZeroAUn) {
  // Refused values raise no error: the ratio stays at 0.8 and nothing is reported.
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
  // 250 pixels times 0.4 gives 100 for 200 mm, so the 80 mm of A take 40 pixels.
  EXPECT_EQ(FParametrable->GetLargeurZonePixels(), 100);
  EXPECT_EQ(Largeur(u"A"_s), 40);
}

TEST_F(TEssaiListeParametrable, SansLargeurNiConversionNiSeparateur) {
  const TRect Avant = FParametrable->GetPanelSeparation()->BoundsRect();
  FParametrable->SetLargeurZoneMm(0);
  // With no zone width there is no scale, and the conversion answers 0.
  EXPECT_EQ(FParametrable->MmVersPixels(50), 0);
  FParametrable->PlacerSeparation();
  // The separator stays where it was, since a zone without width has no end to mark.
  EXPECT_EQ(FParametrable->GetPanelSeparation()->BoundsRect(), Avant);
  // A width reported meanwhile keeps the printed width instead of turning it to 0.
  TZvSkinListe* const Liste = FParametrable->GetListe();
  Liste->SurTailleColonneChangee(Liste, Liste->GetNumeroColonne(u"A"_s));
  EXPECT_EQ(Liste->GetInfoColonneNom(u"A"_s)->LargeurMM, 800);
  EXPECT_EQ(FSignalements, 0);
}

// B starts at 80 mm and would end at 180 mm; C crosses the 200 mm: the separator stands 20 mm into C.
TEST_F(TEssaiListeParametrable, LeSeparateurTombeDansLaColonneQuiDepasse) {
  // Grid lines take pixels but no printed width, so each column passed on the way to the separator
  // adds one line to its position.
  const Integer Ligne = FParametrable->GetListe()->GetListLineWidth();
  const Integer Attendu = FParametrable->GetPanelZoneImprimee()->Left() + 80 + 100 + 2 * Ligne + 20;
  EXPECT_EQ(FParametrable->GetPanelSeparation()->Left(), Attendu);
  // Wider A: the walk stops at B, whose left part fits.
  FParametrable->GetListe()->GetInfoColonneNom(u"A"_s)->LargeurMM = 1500;
  // A takes 150 of the 200 mm, leaving 50 inside B. Only the line after A is crossed, so it is
  // added once.
  FParametrable->AppliquerLargeurs();
  EXPECT_EQ(FParametrable->GetPanelSeparation()->Left(),
            FParametrable->GetPanelZoneImprimee()->Left() + 150 + Ligne + 50);
}

// A moved column reports the column information, then the move: to the event, else to the manager.
TEST_F(TEssaiListeParametrable, UneColonneDeplaceeEstSignalee) {
  const IRef<TGestionnaireEssai> Gestionnaire(::Creer<TGestionnaireEssai>());
  // Without this callback, the column information goes to the manager, where the recorder can see
  // it.
  FParametrable->ActualiserPointeurInfosColonne = nullptr;
  FParametrable->SetGestionnaireColonnes(IRef<IGestionnaireColonnes>(Gestionnaire.Get()));
  TNorvikListe* const Grille = FParametrable->GetListe()->GetListe();
  Grille->DeplacerColonneVisible(0, 2);
  EXPECT_EQ(Gestionnaire->Appels, (QStringList{u"infos"_s, u"déplacée"_s}));
  QList<Integer> Deplacement;
  FParametrable->SurColonneDeplacee = [&](TObject*, Integer ADe, Integer AA) { Deplacement = {ADe, AA}; };
  Grille->DeplacerColonneVisible(2, 0);
  EXPECT_EQ(Deplacement, (QList<Integer>{2, 0}));
  // The two reports are routed separately: the move now goes to the event alone, while the
  // information still reaches the manager because its own callback is unset.
  EXPECT_EQ(Gestionnaire->Appels, (QStringList{u"infos"_s, u"déplacée"_s, u"infos"_s}));
}

// Beyond the separator the painted grid is hatched in the separator's colour; before it, not.
TEST_F(TEssaiListeParametrable, LaPartieHorsZoneEstHachuree) {
  TNorvikListe* const Grille = FParametrable->GetListe()->GetListe();
  // Forces a paint, so that the image read below holds the current drawing.
  Grille->grab();
  const QImage& Image = Grille->Image();
  const QColor Couleur = CouleurVersQColor(FParametrable->GetPanelSeparation()->GetColor());
  // Brings the separator's position into the grid's own coordinates by removing the offsets of the
  // list and of the grid within it.
  const Integer Separation = FParametrable->GetPanelSeparation()->Left() - FParametrable->GetListe()->Left() -
                             Grille->Left();
  // Counts pixels of exactly the separator's colour in a band eight rows high from mid-height; ADe
  // is included, AA is not.
  const auto Compter = [&](Integer ADe, Integer AA) {
    Integer Nombre = 0;
    for (Integer X = ADe; X < AA; ++X)
      for (Integer Y = Grille->Height() / 2; Y < Grille->Height() / 2 + 8; ++Y)
        if (Image.pixelColor(X, Y).rgb() == Couleur.rgb()) ++Nombre;
    return Nombre;
  };
  // Stops here if the sampled strip would leave the image, where pixelColor has no valid pixel to
  // read.
  ASSERT_LT(Separation + 12, Image.width());
  // Hatching colours only part of the 64 sampled pixels, so a low threshold is used instead of an
  // exact count.
  EXPECT_GT(Compter(Separation + 4, Separation + 12), 4);
  // This strip lies in column B, to the left of the separator, where none of its colour may
  // appear.
  EXPECT_EQ(Compter(Separation - 30, Separation - 22), 0);
}

}  // namespace
