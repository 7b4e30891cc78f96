/*
 * Builds a fixed-width dialog whose controls are created once, then filled from an
 * application-information object and placed by hand from top to bottom. Initialiser gets the
 * banner and icon names from the descendant and the flag name from the distribution country, then
 * gives each loaded picture to a control that owns it. The layout reads the controls' current
 * sizes, so it runs at the end of that filling and again when the window shows.
 */
#include "console/apropos/FicheAProposDe.h"

#include "console/apropos/FicheMentionsLegales.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/images/ChargementImages.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "plateforme/Possession.h"

namespace {

// Sizes before DPI scaling. With no scaling, the client area is 391 + 2 * 10 = 411 wide.
constexpr Integer LargeurContenu = 391;
constexpr Integer HauteurBandeau = 201;
constexpr Integer HauteurPanelCopyRight = 42;
constexpr Integer HauteurPanelFermer = 28;
constexpr Integer Marge = 10;
constexpr Integer Espace = 5;

// Nil when the resource is missing or unreadable.
std::unique_ptr<TGraphic> ChargerPng(const String& ANom) {
  auto Image = std::make_unique<TZvPngImage>();
  try {
    Image->LoadFromResourceName(ANom);
  } catch (const Exception&) {
    return nullptr;
  }
  return Image;
}

// Turns a load that throws an Exception into null, so that the caller has one value to test and a
// picture never stops the window from opening.
std::unique_ptr<TGraphic> ChargerJpeg(const String& ANom) {
  try {
    return ChargerJpegRessource(ANom);
  } catch (const Exception&) {
    return nullptr;
  }
}

}  // namespace

// Takes ownership and destroys the previous picture, so a pointer obtained earlier from GetImage
// must not be kept across this call.
void TImageAPropos::SetImage(std::unique_ptr<TGraphic> AImage) {
  FImage = std::move(AImage);
  Invalidate();
}

void TImageAPropos::Paint() {
  if (FImage) DessinerPngDansRect(Canvas(), ClientRect(), FImage.get(), 2, 2);
}

TFicheAProposDe::TFicheAProposDe(TComponent* AOwner)
    : TZvSkinForm(AOwner, FicheAProposDe_RS_Titre.Chaine()), FLargeurContenu(AdapterDPIEcran(LargeurContenu)) {
  SetPosition(TPosition::poMainFormCenter);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  CreerControles();
  // The layout is repeated here for the sizes the controls have at that moment. Focus waits for
  // this event because a window that is not yet showing cannot give it.
  OnShow = [this](TObject*) {
    Disposer();
    FBtnFermer->SetFocus();
  };
}

