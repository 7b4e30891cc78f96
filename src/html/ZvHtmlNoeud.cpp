/*
 * Holds what block and inline nodes share: the tree, the reading of attributes and CSS values, the
 * sizes and the painting of borders. Attacher links a child, copies the inherited settings and
 * hands it the document state in FEtat, on which zoom, font ratio, colours and canvas depend.
 * ApplyAttribute then fills the fields, passing style properties through ApplyCssProperty, and the
 * Parse methods turn their text into pixels, percentages, styles and colours. Stored pixels are
 * zoomed when layout or painting asks for them, mostly through RealSize, so a change of zoom needs
 * no new parse. Several methods accept a node without state and then use neutral values.
 */
#include "html/ZvHtmlNoeud.h"

#include "html/EtatDocumentHtml.h"
#include "html/PeintureHtml.h"
#include "html/ZvHtmlCss.h"

#include "graphisme/fondation/CouleursTheme.h"

#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Nombres.h"

#include <algorithm>
#include <cmath>

using namespace decodage_html;

THtmlContent::THtmlContent() = default;

// A node owns its children through plain pointers, so freeing the root frees the whole tree, and a
// child taken out of FChildNodes is no longer freed here.
THtmlContent::~THtmlContent() {
  for (THtmlContent* Enfant : FChildNodes)
    Enfant->Free();
}

// The depth limit also bounds the methods that recurse through the tree, such as ZoneRect and the
// destructor. A closed node refuses children; a node without state throws.
bool THtmlContent::CanAddChild() const {
  if (FEtat == nullptr) throw Exception(ZvDrawHTML_RS_ErrorDocumentNil);
  return FState == TypeBlockState::opened && FProfondeur < ProfondeurMaxHtml;
}

// The order matters: the parent's settings are copied first so that the defaults of the kind can
// replace them, and both the depth and the state are set before the overridable calls run. FEtat
// must not be null here, which CanAddChild checks.
void THtmlContent::Attacher(THtmlContent* AEnfant) {
  AEnfant->SetParent(this);
  AEnfant->FEtat = FEtat;
  AEnfant->FProfondeur = FProfondeur + 1;
  AEnfant->AppliquerDefautsDuGenre();
  AEnfant->AssignDrawFunc();
  FEtat->NoeudAttache(AEnfant);
  FChildNodes.push_back(AEnfant);
}

Integer THtmlContent::RealSize(Integer ANombre) const {
  return FEtat != nullptr ? Borner(ANombre * FEtat->ZoomFactor) : ANombre;
}

// For lengths that have not yet been multiplied by the font ratio, such as the corner constant in
// DrawBorders. Lengths in pt or px already took the ratio in ParseLength and go through RealSize,
// otherwise it would count twice.
Integer THtmlContent::RealDPISize(Integer ANombre) const {
  if (FEtat == nullptr || FEtat->FCnvsFontRatio == 1) return RealSize(ANombre);
  return Borner(ANombre * FEtat->ZoomFactor * FEtat->FCnvsFontRatio);
}

// Pixels win over a percentage when both are set. The percentage is not zoomed, as it follows
// ATotal: 25 % of 400 gives 100.
Integer THtmlContent::SizeOrPercent(Integer ATaille, Integer APourcent, Integer ATotal) const {
  if (ATaille != 0) return RealSize(ATaille);
  if (APourcent != 0) return Borner(static_cast<double>(APourcent) * ATotal / 100);
  return 0;
}

Integer THtmlContent::MarginLeft(Integer ATotal) const {
  return SizeOrPercent(FMarginPixels[TypeBorder::bLeft], FMarginPerCent.Left, ATotal);
}
Integer THtmlContent::MarginRight(Integer ATotal) const {
  return SizeOrPercent(FMarginPixels[TypeBorder::bRight], FMarginPerCent.Right, ATotal);
}
Integer THtmlContent::MarginTop() const { return RealSize(FMarginPixels[TypeBorder::bTop]); }
Integer THtmlContent::MarginBottom() const { return RealSize(FMarginPixels[TypeBorder::bBottom]); }

