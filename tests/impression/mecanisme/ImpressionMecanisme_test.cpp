/*
 * Runs whole reports on a test target that keeps pages as pictures, and checks the path from
 * printables and sources to pages, blocks and documents. A report asks its printables for blocks,
 * cuts them into pages, calls the target's Lancer, then releases the pages and the current unit
 * converter. Small printables force the special cases: refused sources, blank pages, pending
 * footnotes, reserved page numbers. Failed runs are checked too, for the exact error and for a
 * report left in a usable state.
 */
#include "impression/mecanisme/ImpressionMecanisme.h"

#include "support/CanvasEssai.h"
#include "support/ImprimablesEssai.h"
#include "support/Leve.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

using enum TPrinterOrientation;

// Pages of A4 at 100 pixels per inch, the whole sheet printable, kept after the run as pictures.
class TCibleEssai : public TCibleRapport {
  NORVIK_CLASSE(TCibleEssai, TCibleRapport);

  using TCibleRapport::TCibleRapport;

  // Optional flag that the destructor sets; the variable it points to must outlive the target.
  bool* Liberee = nullptr;
  Integer NombreLancer = 0;
  QList<QImage> Pages;
  QStringList NomsDocuments;

  static constexpr Integer Resolution = 100;
  // 210 mm by 297 mm is 8.27 by 11.69 inches, hence 827 by 1169 pixels at 100 per inch.
  TSize Papier() const { return FOrientation == poPortrait ? TSize{827, 1169} : TSize{1169, 827}; }

  void GetTaillePhysique(TSize& ATaille) override {
    ATaille = Papier();
    // The report receives the size here as well as the caller, since it lays its blocks out on its
    // own copy of the page size.
    Rapport().SetTaillePage(Papier());
  }
  TSize GetTaillePage() override { return Papier(); }
  std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur() override {
    // The manual kind takes its resolution from the call below, so no printer device is needed.
    auto Resultat = std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcManuel);
    Resultat->SetPixelsPerInchPrinter({Resolution, Resolution});
    return Resultat;
  }
  void CreerPage(std::unique_ptr<TMetafile>& AMetafile, std::unique_ptr<TMetafileCanvas>& ACanvas) override {
    AMetafile = std::make_unique<TMetafile>();
    AMetafile->SetSize(Papier().cx, Papier().cy);
    // The canvas draws into the metafile, which must therefore be created and sized first.
    ACanvas = std::make_unique<TMetafileCanvas>(*AMetafile);
  }
  void SetOrientation(TPrinterOrientation AOrientation) override { FOrientation = AOrientation; }
  // Copies everything the tests need, because the pages and documents are gone once the run ends.
  // Pages are numbered from 1 and documents from 0. The lists are not cleared, so a second run
  // adds to the first.
  bool Lancer() override {
    ++NombreLancer;
    for (Integer I = 1; I <= Rapport().NumeroDernierePage(); ++I)
      Pages << Rendu(*Rapport().GetPageApercu(I));
    for (Integer I = 0; I < Documents().Count(); ++I)
      NomsDocuments << Documents().GetValeur(I)->GetNom();
    return true;
  }

  static QImage Rendu(const TMetafile& APage) {
    QImage Image(APage.Width(), APage.Height(), QImage::Format_RGB32);
    // 100 × 10000 / 254 gives 3937 dots per metre, which is 100 per inch. Text sized in points
    // depends on this resolution.
    Image.setDotsPerMeterX(Resolution * 10000 / 254);
    Image.setDotsPerMeterY(Resolution * 10000 / 254);
    // A new QImage holds undefined pixels; white gives the search for ink a known background.
    Image.fill(Qt::white);
    QPainter Peintre(&Image);
    APage.Rejouer(Peintre, Rect(0, 0, APage.Width(), APage.Height()));
    return Image;
  }

protected:
  // Protected, so a target cannot be a local variable: tests create it with Creer and leave its
  // release to the list or report that holds it.
  ~TCibleEssai() override {
    if (Liberee) *Liberee = true;
  }
  std::unique_ptr<TOptionsCible> CreerOptions() override { return std::make_unique<TOptionsCiblePDF>(); }

private:
  TPrinterOrientation FOrientation = poPortrait;
};

