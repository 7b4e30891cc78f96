// The frame of every page: its printable area, its header and footer, the copies for cutting and the page
// numbers (operations of TRapport).

#include "impression/mecanisme/ImpressionMecanisme.h"

#include "impression/dessin/TraceDebug.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"

#include <QPainter>

#include <cmath>

namespace {

inline constexpr TChaineRessource ImpressionPage_RS_Page_D{u"Page %d", u"ImpressionPage_RS_Page_D"};
inline constexpr TChaineRessource ImpressionPage_RS_Copyright_S{u"© %s", u"ImpressionPage_RS_Copyright_S"};
inline constexpr TChaineRessource ImpressionPage_RS_DebugEntete{u"debug entete", u"ImpressionPage_RS_DebugEntete"};
inline constexpr TChaineRessource ImpressionPage_RS_DebugNoPage{u"debug no page", u"ImpressionPage_RS_DebugNoPage"};

// Callers get a reference, so a current converter must exist before any page measurement starts;
// NORVIK_VERIFIER tests the pointer before it is dereferenced.
const TConvertisseurUnitesImp& Convertisseur() {
  const TConvertisseurUnitesImp* const Resultat = ConvertisseurUnitesCourant();
  NORVIK_VERIFIER(Resultat);
  return *Resultat;
}

}  // namespace

// The canvas is released before the metafile created along with it.
void TRapport::LibererTampon() {
  FCanvasTampon.reset();
  FMetafileTampon.reset();
}

// Reduces the sheet to one cutting cell, then takes off margins, header and footer, all in pixels
// of the current target. Outside the Maileva case FTaillePage is read as an upper bound, so it
// must already hold a size on entry.
void TRapport::CalculerPage() {
  TOptionsRapport& O = FOptions;
  TMargesHautEtBas& EnteteEtPied = O.TaillesEnteteEtPied;
  EnteteEtPied.SetUnite(TypeUniteImp::impPixel);
  EnteteEtPied.SetHaut(O.EnTetePagePresente() ? O.PoliceEntete.TailleSouhaiteeEnPixels() : 0);
  EnteteEtPied.SetBas(O.PolicePied.TailleSouhaiteeEnPixels());

  TSize Papier;
  FCibleCourante->GetTaillePhysique(Papier);
  FTaillePapier = {Integer(std::floor(Convertisseur().PixelsEn10eMillimetresX(Papier.cx))),
                   Integer(std::floor(Convertisseur().PixelsEn10eMillimetresY(Papier.cy)))};
  // ReporterPageMassicotage asks for the grid with the same two options, and both calls must
  // agree. With 2 columns by 1 row, a 4960 x 7016 sheet gives cells of 2480 x 7016, and a left
  // margin of 200 becomes 100.
  const TSize Grille = TRepartiteurBloc::RepartirBlocs(O.NbRepetitionsPourMassicotage, O.Orientation);
  const TSize Cellule{Papier.cx / Grille.cx, Papier.cy / Grille.cy};
  const TMarges& Marges = O.MargesPage;
  const Integer Gauche = Marges.GetGaucheEnPixels() / Grille.cx;
  const Integer Droite = Marges.GetDroiteEnPixels() / Grille.cx;
  const Integer Haut = Marges.GetHautEnPixels() / Grille.cy;
  const Integer Bas = Marges.GetBasEnPixels() / Grille.cy;
  const TMarges& Np = FCibleCourante->Options().MargesNonImprimable();
  // The margin and the unprintable strip overlap, so only the larger counts: a 2480 cell with a
  // right margin of 100 and a strip of 40 leaves 2380, measured from the cell's left edge.
  const Integer LargeurDispo = Cellule.cx - std::max(Droite, Np.GetDroiteEnPixels());
  const Integer HauteurDispo = Cellule.cy - std::max(Bas, Np.GetBasEnPixels());
  if (FCibleCourante->AvecMargesMaileva()) {
    // Here the origin counts from the edge of the sheet. With a left margin of 100 and a strip of
    // 40, X is 100 and the width 2380 - 100 = 2280; the other branch gives X = 60 and 2380 - (60 +
    // 40), the same width.
    FOriginePage = {std::max({0, Gauche, Np.GetGaucheEnPixels()}), std::max({0, Haut, Np.GetHautEnPixels()})};
    FTaillePage = {LargeurDispo - FOriginePage.X, HauteurDispo - FOriginePage.Y};
  } else {
    // The page canvas starts at the printable edge of the sheet.
    FOriginePage = {std::max(0, Gauche - Np.GetGaucheEnPixels()), std::max(0, Haut - Np.GetHautEnPixels())};
    FTaillePage = {std::min(FTaillePage.cx, LargeurDispo - (FOriginePage.X + Np.GetGaucheEnPixels())),
                   std::min(FTaillePage.cy, HauteurDispo - (FOriginePage.Y + Np.GetHautEnPixels()))};
  }
  LibererTampon();

  // Text heights are needed even when no page is open; a canvas without a device then does the
  // measuring.
  TCanvasQt Mesure(nullptr);
  TCanvas& Canvas = CanevasCourant() ? *CanevasCourant() : Mesure;
  Canvas.Font().SetHeight(O.PolicePied.GetTailleMin() > 0 ? -O.PolicePied.TailleMinEnPixels()
                                                          : -Convertisseur().PicasEnPixelsY(1.0));
  // The custom footer is measured against the right edge of the area, so the width must be final
  // before this call.
  FHauteurPiedDePagePersonnalise =
      FImprimableCourant ? FImprimableCourant->HauteurPiedPersonnalise(Canvas, FOriginePage.X + FTaillePage.cx) : 0;
  const Integer LigneCopyright = O.AvecCopyright ? Canvas.TextHeight(u"©"_s) : 0;
  const Integer LignesPied = O.AvecPied ? O.PolicePied.TailleSouhaiteeEnPixels() * Integer(O.Pied.size()) : 0;
  // The footer grows with its content but never falls below the reserved height: with 40 reserved,
  // a © line of 20, three lines of 40 and margins of 10 give 150.
  FHauteurReelPiedPage =
      std::max(EnteteEtPied.GetBasEnPixels(),
               LigneCopyright + LignesPied + FHauteurPiedDePagePersonnalise + O.MargePiedPage.GetVerticalEnPixels());
  // The header goes above the origin and the footer below the area. From Y = 60 and a height of
  // 3000, a header of 50 and a footer of 150 leave Y = 110 and a height of 2800.
  FOriginePage.Y += EnteteEtPied.GetHautEnPixels();
  FTaillePage.cy -= EnteteEtPied.GetHautEnPixels() + FHauteurReelPiedPage;
  // FOriginePage and FTaillePage are overwritten while pages are printed; DebuterPage and
  // TerminerPage restore them from these two copies.
  FOriginePourNouvellePage = FOriginePage;
  FTaillePourNouvellePage = FTaillePage;
  ReinitialiserPositions();
}

