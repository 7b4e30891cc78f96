/*
 * Decides what a row of the column chooser's two panel lists looks like, and paints it. Apparence
 * turns a data row into plain values by finding the row's column name and descriptor through the
 * window; DessinerCellule then lays those values out from left to right. Nothing is kept between
 * calls, so a cell follows the window's descriptors and grouping columns at its next paint. The
 * painter narrows one rectangle after each mark it places, and the long title takes what is left.
 */
#include "listes/listes/composites/InfoColChoixColonne.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/composites/FicheCP_ChoixColonne.h"
#include "listes/listes/composites/ZvSkinTransfert.h"
#include "vcl/graphiques/Images.h"

namespace {

constexpr TColor CouleurCachee = 0x808080;
constexpr Integer NiveauSansImage = 10;
// The level pictures hold six states side by side; the first is drawn.
constexpr Integer EtatsParImage = 6;

// Either a character code or a font string is enough.
bool AvecGlyphe(const TypeInfoChar& AGlyphe) { return AGlyphe.FCodeChar != 0 || !AGlyphe.FPelmString.isEmpty(); }

// Level 3 gives "DeployerPourListe3"; level 10 has a name of its own.
String NomImageNiveau(Integer ANiveau) {
  return ANiveau == NiveauSansImage ? u"CumulSans"_s : u"DeployerPourListe"_s + String::number(ANiveau);
}

}  // namespace

TInfoColonneChoixColonne::TInfoColonneChoixColonne(TFicheCPChoixColonne* AFiche, TypeListeSelection AZone,
                                                   const String& ANom, const String& ATitre, Integer ALargeur)
    : FFicheCPChoixColonne(AFiche), FZone(AZone) {
  CreateTitre(ANom, ATitre, ATitre, ALargeur, String(), false, nullptr);
}

TypeApparenceChoixColonne TInfoColonneChoixColonne::Apparence(Integer ARow) const {
  TypeApparenceChoixColonne Resultat;
  const String NomColonne = FFicheCPChoixColonne->GetNomColonne(FZone, ARow);
  const auto Trouve = FFicheCPChoixColonne->GetDescripteurs().constFind(NomColonne);
  // A name without a descriptor also gets the default look: no text, no mark, level 0.
  if (NomColonne.isEmpty() || Trouve == FFicheCPChoixColonne->GetDescripteurs().cend()) return Resultat;
  const TypeDescriptifColonne& Descriptif = *Trouve;
  // Any other name is treated as the column of long titles.
  const bool ColonneUn = Nom == u"1"_s;
  // An always-visible column that is also Cachee is grey in column "1" but red in column "2"; in
  // the other cases red wins over grey.
  if (Descriptif.ToujoursVisible && !(Descriptif.Cachee && ColonneUn))
    Resultat.CouleurTexte = clRed;
  else if (Descriptif.Cachee)
    Resultat.CouleurTexte = CouleurCachee;
  const Integer Niveau = FFicheCPChoixColonne->NiveauCumul(NomColonne);
  Resultat.StyleTotal = Descriptif.FixedRight;
  if (ColonneUn) {
    // A column with the palette picture has no short title here, unless it is fixed at the right.
    if (Descriptif.FixedRight || !Descriptif.AvecImgPaletteCouleur) Resultat.Texte = Descriptif.LibelleCourt;
    Resultat.Gras = !Descriptif.FixedRight && Niveau > 0;
    return Resultat;
  }
  Resultat.Texte = Descriptif.LibelleLong;
  // A picture or glyph takes the place of the colour mark, and the palette excludes the square.
  if (!Descriptif.Image && !AvecGlyphe(Descriptif.InfoPelmFont)) {
    Resultat.Palette = Descriptif.AvecImgPaletteCouleur;
    if (!Resultat.Palette) Resultat.Carre = Descriptif.Couleur;
  }
  // Without grouping levels, no Σ at all.
  if (Descriptif.FixedRight || FFicheCPChoixColonne->GetNombreCumulsMax() <= 0) return Resultat;
  if (Descriptif.Cumulable) {
    Resultat.Sigma = Niveau > 0 ? TypeMarqueSigma::msActive : TypeMarqueSigma::msInactive;
    Resultat.Gras = Niveau > 0;
  } else {
    // Nothing is drawn for this mark, but its width is kept so that the title does not start where
    // the others have their Σ.
    Resultat.Sigma = TypeMarqueSigma::msPlace;
  }
  Resultat.Niveau = Niveau;
  return Resultat;
}