QStringList Lignes(Integer ANombre) {
  QStringList Resultat;
  for (Integer I = 1; I <= ANombre; ++I)
    Resultat << u"Ligne %1"_s.arg(I);
  return Resultat;
}

TypeDestinataireMaileva Adresse(const String& ANom) {
  TypeDestinataireMaileva A;
  A.Nom = ANom;
  A.AdresseLigne1 = u"12 rue des Lilas"_s;
  A.CodePostal = u"75011"_s;
  A.Ville = u"Paris"_s;
  return A;
}

class Rapport : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FCible = Creer<TCibleEssai>(FRapport);
    FRapport.ListeCibles().AjouterCible(FCible, TypeCibleRapport::impCiblePDF);
    FRapport.SetCibleRapport(FCible, TypeCibleRapport::impCiblePDF);
    FRapport.Options().Orientation = poPortrait;
  }

  TRapport FRapport;
  TCibleEssai* FCible = nullptr;
};

TEST_F(Rapport, TableauSurPlusieursPagesAvecEnteteEtPied) {
  FRapport.Options().Pied = {u"Pied de page"_s};
  FRapport.Options().EnteteGauche = u"Lycée"_s;
  auto* const Tableau = Creer<TImprimableTableau>(FRapport, Lignes(80));
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(FCible->NombreLancer, 1);
  ASSERT_EQ(FCible->Pages.size(), 3);
  ASSERT_EQ(Tableau->Blocs.size(), 80u);
  // Rows follow each other down the area; a new page starts at the top of the area.
  const TRect Premier = Tableau->Blocs[0].second;
  EXPECT_EQ(Tableau->Blocs[1].second.Top, Premier.Bottom);
  Integer PremiereDeLaPage2 = 0;
  // Finds the first block of page 2; the three pages checked above guarantee that the loop stops.
  while (Tableau->Blocs[PremiereDeLaPage2].first == 1)
    ++PremiereDeLaPage2;
  EXPECT_EQ(Tableau->Blocs[PremiereDeLaPage2].first, 2);
  EXPECT_EQ(Tableau->Blocs[PremiereDeLaPage2].second.Top, Premier.Top);
  // 1 cm of margins at 100 DPI; the header of 8 points above the area.
  EXPECT_EQ(Premier.Left, 39);
  // 1 cm is 39.4 pixels, cut to 39, and 8 points are 8 × 100 / 72 = 11 pixels, so the area starts
  // at 50. Its width is 827 - 78 = 749.
  EXPECT_EQ(Premier.Top, 39 + 11);
  EXPECT_EQ(Premier.Width(), 827 - 2 * 39);
  // Ink in the header band and in the footer line's band of every page.
  for (const QImage& Page : FCible->Pages) {
    EXPECT_FALSE(BoiteEncreImage(Page, Rect(0, 39, 827, 50)).IsEmpty());
    // The footer band mirrors the header: from 1169 - 39 - 11 = 1119 to 1130.
    EXPECT_FALSE(BoiteEncreImage(Page, Rect(0, 1169 - 39 - 11, 827, 1169 - 39)).IsEmpty());
  }
  EXPECT_EQ(FCible->NomsDocuments, QStringList{u"Tableau"_s});
  // The pages are released after the run.
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
  EXPECT_EQ(FCible->Documents().Count(), 0);
  // The current converter is shared by all the code, so a run must not leave its own behind.
  EXPECT_EQ(ConvertisseurUnitesCourant(), nullptr);
}

TEST_F(Rapport, SansSourceChaqueImprimableApresLePremierCommenceUnePage) {
  auto* const Premier = Creer<TImprimableTableau>(FRapport, Lignes(2), u"A"_s);
  auto* const Second = Creer<TImprimableTableau>(FRapport, Lignes(2), u"B"_s);
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(FCible->Pages.size(), 2);
  EXPECT_EQ(Premier->Blocs[0].first, 1);
  EXPECT_EQ(Second->Blocs[0].first, 2);
  EXPECT_EQ(FCible->NomsDocuments, (QStringList{u"A"_s, u"B"_s}));
  // Without sources, each printable counts as one document.
  EXPECT_EQ(FRapport.NombreDocumentEstime(), 2);
}