void TRapport::ReinitialiserPositions() {
  FPosBlocLibre = FOriginePage;
  FPosLigneLibreY = FOriginePage.Y;
  // Origins computed here are not negative, so -1 cannot be taken for a real line position.
  FAnciennePosLigneLibreY = -1;
}

// With two copies or more, the page is recorded in a buffer that TerminerPage replays into each
// cell. The printable then draws its page start in a block covering the whole area; without a
// printable or a block, the page simply starts empty.
void TRapport::DebuterPage() {
  if (FOptions.NbRepetitionsPourMassicotage >= 2) FCibleCourante->CreerPage(FMetafileTampon, FCanvasTampon);
  FOriginePage = FOriginePourNouvellePage;
  FTaillePage = FTaillePourNouvellePage;
  ReinitialiserPositions();
  if (!FImprimableCourant) return;
  TBlocImpression* Bloc = GetBloc(nullptr, FTaillePage, false);
  if (!Bloc) return;
  const TALaSortie Liberation([&] { ReleaseBloc(Bloc, false); });
  FImprimableCourant->TransmettreInfosModeles();
  FImprimableCourant->PreparerDebutPage();
  FImprimableCourant->ImprimerDebutPage(*Bloc, FOriginePage, FTaillePage);
  // The page-start block must not use up the space of the body, so the free positions go back to
  // the origin. The block itself is released after this, on leaving the method, even when printing
  // throws.
  ReinitialiserPositions();
}

// The page is declared before the canvas test, so it counts even without a canvas, and before the
// header, whose page number is a page count. The cutting copies come last because they must
// include header and footer.
void TRapport::TerminerPage() {
  FCibleCourante->DeclarerPage(Cardinal(NumeroDernierePage()));
  TCanvas* const Canvas = CanevasCourant();
  if (!Canvas) return;
  {
    const TFontSauvegarde Sauvegarde(Canvas->Font());
    FOriginePage = FOriginePourNouvellePage;
    FTaillePage = FTaillePourNouvellePage;
    if (FOptions.EnTetePagePresente()) DessinerEntete(*Canvas);
    DessinerPied(*Canvas);
  }
  ReporterPageMassicotage();
}