Integer THtmlContent::PaddingLeft(Integer ATotal) const {
  return SizeOrPercent(FPaddingPixels[TypeBorder::bLeft], FPaddingPerCent.Left, ATotal);
}
Integer THtmlContent::PaddingRight(Integer ATotal) const {
  return SizeOrPercent(FPaddingPixels[TypeBorder::bRight], FPaddingPerCent.Right, ATotal);
}
Integer THtmlContent::PaddingTop() const { return FPaddingPixels[TypeBorder::bTop]; }
Integer THtmlContent::PaddingBottom() const { return FPaddingPixels[TypeBorder::bBottom]; }

// Layout works with one thickness for the four sides, the widest: sides of 1, 0, 3 and 0 count as
// 3 before zoom.
Integer THtmlContent::BorderSize() const {
  return RealSize(*std::max_element(FBorderPixels.Elements.begin(), FBorderPixels.Elements.end()));
}

Integer THtmlContent::LostBottom() const { return PaddingBottom() + BorderSize() + MarginBottom(); }

bool THtmlContent::HasBorder() const { return !BorduresNulles(FBorderPixels); }

// Left alignment does not count, as its lines need no shift; NewLine then skips the line record
// altogether.
bool THtmlContent::IsAligned() const {
  return FHAlign == TypeHAlignment::haRight || FHAlign == TypeHAlignment::haCenter ||
         FHAlign == TypeHAlignment::haJustify;
}

void THtmlContent::SetBorderWidths(Integer ALargeur) { FBorderPixels.Elements.fill(ALargeur); }

// The setting comes from the nearest block, this node included, so a line height held by an inline
// node has no effect here. A fixed height wins, then the percentage, then the factor. For a text
// of 20 and a spacing of 4, 150 % gives 30 without the spacing, while a factor of 1.5 gives 36
// with it.
Integer THtmlContent::GetLineHeight(Integer AHauteurTexte, Integer AInterligne) const {
  const THtmlContent* Bloc = this;
  while (Bloc != nullptr && !Bloc->EstBloc())
    Bloc = Bloc->FParent;
  if (Bloc != nullptr) {
    if (Bloc->FLineHeight != 0) return RealSize(Bloc->FLineHeight);
    if (Bloc->FLineHPerCent != 0) return Borner(static_cast<double>(Bloc->FLineHPerCent) * AHauteurTexte / 100);
    if (Bloc->FLineHFactor != 0) return Borner(Bloc->FLineHFactor * (AHauteurTexte + AInterligne));
  }
  return AHauteurTexte + AInterligne;
}

// Hidden overflow needs a height to clip against, either fixed or relative to another node. In
// print mode nothing is clipped.
bool THtmlContent::ClipsOverflow() const {
  return FOverflowAttribute == TypeOverflowAttribute::oaHidden && (FHeight > 0 || FRelativeHCHeight != nullptr) &&
         !(FEtat != nullptr && FEtat->FDrawOptions.Contient(TypeDrawOption::doPrintMode));
}

// A zero in the result means that the dimension is not set, unless ARemplir asks for the zone's
// own size instead. Fixed sizes are zoomed and limited to the zone; percentages are not limited.
TSize THtmlContent::GetSize(const TRect& AZone, bool ARemplir) const {
  TSize Taille;
  if (FWidth > 0)
    Taille.cx = std::min(RealSize(FWidth), AZone.Width());
  else if (FWidthPerCent > 0)
    Taille.cx = Borner(static_cast<double>(FWidthPerCent) * AZone.Width() / 100);
  if (FHeight > 0)
    Taille.cy = std::min(RealSize(FHeight), AZone.Height());
  else if (FRelativeHCHeight != nullptr)
    Taille.cy = Borner(static_cast<double>(FHeightPerCent) * RealSize(FRelativeHCHeight->FHeight) / 100);
  else if (ARemplir)
    Taille.cy = AZone.Height();
  if (Taille.cx == 0 && ARemplir) Taille.cx = AZone.Width();
  // A zone narrower than nothing, for instance after large margins, must not give a negative
  // width.
  Taille.cx = std::max(Taille.cx, 0);
  return Taille;
}