TEST_F(Rapport, RienAImprimer) {
  Creer<TImprimableTableau>(FRapport, QStringList());
  // An empty table produces no page: the run fails before the target is launched, and the
  // converter is still released.
  EXPECT_LEVE(FRapport.Lancer(), EExceptionImpressionAucuneDonnee, u"Aucune donnée à imprimer !"_s);
  EXPECT_EQ(FCible->NombreLancer, 0);
  EXPECT_EQ(ConvertisseurUnitesCourant(), nullptr);
}

// Refuses the sources whose recipient's name is in the list, with the reason "Refus <Ville>".
class TLettreSelective final : public TImprimable {
  NORVIK_CLASSE(TLettreSelective, TImprimable);

  using TImprimable::TImprimable;

  bool Imprimer(TBlocImpression&, bool) override { return true; }
  void Suivant() override { FFini = true; }
  bool ContenuTermine() override { return FFini; }
  // The source is refused here, before any block is asked for. Any current TSourceLettre is
  // refused, whatever its recipient; without one, the call only makes the content printable again.
  void ViderDonnees() override {
    FFini = false;
    if (auto* const Source = dynamic_cast<TSourceLettre*>(SourceCourante()))
      throw EAbortImpressionSource(u"Refus "_s + Source->Adresse().Ville);
  }

protected:
  ~TLettreSelective() override = default;

private:
  bool FFini = false;
};

TEST_F(Rapport, SourcesRefuseesParLImprimable) {
  Creer<TLettreSelective>(FRapport);
  for (const String& Ville : {u"Paris"_s, u"Lyon"_s, u"Paris"_s}) {
    TypeDestinataireMaileva A = Adresse(u"X"_s);
    A.Ville = Ville;
    FRapport.AjouterSourceImprimable(Creer<TSourceLettre>(A));
  }
  EXPECT_LEVE(FRapport.Lancer(), EExceptionImpressionToutesSourcesIncompatibles,
              u"Aucune donnée à imprimer !\r\nRefus Lyon\r\nRefus Paris"_s);
  // The sources to restore took the place of the printed ones.
  EXPECT_EQ(FRapport.SourcesImprimable().size(), 3u);
}

// A source that names itself to take its place stays in the report, alive, for the next runs.
TEST_F(Rapport, SourceRestaureeParElleMeme) {
  Creer<TImprimableLettre>(FRapport, 1);
  auto* const Durable = Creer<TSourceLettre>(Adresse(u"Durand"_s));
  Durable->SeRestaure = true;
  FRapport.AjouterSourceImprimable(Durable);
  FRapport.AjouterSourceImprimable(Creer<TSourceLettre>(Adresse(u"Martin"_s)));
  // The second run prints from what the first one restored, so it fails if the source was freed or
  // lost its place before Martin.
  for (Integer Tour = 1; Tour <= 2; ++Tour) {
    ASSERT_TRUE(FRapport.Lancer());
    ASSERT_EQ(FRapport.SourcesImprimable().size(), 2u);
    EXPECT_EQ(FRapport.SourcesImprimable()[0].Get(), Durable);
    EXPECT_EQ(Durable->Adresse().Nom, u"Durand"_s);
  }
  // Four names, because the target adds up the documents of both runs.
  EXPECT_EQ(FCible->NomsDocuments,
            (QStringList{u"Lettre Durand"_s, u"Lettre Martin"_s, u"Lettre Durand"_s, u"Lettre Martin"_s}));
}

TEST_F(Rapport, DestinatairesRefusesPourLaSortieSaufEnApercu) {
  Creer<TImprimableLettre>(FRapport, 1);
  for (const String& Nom : {u"Durand"_s, u"Martin"_s}) {
    auto* const Source = Creer<TSourceLettre>(Adresse(Nom));
    // The refusal concerns one kind of output, the one under which the fixture selected its
    // target.
    Source->Refus = {TypeCibleRapport::impCiblePDF};
    FRapport.AjouterSourceImprimable(Source);
  }
  EXPECT_LEVE(FRapport.Lancer(), EExceptionImpressionAucunDestinataireValide,
              CommencePar(u"Aucun destinataire valide"_s) && Contient(u"\r\n2 invalide(s)"_s));
  // The same sources are accepted in a preview, where nothing is sent to the recipients: one page
  // for each letter.
  FRapport.LancerApercu();
  EXPECT_EQ(FRapport.NumeroDernierePage(), 2);
  EXPECT_NE(FRapport.GetPageApercu(2), nullptr);
  // A number past the last page gives null and not an error.
  EXPECT_EQ(FRapport.GetPageApercu(3), nullptr);
  FRapport.LibererApercu();
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
}

