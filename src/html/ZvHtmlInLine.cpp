/*
 * Holds the behaviour of the inline nodes of an HTML page: their defaults, attributes, inherited
 * colours, images, sizes and text. The kind, fixed at construction, decides nearly everything:
 * AppliquerDefautsDuGenre sets the starting values, ApplyAttribute then overrides them, and
 * AssignDrawFunc picks the routine that will draw the node. The document's state is reached
 * through FEtat, which several methods accept as null. An image comes either from FPng, looked up
 * by name, or from FImageIntegree, decoded from the page and owned by the node. The setters used
 * on inputs raise FContentModified when a value really changes.
 */
#include "html/ZvHtmlInLine.h"

#include "html/EtatDocumentHtml.h"
#include "html/ZvHtmlCss.h"

#include "graphisme/images/ZvPNGImage.h"
#include "vcl/controles/Screen.h"
#include "vcl/graphiques/Images.h"
#include "vcl/graphiques/Metafile.h"

#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"

#include <QImageReader>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>

using namespace decodage_html;

THtmlInLine::THtmlInLine(TypeHtmlInLine AKind) : FKind(AKind) {}

// Must run before the attributes are applied, or it would overwrite them, and after FEtat is set,
// since a link reads its type there without a null test. Kinds that cannot hold children, such as
// br, img or input, are closed at once.
void THtmlInLine::AppliquerDefautsDuGenre() {
  using enum TypeHtmlInLine;
  switch (FKind) {
  case hiA: FUrlType = FEtat->FUrlType; break;
  case hiSub: FVAlign = TypeVAlignment::vaAlignBottom; break;
  case hiSup: FVAlign = TypeVAlignment::vaAlignTop; break;
  case hiStrong:
  case hiB:
    // Include adds to the styles already in the set, whereas del, ins, dfn and their like below
    // assign the whole set.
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

// The kind is used as an index, so the table must keep the order of the enumeration.
String THtmlInLine::TypeToString() const { return String::fromUtf16(NomsHtmlInLine[static_cast<int>(FKind)]); }

// These two take their text colour from their own drawing code, which depends on whether they are
// disabled.
bool THtmlInLine::InheritsFontColor() const {
  return FKind != TypeHtmlInLine::hiInput && FKind != TypeHtmlInLine::hiTextArea;
}

bool THtmlInLine::AccepteStyle() const {
  using enum TypeHtmlInLine;
  static constexpr TypeHtmlsInLine AvecStyle{hiSpan,   hiA,        hiHr,  hiPre,     hiInput,
                                             hiSelect, hiTextArea, hiImg, hiPelmFont};
  return AvecStyle.Contient(FKind);
}

// After the common inheritance, a node without a background takes that of the nearest inline
// ancestor that has one. A block stops the search before its own colour is read, except for
// hiPelmFont, which goes on through blocks because its glyph is drawn with a background colour.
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

// The border may not be thicker than the line spacing, or it would run into the neighbouring
// lines: a border of 5 with a spacing of 2 gives 2. The cap itself is at least 1, also when there
// is no FEtat.
Integer THtmlInLine::BorderSize() const {
  const Integer Interligne = std::max(1, RealDPISize(FEtat != nullptr ? FEtat->LineSpacingPx : 0));
  return std::min(THtmlContent::BorderSize(), Interligne);
}

// Inputs, selects and text areas are not in the list; their drawing code paints a frame of its
// own.
bool THtmlInLine::HasBorder() const {
  using enum TypeHtmlInLine;
  static constexpr TypeHtmlsInLine AvecCadre{hiSpan, hiA,   hiSub, hiSup,  hiDel,     hiIns, hiMark, hiDfn,     hiCode,
                                             hiCite, hiVar, hiKbd, hiSamp, hiAddress, hiPre, hiImg,  hiPelmFont};
  return AvecCadre.Contient(FKind) && THtmlContent::HasBorder();
}

// The size includes the padding, which is taken off here. At position 10, 20 with a size of 200 by
// 50 and paddings of 4, the content starts at 14, 24 and measures 192 by 42.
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
  const String Texte = ClearText();
  if (!Texte.isEmpty()) Resultat += u' ' + Texte;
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
      // Only the last rectangle is compared, which is enough as long as children follow the
      // reading order. Two pieces at top 10, from 0 to 40 and from 45 to 80, become one from 0 to
      // 80; a piece at top 30 then starts a new rectangle.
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

// Gives one rectangle per line for the border of the node. The rectangles of the descendants come
// first, then the node's own, then FDrawBorderRect; false means that none of the three gave
// anything to frame. The drawing must have filled these rectangles before.
bool THtmlInLine::GetBorderRects(std::vector<TRect>& ARects) const {
  ARects.clear();
  CollecterLignes(this, ARects);
  if (ARects.empty()) ARects = FRects;
  if (ARects.empty() && FDrawBorderRect.Height() > 0) ARects.push_back(FDrawBorderRect);
  const Integer Largeur = FBckUpDrawingRect.Width();
  // Half the border plus one keeps the stroke off the content. A border of 3 gives 3 / 2 + 1 = 2,
  // so with a left padding of 4 an edge at 20 moves to 14.
  const Integer Marge = BorderSize() / 2 + 1;
  for (TRect& LRect : ARects) {
    LRect.Left -= PaddingLeft(Largeur) + Marge;
    LRect.Right += PaddingRight(Largeur) + Marge;
    LRect.Top -= PaddingTop() + Marge;
    LRect.Bottom += PaddingBottom() + Marge;
  }
  return !ARects.empty();
}

// A text area uses the plain text height for its lines and ignores the spacing passed in.
Integer THtmlInLine::GetLineHeight(Integer AHauteurTexte, Integer AInterligne) const {
  if (FKind == TypeHtmlInLine::hiTextArea) return AHauteurTexte;
  return THtmlContent::GetLineHeight(AHauteurTexte, AInterligne);
}

// Called for both href and class, since either may come first in the tag and both affect the look.
// The colour for a link within the page is set second, so that it replaces the one of the link
// type.
void THtmlInLine::AppliquerLien() {
  AppliquerTypeUrl(FUrlType, FftStyles, FColors[TypeFontColorStyle::fcsFont]);
  if (FURL.startsWith(u'#') && FEtat != nullptr) FColors[TypeFontColorStyle::fcsFont] = FEtat->CouleurTexteDesactive();
}

namespace {

// The member of E named by the text; false, and the value kept, when none is.
template <class E>
bool EnumParNom(const String& ANom, E& AValeur) {
  bool Trouve = false;
  // mp_for_each visits all the enumerators and cannot be left early, so Trouve makes the later
  // ones do nothing. The comparison is exact, case included, and the enumeration has to be
  // described for Boost.
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
    if (!Trouve && ANom == QLatin1StringView(D.name)) {
      AValeur = D.value;
      Trouve = true;
    }
  });
  return Trouve;
}

// An empty value gives 0, which the drawing code reads as no glyph.
TypeCodeChar PremierCaractere(const String& AValeur) { return AValeur.isEmpty() ? 0 : AValeur[0].unicode(); }

}  // namespace