void TFicheAProposDe::CreerControles() {
  FImageBandeau = new TImageAPropos(this);
  FImageBandeau->SetParent(this);
  FImageBandeau->SetHeight(AdapterDPIEcran(HauteurBandeau));
  FImageDrapeau = new TImageAPropos(this);
  FImageDrapeau->SetParent(this);
  FImageDrapeau->SetVisible(false);

  // Aligned to nothing: Disposer places this panel and the two below it.
  FPanelCopyRight = CreerPanneauSansBiseau(this, this, TAlign::alNone, HauteurPanelCopyRight);
  FImageIcone = new TImageAPropos(FPanelCopyRight);
  FImageIcone->SetParent(FPanelCopyRight);
  FImageIcone->SetBounds(0, AdapterDPIEcran(6), AdapterDPIEcran(17), AdapterDPIEcran(17));
  FLabelNomApplication = NouveauTitre(FPanelCopyRight, String());
  FLabelNomApplication->SetTop(AdapterDPIEcran(8));
  FCopyright = NouveauLibelle(FPanelCopyRight);
  FCopyright->SetTop(AdapterDPIEcran(26));
  FCopyright->SetLeft(0);
  FCopyright->SetWordWrap(false);
  FCopyright->SetCaption(u"© "_s + FicheAProposDe_RS_Copyright.Chaine());
  FLabelCredits = NouveauLibelle(FPanelCopyRight, FicheAProposDe_RS_Credits.Chaine());
  FLabelCredits->SetTop(AdapterDPIEcran(26));
  TFont Lien = FLabelCredits->Font();
  // TColor holds blue in its highest colour byte, so this value is blue, not red.
  Lien.SetColor(TColor(0xFF0000));
  Lien.SetStyle({TFontStyle::fsUnderline});
  FLabelCredits->SetFont(Lien);
  FLabelCredits->SetCursor(crHandPoint);
  FLabelCredits->OnClick = [this](TObject*) {
    // Before Initialiser has stored the information, a click does nothing.
    if (FInformation) AfficherMentionsLegales(MasqueToutesFamilles, FInformation->GetLibelleVersion(1, 0));
  };
  // Disposer also calls DisposerCopyRight directly, so the labels are placed again even when the
  // panel keeps its size.
  FPanelCopyRight->OnResize = [this](TObject*) { DisposerCopyRight(); };

  FPanelPropos = CreerPanneauSansBiseau(this, this, TAlign::alNone, 0);
  FPanelFermer = CreerPanneauSansBiseau(this, this, TAlign::alNone, HauteurPanelFermer);
  FBtnFermer = new TZvButton(FPanelFermer);
  FBtnFermer->SetParent(FPanelFermer);
  FBtnFermer->SetCaption(FicheAProposDe_RS_Fermer.Chaine());
  FBtnFermer->SetBounds(0, AdapterDPIEcran(3), AdapterDPIEcran(71), AdapterDPIEcran(22));
  FBtnFermer->SetCancel(true);
  FBtnFermer->SetModalResult(mrCancel);
}

// AInformation must not be null: it is dereferenced without a test. It is kept because the credits
// link reads it later.
void TFicheAProposDe::Initialiser(const IRef<IInformationApplication>& AInformation) {
  FInformation = AInformation;
  // Finds the descendant's picture names at run time. The cast would give null while the base
  // constructor runs, since the object is not yet its descendant then; so this method has to be
  // called after construction.
  auto* const Fournisseur = dynamic_cast<IAProposDe*>(this);
  std::unique_ptr<TGraphic> Bandeau = Fournisseur ? ChargerJpeg(Fournisseur->GetNomImageBandeau(*AInformation))
                                                  : nullptr;
  // The height, and then the visibility, are read from the picture before std::move empties the
  // local pointer. The flag and the icon follow the same order.
  if (Bandeau) FImageBandeau->SetHeight(AdapterDPIEcran(Bandeau->Height()));
  // Hidden, the banner keeps its place.
  FImageBandeau->SetVisible(Bandeau != nullptr);
  FImageBandeau->SetImage(std::move(Bandeau));

  const TypePaysDistribution Pays = AInformation->GetPaysDistribution();
  std::unique_ptr<TGraphic> Drapeau = EstPaysDistributionRenseigne(Pays) ? ChargerPng(GetNomRessourceDrapeau(Pays))
                                                                         : nullptr;
  // The flag keeps its own pixel size; the position 0, 0 is provisional, as Disposer computes the
  // real one from this width.
  if (Drapeau) FImageDrapeau->SetBounds(0, 0, Drapeau->Width(), Drapeau->Height());
  FImageDrapeau->SetVisible(Drapeau != nullptr);
  FImageDrapeau->SetImage(std::move(Drapeau));

  std::unique_ptr<TGraphic> Icone = Fournisseur ? ChargerPng(Fournisseur->GetNomIconeProduit(*AInformation)) : nullptr;
  FImageIcone->SetVisible(Icone != nullptr);
  FImageIcone->SetImage(std::move(Icone));
  FLabelNomApplication->SetCaption(AInformation->GetLibelleVersion(4, OLV_NomApplication | OLV_AvecPlateforme));
  // Last, because it measures the banner height, the flag width and the caption set above.
  Disposer();
}