TEST_F(Rapport, UneLettreParSourceAvecSesDestinataires) {
  Creer<TImprimableLettre>(FRapport, 2);
  FRapport.AjouterSourceImprimable(Creer<TSourceLettre>(Adresse(u"Durand"_s)));
  FRapport.AjouterSourceImprimable(Creer<TSourceLettre>(Adresse(u"Martin"_s)));
  EXPECT_EQ(FRapport.NombreDocumentEstime(), 2);
  FRapport.LancerApercu();
  // This reference is used again after the preview is released: the target keeps the same list and
  // fills it anew at each run.
  const TListeDocuments& Documents = FCible->Documents();
  ASSERT_EQ(Documents.Count(), 2);
  EXPECT_EQ(Documents.GetValeur(1)->GetNom(), u"Lettre Martin"_s);
  EXPECT_TRUE(Documents.GetValeur(1)->GetAvecCadreAdresse());
  EXPECT_EQ(Documents.GetValeur(1)->Destinataires().GetElement(0).FNom, u"Martin"_s);
  EXPECT_EQ(Documents.GetValeur(1)->Destinataires().GetElement(0).FChampsMaileva.Ville, u"Paris"_s);
  EXPECT_EQ(Documents.GetValeur(0)->IdsSource().Nombre, 1);
  EXPECT_FALSE(FRapport.SourcesImprimable()[0]->GetPremierePagePaysage());
  FRapport.LibererApercu();
  // Filtered: the second recipient alone.
  FRapport.AjouterSourceImprimableAPrendreEnCompteDansFiltre(*FRapport.SourcesImprimable()[1]);
  EXPECT_EQ(FRapport.NombreDocumentEstime(), 1);
  FRapport.LancerApercu();
  ASSERT_EQ(Documents.Count(), 1);
  EXPECT_EQ(Documents.GetValeur(0)->GetNom(), u"Lettre Martin"_s);
  FRapport.LibererApercu();
}

TEST_F(Rapport, RectoVersoAjouteUnePageBlancheApresUneSourceImpaire) {
  Creer<TImprimableLettre>(FRapport, 1);
  FRapport.Options().GestionRectoVerso = true;
  FRapport.AjouterSourceImprimable(Creer<TSourceLettre>(Adresse(u"Durand"_s)));
  FRapport.AjouterSourceImprimable(Creer<TSourceLettre>(Adresse(u"Martin"_s)));
  FRapport.LancerApercu();
  // Each letter has one page, to which a blank one is added so that the next source starts on a
  // front side: 2 × (1 + 1) = 4, all in one document.
  EXPECT_EQ(FRapport.NumeroDernierePage(), 4);
  EXPECT_EQ(FCible->Documents().DocumentUnique().Pages().Nombre, 4);
  FRapport.LibererApercu();
  FCible->Options().SetUnDocumentParRessource(true);
  FRapport.LancerApercu();
  // With one document for each source, no blank page is needed between them: only the two letters
  // remain.
  EXPECT_EQ(FRapport.NumeroDernierePage(), 2);
  FRapport.LibererApercu();
}

// One block that fills the area, then one that prints nothing at the top of a new page.
class TImprimableVide final : public TImprimable {
  NORVIK_CLASSE(TImprimableVide, TImprimable);

  using TImprimable::TImprimable;

  // Step 0 prints the block that fills the page, step 1 returns false for the one that prints
  // nothing, and step 2 ends the content. The step is never reset, so an object serves for a
  // single run.
  bool Imprimer(TBlocImpression&, bool) override { return FEtape == 0; }
  void Suivant() override { ++FEtape; }
  bool ContenuTermine() override { return FEtape >= 2; }
  TSize GetTailleBloc(bool, bool, TypeOptionsBloc& AOptions) override {
    // The height is declared fixed and equal to the page, which forces the second block onto a new
    // page.
    AOptions = {TypeOptionBloc::obHauteurFixe};
    return Rapport().GetTaillePage();
  }

protected:
  ~TImprimableVide() override = default;

private:
  Integer FEtape = 0;
};

