#include "gui/html/ZvDrawHTML.h"

#include "gui/fondation/CouleursTheme.h"

#include "noyau/texte/FragmentSgml.h"
#include "plateforme/Nombres.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum Attribut : Integer {
  atId,
  atStyle,
  atTObject,
  atHref,
  atType,
  atValue,
  atBorder,
  atChecked,
  atDisabled,
  atDown,
  atReadOnly,
  atName,
  atTitle,
  atRows,
  atCols,
  atMaxLength,
  atSize,
  atSrc,
  atRowSpan,
  atColSpan,
  atClass,
  atOnClick,
  atOnMouseOver,
  atOnMouseOut,
  atHidden,
  atCellPadding,
  atResourceId,
  atPelmCode,
  atPelmSup,
  atPelmSupTxt,
  atPelmSupClr,
  atPelmDtrFr,
  atPelmDtrClr,
  atPelmBlcDs,
  atFfPelmCode,
  atFfPelmClr,
  atFfPelmRatio,
  atFfPelmDtr,
  atOverrideFtSize,
  atTag
};

enum Propriete : Integer {
  cssFontFamily,
  cssFontSize,
  cssFontStyle,
  cssFontWeight,
  cssTextDecoration,
  cssTextAlign,
  cssVerticalAlign,
  cssLineHeight,
  cssColor,
  cssBackgroundColor,
  cssWidth,
  cssHeight,
  cssBorderWidth,
  cssBorderStyle,
  cssBorderColor,
  cssBorderRadius,
  cssOutlineWidth,
  cssOutlineStyle,
  cssOutlineColor,
  cssOutline,
  cssMargin,
  cssMarginLeft,
  cssMarginTop,
  cssMarginRight,
  cssMarginBottom,
  cssBorder,
  cssBorderLeft,
  cssBorderTop,
  cssBorderRight,
  cssBorderBottom,
  cssPadding,
  cssPaddingLeft,
  cssPaddingTop,
  cssPaddingRight,
  cssPaddingBottom,
  cssListStyleType,
  cssTextShadow,
  cssTransform,
  cssOverflow,
  cssTextOverflow,
  cssWhiteSpace
};

bool EstAttributBooleen(Integer AAttribut) {
  switch (AAttribut) {
  case atChecked:
  case atDisabled:
  case atReadOnly:
  case atHidden:
  case atPelmDtrFr:
  case atPelmBlcDs:
  case atFfPelmDtr:
  case atOverrideFtSize: return true;
  default: return false;
  }
}

bool EstChiffre(QChar C) { return C.unicode() >= u'0' && C.unicode() <= u'9'; }

// A value that no conversion to Integer can overflow.
Integer Borner(double AValeur) {
  constexpr double Max = std::numeric_limits<Integer>::max();
  if (std::isnan(AValeur)) return 0;
  return static_cast<Integer>(std::clamp(std::trunc(AValeur), -Max, Max));
}

// The absolute value of an integer attribute, 0 when it is not one.
Integer EntierAbsolu(const String& AValeur) {
  Int64 Valeur = 0;
  if (!TryStrToInt64(AValeur.trimmed(), Valeur)) return 0;
  return static_cast<Integer>(std::min<Int64>(std::abs(std::max<Int64>(Valeur, -std::numeric_limits<Int64>::max())),
                                              std::numeric_limits<Integer>::max()));
}

// A colour text from outside: digits too long for an integer make it unreadable, not an error.
bool LireCouleur(const String& ATexte, TColor& ACouleur, TColor ADefaut) {
  try {
    return CouleurCssVersCouleur(ATexte, ACouleur, ADefaut);
  } catch (const EConvertError&) {
    ACouleur = ADefaut;
    return false;
  }
}

QStringList Parties(const String& ATexte) { return ATexte.split(u' ', Qt::SkipEmptyParts); }

void AffecterCote(TBorderPixels& APixels, TRect& APourcents, TypeBorder ACote, Integer APixel, Integer APourcent) {
  APixels[ACote] = APixel;
  switch (ACote) {
  case TypeBorder::bTop: APourcents.Top = APourcent; break;
  case TypeBorder::bRight: APourcents.Right = APourcent; break;
  case TypeBorder::bBottom: APourcents.Bottom = APourcent; break;
  case TypeBorder::bLeft: APourcents.Left = APourcent; break;
  }
}

Integer& PourcentDuCote(TRect& APourcents, TypeBorder ACote) {
  switch (ACote) {
  case TypeBorder::bTop: return APourcents.Top;
  case TypeBorder::bRight: return APourcents.Right;
  case TypeBorder::bBottom: return APourcents.Bottom;
  case TypeBorder::bLeft: break;
  }
  return APourcents.Left;
}

}  // namespace

String TTableObjetsHtml::Declarer(TObject* AObjet) {
  Int64 Identifiant = FIdentifiants.value(AObjet, 0);
  if (Identifiant == 0) {
    Identifiant = FObjets.size() + 1;
    FObjets.insert(Identifiant, AObjet);
    FIdentifiants.insert(AObjet, Identifiant);
  }
  return u'$' + IntToHex(Identifiant, 1);
}

TObject* TTableObjetsHtml::Chercher(const String& AValeur) const {
  Int64 Identifiant = 0;
  if (!AValeur.startsWith(u'$') || !TryStrToInt64(AValeur, Identifiant)) return nullptr;
  return FObjets.value(Identifiant, nullptr);
}

bool IsEndOfText(const QChar* APosition) { return APosition->isNull(); }

const QChar* SkipChar(const QChar* APosition) { return IsEndOfText(APosition) ? APosition : APosition + 1; }