// A node with rectangles of its own answers for itself; only a node without any takes the union of
// its descendants.
TRect THtmlContent::ZoneRect() const {
  const auto Unir = [](TRect& AUnion, const TRect& ARect) {
    // Empty rectangles are left out, otherwise one at the origin would stretch the union to the
    // top left corner.
    if (ARect.IsEmpty()) return;
    if (AUnion.IsEmpty()) {
      AUnion = ARect;
      return;
    }
    AUnion = {std::min(AUnion.Left, ARect.Left), std::min(AUnion.Top, ARect.Top), std::max(AUnion.Right, ARect.Right),
              std::max(AUnion.Bottom, ARect.Bottom)};
  };
  TRect Resultat;
  for (const TRect& LRect : FRects)
    Unir(Resultat, LRect);
  if (FRects.empty())
    for (const THtmlContent* Enfant : FChildNodes)
      Unir(Resultat, Enfant->ZoneRect());
  return Resultat;
}

// Parents are gathered from the node upwards, then written in reverse so that the root comes
// first, each level indented by three more spaces.
String THtmlContent::GetDepth() const {
  std::vector<const THtmlContent*> Chaine;
  for (const THtmlContent* Noeud = this; Noeud != nullptr; Noeud = Noeud->FParent)
    Chaine.push_back(Noeud);
  String Resultat;
  Integer Niveau = 0;
  for (auto Noeud = Chaine.rbegin(); Noeud != Chaine.rend(); ++Noeud) {
    ++Niveau;
    Resultat += Format(u"<%s>"_s, {(*Noeud)->TypeToString()}) + u"\r\n"_s + String(3 * Niveau, u' ');
  }
  return Resultat;
}

String THtmlContent::DebugLine(bool AAvecArbreParent) const {
  String Resultat = AAvecArbreParent ? GetDepth() + u' ' : String();
  if (!FId.isEmpty()) Resultat += u' ' + Format(u"ID: %s "_s, {FId});
  if (!FFullyVisible) Resultat += u" OVERFLW!"_s;
  if (FOverflowAttribute == TypeOverflowAttribute::oaHidden) Resultat += u" Overflow: hidden"_s;
  return Resultat;
}

String THtmlContent::InfosToString() const {
  const auto Cadre = [](const char16_t* ANom, Integer AGauche, Integer AHaut, Integer ADroite, Integer ABas) {
    return Format(u"%s[%d,%d,%d,%d]"_s, {ANom, AGauche, AHaut, ADroite, ABas});
  };
  const auto Cotes = [&Cadre](const char16_t* ANom, const TBorderPixels& APixels) {
    return Cadre(ANom, APixels[TypeBorder::bLeft], APixels[TypeBorder::bTop], APixels[TypeBorder::bRight],
                 APixels[TypeBorder::bBottom]);
  };
  QStringList Elements;
  if (!FftName.isEmpty() || FftSize > 0) Elements << Format(u"[%s %d]"_s, {FftName, FftSize});
  if (!FftStyles.EstVide()) Elements << StylePoliceVersCss(FftStyles);
  const std::pair<TypeFontColorStyle, const char16_t*> Couleurs[] = {{TypeFontColorStyle::fcsBkg, u"Bkg"},
                                                                     {TypeFontColorStyle::fcsFrame, u"Bordr"},
                                                                     {TypeFontColorStyle::fcsFont, u"FtClr"}};
  for (const auto& [Membre, Nom] : Couleurs) {
    const TColor Couleur = FColors[Membre];
    // Colours equal to the root's are left out, so that the line shows just what sets this node
    // apart.
    if (Couleur != clNone && (FEtat == nullptr || Couleur != FEtat->Racine().FColors[Membre]))
      Elements << Format(u"%s %s"_s, {Nom, CouleurVersHtml(Couleur)});
  }
  if (FWidth > 0) Elements << Format(u"width:%d"_s, {FWidth});
  if (FWidthPerCent > 0) Elements << Format(u"width:%d%%"_s, {FWidthPerCent});
  if (!BorduresNulles(FBorderPixels)) Elements << Cotes(u"BordPx", FBorderPixels);
  if (!BorduresNulles(FMarginPixels)) Elements << Cotes(u"MargPx", FMarginPixels);
  if (!BorduresNulles(FPaddingPixels)) Elements << Cotes(u"PaddPx", FPaddingPixels);
  for (const auto& [Nom, Pourcents] : {std::pair{u"Marg%", FMarginPerCent}, std::pair{u"Padd%", FPaddingPerCent}})
    if (Pourcents != TRect{}) Elements << Cadre(Nom, Pourcents.Left, Pourcents.Top, Pourcents.Right, Pourcents.Bottom);
  if (!FRects.empty()) Elements << Cadre(u"DrawRect", FRects[0].Left, FRects[0].Top, FRects[0].Right, FRects[0].Bottom);
  if (IsAligned()) Elements << u"align: "_s + String::fromUtf16(NomsHAlignment[static_cast<int>(FHAlign)]);
  return Elements.join(u", "_s);
}