TEST_F(Rapport, UnePageRestéeViergeEstRetiree) {
  Creer<TImprimableVide>(FRapport);
  FRapport.LancerApercu();
  // Page 2 was opened for the second block but stayed blank, so only page 1 remains.
  EXPECT_EQ(FRapport.NumeroDernierePage(), 1);
  FRapport.LibererApercu();
}

TEST_F(Rapport, BlocDemandeDeuxFois) {
  Creer<TImprimableTableau>(FRapport, Lignes(1));
  // The preview leaves the report with its pages and converter in place, which allows blocks to be
  // asked for by hand.
  FRapport.LancerApercu();
  FRapport.SetTaillePage({100, 100});
  TBlocImpression* Bloc = FRapport.GetBloc(nullptr, {10, 10}, false);
  ASSERT_NE(Bloc, nullptr);
  // The first block stays locked until ReleaseBloc, so a second request is refused, even for the
  // same size.
  EXPECT_LEVE(FRapport.GetBloc(nullptr, {10, 10}, false), EExceptionImpression,
              u"Bloc verrouillé demandé pour impression"_s);
  FRapport.ReleaseBloc(Bloc, true);
  // ReleaseBloc takes the pointer by reference and clears it, so the caller cannot keep using the
  // block.
  EXPECT_EQ(Bloc, nullptr);
  FRapport.LibererApercu();
}

TEST_F(Rapport, CiblesSansPagesAGenerer) {
  Creer<TImprimableTableau>(FRapport, Lignes(1));
  // The same target under a kind that needs no pages: the run succeeds although nothing was laid
  // out.
  FRapport.SetCibleRapport(FCible, TypeCibleRapport::impCibleICAL);
  EXPECT_TRUE(FRapport.Lancer());
  EXPECT_TRUE(FCible->Pages.isEmpty());
}

TEST_F(Rapport, QuatreCopiesParFeuille) {
  FRapport.Options().NbRepetitionsPourMassicotage = 4;
  // The date, page number and school name are turned off so that they cannot supply the ink looked
  // for in the quarters.
  FRapport.Options().AvecDate = false;
  FRapport.Options().AvecPage = false;
  FRapport.Options().AvecNomEtablissement = false;
  auto* const Tableau = Creer<TImprimableTableau>(FRapport, Lignes(1));
  ASSERT_TRUE(FRapport.Lancer());
  ASSERT_EQ(FCible->Pages.size(), 1);
  // Laid out in a quarter of the sheet, drawn in every quarter.
  EXPECT_LE(Tableau->Blocs[0].second.Right, 827 / 2);
  const QImage& Page = FCible->Pages[0];
  for (const TRect& Quart :
       {Rect(0, 0, 413, 584), Rect(413, 0, 827, 584), Rect(0, 584, 413, 1169), Rect(413, 584, 827, 1169)})
    EXPECT_FALSE(BoiteEncreImage(Page, Quart).IsEmpty());
}

// Reserves, on every page, a rectangle for its number.
class TTableauNumerote final : public TImprimableTableau {
  NORVIK_CLASSE(TTableauNumerote, TImprimableTableau);

  using TImprimableTableau::TImprimableTableau;

  void ImprimerDebutPage(TBlocImpression&, TPoint&, TSize&) override {
    TReservationRectsNumeroPage& Reservation = Rapport().ReservationRectsNumeroPage();
    // The page must be added first, since a rectangle is attached to the last page added.
    Reservation.AjouterPage(Rapport().NumeroDernierePage());
    // Inside the top margin of 39 pixels, above the header and the rows, so ink found there can
    // only be the page number.
    Reservation.SetDernierRect(Rect(600, 5, 800, 35));
  }

protected:
  ~TTableauNumerote() override = default;
};