// The common attributes are handled first by the base class; this switch adds those of inline
// nodes. Several are ignored on other kinds: href and class count on a link, type on an input, src
// on an image.
void THtmlInLine::ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) {
  THtmlContent::ApplyAttribute(APropriete, AAttribut, AValeur);
  switch (AAttribut) {
  case atHref:
    if (FKind != TypeHtmlInLine::hiA) break;
    FURL = DesechapperXml(AValeur, false);
    if (!FURL.isEmpty()) AppliquerLien();
    break;
  case atType:
    if (FKind == TypeHtmlInLine::hiInput && MotCleVersEnum(AValeur, NomsInputAttribute, FInputType) &&
        FHAlign == TypeHAlignment::haInherit)
      FHAlign = TypeHAlignment::haRight;
    break;
  case atValue: FValue = AValeur; break;
  // As for the other flags below, presence is enough and the value is not read: even checked=false
  // checks the box.
  case atChecked: FChecked = true; break;
  case atDisabled: FDisabled = true; break;
  case atDown: FDown = true; break;
  case atReadOnly: FReadOnly = true; break;
  case atName: FName = AValeur; break;
  // GetSize treats 0 rows or columns as not given and falls back on the styled size.
  case atRows: FRows = EntierAbsolu(AValeur); break;
  case atCols: FCols = EntierAbsolu(AValeur); break;
  case atMaxLength: FMaxLength = EntierAbsolu(AValeur); break;
  case atSize: FInputSize = EntierAbsolu(AValeur); break;
  case atSrc:
    if (FKind == TypeHtmlInLine::hiImg) ChargerImageIntegree(AValeur);
    break;
  case atClass:
    if (FKind != TypeHtmlInLine::hiA) break;
    FUrlType = TypeUrlDepuisNom(AValeur);
    AppliquerLien();
    break;
  case atResourceId:
    FResourceId = AValeur;
    // The node keeps a pointer it does not free, so the image must outlive it. An empty name
    // leaves the previous FPng in place.
    if (!AValeur.isEmpty() && FEtat != nullptr && FEtat->ChercherImage) FPng = FEtat->ChercherImage(AValeur);
    if (FKind == TypeHtmlInLine::hiImg) ImprimerPngSurFondPage();
    break;
  case atPelmCode: FPelmCode = PremierCaractere(AValeur); break;
  case atFfPelmCode: FFullFrmPelmCode = PremierCaractere(AValeur); break;
  case atPelmSup: MotCleVersEnum(AValeur, NomsPelmFontSuperposition, FPelmSuperPos); break;
  case atPelmSupClr: EnumParNom(AValeur, FPelmSupClr); break;
  case atFfPelmClr: EnumParNom(AValeur, FFullFrmPelmClr); break;
  case atFfPelmRatio: EnumParNom(AValeur, FFullFrmPelmRatio); break;
  case atPelmSupTxt: FPelmStateText = AValeur; break;
  case atPelmDtrClr: CouleurCssVersCouleur(AValeur, FPelmDetourColor, clNone); break;
  case atPelmDtrFr: FPelmDetourForce = true; break;
  case atPelmBlcDs: FPelmFontRondBlancEnDessous = true; break;
  case atFfPelmDtr: FFullFrmDetour = true; break;
  default: break;
  }
}