// The settings are copied once, when the child is linked: a later change on the parent does not
// reach it. FParentBlock belongs to the former parent and is dropped even when AParent is null.
void THtmlContent::SetParent(THtmlContent* AParent) {
  FParent = AParent;
  FParentBlock = nullptr;
  if (AParent == nullptr) return;
  FVAlign = AParent->FVAlign;
  FHAlign = AParent->FHAlign;
  FTextAngle = AParent->FTextAngle;
  FURL = AParent->FURL;
}

// FTitle stays in its encoded form: the attribute stores the text as written, SetTitle encodes
// plain text and this method decodes it.
String THtmlContent::Title() const { return DesechapperXml(FTitle, true); }

void THtmlContent::SetTitle(const String& ATitre) { FTitle = EncoderTexteHtml(ATitre); }

double THtmlContent::RatioPolice() const { return FEtat != nullptr ? FEtat->FCnvsFontRatio : 1.0; }

// Reads blanks, a sign and digits, then stops at the first other character, so "12px" gives 12 and
// a text without leading digits gives 0. A "%" right after the digits takes that share of ABase:
// "-50%" of 30 gives -15.
Integer THtmlContent::ParseInteger(const String& ATexte, Integer ABase) const {
  qsizetype Position = 0;
  while (Position < ATexte.size() && ATexte[Position].unicode() <= u' ')
    ++Position;
  bool Negatif = false;
  if (Position < ATexte.size() && (ATexte[Position] == u'-' || ATexte[Position] == u'+')) {
    Negatif = ATexte[Position] == u'-';
    ++Position;
  }
  double Valeur = 0;
  // The cap keeps a very long run of digits from growing to infinity before Borner converts the
  // value.
  while (Position < ATexte.size() && EstChiffre(ATexte[Position]))
    Valeur = std::min(Valeur * 10 + (ATexte[Position++].unicode() - u'0'), 1e12);
  if (Negatif) Valeur = -Valeur;
  if (Position < ATexte.size() && ATexte[Position] == u'%') Valeur = std::trunc(Valeur * ABase / 100);
  return Borner(Valeur);
}

// The unit must touch the number: "12px" gives pixels, whereas "12 px" leaves three characters
// after the last digit and gives no unit.
TypeParamUnit THtmlContent::ParseUnit(const String& ATexte) {
  // Only a unit of one or two characters can follow the last digit that gives a match.
  for (qsizetype Position = ATexte.size() - 1; Position >= 0; --Position) {
    if (!EstChiffre(ATexte[Position])) continue;
    const qsizetype Reste = ATexte.size() - Position - 1;
    if (Reste == 0 || Reste > 2) continue;
    const String Suite = ATexte.mid(Position + 1).toLower();
    if (Suite == u"pt") return TypeParamUnit::puPt;
    if (Suite == u"px") return TypeParamUnit::puPx;
    if (Suite == u"%") return TypeParamUnit::puPerCent;
  }
  return TypeParamUnit::puNotDefined;
}

// Writes one output at most and leaves the other alone, so callers set both beforehand. With a
// font ratio of 1, "12pt" gives 12 * 96 / 72 = 16 pixels. A bare number is taken as pixels,
// without the ratio, if AAvecNombresSeuls allows it, and the unit returned is still puNotDefined.
TypeParamUnit THtmlContent::ParseLength(const String& ATexte, Integer& APixels, Integer& APourcent,
                                        bool AAvecNombresSeuls) const {
  // With a base of 100, a percentage comes back as its own number: "40%" gives 40.
  const Integer Nombre = ParseInteger(ATexte, 100);
  const TypeParamUnit Unite = ParseUnit(ATexte);
  switch (Unite) {
  case TypeParamUnit::puPt: APixels = Borner(Nombre * RatioPolice() * 96 / 72); break;
  case TypeParamUnit::puPx: APixels = Borner(Nombre * RatioPolice()); break;
  case TypeParamUnit::puPerCent: APourcent = Nombre; break;
  case TypeParamUnit::puNotDefined:
    if (AAvecNombresSeuls) APixels = Nombre;
    break;
  }
  return Unite;
}