// An empty font name or a size of zero leaves the canvas font as it is; TerminerPage restores that
// font afterwards.
void TRapport::DessinerEntete(TCanvas& ACanvas) {
  const TOptionsRapport& O = FOptions;
  if (!O.PoliceEntete.GetNom().isEmpty()) ACanvas.Font().SetName(O.PoliceEntete.GetNom());
  if (O.PoliceEntete.GetTailleSouhaitee() > 0) ACanvas.Font().SetHeight(-O.PoliceEntete.TailleSouhaiteeEnPixels());
  QStringList Droite;
  if (O.AvecDate) Droite << FormatDateTime(u"dd/mm/yyyy hh:nn"_s, THorlogeApplication::Now());
  if (O.AvecPage) {
    const TListeDocuments& Documents = FCibleCourante->Documents();
    const Integer Numero = FCibleCourante->Options().GetUnDocumentParRessource()
                               ? Documents.NombrePagesDocumentCourant()
                               : Documents.DocumentUnique().Pages().Nombre;
    Droite << Format(ImpressionPage_RS_Page_D, {Numero});
  }
  if (O.AvecBase) Droite << O.NomBase;
  // Removing empty texts avoids stray separators: "Page 3" with an empty base name gives "Page 3",
  // not "Page 3 - ".
  Droite.removeAll(String());
  const Integer Haut = O.TaillesEnteteEtPied.GetHautEnPixels();
  const TRect Zone{FOriginePage.X, FOriginePage.Y - Haut, FOriginePage.X + FTaillePage.cx, FOriginePage.Y};
  if (O.DebugTrace) TTraceDebug::TraceZone(ACanvas, Zone, clBlue, ImpressionPage_RS_DebugEntete);
  TDessinImp::EcrireTextesDroiteEtGaucheAjustes(ACanvas, Zone, Droite.join(u" - "_s),
                                                O.AvecNomEtablissement ? O.EnteteGauche : String(),
                                                O.PoliceEntete.TailleMinEnPixels(), TAlignment::taLeftJustify);
}

// Works upwards from the bottom of the reserved footer: Bas moves up after the lines and again
// after the custom footer, so each part sits on the previous one. With the area at Y = 110, height
// 2800 and footer 150, Bas starts at 3060.
void TRapport::DessinerPied(TCanvas& ACanvas) {
  const TOptionsRapport& O = FOptions;
  Integer Bas = FOriginePage.Y + FTaillePage.cy + FHauteurReelPiedPage;
  const Integer Gauche = FOriginePage.X;
  const Integer Droite = FOriginePage.X + FTaillePage.cx;
  TDessinImp::FixerPolice(ACanvas.Font(), O.PolicePied.GetNom(), std::max(1, O.PolicePied.GetTailleMin()));
  ACanvas.Font().SetColor(clBlack);
  ACanvas.Font().SetStyle({});
  // A printable can decline the footer lines; CalculerPage does not ask it, so the reserved height
  // stays the same.
  const bool AvecLignes = O.AvecPied && (!FImprimableCourant || FImprimableCourant->AvecPiedDePage());
  const Integer N = AvecLignes ? Integer(O.Pied.size()) : 0;
  const Integer HauteurLigne = O.PolicePied.TailleSouhaiteeEnPixels();
  if (N > 0) {
    TFont Pied;
    Pied.Assign(ACanvas.Font());
    ACanvas.Font().SetHeight(-HauteurLigne);
    // With three lines of 40 and Bas = 3060, the first line takes 2940 to 2980 and the last 3020
    // to 3060.
    for (Integer I = 0; I < N; ++I)
      TDessinImp::EcrireTexte(ACanvas,
                              Rect(Gauche, Bas - (N - I) * HauteurLigne, Droite, Bas - (N - I - 1) * HauteurLigne),
                              O.Pied[I], TAlignment::taLeftJustify, TAlignment::taCenter, true, u"."_s);
    // The © line is measured and drawn in the small font, so the larger line height must not stay
    // on the canvas.
    ACanvas.Font().Assign(Pied);
    Bas -= N * HauteurLigne;
  }
  if (FHauteurPiedDePagePersonnalise > 0 && FImprimableCourant) {
    FImprimableCourant->ImprimerPiedPersonnalise(ACanvas,
                                                 Rect(Gauche, Bas - FHauteurPiedDePagePersonnalise, Droite, Bas));
    Bas -= FHauteurPiedDePagePersonnalise;
  }
  // The © line, above the footer lines and the custom footer, in the smallest footer font.
  if (O.AvecCopyright && !O.NomProduit.isEmpty()) {
    const Integer Hauteur = ACanvas.TextHeight(u"©"_s);
    TDessinImp::EcrireTexte(ACanvas, Rect(Gauche, Bas - Hauteur, Droite, Bas),
                            Format(ImpressionPage_RS_Copyright_S, {O.NomProduit}), TAlignment::taRightJustify,
                            TAlignment::taCenter, true, u"."_s);
  }
}