TEST_F(Rapport, NumerosDePageDansLesRectanglesReserves) {
  FRapport.Options().AvecPage = false;
  FRapport.Options().AvecDate = false;
  Creer<TTableauNumerote>(FRapport, Lignes(80), u"Long"_s);
  Creer<TTableauNumerote>(FRapport, Lignes(1), u"Court"_s);
  ASSERT_TRUE(FRapport.Lancer());
  // Three pages for the 80 rows and one for the short table. The total in "Page 2/3" counts the
  // pages of the document, not of the report.
  ASSERT_EQ(FCible->Pages.size(), 4);
  // "Page 2/3" on the pages of the long document, nothing on the one-page document.
  for (Integer I = 0; I < 3; ++I)
    EXPECT_FALSE(BoiteEncreImage(FCible->Pages[I], Rect(600, 5, 800, 35)).IsEmpty()) << I;
  EXPECT_TRUE(BoiteEncreImage(FCible->Pages[3], Rect(600, 5, 800, 35)).IsEmpty());
}

TEST_F(Rapport, OptionsDuRapportEtDesImprimables) {
  auto* const Tableau = Creer<TImprimableTableau>(FRapport, Lignes(1));
  Tableau->Options().IdentModelePied = 4;
  FRapport.Options().NomBase = u"Base"_s;
  FRapport.Options().AvecBase = true;
  TProprietes Proprietes;
  EXPECT_TRUE(FRapport.EcrireOptions(Proprietes));
  EXPECT_TRUE(Proprietes.ProprieteExiste(u"OptionsRapport.Page.Entete.NomBase"_s));
  // A printable is identified by its rank, counted from 1. Options can therefore be read back only
  // into a report with its printables in the same order.
  EXPECT_TRUE(Proprietes.ProprieteExiste(u"Imprimable1.OptionsImprimable.Pied.IdentModelePied"_s));
  TRapport Autre;
  auto* const Relu = Creer<TImprimableTableau>(Autre, Lignes(1));
  EXPECT_TRUE(Autre.LireOptions(Proprietes));
  EXPECT_TRUE(Autre.Options().AvecBase);
  EXPECT_EQ(Relu->Options().IdentModelePied, 4u);
  TProprietes Incomplet;
  // The orientation is present but nothing exists for the first printable, so the reading fails
  // and names the missing entry.
  Incomplet.Ajouter(u"OptionsRapport.Orientation"_s, TProprietes::TypeValeurProp::DepuisInteger(0));
  EXPECT_LEVE(Autre.LireOptions(Incomplet), EExceptionProprieteInexistante, Contient(u"Imprimable1"_s));
}

TEST(ListeCibleRapport, UneCibleParGenre) {
  ApplicationWidgets();
  TRapport Rapport;
  bool PremiereLiberee = false;
  // Declared after the report and the flag, so it is destroyed before them: the targets it frees
  // can still reach both.
  TListeCibleRapport Liste;
  auto* const Premiere = Creer<TCibleEssai>(Rapport);
  Premiere->Liberee = &PremiereLiberee;
  Liste.AjouterCible(Premiere, TypeCibleRapport::impCibleImprimante);
  // Adding the same target again must not free it, as replacing it by another one does below.
  Liste.AjouterCible(Premiere, TypeCibleRapport::impCibleImprimante);
  EXPECT_FALSE(PremiereLiberee);
  auto* const Seconde = Creer<TCibleEssai>(Rapport);
  Liste.AjouterCible(Seconde, TypeCibleRapport::impCibleImprimante);
  EXPECT_TRUE(PremiereLiberee);
  EXPECT_EQ(Liste.GetCibleRapport(TypeCibleRapport::impCibleImprimante), Seconde);
  Liste.AjouterCible(Creer<TCibleEssai>(Rapport), TypeCibleRapport::impCibleAucune);
  // The kind impCibleAucune is never stored, and a kind without a target gives null.
  EXPECT_EQ(Liste.GetCibleRapport(TypeCibleRapport::impCibleAucune), nullptr);
  EXPECT_EQ(Liste.GetCibleRapport(TypeCibleRapport::impCibleMaileva), nullptr);
  Seconde->SetAvecMargesMaileva(true);
  const TMarges& Marges = Seconde->Options().MargesNonImprimable();
  for (const double Valeur : {Marges.GetHaut(), Marges.GetBas(), Marges.GetGauche(), Marges.GetDroite()})
    EXPECT_EQ(Valeur, 1.3);
}

// Footnotes always pending.
class TAvecRenvois final : public TImprimableTableau {
  NORVIK_CLASSE(TAvecRenvois, TImprimableTableau);