// The cases are positions in NomsBorderStyle, so the table and this switch must change together.
// Six of the names are all drawn as a solid line. On an unknown word AStyle keeps its value, which
// ParseBorderSide relies on for its default.
bool THtmlContent::ParseBorderStyle(const String& ATexte, TPenStyle& AStyle) {
  switch (IndiceMotCle(ATexte, NomsBorderStyle)) {
  case 0: AStyle = TPenStyle::psDot; return true;
  case 1: AStyle = TPenStyle::psDash; return true;
  case 2:
  case 3:
  case 4:
  case 5:
  case 6:
  case 7: AStyle = TPenStyle::psSolid; return true;
  case 8:
  case 9: AStyle = TPenStyle::psClear; return true;
  default: return false;
  }
}

// Both outputs are reset first, so an empty text returns false with every side at zero. Values are
// read in the order top, right, bottom, left; a single one serves all four sides, and those after
// the fourth are ignored.
bool THtmlContent::ParseBox(const String& ATexte, TBorderPixels& ALargeurs, TRect& APourcents) const {
  ALargeurs = {};
  APourcents = {};
  const QStringList LParties = Parties(ATexte);
  if (LParties.isEmpty()) return false;
  constexpr TypeBorder Cotes[] = {TypeBorder::bTop, TypeBorder::bRight, TypeBorder::bBottom, TypeBorder::bLeft};
  if (LParties.size() == 1) {
    Integer Pixels = 0;
    Integer Pourcent = 0;
    ParseLength(LParties[0], Pixels, Pourcent, true);
    for (const TypeBorder Cote : Cotes)
      AffecterCote(ALargeurs, APourcents, Cote, Pixels, Pourcent);
    return true;
  }
  for (qsizetype I = 0; I < std::min<qsizetype>(LParties.size(), 4); ++I)
    ParseLength(LParties[I], ALargeurs[Cotes[I]], PourcentDuCote(APourcents, Cotes[I]), true);
  return true;
}

// The parts may come in any order, but one must start with a digit and is taken as the width.
// Without it the method returns false and has written nothing. A width with no unit or in percent
// leaves ALargeur as the caller set it.
bool THtmlContent::ParseBorderSide(const String& ATexte, Integer& ALargeur, TPenStyle& AStyle, TColor& ACouleur) const {
  QStringList LParties = Parties(ATexte);
  if (LParties.size() <= 1) LParties = QStringList{ATexte.toLower()};
  const auto Largeur = std::find_if(LParties.begin(), LParties.end(),
                                    [](const String& APartie) { return !APartie.isEmpty() && EstChiffre(APartie[0]); });
  if (Largeur == LParties.end()) return false;
  Integer Pourcent = 0;
  ParseLength(*Largeur, ALargeur, Pourcent, false);
  // The width is taken out so that it is not tried as a style or a colour.
  LParties.erase(Largeur);
  AStyle = TPenStyle::psSolid;
  for (const String& Partie : std::as_const(LParties))
    if (ParseBorderStyle(Partie, AStyle)) break;
  ACouleur = GetCouleurCadre();
  // A part that raises a conversion error ends the search for a colour, but the width and style
  // already read are kept, with the frame colour.
  try {
    for (const String& Partie : std::as_const(LParties)) {
      TColor Couleur = clNone;
      if (CouleurCssVersCouleur(Partie, Couleur, clNone)) {
        ACouleur = Couleur;
        break;
      }
    }
  } catch (const EConvertError&) {
  }
  return true;
}