void TRapport::ReporterPageMassicotage() {
  if (FMetafileTampon) {
    // Taking the metafile out of the member and dropping its canvas ends the recording before it
    // is replayed.
    const std::unique_ptr<TMetafile> Tampon = std::move(FMetafileTampon);
    FCanvasTampon.reset();
    // The copies are laid on the full sheet from (0, 0), not on the reduced page area; DebuterPage
    // restores that area for the next page. Cell sizes round down, so the grid fits: 4961 / 2
    // gives two cells of 2480.
    FTaillePage = FCibleCourante->GetTaillePage();
    const TSize Grille = TRepartiteurBloc::RepartirBlocs(FOptions.NbRepetitionsPourMassicotage, FOptions.Orientation);
    const TSize Cellule{FTaillePage.cx / Grille.cx, FTaillePage.cy / Grille.cy};
    FOriginePage = {0, 0};
    ReinitialiserPositions();
    // Each block taken advances through the sheet, and the loop ends when GetBloc returns null.
    // The target rectangle has the metafile's own size, so a copy is not stretched to its cell.
    while (TBlocImpression* Bloc = GetBloc(nullptr, Cellule, false)) {
      const TALaSortie Liberation([&] { ReleaseBloc(Bloc, false); });
      if (QPainter* const Peintre = Bloc->Canvas() ? Bloc->Canvas()->Peintre() : nullptr)
        Tampon->Rejouer(*Peintre, Bounds(Bloc->Rect().Left, Bloc->Rect().Top, Tampon->Width(), Tampon->Height()));
    }
  }
  if (FOptions.DebugRectCanvas)
    if (TCanvas* const Canvas = CanevasCourant()) {
      Canvas->Brush().SetStyle(TBrushStyle::bsClear);
      Canvas->Pen().SetWidth(5);
      Canvas->Pen().SetColor(clRed);
      Canvas->Rectangle(Canvas->ClipRect());
    }
}

// Needs every page to be declared already, since N is the document's final page count. It returns
// to each page through its preview canvas and restarts the rank at 1 for each document.
void TRapport::ImprimerNumerosPages() {
  const TReservationRectsNumeroPage& R = FReservationRectsNumeroPage;
  if (R.Count() == 0) return;
  const TListeDocuments& Documents = FCibleCourante->Documents();
  for (Integer D = 0; D < Documents.Count(); ++D) {
    const TypeEnsemblePages& Pages = Documents.GetValeur(D)->Pages();
    const Integer N = Pages.Nombre;
    Integer Rang = 0;
    for (const TPage& Page : Pages) {
      ++Rang;
      const TRect Zone = R.GetRectPageNumero(Page.FNumeroPage);
      TCanvas* const Canvas = GetCanvasApercu(Page.FNumeroPage);
      // A one-page document gets no number unless the reservation asks for it, and a page without
      // a canvas or with an empty rectangle is passed over. Rang has already advanced, so later
      // pages keep their true rank.
      if (!(R.GetAvecPageDeDocumentUnique() || N > 1) || !Canvas || Zone.Left >= Zone.Right || Zone.Top >= Zone.Bottom)
        continue;
      const TFontSauvegarde Sauvegarde(Canvas->Font());
      Canvas->Font().SetName(R.Police().GetNom());
      Canvas->Font().SetHeight(-R.Police().TailleSouhaiteeEnPixels());
      Canvas->Font().SetStyle(R.GetStyle());
      if (FOptions.DebugTrace) TTraceDebug::TraceZone(*Canvas, Zone, clGreen, ImpressionPage_RS_DebugNoPage);
      // The second of five pages reads "2/5", or just "2" without the total.
      String Texte = R.GetAvecPageTotale() ? Format(u"%d/%d"_s, {Rang, N}) : QString::number(Rang);
      if (R.GetLibellePage()) Texte = TReservationRectsNumeroPage::StrPage() + u' ' + Texte;
      TDessinImp::EcrireTexteAjuste(*Canvas, Zone, Texte, 1, R.Alignment(), TAlignment::taCenter, false, u"."_s);
    }
  }
}