  using TImprimableTableau::TImprimableTableau;
  // Nothing ever clears them, so only the footnote mode or a guard in the report can end the run.
  bool AvecRenvoisEnAttente() override { return true; }

protected:
  ~TAvecRenvois() override = default;
};

// Footnotes always pending in the default mode, which prints none: they hold no page back.
TEST_F(Rapport, RenvoisJamaisImprimesSansPageEnPlus) {
  auto* const P = Creer<TAvecRenvois>(FRapport, Lignes(3));
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(FCible->Pages.size(), 1);
  EXPECT_EQ(P->Blocs.size(), 3u);
}

// Footnotes that the printable never prints nor clears: the first page that receives nothing ends the run.
TEST_F(Rapport, PageSansContenuArreteLImpression) {
  auto* const P = Creer<TAvecRenvois>(FRapport, Lignes(1));
  // In this mode the footnotes follow the content. The row fills its block on page 1, page 2 is
  // opened for the footnotes and receives nothing.
  P->Options().GestionRenvois = TypeGestionRenvoisImp::impRenvoisCumulesALaFin;
  EXPECT_LEVE_EXACTE(FRapport.Lancer(), EExceptionImpression,
                     u"Impression arrêtée : la page 2 ne reçoit aucun contenu."_s);
  // The error comes during the layout, so the target is never launched, and the pages and the
  // converter are released as after a normal run.
  EXPECT_EQ(FCible->NombreLancer, 0);
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
  EXPECT_EQ(ConvertisseurUnitesCourant(), nullptr);
  // The report is usable again.
  P->Options().GestionRenvois = TypeGestionRenvoisImp::impRenvoisAucun;
  EXPECT_TRUE(FRapport.Lancer());
}

// One line of content, then footnotes that it draws one a block: numbered, and cleared after ANombre of them,
// or always the same and never cleared.
class TRenvoisDessines final : public TImprimableTableau {
  NORVIK_CLASSE(TRenvoisDessines, TImprimableTableau);

  // Without a number the footnotes never end. The mode is set here because the default one would
  // not print them at all.
  TRenvoisDessines(TRapport& ARapport, std::optional<Integer> ANombre)
      : TImprimableTableau(ARapport, Lignes(1)), FNombre(ANombre) {
    Options().GestionRenvois = TypeGestionRenvoisImp::impRenvoisCumulesALaFin;
  }
  // Depends on the counter that ImprimerRenvois increases: with 100, blocks are asked for until
  // FImprimes reaches 100.
  bool AvecRenvoisEnAttente() override { return !FNombre || FImprimes < *FNombre; }
  void ImprimerRenvois(TBlocImpression& ABloc, bool) override {
    // The number makes each page different from the one before. Without it, two full pages of
    // footnotes are identical, which is what the report detects.
    EcrireTexteDansMarges(*ABloc.Canvas(), ABloc.Rect(), FNombre ? u"Renvoi %1"_s.arg(FImprimes) : u"Renvoi"_s,
                          TAlignment::taLeftJustify, TAlignment::taCenter, true, u"."_s);
    ++FImprimes;
  }
  Integer Imprimes() const { return FImprimes; }

protected:
  ~TRenvoisDessines() override = default;

private:
  std::optional<Integer> FNombre;
  Integer FImprimes = 0;
};

// Footnotes over several pages are all printed; footnotes drawn again and again, never cleared, end the run
// on the first page that only repeats the one before.
TEST_F(Rapport, RenvoisSurPlusieursPagesOuRepetesSansFin) {
  auto* const P = Creer<TRenvoisDessines>(FRapport, 100);
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(P->Imprimes(), 100);
  EXPECT_GT(FCible->Pages.size(), 2);
  // Freeing the printable takes it out of the report, so the next run contains only the endless
  // one.
  P->Free();

  Creer<TRenvoisDessines>(FRapport, std::nullopt);
  EXPECT_LEVE_EXACTE(FRapport.Lancer(), EExceptionImpression,
                     u"Impression arrêtée : la page 3 ne fait que répéter la précédente sans rien imprimer de plus."_s);
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
}

// Counts the emptyings of its data.
class TImprimableCompteVidages final : public TImprimableTableau {
  NORVIK_CLASSE(TImprimableCompteVidages, TImprimableTableau);