// A text without a width clears all four sides instead of leaving the former border in place.
void THtmlContent::ParseBorderShorthand(const String& ATexte, TBorderPixels& ALargeurs, TBorderStyles& AStyles,
                                        TBorderColors& ACouleurs) const {
  Integer Largeur = 0;
  TPenStyle Style = TPenStyle::psClear;
  TColor Couleur = clNone;
  if (!ParseBorderSide(ATexte, Largeur, Style, Couleur)) {
    Largeur = 0;
    Style = TPenStyle::psClear;
    Couleur = clNone;
  }
  ALargeurs.Elements.fill(Largeur);
  AStyles.Elements.fill(Style);
  ACouleurs.Elements.fill(Couleur);
}

// Accepts a decimal comma, so "1,5" gives 1.5. Unlike ParseInteger it needs the whole text to be a
// number: "1.5px" gives 0, as do infinities and NaN.
double THtmlContent::ParseFloat(const String& ATexte) {
  String Texte = ATexte.trimmed();
  Texte.replace(u',', u'.');
  bool Ok = false;
  const double Valeur = Texte.toDouble(&Ok);
  return Ok && std::isfinite(Valeur) ? Valeur : 0;
}

// From strongest to weakest: the disabled colour, the selection, the document's override, the
// node's own colour, then the document's font colour. An FOverrideFtClr of 0 counts as no
// override.
TColor THtmlContent::ColorFont() const {
  const TColor Propre = FColors[TypeFontColorStyle::fcsFont];
  if (FEtat == nullptr) return Propre;
  if (!FEtat->FVClEnabled) return FEtat->CouleurTexteDesactive();
  TColor Couleur = Propre != clNone ? Propre : FEtat->FFontColor;
  if (FSelected)
    Couleur = clHighlightText;
  else if (FEtat->FOverrideFtClr != 0)
    Couleur = FEtat->FOverrideFtClr;
  return FEtat->CouleurAuto(Couleur, FEtat->Racine().FSelected);
}

TColor THtmlContent::ColorFrame() const {
  if (FEtat == nullptr) return FColors[TypeFontColorStyle::fcsFrame];
  if (!FEtat->FVClEnabled) return FEtat->CouleurGriseNeutre();
  return FEtat->CouleurAuto(FSelected ? clHighlightText : FColors[TypeFontColorStyle::fcsFrame],
                            FEtat->Racine().FSelected);
}

// Measuring goes through the same path as painting and must not touch the canvas.
void THtmlContent::DrawFrame() {
  if (HasBorder() && FEtat != nullptr && !FEtat->FDrawOptions.Contient(TypeDrawOption::doCalcSize)) DrawBorders();
}

void THtmlContent::DrawBorders() {
  std::vector<TRect> Rects;
  if (FEtat == nullptr || FEtat->FCanvas == nullptr || !GetBorderRects(Rects)) return;
  TCanvas& Canvas = *FEtat->FCanvas;
  // Without a clear brush, the rectangles would be filled and cover the content.
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const auto Crayon = [&Canvas, this](TColor ACouleur, TPenStyle AStyle, Integer ALargeur) {
    Canvas.Pen().SetColor(ACouleur);
    Canvas.Pen().SetStyle(AStyle);
    Canvas.Pen().SetWidth(RealSize(ALargeur));
  };
  for (const TRect& LRect : Rects) {
    // Four equal sides are drawn as one shape, the only case in which the radius applies. As soon
    // as one side differs, each is drawn as a line of its own with square corners.
    if (BorduresIdentiques(FBorderPixels, FBorderColors, FBorderStyles)) {
      if (FBorderPixels[TypeBorder::bTop] != 0) {
        Crayon(FBorderColors[TypeBorder::bTop], FBorderStyles[TypeBorder::bTop], FBorderPixels[TypeBorder::bTop]);
        if (FBorderRadius != 0)
          TPeintureHtml(*FEtat).RoundRectangle(LRect, FBorderRadius, RealDPISize(10));
        else
          TPeintureHtml(*FEtat).Rectangle(LRect);
      }
    } else {
      // Right and Bottom lie just outside the rectangle, hence the - 1: from 10 to 50, the last
      // column drawn is 49.
      const TPoint HautGauche{LRect.Left, LRect.Top};
      const TPoint HautDroite{LRect.Right - 1, LRect.Top};
      const TPoint BasGauche{LRect.Left, LRect.Bottom - 1};
      const TPoint BasDroite{LRect.Right - 1, LRect.Bottom - 1};
      const std::tuple<TypeBorder, TPoint, TPoint> Cotes[] = {{TypeBorder::bLeft, HautGauche, BasGauche},
                                                              {TypeBorder::bTop, HautGauche, HautDroite},
                                                              {TypeBorder::bRight, BasDroite, HautDroite},
                                                              {TypeBorder::bBottom, BasDroite, BasGauche}};
      for (const auto& [Cote, De, A] : Cotes) {
        if (FBorderPixels[Cote] == 0) continue;
        Crayon(FBorderColors[Cote], FBorderStyles[Cote], FBorderPixels[Cote]);
        TPeintureHtml(*FEtat).Line(De, A);
      }
    }
    // The outline is read from the top side alone and drawn all round, whether or not a border was
    // drawn before it.
    if (FOutlineStyles[TypeBorder::bTop] != TPenStyle::psClear && FOutlinePixels[TypeBorder::bTop] != 0 &&
        FOutlineColors[TypeBorder::bTop] != clNone) {
      Crayon(FOutlineColors[TypeBorder::bTop], FOutlineStyles[TypeBorder::bTop], FOutlinePixels[TypeBorder::bTop]);
      // The pen is centred on its path, so moving out by half its width keeps the outline outside
      // the border: a width of 4 moves it by 2.
      const Integer Demi = RealSize(FOutlinePixels[TypeBorder::bTop]) / 2;
      TPeintureHtml(*FEtat).Rectangle(
          Rect(LRect.Left - Demi, LRect.Top - Demi, LRect.Right + Demi, LRect.Bottom + Demi));
    }
  }
}