const QChar* SkipCharUntil(const QChar* APosition, const QChar* ALimite, bool& APasse) {
  const QChar* Suivante = SkipChar(APosition);
  APasse = Suivante > ALimite;
  return Suivante;
}

String CopyRange(const QChar* ADebut, const QChar* AFin) {
  return ADebut < AFin ? String(ADebut, AFin - ADebut) : String();
}

String ReadUntilChars(const QChar*& APosition, QStringView ACaracteres) {
  const QChar* Debut = APosition;
  while (!IsEndOfText(APosition) && !ACaracteres.contains(*APosition))
    ++APosition;
  return IsEndOfText(APosition) ? String() : CopyRange(Debut, APosition);
}

// ---------------------------------------------------------------------------------------------------------

THtmlContent::THtmlContent() = default;

THtmlContent::~THtmlContent() {
  for (THtmlContent* Enfant : FChildNodes)
    Enfant->Free();
}

bool THtmlContent::CanAddChild() const {
  if (FDocument == nullptr) throw Exception(ZvDrawHTML_RS_ErrorDocumentNil);
  return FState == TypeBlockState::opened && FProfondeur < ProfondeurMaxHtml;
}

THtmlInLine* THtmlContent::AddInlineChild(TypeHtmlInLine AKind) {
  if (!CanAddChild()) throw Exception(ZvDrawHTML_RS_ErrorNoeudInterdit);
  auto* Enfant = new THtmlInLine(AKind);
  Attacher(Enfant);
  return Enfant;
}

void THtmlContent::Attacher(THtmlContent* AEnfant) {
  AEnfant->SetParent(this);
  AEnfant->FDocument = FDocument;
  AEnfant->FProfondeur = FProfondeur + 1;
  AEnfant->AppliquerDefautsDuGenre();
  FDocument->FNoeuds.push_back(AEnfant);
  FChildNodes.push_back(AEnfant);
}

void THtmlContent::InheritStyles() {
  FRelativeHCHeight = nullptr;
  FCumulDeltaFtSize = false;
  FPreStyle = false;
  for (THtmlContent* Ancetre = FParent; Ancetre != nullptr; Ancetre = Ancetre->FParent) {
    if (FftSize == 0 && Ancetre->FftSize > 0) {
      FftSize = Ancetre->FftSize;
      FFtUnit = Ancetre->FFtUnit;
    }
    if (FDeltaFtSize == 0) FDeltaFtSize = Ancetre->FDeltaFtSize;
    if (FFontWeight == TypeFontWeight::fwInherit && Ancetre->FftStyles.Contient(TFontStyle::fsBold))
      FftStyles.Include(TFontStyle::fsBold);
    if (FFontStyle == TypeFontStyle::ftsInherit && Ancetre->FftStyles.Contient(TFontStyle::fsItalic))
      FftStyles.Include(TFontStyle::fsItalic);
    if (FTextDeco.Contient(TypeTextDecoration::tdInherit))
      FftStyles = FftStyles + Ancetre->FftStyles * TFontStyles{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
    if (FOlAttribute == TypeOlAttribute::Numeric) FOlAttribute = Ancetre->FOlAttribute;
    if (FftName.isEmpty()) FftName = Ancetre->FftName;
    if (InheritsFontColor() && FColors[TypeFontColorStyle::fcsFont] == clNone)
      FColors[TypeFontColorStyle::fcsFont] = Ancetre->FColors[TypeFontColorStyle::fcsFont];
    if (FShadowText == TypeOnOffNot::NotDefined) {
      FShadowText = Ancetre->FShadowText;
      if (FShadowText == TypeOnOffNot::SetOn) {
        FShadowSize = Ancetre->FShadowSize;
        FShadowClr = Ancetre->FShadowClr;
      }
    }
    if (!FOverrideFtSize) FOverrideFtSize = Ancetre->FOverrideFtSize;
    if (!Ancetre->EstBloc()) {
      const TypeHtmlInLine Genre = static_cast<THtmlInLine*>(Ancetre)->FKind;
      if (Genre == TypeHtmlInLine::hiSub || Genre == TypeHtmlInLine::hiSup) {
        --FDeltaFtSize;
        FCumulDeltaFtSize = true;
      } else if (Genre == TypeHtmlInLine::hiPre) {
        FPreStyle = true;
      }
    } else if (static_cast<THtmlBlock*>(Ancetre)->FKind == TypeHtmlBlock::hbTh) {
      FftStyles.Include(TFontStyle::fsBold);
    }
    if (FOverflowAttribute == TypeOverflowAttribute::oaInherit) FOverflowAttribute = Ancetre->FOverflowAttribute;
    if (FTxtOverflowAttribute == TypeTxtOverflowAttr::toaInherit)
      FTxtOverflowAttribute = Ancetre->FTxtOverflowAttribute;
    if (FWhiteSpace == TypeWhiteSpace::whsInherit) FWhiteSpace = Ancetre->FWhiteSpace;
    if (FHeightPerCent > 0 && FRelativeHCHeight == nullptr) {
      if (Ancetre->FHeight > 0)
        FRelativeHCHeight = Ancetre;
      else if (Ancetre->EstBloc() && static_cast<THtmlBlock*>(Ancetre)->FKind == TypeHtmlBlock::hbTable)
        FHeightPerCent = 0;
    }
  }
  if (FRelativeHCHeight == nullptr) FHeightPerCent = 0;
}

Integer THtmlContent::RealSize(Integer ANombre) const {
  return FDocument != nullptr ? Borner(ANombre * FDocument->ZoomFactor) : ANombre;
}

Integer THtmlContent::RealDPISize(Integer ANombre) const {
  if (FDocument == nullptr || FDocument->FCnvsFontRatio == 1) return RealSize(ANombre);
  return Borner(ANombre * FDocument->ZoomFactor * FDocument->FCnvsFontRatio);
}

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

Integer THtmlContent::BorderSize() const {
  return RealSize(*std::max_element(FBorderPixels.Elements.begin(), FBorderPixels.Elements.end()));
}

Integer THtmlContent::LostBottom() const { return PaddingBottom() + BorderSize() + MarginBottom(); }

bool THtmlContent::HasBorder() const { return !BorduresNulles(FBorderPixels); }

bool THtmlContent::IsAligned() const {
  return FHAlign == TypeHAlignment::haRight || FHAlign == TypeHAlignment::haCenter ||
         FHAlign == TypeHAlignment::haJustify;
}

void THtmlContent::SetBorderWidths(Integer ALargeur) { FBorderPixels.Elements.fill(ALargeur); }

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

bool THtmlContent::ClipsOverflow() const {
  return FOverflowAttribute == TypeOverflowAttribute::oaHidden && (FHeight > 0 || FRelativeHCHeight != nullptr) &&
         !(FDocument != nullptr && FDocument->FDrawOptions.Contient(TypeDrawOption::doPrintMode));
}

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
  Taille.cx = std::max(Taille.cx, 0);
  return Taille;
}