namespace {

// At the screen's resolution. A metafile that cannot be read raises, and so does one whose header gives a side of 0
// or beyond the document's bound, or a bitmap larger than Qt's image readers accept: the parser then stops here.
std::unique_ptr<TBitmap> BitmapDeMetafichier(const QByteArray& ADonnees) {
  TMetafile Metafichier;
  Metafichier.LoadFromData(ADonnees, Screen().GetPixelsPerInch());
  const Integer Largeur = Metafichier.Width();
  const Integer Hauteur = Metafichier.Height();
  // Counted in double, four bytes per pixel, because the product could overflow Integer. A drawing
  // of 4000 by 4000 comes to about 61 megabytes, the unit in which Qt gives its limit.
  const double MegaOctets = double(Largeur) * Hauteur * 4 / (1024 * 1024);
  if (Largeur == 0 || Hauteur == 0 || Largeur > LongueurMaxHtml || Hauteur > LongueurMaxHtml ||
      MegaOctets > QImageReader::allocationLimit())
    throw EInvalidGraphic(ZvHtmlInLine_RS_TailleMetafichier_DD, {Int64(Largeur), Int64(Hauteur)});
  auto Bitmap = std::make_unique<TBitmap>(Largeur, Hauteur);
  Metafichier.Rejouer(*Bitmap->Canvas().Peintre(), Rect(0, 0, Largeur, Hauteur));
  return Bitmap;
}

}  // namespace

// A printer has no alpha blending: the program's PNG is laid on the page's colour first, which stays
// transparent. The input drawing reads only the PNG, so an input keeps its own.
void THtmlInLine::ImprimerPngSurFondPage() {
  const auto* Png = dynamic_cast<const TZvPngImage*>(FPng);
  // FEtat is read without a null test because ApplyAttribute sets FPng only when FEtat exists, and
  // a null FPng has already failed the first test.
  if (Png == nullptr || !FEtat->FDrawOptions.Contient(TypeDrawOption::doPrintMode)) return;
  FImageIntegree = std::make_unique<TBitmap>();
  Png->InitTransparentBitmap(*FImageIntegree, FEtat->CouleurFondPage());
  // Image prefers FPng, so it must be cleared for the bitmap just composed to be used.
  FPng = nullptr;
}