void THtmlContent::ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) {
  switch (AAttribut) {
  case atId: FId = AValeur; break;
  case atStyle: {
    if (!AccepteStyle()) break;
    // Called for one property at a time, with its name in APropriete; names missing from the table
    // are ignored. The value is lowered here because the readers behind the table get it as it is.
    if (const TProprieteCss* Propriete = ChercherProprieteCss(APropriete))
      ApplyCssProperty(*Propriete, AValeur.toLower());
    break;
  }
  case atTObject: {
    // Only "$" and a hexadecimal number is read; any other value is a conversion error, which ends the parse.
    Int64 Identifiant = 0;
    if (!AValeur.startsWith(u'$') || !TryStrToInt64(AValeur, Identifiant))
      throw EConvertError(SInvalidInteger, {AValeur});
    // The number was read just to check the form; the search uses the text itself. Without a
    // program object table FNodeData keeps its value.
    if (FEtat != nullptr && FEtat->ObjetsProgramme() != nullptr)
      FNodeData = FEtat->ObjetsProgramme()->Chercher(AValeur);
    break;
  }
  case atBorder: {
    const Integer Largeur = EntierAbsolu(AValeur);
    // A width of 0 is ignored and does not remove a border set earlier.
    if (Largeur <= 0) break;
    FBorderPixels.Elements.fill(Borner(Largeur * RatioPolice()));
    FBorderStyles.Elements.fill(TPenStyle::psSolid);
    FBorderColors.Elements.fill(GetCouleurCadre());
    break;
  }
  case atTitle: FTitle = AValeur; break;
  case atClass:
    // Stored before the event, so that the handler finds the class on the node it receives.
    FClass = AValeur;
    if (FEtat != nullptr && FEtat->OnDecodeClass) FEtat->OnDecodeClass(AValeur, this);
    break;
  case atOnClick: FOnClick = AValeur; break;
  case atOnMouseOver: FOnMouseOver = AValeur; break;
  case atOnMouseOut: FOnMouseOut = AValeur; break;
  // The presence of the attribute is enough: its value is not read, so even "false" hides the
  // node.
  case atHidden: FHidden = true; break;
  case atOverrideFtSize: FOverrideFtSize = true; break;
  case atTag: FNodeTag = StrToInt64(AValeur); break;
  default: break;
  }
}

// Block properties are dropped without error on inline nodes, as are empty values, so the
// functions in the table can count on a text that is not empty.
void THtmlContent::ApplyCssProperty(const TProprieteCss& APropriete, const String& AValeur) {
  if (AValeur.isEmpty() || (APropriete.BlocsSeuls && !EstBloc())) return;
  APropriete.Appliquer(*this, AValeur);
}