void TInfoColonneChoixColonne::DessinerCellule(Integer, Integer ARow, TRect& ARect, TListKivDrawState AState) {
  TZvSkinTransfert* const Transfert = FFicheCPChoixColonne->GetTransfert();
  TZvCustomSkinListe* const Liste = FZone == TypeListeSelection::Destination ? Transfert->GetListeDestination()
                                                                             : Transfert->GetListeOrigine();
  TDessinCellules& Dessin = Liste->GetListe()->Dessin();
  TCanvas& Canvas = Liste->GetListe()->GetCanvasDessin();
  Dessin.FillStdCell(ARect, AState);
  // Grid rows count from 0 with the title rows first, data rows from 1: with one title row, grid
  // row 1 is data row 1.
  const Integer LigneDonnees = ARow - Liste->GetFixedRows() + 1;
  const String NomColonne = FFicheCPChoixColonne->GetNomColonne(FZone, LigneDonnees);
  if (NomColonne.isEmpty()) return;
  // On a const QHash the operator returns a copy, which this reference keeps alive until the end
  // of the method.
  const TypeDescriptifColonne& Descriptif = FFicheCPChoixColonne->GetDescripteurs()[NomColonne];
  const TypeApparenceChoixColonne Vue = Apparence(LigneDonnees);
  const TFontStyles Style = Vue.Gras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
  const Integer Ecart = AdapterDPIEcran(4);
  TRect Zone = ARect;
  const bool ColonneUn = Nom == u"1"_s;
  const auto Ecrire = [&](const TRect& ARectTexte) {
    if (Vue.StyleTotal)
      Dessin.DrawTotalCell(ARectTexte, Vue.Texte, AState, TAlignment::taLeftJustify, TypeTotalStyle::tsDarkTotal, Style,
                           Vue.CouleurTexte, TVerticalAlignment::taVerticalCenter);
    else
      Dessin.DrawStdCell(ARectTexte, Vue.Texte, AState, TAlignment::taLeftJustify, Style, Vue.CouleurTexte,
                         TBrushStyle::bsClear, TVerticalAlignment::taVerticalCenter);
  };
  // The picture or glyph goes in the first column, or in the only one.
  if (ColonneUn || !FFicheCPChoixColonne->GetDeuxColonnes()) {
    // Column "1" hands its title to the picture call and is then finished. In the single-column
    // layout the call gets an empty text, and the long title is written at the end, to the right
    // of the picture.
    if (Descriptif.Image) {
      Dessin.DrawPicCell(Zone, Descriptif.Image, AState, TAlignment::taLeftJustify,
                         TVerticalAlignment::taVerticalCenter, ColonneUn ? Vue.Texte : String(),
                         TAlignment::taLeftJustify, Style, Vue.CouleurTexte, TBrushStyle::bsClear);
      Zone.Left += Descriptif.Image->Width() + Ecart;
    } else if (AvecGlyphe(Descriptif.InfoPelmFont)) {
      Dessin.DrawPelmFontCell(Zone, Descriptif.InfoPelmFont, AState, TAlignment::taLeftJustify,
                              TVerticalAlignment::taVerticalCenter, ColonneUn ? Vue.Texte : String(),
                              TAlignment::taLeftJustify, Style, Vue.CouleurTexte, TBrushStyle::bsClear);
      // The glyph counts as a square: in a row of 20 pixels, what follows starts 20 pixels plus
      // the gap further right.
      Zone.Left += Zone.Height() + Ecart;
    } else if (ColonneUn) {
      Ecrire(Zone);
    }
    if (ColonneUn) return;
  }
  // Two pixels stay free above and below: a row of 20 gives a square of 16.
  const Integer Cote = Zone.Height() - 4;
  if (Vue.Palette) {
    TGraphic* const Palette = GetImageCache(u"PaletteDesCouleurs"_s);
    Canvas.Draw(Zone.Left + 2, Zone.Top + (Zone.Height() - Palette->Height()) / 2, *Palette);
    Zone.Left += Palette->Width() + Ecart;
  } else if (Vue.Carre != clNone) {
    const TRect Carre{Zone.Left + 2, Zone.Top + 2, Zone.Left + 2 + Cote, Zone.Top + 2 + Cote};
    Canvas.Brush().SetColor(Vue.Carre);
    Canvas.FillRect(Carre);
    Canvas.Brush().SetColor(0);
    Canvas.FrameRect(Carre);
    Zone.Left = Carre.Right + Ecart;
  }
  if (Vue.Sigma != TypeMarqueSigma::msAucune) {
    // For msPlace the inactive picture is fetched for its width alone.
    TGraphic* const Sigma = GetImageCache(Vue.Sigma == TypeMarqueSigma::msActive ? u"Sigma"_s : u"SigmaInactif"_s);
    if (Vue.Sigma != TypeMarqueSigma::msPlace)
      Canvas.Draw(Zone.Left, Zone.Top + (Zone.Height() - Sigma->Height()) / 2, *Sigma);
    Zone.Left += Sigma->Width() + Ecart;
  }
  // Level 0 and levels above 10 draw no picture and leave the title the whole remaining width.
  if (Vue.Niveau >= 1 && Vue.Niveau <= NiveauSansImage) {
    const TRect Carre{Zone.Right - Zone.Height(), Zone.Top, Zone.Right, Zone.Bottom};
    TGraphic* const Image = GetImageCache(NomImageNiveau(Vue.Niveau));
    const Integer Largeur = Image->Width() / EtatsParImage;
    // The clip lets only the first state through: a picture 96 pixels wide shows 16 of them,
    // centred in a square at the right end of the cell. Without RestoreDC the title written
    // afterwards would be clipped to the same strip.
    const Integer Sauvegarde = Canvas.SaveDC();
    const TRect Visible{Carre.Left + (Carre.Width() - Largeur) / 2, Carre.Top,
                        Carre.Left + (Carre.Width() + Largeur) / 2, Carre.Bottom};
    Canvas.IntersectClipRect(Visible);
    Canvas.Draw(Visible.Left, Carre.Top + (Carre.Height() - Image->Height()) / 2, *Image);
    Canvas.RestoreDC(Sauvegarde);
    Zone.Right = Carre.Left;
  }
  Ecrire(Zone);
}