  TImprimableCompteVidages(TRapport& ARapport, Integer& AVidages)
      : TImprimableTableau(ARapport, Lignes(1)), FVidages(AVidages) {}
  // Counts only if the emptying happens while the object is still complete: a virtual call made
  // from a base destructor would not reach this override.
  void ViderDonnees() override { ++FVidages; }

protected:
  ~TImprimableCompteVidages() override = default;

private:
  // Refers to a variable of the test, which must be declared before the report so that it still
  // exists when the printables are freed.
  Integer& FVidages;
};

TEST(Imprimable, DonneesVideesALaDestruction) {
  ApplicationWidgets();
  Integer Vidages = 0;
  TRapport Rapport;
  Creer<TImprimableCompteVidages>(Rapport, Vidages)->Free();
  EXPECT_EQ(Vidages, 1);
  {
    // The report frees the printables it still holds the same way.
    TRapport Autre;
    Creer<TImprimableCompteVidages>(Autre, Vidages);
  }
  EXPECT_EQ(Vidages, 2);
}

TEST(Imprimable, RenvoisEtModeles) {
  ApplicationWidgets();
  TRapport Rapport;
  auto* const P = Creer<TAvecRenvois>(Rapport, Lignes(1));
  P->Options().GestionRenvois = TypeGestionRenvoisImp::impRenvoisCumulesALaFin;
  // The footnotes wait for the end of the content: Suivant passes the only row, and from then on
  // they are due.
  EXPECT_FALSE(P->DoitImprimerRenvois());
  P->Suivant();
  EXPECT_TRUE(P->DoitImprimerRenvois());
  EXPECT_TRUE(P->ResteAImprimer());
  // Delegated footnotes are left to another printable, so this one has nothing more to print even
  // though they are still pending.
  P->Options().RenvoisSontDelegues = true;
  EXPECT_FALSE(P->DoitImprimerRenvois());
  EXPECT_FALSE(P->ResteAImprimer());
  EXPECT_FALSE(P->ModelesAChanger());
  P->Options().IdentModelePied = 3;
  EXPECT_TRUE(P->ModelesAChanger());
  // A simulation changes no models, even with a footer model set.
  P->SetEnSimulation(true);
  EXPECT_FALSE(P->ModelesAChanger());
  EXPECT_EQ(Rapport.NombreImprimables(), 1);
  P->Free();
  EXPECT_EQ(Rapport.NombreImprimables(), 0);
}

TEST(Imprimable, MargesDeTexteTropLarges) {
  ApplicationWidgets();
  SetConvertisseurUnitesCourant(std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcManuel));
  // Clears the converter however the test ends; one left in place would break the tests that
  // expect none.
  const TALaSortie Fin([] { SetConvertisseurUnitesCourant(nullptr); });
  TRapport Rapport;
  auto* const P = Creer<TImprimableTableau>(Rapport, Lignes(1));
  P->Options().MargesTexte = TMarges(1.0, 1.0, 1.0, 1.0);
  // 1 cm is 236 pixels at 600 per inch, more than the 100 available. The right edge would fall at
  // 100 - 236 = -136, left of the left edge, so the rectangle is reduced to an empty one at 236.
  EXPECT_EQ(P->RectDansMarges(Rect(0, 0, 100, 100)), Rect(236, 236, 236, 236));
  TBitmap Image(50, 50);
  Image.Canvas().FillRect(Rect(0, 0, 50, 50));
  P->EcrireTexteDansMarges(Image.Canvas(), Rect(0, 0, 50, 50), u"Texte"_s, TAlignment::taLeftJustify,
                           TAlignment::taLeftJustify, false, String());
  // An empty rectangle leaves no room for the text, and nothing spills over the margins.
  EXPECT_TRUE(BoiteEncreImage(Image.Image()).IsEmpty());
}

TEST(SourceImprimable, IdentifiantsDistincts) {
  // A source outside any report has no owner to free it, so TPossede holds it here.
  TPossede<TSourceImprimable> A(Creer<TSourceImprimable>());
  TPossede<TSourceImprimable> B(Creer<TSourceImprimable>());
  EXPECT_NE(A->IdSource(), B->IdSource());
  EXPECT_TRUE(A->GetCommencerNouvellePage());
}

}  // namespace