// Decodes an image written in the page itself as a prefix followed by base64 text. The former
// image is dropped first, so an unknown prefix, bad base64 or unreadable data leaves the node
// without one. A faulty metafile raises an exception instead.
void THtmlInLine::ChargerImageIntegree(const String& AValeur) {
  FImageIntegree.reset();
  String Valeur = AValeur;
  // The base64 decoding below stops at the first foreign character, so line breaks inside the
  // value must go first.
  Valeur.remove(u'\r').remove(u'\n');
  Integer Genre = 0;
  // Genre ends as the index of the matching prefix, or as NombreGenresImage when there is none.
  // The same index is used in Formats, so the two tables must keep the same order and length.
  while (Genre < NombreGenresImage && !Valeur.startsWith(QStringView(PrefixesImagesHtml[Genre])))
    ++Genre;
  if (Genre == NombreGenresImage) return;
  const auto Donnees = QByteArray::fromBase64Encoding(
      Valeur.mid(QStringView(PrefixesImagesHtml[Genre]).size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!Donnees || Donnees.decoded.isEmpty()) return;
  // Metafiles are drawn onto a bitmap; the other kinds go through Qt's image readers.
  constexpr const char* Formats[] = {"PNG", "JPG", "GIF", "TIFF", "BMP", nullptr, nullptr};
  if (Formats[Genre] == nullptr) {
    FImageIntegree = BitmapDeMetafichier(Donnees.decoded);
    return;
  }
  QImage Image;
  if (!Image.loadFromData(Donnees.decoded, Formats[Genre]) || Image.width() == 0 || Image.height() == 0) return;
  if (Genre == 4) {
    // A bitmap is transparent in the colour of its bottom-left pixel.
    Image = Image.convertToFormat(QImage::Format_ARGB32);
    // Every pixel of that colour is cleared, not just those around the edge: with a white corner,
    // white areas inside the drawing become transparent too.
    const QRgb Transparente = Image.pixel(0, Image.height() - 1);
    for (int Y = 0; Y < Image.height(); ++Y) {
      // The cast relies on the ARGB32 conversion above, which makes each line an array of QRgb.
      auto* Ligne = reinterpret_cast<QRgb*>(Image.scanLine(Y));
      for (int X = 0; X < Image.width(); ++X)
        if (Ligne[X] == Transparente) Ligne[X] = 0;
    }
  }
  FImageIntegree = std::make_unique<TBitmap>();
  FImageIntegree->Assign(Image);
}

THtmlInLine::~THtmlInLine() = default;

// Kinds without a routine of their own, such as a, span or strong, are drawn as containers of
// their children.
void THtmlInLine::AssignDrawFunc() {
  using enum TypeHtmlInLine;
  switch (FKind) {
  case hiText: FDrawFunc = TypeDrawFunc::dfDrawTextRun; break;
  case hiBr: FDrawFunc = TypeDrawFunc::dfDrawLineBreak; break;
  case hiHr: FDrawFunc = TypeDrawFunc::dfDrawHorizontalRule; break;
  case hiInput: FDrawFunc = TypeDrawFunc::dfDrawInput; break;
  case hiSelect: FDrawFunc = TypeDrawFunc::dfDrawSelect; break;
  case hiTextArea: FDrawFunc = TypeDrawFunc::dfDrawTextArea; break;
  case hiImg: FDrawFunc = TypeDrawFunc::dfDrawImage; break;
  case hiPelmFont: FDrawFunc = TypeDrawFunc::dfDrawPelmFontGlyph; break;
  default: FDrawFunc = TypeDrawFunc::dfDrawInlineContainer; break;
  }
}

// A text area accepts text runs alone; any other kind gives null, which the caller must expect.
THtmlInLine* THtmlInLine::AddInlineChild(TypeHtmlInLine AKind) {
  if (FKind == TypeHtmlInLine::hiTextArea && AKind != TypeHtmlInLine::hiText) return nullptr;
  return THtmlContent::AddInlineChild(AKind);
}

// For a text area each side is taken from cols or rows, then from the styled size, then from a
// default of 25 M by 2 lines. With an M of 8 by 16, 40 columns give 320, held to the zone's width,
// and 3 rows give (3 + 2) * 16 = 80.
TSize THtmlInLine::GetSize(const TRect& AZone, bool ARemplir) const {
  if (FKind != TypeHtmlInLine::hiTextArea) return THtmlContent::GetSize(AZone, ARemplir);
  const TSize M = FEtat != nullptr && FEtat->FCanvas != nullptr ? FEtat->FCanvas->TextExtent(u"M"_s) : TSize();
  TSize Taille;
  // Computed in double so that a huge attribute cannot overflow before it is bounded.
  if (FCols > 0) Taille.cx = Borner(std::min<double>(double(FCols) * M.cx, AZone.Width()));
  if (FRows > 0) Taille.cy = Borner((double(FRows) + 2) * M.cy);
  const TSize Base = THtmlContent::GetSize(AZone, false);
  if (Taille.cx == 0) Taille.cx = Base.cx != 0 ? Base.cx : 25 * M.cx;
  if (Taille.cy == 0) Taille.cy = Base.cy != 0 ? Base.cy : 2 * M.cy;
  return Taille;
}

// The limit is applied on reading, while FValue keeps the full text; 0 means no limit.
String THtmlInLine::Value() const { return FMaxLength <= 0 ? FValue : FValue.left(FMaxLength); }

// An unchanged value does not raise FContentModified, so the mark tells of a real change.
void THtmlInLine::SetValue(const String& AValeur) {
  if (FKind != TypeHtmlInLine::hiInput || AValeur == FValue) return;
  FValue = AValeur;
  FContentModified = true;
}

// A node also counts as disabled when the whole document is, so drawing code should ask this
// method and not read FDisabled.
bool THtmlInLine::Disabled() const { return FDisabled || (FEtat != nullptr && !FEtat->FVClEnabled); }

namespace {

// ADrapeau refers to a flag inside ANoeud itself. Kinds other than input are left alone, and
// setting a flag to the value it has does not mark the content as modified.
void ChangerDrapeau(THtmlInLine& ANoeud, bool& ADrapeau, bool AValeur) {
  if (ANoeud.FKind != TypeHtmlInLine::hiInput || ADrapeau == AValeur) return;
  ADrapeau = AValeur;
  ANoeud.FContentModified = true;
}

}  // namespace

void THtmlInLine::SetDisabled(bool AValeur) { ChangerDrapeau(*this, FDisabled, AValeur); }
void THtmlInLine::SetChecked(bool AValeur) { ChangerDrapeau(*this, FChecked, AValeur); }
void THtmlInLine::SetDown(bool AValeur) { ChangerDrapeau(*this, FDown, AValeur); }

// Text is stored on runs, selects, options and text areas; a span or a text area also gathers that
// of its inline descendants. Kinds such as strong or a return an empty string themselves, but a
// span around them still reaches the runs they hold.
String THtmlInLine::ClearText() const {
  using enum TypeHtmlInLine;
  const auto TextesDescendants = [](const THtmlContent* ANoeud) {
    String Resultat;
    const std::function<void(const THtmlContent*)> Parcourir = [&](const THtmlContent* AParent) {
      for (const THtmlContent* Enfant : AParent->FChildNodes) {
        if (Enfant->EstBloc()) continue;
        const auto* Inline = static_cast<const THtmlInLine*>(Enfant);
        // The text of a span is not added, because Parcourir goes down into its children just
        // after and would count it twice. A span holding ab and an inner span holding c gives abc.
        if (Inline->FKind != hiSpan) Resultat += Inline->ClearText();
        Parcourir(Enfant);
      }
    };
    Parcourir(ANoeud);
    return Resultat;
  };
  switch (FKind) {
  case hiSpan: return TextesDescendants(this);
  case hiText:
  case hiSelect:
  case hiOption: return FClearText;
  // Each carriage return leaves as a carriage return and a line feed: a, CR, b comes back as a,
  // CR, LF, b.
  case hiTextArea: return String(FClearText + TextesDescendants(this)).replace(u"\r"_s, u"\r\n"_s);
  default: return String();
  }
}

// Replaces the text according to the kind, after filtering the control characters. A span passes
// the text to its first direct run and does nothing if it has none. When stored text changes,
// FEtat is told through OublierTexteSimple so that it does not go on using the old one.
void THtmlInLine::SetClearText(const String& ATexte) {
  using enum TypeHtmlInLine;
  String Texte = ATexte;
  switch (FKind) {
  case hiSpan: {
    const auto Texte1 = std::find_if(FChildNodes.begin(), FChildNodes.end(), [](const THtmlContent* AEnfant) {
      return !AEnfant->EstBloc() && static_cast<const THtmlInLine*>(AEnfant)->FKind == hiText;
    });
    if (Texte1 != FChildNodes.end()) static_cast<THtmlInLine*>(*Texte1)->SetClearText(ATexte);
    break;
  }
  case hiText:
  case hiSelect:
    FiltrerCaracteres(Texte, u"\t\n\r"_s, false);
    FClearText = Texte;
    if (FEtat != nullptr) FEtat->OublierTexteSimple();
    break;
  case hiInput:
    if (FInputType != TypeInputAttribute::iaText) break;
    FiltrerCaracteres(Texte, u"\t\n\r"_s, true);
    FValue = Texte;
    break;
  case hiTextArea: {
    if (FEtat == nullptr) break;
    for (THtmlContent* Enfant : FChildNodes) {
      // Each child leaves the document's list before it is freed, or the list would keep a
      // dangling pointer. FChildNodes still holds the freed pointers until it is cleared after the
      // loop.
      FEtat->RetirerDeLaListe(Enfant);
      Enfant->Free();
    }
    FChildNodes.clear();
    FiltrerCaracteres(Texte, u"\t\n"_s, true);
    FEtat->OublierTexteSimple();
    if (Texte.isEmpty()) break;
    const TypeBlockState Etat = FState;
    // The area may already be closed by the parser, so it is opened for the time of CanAddChild
    // and the insertion, then gets its state back. If no run can be added, the area stays empty.
    FState = TypeBlockState::opened;
    THtmlInLine* Run = CanAddChild() ? THtmlContent::AddInlineChild(hiText) : nullptr;
    FState = Etat;
    if (Run != nullptr) Run->FClearText = Texte;
    break;
  }
  default: break;
  }
}

// Gathers the glyph's attributes into the form the glyph drawing takes. Outside the normal state
// the superposition falls back to the base colour and the node's background is not passed on, so
// that the look of the button's state prevails.
TypeInfoChar THtmlInLine::GetInfoChar(TypePelmFontState AEtat) const {
  TVerticalAlignment Alignement = TVerticalAlignment::taAlignTop;
  if (FVAlign == TypeVAlignment::vaAlignCenter) Alignement = TVerticalAlignment::taVerticalCenter;
  if (FVAlign == TypeVAlignment::vaAlignBottom) Alignement = TVerticalAlignment::taAlignBottom;
  const TypePelmFontColor Couleur = AEtat == TypePelmFontState::efsNormal ? FPelmSupClr
                                                                          : TypePelmFontColor::fcBaseColor;
  // A superposed glyph wins over a superposed text: FPelmStateText counts only when FPelmSuperPos
  // is fsNone.
  TypeInfoChar Info =
      FPelmSuperPos != TypePelmFontSuperposition::fsNone
          ? TypeInfoChar::CreateFull(FPelmCode, FPelmSuperPos, Alignement, Couleur, TypePelmFontState::efsNormal)
          : TypeInfoChar::CreateFullSupText(FPelmCode, FPelmStateText, Alignement, Couleur,
                                            TypePelmFontState::efsNormal);
  Info.FRatio = TypePelmFontRatio::rNormal;
  if (FFullFrmPelmCode != 0) {
    auto Cadre =
        TypeFullFrameSuperpositionInfoChar::CreateFFBasic(FFullFrmPelmCode, FFullFrmPelmRatio, FFullFrmPelmClr);
    Cadre.Detoure = FFullFrmDetour;
    Info.FullFrameSuperpositionInfo = {Cadre};
  }
  Info.DetourageForce = FPelmDetourForce;
  Info.DetourageColor = FPelmDetourColor;
  Info.AvecRondBlancDessous = FPelmFontRondBlancEnDessous;
  Info.FontColor = FColors[TypeFontColorStyle::fcsFont];
  if (AEtat == TypePelmFontState::efsNormal) Info.BkgColor = FColors[TypeFontColorStyle::fcsBkg];
  return Info;
}

// Null when the node has neither image. The caller does not own the result, and an embedded one
// lasts only until the node is destroyed or loads another.
const TGraphic* THtmlInLine::Image() const { return FPng != nullptr ? FPng : FImageIntegree.get(); }