TRect THtmlContent::ZoneRect() const {
  const auto Unir = [](TRect& AUnion, const TRect& ARect) {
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
    if (Couleur != clNone && (FDocument == nullptr || Couleur != FDocument->FColors[Membre]))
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

void THtmlContent::SetParent(THtmlContent* AParent) {
  FParent = AParent;
  FParentBlock = nullptr;
  if (AParent == nullptr) return;
  FVAlign = AParent->FVAlign;
  FHAlign = AParent->FHAlign;
  FTextAngle = AParent->FTextAngle;
  FURL = AParent->FURL;
}

THtmlBlock* THtmlContent::ParentBlock() const {
  if (FParentBlock != nullptr) return FParentBlock;
  for (THtmlContent* Ancetre = FParent; Ancetre != nullptr; Ancetre = Ancetre->FParent)
    if (Ancetre->EstBloc()) return FParentBlock = static_cast<THtmlBlock*>(Ancetre);
  return FDocument;
}

String THtmlContent::Title() const { return DesechapperXml(FTitle, true); }

void THtmlContent::SetTitle(const String& ATitre) { FTitle = EncoderTexteHtml(ATitre); }

double THtmlContent::RatioPolice() const { return FDocument != nullptr ? FDocument->FCnvsFontRatio : 1.0; }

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
  while (Position < ATexte.size() && EstChiffre(ATexte[Position]))
    Valeur = std::min(Valeur * 10 + (ATexte[Position++].unicode() - u'0'), 1e12);
  if (Negatif) Valeur = -Valeur;
  if (Position < ATexte.size() && ATexte[Position] == u'%') Valeur = std::trunc(Valeur * ABase / 100);
  return Borner(Valeur);
}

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

TypeParamUnit THtmlContent::ParseLength(const String& ATexte, Integer& APixels, Integer& APourcent,
                                        bool AAvecNombresSeuls) const {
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

bool THtmlContent::ParseBorderSide(const String& ATexte, Integer& ALargeur, TPenStyle& AStyle, TColor& ACouleur) const {
  QStringList LParties = Parties(ATexte);
  if (LParties.size() <= 1) LParties = QStringList{ATexte.toLower()};
  const auto Largeur = std::find_if(LParties.begin(), LParties.end(),
                                    [](const String& APartie) { return !APartie.isEmpty() && EstChiffre(APartie[0]); });
  if (Largeur == LParties.end()) return false;
  Integer Pourcent = 0;
  ParseLength(*Largeur, ALargeur, Pourcent, false);
  LParties.erase(Largeur);
  AStyle = TPenStyle::psSolid;
  for (const String& Partie : std::as_const(LParties))
    if (ParseBorderStyle(Partie, AStyle)) break;
  ACouleur = GetCouleurCadre();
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

void THtmlContent::ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) {
  switch (AAttribut) {
  case atId: FId = AValeur; break;
  case atStyle: {
    if (!AccepteStyle()) break;
    const Integer Propriete = IndiceMotCle(APropriete, NomsProprietesCss);
    if (Propriete >= 0) ApplyCssProperty(Propriete, AValeur.toLower());
    break;
  }
  case atTObject:
    if (FDocument != nullptr && FDocument->ObjetsProgramme() != nullptr)
      FNodeData = FDocument->ObjetsProgramme()->Chercher(AValeur);
    break;
  case atBorder: {
    const Integer Largeur = EntierAbsolu(AValeur);
    if (Largeur <= 0) break;
    FBorderPixels.Elements.fill(Borner(Largeur * RatioPolice()));
    FBorderStyles.Elements.fill(TPenStyle::psSolid);
    FBorderColors.Elements.fill(GetCouleurCadre());
    break;
  }
  case atTitle: FTitle = AValeur; break;
  case atClass:
    FClass = AValeur;
    if (FDocument != nullptr && FDocument->OnDecodeClass) FDocument->OnDecodeClass(AValeur, this);
    break;
  case atOnClick: FOnClick = AValeur; break;
  case atOnMouseOver: FOnMouseOver = AValeur; break;
  case atOnMouseOut: FOnMouseOut = AValeur; break;
  case atHidden: FHidden = true; break;
  case atOverrideFtSize: FOverrideFtSize = true; break;
  case atTag: TryStrToInt64(AValeur, FNodeTag); break;
  default: break;
  }
}

bool THtmlContent::ApplyCssProperty(Integer APropriete, const String& AValeur) {
  if (AValeur.isEmpty()) return true;
  Integer Inutilise = 0;
  switch (APropriete) {
  case cssFontFamily: FftName = String(AValeur).remove(u'\'').section(u',', 0, 0); return true;
  case cssFontSize: {
    InheritStyles();
    FAttrDecoded = true;
    const Integer Indice = IndiceMotCle(AValeur, NomsFontSize);
    constexpr Integer Deltas[] = {-2, -1, 0, 1, 2, 3, 4};
    if (Indice >= 0 && Indice < 7)
      FDeltaFtSize = Deltas[Indice];
    else if (Indice == 7)
      --FDeltaFtSize;
    else if (Indice == 8)
      ++FDeltaFtSize;
    else if (Indice < 0) {
      const TypeParamUnit Unite = ParseUnit(AValeur);
      if (Unite == TypeParamUnit::puPt)
        FftSize = std::abs(ParseInteger(AValeur, 100));
      else if (Unite == TypeParamUnit::puPx)
        ParseLength(AValeur, FftSize, Inutilise, false);
      FFtUnit = Unite == TypeParamUnit::puPerCent ? TypeParamUnit::puNotDefined : Unite;
    }
    return true;
  }
  case cssFontStyle:
    if (MotCleVersEnum(AValeur, NomsFontStyle, FFontStyle)) {
      if (FFontStyle == TypeFontStyle::ftsItalic || FFontStyle == TypeFontStyle::ftsOblique)
        FftStyles.Include(TFontStyle::fsItalic);
      else if (FFontStyle != TypeFontStyle::ftsInherit)
        FftStyles.Exclude(TFontStyle::fsItalic);
    }
    return true;
  case cssFontWeight: {
    Integer Poids = 0;
    if (MotCleVersEnum(AValeur, NomsFontWeight, FFontWeight)) {
      if (FFontWeight == TypeFontWeight::fwBold || FFontWeight == TypeFontWeight::fwBolder)
        FftStyles.Include(TFontStyle::fsBold);
      else if (FFontWeight == TypeFontWeight::fwNormal || FFontWeight == TypeFontWeight::fwLighter)
        FftStyles.Exclude(TFontStyle::fsBold);
    } else if (TryStrToInt(AValeur, Poids)) {
      FFontWeight = Poids > 400 ? TypeFontWeight::fwBold : TypeFontWeight::fwNormal;
      if (Poids > 400)
        FftStyles.Include(TFontStyle::fsBold);
      else
        FftStyles.Exclude(TFontStyle::fsBold);
    }
    return true;
  }
  case cssTextDecoration: {
    TypeTextDecoration Decoration{};
    if (!MotCleVersEnum(AValeur, NomsTextDecoration, Decoration)) return true;
    if (Decoration == TypeTextDecoration::tdInherit) {
      FTextDeco = {TypeTextDecoration::tdInherit};
      return true;
    }
    if (Decoration == TypeTextDecoration::tdUnderline) FftStyles.Include(TFontStyle::fsUnderline);
    if (Decoration == TypeTextDecoration::tdLineThrough) FftStyles.Include(TFontStyle::fsStrikeOut);
    if (Decoration == TypeTextDecoration::tdNone)
      FftStyles = FftStyles - TFontStyles{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
    FTextDeco.Exclude(TypeTextDecoration::tdInherit);
    FTextDeco.Include(Decoration);
    return true;
  }
  case cssTextAlign: MotCleVersEnum(AValeur, NomsHAlignment, FHAlign); return true;
  case cssVerticalAlign: MotCleVersEnum(AValeur, NomsVAlignment, FVAlign); return true;
  case cssColor:
    if (!LireCouleur(AValeur, FColors[TypeFontColorStyle::fcsFont], clNone))
      FColors[TypeFontColorStyle::fcsFont] = FDocument != nullptr ? FDocument->FFontColor : clWindowText;
    return true;
  case cssBackgroundColor: LireCouleur(AValeur, FColors[TypeFontColorStyle::fcsBkg], clNone); return true;
  case cssWidth:
  case cssHeight: {
    Integer& Taille = APropriete == cssWidth ? FWidth : FHeight;
    Integer& Pourcent = APropriete == cssWidth ? FWidthPerCent : FHeightPerCent;
    ParseLength(AValeur, Taille, Pourcent, false);
    Taille = std::abs(Taille);
    Pourcent = std::abs(Pourcent);
    return true;
  }
  case cssBorderWidth: {
    TRect Pourcents;
    ParseBox(AValeur, FBorderPixels, Pourcents);
    return true;
  }
  case cssBorderStyle: {
    TPenStyle Style{};
    if (ParseBorderStyle(AValeur, Style)) FBorderStyles.Elements.fill(Style);
    return true;
  }
  case cssBorderColor: try { CouleurCssVersBordures(AValeur, FBorderColors, GetCouleurCadre());
    } catch (const EConvertError&) {
      FBorderColors.Elements.fill(GetCouleurCadre());
    }
    return true;
  case cssBorderRadius: ParseLength(AValeur, FBorderRadius, FBorderRadius, true); return true;
  case cssOutlineWidth: {
    TRect Pourcents;
    ParseBox(AValeur, FOutlinePixels, Pourcents);
    return true;
  }
  case cssOutlineStyle: ParseBorderStyle(AValeur, FOutlineStyles[TypeBorder::bTop]); return true;
  case cssOutlineColor: {
    TColor Couleur = GetCouleurCadre();
    LireCouleur(AValeur, Couleur, GetCouleurCadre());
    FOutlineColors.Elements.fill(Couleur);
    return true;
  }
  case cssOutline: ParseBorderShorthand(AValeur, FOutlinePixels, FOutlineStyles, FOutlineColors); return true;
  case cssMargin: ParseBox(AValeur, FMarginPixels, FMarginPerCent); return true;
  case cssPadding: ParseBox(AValeur, FPaddingPixels, FPaddingPerCent); return true;
  case cssMarginLeft:
  case cssMarginTop:
  case cssMarginRight:
  case cssMarginBottom:
  case cssPaddingLeft:
  case cssPaddingTop:
  case cssPaddingRight:
  case cssPaddingBottom: {
    const bool Marge = APropriete <= cssMarginBottom;
    const Integer Rang = APropriete - (Marge ? cssMarginLeft : cssPaddingLeft);
    constexpr TypeBorder Cotes[] = {TypeBorder::bLeft, TypeBorder::bTop, TypeBorder::bRight, TypeBorder::bBottom};
    TBorderPixels& Pixels = Marge ? FMarginPixels : FPaddingPixels;
    TRect& Pourcents = Marge ? FMarginPerCent : FPaddingPerCent;
    ParseLength(AValeur, Pixels[Cotes[Rang]], PourcentDuCote(Pourcents, Cotes[Rang]), true);
    return true;
  }
  case cssBorder: ParseBorderShorthand(AValeur, FBorderPixels, FBorderStyles, FBorderColors); return true;
  case cssBorderLeft:
  case cssBorderTop:
  case cssBorderRight:
  case cssBorderBottom: {
    constexpr TypeBorder Cotes[] = {TypeBorder::bLeft, TypeBorder::bTop, TypeBorder::bRight, TypeBorder::bBottom};
    const TypeBorder Cote = Cotes[APropriete - cssBorderLeft];
    ParseBorderSide(AValeur, FBorderPixels[Cote], FBorderStyles[Cote], FBorderColors[Cote]);
    return true;
  }
  case cssTextShadow: {
    if (AValeur.contains(u"none")) {
      FShadowText = TypeOnOffNot::SetOff;
      return true;
    }
    FShadowText = TypeOnOffNot::SetOn;
    const QStringList LParties = AValeur.split(u' ', Qt::SkipEmptyParts);
    FShadowSize = {};
    if (!LParties.isEmpty()) FShadowSize.cx = ParseInteger(LParties[0], 100);
    if (LParties.size() > 1) FShadowSize.cy = ParseInteger(LParties[1], 100);
    const String Couleur = LParties.size() > 2 ? LParties.mid(2).join(u' ') : String();
    LireCouleur(Couleur.trimmed(), FShadowClr, clBlack);
    return true;
  }
  case cssOverflow: MotCleVersEnum(AValeur, NomsOverflowAttribute, FOverflowAttribute); return true;
  case cssTextOverflow: MotCleVersEnum(AValeur, NomsTxtOverflowAttr, FTxtOverflowAttribute); return true;
  case cssWhiteSpace: MotCleVersEnum(AValeur, NomsWhiteSpace, FWhiteSpace); return true;
  default: return false;
  }
}

// ---------------------------------------------------------------------------------------------------------

THtmlInLine::THtmlInLine(TypeHtmlInLine AKind) : FKind(AKind) {}

void THtmlInLine::AppliquerDefautsDuGenre() {
  using enum TypeHtmlInLine;
  switch (FKind) {
  case hiA: FUrlType = FDocument->FUrlType; break;
  case hiSub: FVAlign = TypeVAlignment::vaAlignBottom; break;
  case hiSup: FVAlign = TypeVAlignment::vaAlignTop; break;
  case hiStrong:
  case hiB:
    FftStyles.Include(TFontStyle::fsBold);
    FFontWeight = TypeFontWeight::fwBold;
    break;
  case hiEm:
  case hiI:
    FftStyles.Include(TFontStyle::fsItalic);
    FFontStyle = TypeFontStyle::ftsItalic;
    break;
  case hiText:
  case hiBr:
  case hiImg:
  case hiPelmFont: FState = TypeBlockState::closed; break;
  case hiHr:
    FState = TypeBlockState::closed;
    FColors[TypeFontColorStyle::fcsFrame] = cl3DDkShadow;
    break;
  case hiDel: FftStyles = {TFontStyle::fsStrikeOut}; break;
  case hiIns: FftStyles = {TFontStyle::fsUnderline}; break;
  case hiMark: FColors[TypeFontColorStyle::fcsBkg] = clYellow; break;
  case hiDfn:
  case hiCite:
  case hiVar:
  case hiAddress:
    FftStyles = {TFontStyle::fsItalic};
    FFontStyle = TypeFontStyle::ftsItalic;
    break;
  case hiCode:
  case hiKbd:
  case hiSamp:
  case hiPre: FftName = QStringLiteral("Courier New"); break;
  case hiInput:
    FState = TypeBlockState::closed;
    FBorderPixels.Elements.fill(1);
    break;
  default: break;
  }
}

String THtmlInLine::TypeToString() const { return String::fromUtf16(NomsHtmlInLine[static_cast<int>(FKind)]); }

bool THtmlInLine::InheritsFontColor() const {
  return FKind != TypeHtmlInLine::hiInput && FKind != TypeHtmlInLine::hiTextArea;
}

bool THtmlInLine::AccepteStyle() const {
  using enum TypeHtmlInLine;
  static constexpr TypeHtmlsInLine AvecStyle{hiSpan,   hiA,        hiHr,  hiPre,     hiInput,
                                             hiSelect, hiTextArea, hiImg, hiPelmFont};
  return AvecStyle.Contient(FKind);
}

void THtmlInLine::InheritStyles() {
  THtmlContent::InheritStyles();
  if (FColors[TypeFontColorStyle::fcsBkg] != clNone) return;
  for (THtmlContent* Ancetre = FParent; Ancetre != nullptr; Ancetre = Ancetre->FParent) {
    if (Ancetre->EstBloc() && FKind != TypeHtmlInLine::hiPelmFont) return;
    if (Ancetre->FColors[TypeFontColorStyle::fcsBkg] != clNone) {
      FColors[TypeFontColorStyle::fcsBkg] = Ancetre->FColors[TypeFontColorStyle::fcsBkg];
      return;
    }
  }
}

Integer THtmlInLine::BorderSize() const {
  const Integer Interligne = std::max(1, RealDPISize(FDocument != nullptr ? FDocument->LineSpacingPx : 0));
  return std::min(THtmlContent::BorderSize(), Interligne);
}

bool THtmlInLine::HasBorder() const {
  using enum TypeHtmlInLine;
  static constexpr TypeHtmlsInLine AvecCadre{hiSpan, hiA,   hiSub, hiSup,  hiDel,     hiIns, hiMark, hiDfn,     hiCode,
                                             hiCite, hiVar, hiKbd, hiSamp, hiAddress, hiPre, hiImg,  hiPelmFont};
  return AvecCadre.Contient(FKind) && THtmlContent::HasBorder();
}

TRect THtmlInLine::GetContentRect(const TRect& AZone, const TPoint& APosition) const {
  const TSize Taille = GetSize(AZone, true);
  const Integer Gauche = PaddingLeft(AZone.Width());
  const Integer Droite = PaddingRight(AZone.Width());
  return Bounds(APosition.X + Gauche, APosition.Y + PaddingTop(), Taille.cx - Gauche - Droite,
                Taille.cy - PaddingTop() - PaddingBottom());
}

String THtmlInLine::DebugLine(bool AAvecArbreParent) const {
  String Resultat = THtmlContent::DebugLine(AAvecArbreParent);
  if (!FURL.isEmpty()) Resultat += u' ' + Format(u" => @%s"_s, {FURL});
  return Resultat;
}

String THtmlInLine::InfosToString() const {
  String Resultat = THtmlContent::InfosToString();
  if (!FName.isEmpty()) Resultat += Format(u", name=%s"_s, {FName});
  if (!FValue.isEmpty()) Resultat += Format(u", value=%s"_s, {FValue});
  if (FKind == TypeHtmlInLine::hiInput &&
      (FInputType == TypeInputAttribute::iaCheckbox || FInputType == TypeInputAttribute::iaRadio ||
       FInputType == TypeInputAttribute::iaToggleSwitch))
    Resultat += Format(u", checked=%d, disabled=%d"_s, {Integer(FChecked), Integer(FDisabled)});
  return Resultat;
}

namespace {

// Depth first in child order; a rectangle on the line of the last one widens it.
void CollecterLignes(const THtmlContent* ANoeud, std::vector<TRect>& ARects) {
  for (const THtmlContent* Enfant : ANoeud->FChildNodes) {
    if (!Enfant->EstBloc() && static_cast<const THtmlInLine*>(Enfant)->FKind == TypeHtmlInLine::hiBr) continue;
    for (const TRect& LRect : Enfant->FRects) {
      if (LRect.IsEmpty()) continue;
      if (!ARects.empty() && ARects.back().Top == LRect.Top) {
        ARects.back().Right = std::max(ARects.back().Right, LRect.Right);
        ARects.back().Bottom = std::max(ARects.back().Bottom, LRect.Bottom);
      } else {
        ARects.push_back(LRect);
      }
    }
    CollecterLignes(Enfant, ARects);
  }
}

}  // namespace

bool THtmlInLine::GetBorderRects(std::vector<TRect>& ARects) const {
  ARects.clear();
  CollecterLignes(this, ARects);
  if (ARects.empty()) ARects = FRects;
  if (ARects.empty() && FDrawBorderRect.Height() > 0) ARects.push_back(FDrawBorderRect);
  const Integer Largeur = FBckUpDrawingRect.Width();
  const Integer Marge = BorderSize() / 2 + 1;
  for (TRect& LRect : ARects) {
    LRect.Left -= PaddingLeft(Largeur) + Marge;
    LRect.Right += PaddingRight(Largeur) + Marge;
    LRect.Top -= PaddingTop() + Marge;
    LRect.Bottom += PaddingBottom() + Marge;
  }
  return !ARects.empty();
}

Integer THtmlInLine::GetLineHeight(Integer AHauteurTexte, Integer AInterligne) const {
  if (FKind == TypeHtmlInLine::hiTextArea) return AHauteurTexte;
  return THtmlContent::GetLineHeight(AHauteurTexte, AInterligne);
}

void THtmlInLine::AppliquerLien() { AppliquerTypeUrl(FUrlType, FftStyles, FColors[TypeFontColorStyle::fcsFont]); }

void THtmlInLine::ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) {
  THtmlContent::ApplyAttribute(APropriete, AAttribut, AValeur);
  switch (AAttribut) {
  case atHref:
    if (FKind != TypeHtmlInLine::hiA) break;
    FURL = DesechapperXml(AValeur, false);
    if (!FURL.isEmpty()) AppliquerLien();
    break;
  case atType:
    if (FKind == TypeHtmlInLine::hiInput) MotCleVersEnum(AValeur, NomsInputAttribute, FInputType);
    break;
  case atValue: FValue = AValeur; break;
  case atChecked: FChecked = true; break;
  case atDisabled: FDisabled = true; break;
  case atDown: FDown = true; break;
  case atReadOnly: FReadOnly = true; break;
  case atName: FName = AValeur; break;
  case atRows: FRows = EntierAbsolu(AValeur); break;
  case atCols: FCols = EntierAbsolu(AValeur); break;
  case atMaxLength: FMaxLength = EntierAbsolu(AValeur); break;
  case atSize: FInputSize = EntierAbsolu(AValeur); break;
  case atClass:
    if (FKind != TypeHtmlInLine::hiA) break;
    FUrlType = TypeUrlDepuisNom(AValeur);
    AppliquerLien();
    break;
  case atResourceId: FResourceId = AValeur; break;
  default: break;
  }
}

// ---------------------------------------------------------------------------------------------------------

THtmlBlock::THtmlBlock(TypeHtmlBlock AKind) : FKind(AKind) {}

void THtmlBlock::AppliquerDefautsDuGenre() {
  using enum TypeHtmlBlock;
  switch (FKind) {
  case hbTh:
  case hbCaption: FHAlign = TypeHAlignment::haCenter; break;
  case hbH1:
  case hbH2:
  case hbH3:
  case hbH4:
  case hbH5:
  case hbH6: {
    constexpr Integer Deltas[] = {8, 6, 4, 2, 1, 0};
    FftStyles = {TFontStyle::fsBold};
    FDeltaFtSize = Deltas[static_cast<int>(FKind) - static_cast<int>(hbH1)];
    break;
  }
  case hbFieldSet:
    FBorderPixels.Elements.fill(1);
    FBorderStyles.Elements.fill(TPenStyle::psSolid);
    FBorderColors.Elements.fill(GetCouleurCadre());
    FPaddingPixels = {{7, 0, 7, 7}};
    break;
  default: break;
  }
}

String THtmlBlock::TypeToString() const { return String::fromUtf16(NomsHtmlBlock[static_cast<int>(FKind)]); }

bool THtmlBlock::AccepteStyle() const {
  using enum TypeHtmlBlock;
  static constexpr TypeHtmlsBlock SansStyle{hbHead, hbMeta, hbScript, hbLink, hbCaption};
  return !SansStyle.Contient(FKind);
}

bool THtmlBlock::EstCellule() const { return FKind == TypeHtmlBlock::hbTd || FKind == TypeHtmlBlock::hbTh; }

void THtmlBlock::InheritStyles() {
  THtmlContent::InheritStyles();
  using enum TypeHtmlBlock;
  if (FKind != hbTable && FKind != hbTr && !EstCellule()) return;
  TColor& Fond = FColors[TypeFontColorStyle::fcsBkg];
  bool FondEnTete = false;
  for (THtmlContent* Noeud = this; Noeud != nullptr; Noeud = Noeud->FParent) {
    if (!Noeud->EstBloc()) continue;
    const auto* Bloc = static_cast<const THtmlBlock*>(Noeud);
    const TColor FondBloc = Bloc->FColors[TypeFontColorStyle::fcsBkg];
    if (Bloc->FKind == hbTable) {
      if (FondBloc != clNone) Fond = FondBloc;
      FCellPadding = Bloc->FCellPadding;
      return;
    }
    if (Bloc->FKind == hbTh) {
      if (FondBloc != clNone) {
        Fond = FondBloc;
        return;
      }
      Fond = GetCouleurGrise();
      FColors[TypeFontColorStyle::fcsFont] = GetCouleurTexte(true);
      FondEnTete = true;
    } else if (Bloc->FKind == hbTr || Bloc->FKind == hbTd) {
      if (FondBloc != clNone) {
        Fond = FondBloc;
        return;
      }
      if (!FondEnTete) Fond = clNone;
    }
  }
}

Integer THtmlBlock::PaddingLeft(Integer ATotal) const {
  return THtmlContent::PaddingLeft(ATotal) + (EstCellule() ? RealDPISize(FCellPadding) : 0);
}
Integer THtmlBlock::PaddingRight(Integer ATotal) const {
  return THtmlContent::PaddingRight(ATotal) + (EstCellule() ? RealDPISize(FCellPadding) : 0);
}
Integer THtmlBlock::PaddingTop() const {
  return THtmlContent::PaddingTop() + (EstCellule() ? RealDPISize(FCellPadding) : 0);
}
Integer THtmlBlock::PaddingBottom() const {
  return THtmlContent::PaddingBottom() + (EstCellule() ? RealDPISize(FCellPadding) : 0);
}

Integer THtmlBlock::BorderSize() const {
  const Integer Taille = THtmlContent::BorderSize();
  if (!EstCellule() || FParent == nullptr || !FParent->EstBloc() ||
      static_cast<const THtmlBlock*>(FParent)->FKind != TypeHtmlBlock::hbTable)
    return Taille;
  return std::min(Taille, FParent->BorderSize() / 2);
}

TRect THtmlBlock::GetContentRect(const TRect& AZone, const TPoint& APosition) const {
  const TSize Taille = GetSize(AZone, true);
  const Integer Bordure = BorderSize();
  TRect Resultat;
  Resultat.Left = AZone.Left + MarginLeft(Taille.cx) + PaddingLeft(Taille.cx) + Bordure;
  Resultat.Top = APosition.Y + MarginTop() + PaddingTop() + Bordure;
  Resultat.Right = std::min(Resultat.Left + Taille.cx, AZone.Right - MarginRight(Taille.cx) - PaddingRight(Taille.cx)) -
                   Bordure;
  if (ClipsOverflow())
    Resultat.Bottom = std::clamp(Resultat.Top + Taille.cy - MarginBottom() - PaddingBottom() - Bordure, Resultat.Top,
                                 std::max(Resultat.Top, AZone.Bottom));
  else
    Resultat.Bottom = AZone.Bottom;
  return Resultat;
}

bool THtmlBlock::GetBorderRects(std::vector<TRect>& ARects) const {
  ARects.clear();
  if (!FDrawBorderRect.IsEmpty())
    ARects.push_back(FDrawBorderRect);
  else if ((FKind == TypeHtmlBlock::hbTable || FKind == TypeHtmlBlock::hbTr || EstCellule()) && !FRects.empty())
    ARects.push_back(FRects[0]);
  else if (FRects.size() > 1)
    ARects.push_back(FRects[1]);
  return !ARects.empty();
}

THtmlBlock* THtmlBlock::AddBlockChild(TypeHtmlBlock AKind) {
  if (!CanAddChild()) throw Exception(ZvDrawHTML_RS_ErrorNoeudInterdit);
  auto* Enfant = new THtmlBlock(AKind);
  Attacher(Enfant);
  return Enfant;
}

bool THtmlBlock::FindBlockType(const String& ANom, TypeHtmlBlock& AKind) {
  return MotCleVersEnum(ANom, NomsHtmlBlock, AKind);
}

bool THtmlBlock::FindInLineType(const String& ANom, TypeHtmlInLine& AKind) {
  return MotCleVersEnum(ANom, NomsHtmlInLine, AKind);
}

void THtmlBlock::ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) {
  THtmlContent::ApplyAttribute(APropriete, AAttribut, AValeur);
  switch (AAttribut) {
  case atType:
    if (FKind == TypeHtmlBlock::hbUl) MotCleVersEnum(AValeur, NomsUlAttribute, FUlAttribute);
    if (FKind == TypeHtmlBlock::hbOl) MotCleVersEnum(AValeur, NomsOlAttribute, FOlAttribute);
    break;
  case atRowSpan:
  case atColSpan: {
    const Integer Nombre = EntierAbsolu(AValeur);
    (AAttribut == atRowSpan ? FRowSpan : FColSpan) = Nombre <= 1 ? 0 : Nombre;
    break;
  }
  case atCellPadding: FCellPadding = EntierAbsolu(AValeur); break;
  default: break;
  }
}

// ---------------------------------------------------------------------------------------------------------

THtmlDocument::THtmlDocument() : THtmlBlock(TypeHtmlBlock::hbDiv) { FDocument = this; }

// ---------------------------------------------------------------------------------------------------------

namespace {

// The declarations of a "style" value, each given to the node with its property name.
void DecoderStyle(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin) {
  const QChar* Position = ADebut;
  while (Position < AFin) {
    const QChar* DebutNom = Position;
    while (Position < AFin && *Position != u':')
      ++Position;
    if (Position >= AFin) return;
    const String Nom = CopyRange(DebutNom, Position).toLower().trimmed();
    ++Position;
    while (Position < AFin && *Position == u' ')
      ++Position;
    const QChar* DebutValeur = Position;
    while (Position < AFin && *Position != u';')
      ++Position;
    ANoeud->ApplyAttribute(Nom, atStyle, CopyRange(DebutValeur, Position));
    if (Position < AFin) ++Position;
  }
}

void DecodeAttributeValue(THtmlContent* ANoeud, Integer AAttribut, const QChar* ADebut, const QChar* AFin) {
  if (AAttribut == atStyle) {
    DecoderStyle(ANoeud, ADebut, AFin);
    return;
  }
  while (ADebut < AFin && *ADebut == u' ')
    ++ADebut;
  ANoeud->ApplyAttribute(String(), AAttribut, CopyRange(ADebut, AFin));
}

bool EstDelimiteurNom(QChar C) { return C.isNull() || C == u' ' || C == u'/' || C == u'=' || C == u'>'; }

}  // namespace

void DecodeTagAttributes(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin) {
  const QChar* Position = ADebut;
  while (Position < AFin) {
    while (Position < AFin && *Position == u' ')
      ++Position;
    const QChar* DebutNom = Position;
    while (Position < AFin && !EstDelimiteurNom(*Position))
      ++Position;
    const QChar Fin = Position < AFin ? *Position : QChar(u'>');
    const Integer Attribut = IndiceMotCle(CopyRange(DebutNom, Position).toLower(), NomsAttributsHtml);
    if (Attribut < 0 || Fin.isNull()) {
      if (Position >= AFin || Fin.isNull()) return;
      ++Position;
      continue;
    }
    if (Fin == u'=') {
      ++Position;
      if (Position >= AFin || *Position != u'"') return;
      const QChar* DebutValeur = ++Position;
      while (Position < AFin && *Position != u'"')
        ++Position;
      if (Position > DebutValeur) DecodeAttributeValue(ANoeud, Attribut, DebutValeur, Position);
      if (Position < AFin) ++Position;
      continue;
    }
    const bool Seul = Fin == u' ' || Fin == u'>' || (Position + 1 < AFin ? Position[1] == u'>' : Position + 1 == AFin);
    if (Seul && EstAttributBooleen(Attribut)) ANoeud->ApplyAttribute(String(), Attribut, String());
    if (Position >= AFin) return;
    ++Position;
  }
}