// Works in two passes: the width first, then each block below the previous one, and the window
// height at the end from the bottom of the last panel.
void TFicheAProposDe::Disposer() {
  const Integer M = AdapterDPIEcran(Marge);
  const Integer G = AdapterDPIEcran(Espace);
  const Integer Largeur = FLargeurContenu + 2 * M;
  // Width of the window frame, added so that the client area, not the outer window, measures
  // Largeur.
  const Integer Bords = Width() - ClientWidth();
  SetBounds(Left(), Top(), Largeur + Bords, Height());
  FImageBandeau->SetBounds(0, 0, Largeur, FImageBandeau->Height());
  Integer DroiteBandeau = FImageBandeau->Left() + FImageBandeau->Width();
  // Finds the right edge of the picture rather than of the control, since a narrower picture is
  // centred. In a 411 wide control, a 400 wide picture moves the edge in by (11 + 1) / 2 = 6, to
  // 405; a flag 30 wide then goes to 405 - 30 - 2 = 373.
  if (const TGraphic* const Bandeau = FImageBandeau->GetImage(); Bandeau && Bandeau->Width() < FImageBandeau->Width())
    DroiteBandeau -= (FImageBandeau->Width() - Bandeau->Width() + 1) / 2;
  FImageDrapeau->SetLeft(DroiteBandeau - FImageDrapeau->Width() - 2);
  FImageDrapeau->SetTop(FImageBandeau->Top() + 2);
  // The flag overlaps the banner, so it has to be above it in the stacking order.
  FImageDrapeau->raise();
  FPanelCopyRight->SetBounds(M - 3, FImageBandeau->Top() + FImageBandeau->Height(), FLargeurContenu,
                             FPanelCopyRight->Height());
  DisposerCopyRight();
  // Given no height, this panel only separates its neighbours: the gap is counted once before it
  // and once after it.
  FPanelPropos->SetBounds(M, FPanelCopyRight->Top() + FPanelCopyRight->Height() + G, FLargeurContenu, 0);
  FPanelFermer->SetBounds(0, FPanelPropos->Top() + FPanelPropos->Height() + G, Largeur, FPanelFermer->Height());
  FBtnFermer->SetLeft(Largeur - FBtnFermer->Width() - M);
  const Integer BordsHaut = Height() - ClientHeight();
  SetBounds(Left(), Top(), Width(), FPanelFermer->Top() + FPanelFermer->Height() + G + BordsHaut);
}

void TFicheAProposDe::DisposerCopyRight() {
  const Integer G = AdapterDPIEcran(Espace);
  // Centres the name in the window, then subtracts the panel's left edge because the label's
  // position is relative to the panel. With a client width of 411, a label 111 wide and a panel at
  // 7, this gives 150 - 7 = 143. The icon, 17 wide with a gap of 5, is then put at 143 - 5 - 17 =
  // 121, so it must be placed after the label.
  FLabelNomApplication->SetLeft((ClientWidth() - FLabelNomApplication->Width()) / 2 - FPanelCopyRight->Left());
  FLabelCredits->SetLeft(FLargeurContenu - FLabelCredits->Width());
  FImageIcone->SetLeft(FLabelNomApplication->Left() - G - FImageIcone->Width());
}

String TFicheAProposDeKiv::GetNomImageBandeau(IInformationApplication& AInformation) {
  return AInformation.GetProduit() == TypeProduitNorvik::PZV_KIV ? u"AProposKiv"_s : String();
}

// Unlike the banner, the icon also depends on the application kind: the relay administration has
// its own.
String TFicheAProposDeKiv::GetNomIconeProduit(IInformationApplication& AInformation) {
  if (AInformation.GetProduit() != TypeProduitNorvik::PZV_KIV) return {};
  return AInformation.GetGenreApplication() == TypeGenreApplicationNorvik::GAN_AdminRelais ? u"IconeAdminKiv"_s
                                                                                           : u"IconeKiv"_s;
}

void AfficherAPropos(const IRef<IInformationApplication>& AInformation) {
  const TPossede<TFicheAProposDeKiv> Fiche(new TFicheAProposDeKiv(nullptr));
  Fiche->Initialiser(AInformation);
  Fiche->ShowModal();
}
