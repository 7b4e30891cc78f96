/*
 * Moves print settings to and from a property store and turns their lengths into pixels or
 * millimetres. Most options go through one binding routine that serves both directions: the mode
 * decides whether Lier fills a variable or stores it, so a key is named once. Target classes chain
 * their LierProps to the parent's, while the report and printable records use free functions. Font
 * sizes and margins become pixels through the current converter, which must exist by then;
 * document sizes build a screen converter of their own.
 */
#include "impression/options/ImpressionOptions.h"

#include "impression/imprimante/Utilitaire_GestionImprimante.h"
#include "noyau/texte/Chaine.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Verification.h"

#include <QPrinter>
#include <QRegularExpression>

#include <cmath>

namespace {

using enum TProprietes::TypeSensLiaison;
using TypeTypeProp = TProprietes::TypeTypeProp;

constexpr double PoucesParCentimetre = 0.3937007874015748;

// The pointer is checked and then dereferenced, so a current converter must be installed before a
// font size, or a margin in centimetres or inches, is asked for in pixels.
const TConvertisseurUnitesImp& Convertisseur() {
  const TConvertisseurUnitesImp* const Resultat = ConvertisseurUnitesCourant();
  NORVIK_VERIFIER(Resultat);
  return *Resultat;
}

// The screen conversions of the options: any converter reads the screen, a manual one asks no printer.
TConvertisseurUnitesImp ConvertisseurEcran() {
  return TConvertisseurUnitesImp(TypeGenreHandleConvertisseur::ghcManuel);
}

// An integer stored whole and read back by its low byte, as the options' enumerations and zooms are.
template <class T>
void LierOctet(TProprietes& AProprietes, const String& AChemin, T& AValeur, TProprietes::TypeSensLiaison AMode) {
  // Lier works on an Integer, hence the detour. An absent key leaves Valeur as loaded, so AValeur
  // comes back unchanged. A larger stored number is cut to its low byte: 300 reads as 44.
  Integer Valeur = Integer(AValeur);
  AProprietes.Lier(AChemin, Valeur, AMode);
  AValeur = T(Byte(Valeur));
}

// An enumeration stored as LierOctet stores it; a byte past its last value leaves the option as it was, as
// an absent key does: the orientation indexes the zooms.
template <class T>
void LierEnumeration(TProprietes& AProprietes, const String& AChemin, T& AValeur, T ADerniere,
                     TProprietes::TypeSensLiaison AMode) {
  // A copy is bound so that a refused value never reaches the option. With a last value of 3, a
  // stored 4 is dropped, but a stored 259 is accepted because its low byte is 3.
  T Lue = AValeur;
  LierOctet(AProprietes, AChemin, Lue, AMode);
  if (Byte(Lue) <= Byte(ADerniere)) AValeur = Lue;
}

// A nested store filled by an object's own reading and writing.
template <class T>
void LierSousProprietes(TProprietes& AProprietes, const String& AChemin, T& AObjet,
                        TProprietes::TypeSensLiaison AMode) {
  // Writing fills the nested store before attaching it. Reading tests for the key first, because
  // GetAvecException would raise where an absent key must simply leave AObjet alone.
  if (AMode == sEcrire) {
    auto Sous = std::make_shared<TProprietes>();
    AObjet.EcrireProps(*Sous);
    AProprietes.Ajouter(AChemin, TProprietes::TypeValeurProp::DepuisProprietes(std::move(Sous)));
  } else if (AProprietes.ProprieteExiste(AChemin)) {
    AObjet.LireProps(*AProprietes.GetAvecException(AChemin).EnProprietes());
  }
}

// Writing adds the keys in the order the stored layout gives, creating each nested store first; reading
// takes the header flags and the margins before the footer.
void LierRapport(TOptionsRapport& AOptions, TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) {
  // Does nothing when reading, which lets both directions share the sequence of calls below.
  const auto NouveauMagasin = [&](const String& AChemin) {
    if (AMode == sEcrire)
      AProprietes.Ajouter(AChemin, TProprietes::TypeValeurProp::DepuisProprietes(std::make_shared<TProprietes>()));
  };
  const auto LierPied = [&] {
    // Each line is stored with a closing line break: "a", "b" becomes "a\r\nb\r\n". Starting from
    // the present lines also means that an absent key gives the same text back to split when
    // reading.
    String Pied;
    for (const String& Ligne : AOptions.Pied)
      Pied += Ligne + u"\r\n"_s;
    AProprietes.Lier(u"Page.Pied"_s, Pied, AMode);
    if (AMode == sLire) {
      // One line per line break, as a string list reads a text: a final break adds no line.
      AOptions.Pied = Pied.split(QRegularExpression(u"\r\n|\n|\r"_s));
      // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped here. An empty text
      // splits into one empty piece, so last() is valid and the footer ends up with no lines. Just
      // one piece goes, so a deliberate blank last line survives.
      if (AOptions.Pied.last().isEmpty()) AOptions.Pied.removeLast();
    }
  };
  LierEnumeration(AProprietes, u"Orientation"_s, AOptions.Orientation, TPrinterOrientation::poLandscape, AMode);
  NouveauMagasin(u"Page"_s);
  if (AMode == sEcrire) {
    AProprietes.Lier(u"Page.AvecPied"_s, AOptions.AvecPied, AMode);
    LierPied();
  }
  NouveauMagasin(u"Page.Entete"_s);
  AProprietes.Lier(u"Page.Entete.NomBase"_s, AOptions.AvecBase, AMode);
  AProprietes.Lier(u"Page.Entete.Photo"_s, AOptions.AvecPhoto, AMode);
  AProprietes.Lier(u"Page.Entete.NomEtablissement"_s, AOptions.AvecNomEtablissement, AMode);
  AProprietes.Lier(u"Page.Entete.NumPage"_s, AOptions.AvecPage, AMode);
  AProprietes.Lier(u"Page.Entete.Date"_s, AOptions.AvecDate, AMode);
  NouveauMagasin(u"Page.Marges"_s);
  // Each margin passes through a local because it is reached by getter and setter; an absent key
  // puts the same number back. The unit has no key: the numbers are taken in whatever unit
  // MargesPage holds at the time.
  for (const auto& [Cle, Get, Set] : {std::tuple{u"Haut"_s, &TMarges::GetHaut, &TMarges::SetHaut},
                                      {u"Bas"_s, &TMarges::GetBas, &TMarges::SetBas},
                                      {u"Gauche"_s, &TMarges::GetGauche, &TMarges::SetGauche},
                                      {u"Droite"_s, &TMarges::GetDroite, &TMarges::SetDroite}}) {
    double Valeur = (AOptions.MargesPage.*Get)();
    AProprietes.Lier(u"Page.Marges."_s + Cle, Valeur, AMode);
    (AOptions.MargesPage.*Set)(Valeur);
  }
  // Lier raises on a key of another kind, so this order decides what is already applied then: a
  // bad footer key leaves the new header flags and margins in place, while the footer font and the
  // zooms are not yet read.
  if (AMode == sLire) {
    LierPied();
    AProprietes.Lier(u"Page.AvecPied"_s, AOptions.AvecPied, AMode);
  }
  LierSousProprietes(AProprietes, u"PolicePied"_s, AOptions.PolicePied, AMode);
  NouveauMagasin(u"ZoomApercu"_s);
  // Indexes 0 and 1 must match the byte values of the orientation, which GetZoomApercu uses as the
  // index.
  LierOctet(AProprietes, u"ZoomApercu.Portrait"_s, AOptions.ZoomApercu[0], AMode);
  LierOctet(AProprietes, u"ZoomApercu.Paysage"_s, AOptions.ZoomApercu[1], AMode);
}

void LierImprimable(TOptionsImprimable& AOptions, TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) {
  LierEnumeration(AProprietes, u"GestionRenvois"_s, AOptions.GestionRenvois,
                  TypeGestionRenvoisImp::impRenvoisCumulesALaFin, AMode);
  LierSousProprietes(AProprietes, u"Police"_s, AOptions.Police, AMode);
  AProprietes.Lier(u"EstRenvoisParBloc"_s, AOptions.EstRenvoisParBloc, AMode);
  // The nested store must be in place before the title's font is added inside it. Of the title's
  // rendering only that font is stored; alignment, style and margins keep what the constructor or
  // the caller gave.
  if (AMode == sEcrire)
    AProprietes.Ajouter(u"RenduTitre"_s,
                        TProprietes::TypeValeurProp::DepuisProprietes(std::make_shared<TProprietes>()));
  LierSousProprietes(AProprietes, u"RenduTitre.Police"_s, AOptions.RenduTitre.Police, AMode);
  LierSousProprietes(AProprietes, u"PoliceCommentaire"_s, AOptions.PoliceCommentaire, AMode);
  AProprietes.Lier(u"Entete.IdentModeleEnteteEtablissement"_s, AOptions.IdentModeleEnteteEtab, AMode);
  const String CleModelePied = u"Pied.IdentModelePied"_s;
  // Lier would raise on another kind, so reading looks at the stored kind first and keeps the
  // present identifier if it does not fit. Writing short-circuits the lookup.
  TProprietes::TypeValeurProp Valeur;
  if (AMode == sEcrire ||
      (AProprietes.ChercherValeur(CleModelePied, Valeur) && Valeur.TypeProp == TypeTypeProp::tvCardinal))
    AProprietes.Lier(CleModelePied, AOptions.IdentModelePied, AMode);
}

}  // namespace

void TPoliceImpression::Assign(const TPoliceImpression& ASource) {
  FTailleSouhaitee = ASource.FTailleSouhaitee;
  FTailleMin = ASource.FTailleMin;
  FNom = ASource.FNom;
}

// The delta is added in points before converting: a wanted size of 8 with a delta of 2 converts 10
// points. The vertical resolution is used, as the size is a height.
Integer TPoliceImpression::TailleSouhaiteeEnPixels(Integer ADelta) const {
  return Convertisseur().PicasEnPixelsY(ADelta + FTailleSouhaitee);
}

Integer TPoliceImpression::TailleMinEnPixels() const { return Convertisseur().PicasEnPixelsY(FTailleMin); }

void TPoliceImpression::LireProps(TProprietes& AProprietes) {
  AProprietes.Lier(u"TailleSouhaitee"_s, FTailleSouhaitee, sLire);
  AProprietes.Lier(u"TailleMin"_s, FTailleMin, sLire);
  AProprietes.Lier(u"Nom"_s, FNom, sLire);
}

// Being const, it cannot bind its fields with Lier and adds the values itself; the keys and kinds
// must stay the same as those LireProps reads.
void TPoliceImpression::EcrireProps(TProprietes& AProprietes) const {
  AProprietes.Ajouter(u"TailleSouhaitee"_s, TProprietes::TypeValeurProp::DepuisInteger(FTailleSouhaitee));
  AProprietes.Ajouter(u"TailleMin"_s, TProprietes::TypeValeurProp::DepuisInteger(FTailleMin));
  AProprietes.Ajouter(u"Nom"_s, TProprietes::TypeValeurProp::DepuisString(FNom));
}

void TMargesBase::Assign(const TMargesBase& ASource) {
  FUnite = ASource.FUnite;
  FVals = ASource.FVals;
}

// AEntree must be 0 to 3, as the array is not range-checked. Parity picks the axis: 1 and 3 are
// top and bottom, 0 and 2 left and right, which matters when the two resolutions differ.
Integer TMargesBase::EnPixels(Integer AEntree) const {
  const double Valeur = FVals[AEntree];
  const bool Vertical = AEntree % 2 == 1;
  switch (FUnite) {
  case TypeUniteImp::impCentimetre:
    return Vertical ? Convertisseur().CentimetresEnPixelsY(Valeur) : Convertisseur().CentimetresEnPixelsX(Valeur);
  case TypeUniteImp::impInch:
    return Vertical ? Convertisseur().InchesEnPixelsY(Valeur) : Convertisseur().InchesEnPixelsX(Valeur);
  // Rounds to the nearest pixel with halves going up: 2.5 gives 3 and -2.5 gives -2. No converter
  // is needed for this unit.
  case TypeUniteImp::impPixel: return Integer(std::floor(Valeur + 0.5));
  }
  return 0;
}

// With four margins of 1 cm, setting the top to 20 pixels turns the other three into 1 pixel, so a
// caller leaving centimetres has to set every entry it uses.
void TMargesBase::SetEnPixels(Integer AEntree, Integer AValeur) {
  FUnite = TypeUniteImp::impPixel;
  FVals[AEntree] = AValeur;
}

// The four numbers are centimetres, the unit a new set starts with.
TMarges::TMarges(double AGauche, double AHaut, double ADroite, double ABas) {
  SetGauche(AGauche);
  SetHaut(AHaut);
  SetDroite(ADroite);
  SetBas(ABas);
}

TypeMillimetres TMarges::EnMillimetres(double AValeur, bool AHorizontal) const {
  switch (GetUnite()) {
  case TypeUniteImp::impCentimetre: return AValeur * 10;
  // One inch divided by 0.3937 gives 2.54 centimetres, hence 25.4 millimetres.
  case TypeUniteImp::impInch: return AValeur / PoucesParCentimetre * 10;
  case TypeUniteImp::impPixel: {
    // Despite its name this is a ghcImprimante converter: pixels are first turned into screen
    // pixels, then those into millimetres. As it is local, no current converter is required.
    const TConvertisseurUnitesImp Ecran(TypeGenreHandleConvertisseur::ghcImprimante);
    const Integer Pixels = ArrondiImp(AValeur);
    return AHorizontal ? Ecran.PixelsEcranXEnMillimetres(Ecran.PixelsEnPixelsEcranX(Pixels))
                       : Ecran.PixelsEcranYEnMillimetres(Ecran.PixelsEnPixelsEcranY(Pixels));
  }
  }
  return 0;
}

// With the default bounds of 10 and 700 millimetres and a 96 dpi screen, the width is held between
// about 38 and 2646 pixels. std::clamp requires the minimum not to exceed the maximum, so the two
// bounds must be kept in order. Changing a bound later does not adjust a size already set.
void TRenduImage::SetTailleDocumentPersonnaliseX(Integer AValeur) {
  const TConvertisseurUnitesImp Ecran = ConvertisseurEcran();
  FTailleDocumentPersonnalise.cx = std::clamp(AValeur, Ecran.MillimetresEnPixelsEcranX(FTailleMinDocPersoMM),
                                              Ecran.MillimetresEnPixelsEcranX(FTailleMaxDocPersoMM));
}

void TRenduImage::SetTailleDocumentPersonnaliseY(Integer AValeur) {
  const TConvertisseurUnitesImp Ecran = ConvertisseurEcran();
  FTailleDocumentPersonnalise.cy = std::clamp(AValeur, Ecran.MillimetresEnPixelsEcranY(FTailleMinDocPersoMM),
                                              Ecran.MillimetresEnPixelsEcranY(FTailleMaxDocPersoMM));
}

// The custom size is copied as it stands, without being clamped again to this object's own bounds.
void TRenduImage::Assign(const TRenduImage& ASource) {
  FFormatDocument = ASource.FFormatDocument;
  FTailleDocumentPersonnalise = ASource.FTailleDocumentPersonnalise;
  FUniteDocumentPersonnalise = ASource.FUniteDocumentPersonnalise;
}

namespace {

// Width and height in millimetres of the fixed formats; (0, 0) otherwise.
std::pair<double, double> TailleFormatMM(TypeFormatDocument AFormat) {
  switch (AFormat) {
  case TypeFormatDocument::impA5: return {148, 210};
  case TypeFormatDocument::impA4: return {210, 297};
  case TypeFormatDocument::impA3: return {297, 420};
  case TypeFormatDocument::impPersonnalise: break;
  }
  return {0, 0};
}

}  // namespace

// A custom size is already in screen pixels and is returned untouched. A fixed format is converted
// on each axis: A4 gives about 794 by 1123 pixels at 96 dpi.
TSize TRenduImage::TailleDocumentPixel() const {
  if (FFormatDocument == TypeFormatDocument::impPersonnalise) return FTailleDocumentPersonnalise;
  const auto [Largeur, Hauteur] = TailleFormatMM(FFormatDocument);
  const TConvertisseurUnitesImp Ecran = ConvertisseurEcran();
  return {Ecran.MillimetresEnPixelsEcranX(Largeur), Ecran.MillimetresEnPixelsEcranY(Hauteur)};
}

// Multiplying by 10 before rounding gives tenths of a millimetre despite the name: A4 is 2100 by
// 2970.
TSize TRenduImage::TailleDocumentMM() const {
  if (FFormatDocument == TypeFormatDocument::impPersonnalise) return TailleDocumentPersonnaliseMM();
  const auto [Largeur, Hauteur] = TailleFormatMM(FFormatDocument);
  return {ArrondiImp(Largeur * 10), ArrondiImp(Hauteur * 10)};
}

// Works back from the stored pixels: 1024 pixels at 96 dpi are 270.93 millimetres, returned as
// 2709.
TSize TRenduImage::TailleDocumentPersonnaliseMM() const {
  const TConvertisseurUnitesImp Ecran = ConvertisseurEcran();
  return {ArrondiImp(Ecran.PixelsEcranXEnMillimetres(FTailleDocumentPersonnalise.cx) * 10),
          ArrondiImp(Ecran.PixelsEcranYEnMillimetres(FTailleDocumentPersonnalise.cy) * 10)};
}

// The order of calls counts: the flag must be off when a limit is set, and turning it on
// afterwards does not clear a limit already stored.
void TOptionsCible::SetLimiteNumeroPremierePage(Integer AValeur) {
  if (!FUnDocumentParRessource) FLimiteNumeroPremierePage = AValeur;
}

void TOptionsCible::SetLimiteNumeroDernierePage(Integer AValeur) {
  if (!FUnDocumentParRessource) FLimiteNumeroDernierePage = AValeur;
}

// Not virtual itself: LierProps is, so a call through the base class still binds the keys of the
// actual target.
void TOptionsCible::LireProps(TProprietes& AProprietes) { LierProps(AProprietes, sLire); }

void TOptionsCible::EcrireProps(TProprietes& AProprietes) { LierProps(AProprietes, sEcrire); }

// The page limits are not copied; the destination keeps its own.
void TOptionsCible::Assign(const TOptionsCible& ASource) {
  FMargesNonImprimable.Assign(ASource.FMargesNonImprimable);
  FUnDocumentParRessource = ASource.FUnDocumentParRessource;
  FDeclencherAlerteCible = ASource.FDeclencherAlerteCible;
  FLimiteAlerteCible = ASource.FLimiteAlerteCible;
}

void TOptionsCible::LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) {
  AProprietes.Lier(u"UnDocumentParRessource"_s, FUnDocumentParRessource, AMode);
}

// Overrides of Assign call this before copying, so a wrong class leaves the destination untouched.
// A class derived from T passes too. The body is in this unit, so implicit instantiation works
// here only.
template <class T>
const T& TOptionsCible::Source(const TOptionsCible& ASource) {
  const T* const Resultat = dynamic_cast<const T*>(&ASource);
  if (!Resultat) throw EInvalidCast(SInvalidCast);
  return *Resultat;
}

TOptionsCibleImprimante::TOptionsCibleImprimante() { CalculerMargesNonImprimable(); }

void TOptionsCibleImprimante::CalculerMargesNonImprimable() {
  // Left and top start at zero, so having no default printer, or failing to open it, still gives
  // defined margins.
  TMarges& Marges = MargesNonImprimable();
  Marges.SetUnite(TypeUniteImp::impCentimetre);
  Marges.SetGauche(0);
  Marges.SetHaut(0);
  if (TUtilitaireGestionImprimante::ImprimanteParDefautExiste()) {
    try {
      const QPrinter& Imprimante = Printer().Imprimante();
      const TConvertisseurUnitesImp Conv(TypeGenreHandleConvertisseur::ghcImprimante, &Imprimante);
      const QRect Imprimable = Imprimante.pageLayout().paintRectPixels(Imprimante.resolution());
      // Tenths of a millimetre are rounded up and then divided by 100 to give centimetres: 42.3
      // becomes 43, then 0.43. Rounding up keeps the margin from falling inside the unprintable
      // strip.
      Marges.SetGauche(std::ceil(Conv.PixelsEn10eMillimetresX(Imprimable.left())) / 100);
      Marges.SetHaut(std::ceil(Conv.PixelsEn10eMillimetresY(Imprimable.top())) / 100);
    } catch (const EPrinter&) {
    }
  }
  // Right and bottom are not measured but mirror left and top. This runs after the catch as well,
  // so the four values stay consistent after a printer error.
  Marges.SetDroite(Marges.GetGauche());
  Marges.SetBas(Marges.GetHaut());
}

void TOptionsCibleImprimante::Assign(const TOptionsCible& ASource) {
  const TOptionsCibleImprimante& Autre = Source<TOptionsCibleImprimante>(ASource);
  TOptionsCible::Assign(ASource);
  // Assigning the same source twice lists its papers twice; clear FormatPapierDisponible first to
  // hold the source's list alone.
  FFormatPapierDisponible += Autre.FFormatPapierDisponible;
  FNbCopies = Autre.FNbCopies;
  FFormatPapier = Autre.FFormatPapier;
  FCopiesTriees = Autre.FCopiesTriees;
  FQualite = Autre.FQualite;
  FNoirEtBlanc = Autre.FNoirEtBlanc;
}

void TOptionsCibleImprimante::LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) {
  TOptionsCible::LierProps(AProprietes, AMode);
  AProprietes.Lier(u"CopiesTriees"_s, FCopiesTriees, AMode);
  // The paper number is a SmallInt while the store binds an Integer, hence the local and the
  // narrowing back. The number of copies, the quality and the list of papers have no key.
  Integer Papier = FFormatPapier;
  AProprietes.Lier(u"FormatPapier"_s, Papier, AMode);
  FFormatPapier = SmallInt(Papier);
  AProprietes.Lier(u"NoirEtBlanc"_s, FNoirEtBlanc, AMode);
  AProprietes.Lier(u"LisibiliteNoirEtBlanc"_s, FLisibiliteNoirEtBlanc, AMode);
}

// Picture targets start from the custom size, 1024 by 768 screen pixels; the PDF and Maileva
// constructors run later and replace this with A4.
TOptionsCibleImage::TOptionsCibleImage() { FRenduImage.SetFormatDocument(TypeFormatDocument::impPersonnalise); }

void TOptionsCibleImage::LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) {
  TOptionsCible::LierProps(AProprietes, AMode);
  // Rendu points into the store that Ancien holds, so Ancien must live as long as Rendu is used.
  // An "ImageHTML" of another kind is ignored and the keys are read beside the others, which is
  // also where writing puts them.
  TProprietes* Rendu = &AProprietes;
  TProprietes::TypeValeurProp Ancien;
  if (AMode == sLire && AProprietes.ChercherValeur(u"ImageHTML"_s, Ancien) &&
      Ancien.TypeProp == TypeTypeProp::tvProprietes)
    Rendu = Ancien.VProprietes.get();
  TypeFormatDocument Format = FRenduImage.GetFormatDocument();
  LierEnumeration(*Rendu, u"FormatDocument"_s, Format, TypeFormatDocument::impPersonnalise, AMode);
  Integer X = FRenduImage.GetTailleDocumentPersonnaliseX();
  Integer Y = FRenduImage.GetTailleDocumentPersonnaliseY();
  Rendu->Lier(u"TailleDocumentPersonnaliseX"_s, X, AMode);
  Rendu->Lier(u"TailleDocumentPersonnaliseY"_s, Y, AMode);
  TypeUniteImageImp Unite = FRenduImage.GetUniteDocumentPersonnalise();
  LierEnumeration(*Rendu, u"UniteDocumentPersonnalise"_s, Unite, TypeUniteImageImp::imgPixel, AMode);
  // The values are applied once all of them are read, so a key that raises leaves the rendering as
  // it was. Going through the setters clamps a stored size to the bounds.
  if (AMode == sLire) {
    FRenduImage.SetFormatDocument(Format);
    FRenduImage.SetTailleDocumentPersonnaliseX(X);
    FRenduImage.SetTailleDocumentPersonnaliseY(Y);
    FRenduImage.SetUniteDocumentPersonnalise(Unite);
  }
}

// The parent's Assign leaves the rendering out. The password is copied between objects in memory,
// although it does not go to the store.
void TOptionsCibleAvecProtectionPDF::Assign(const TOptionsCible& ASource) {
  const TOptionsCibleAvecProtectionPDF& Autre = Source<TOptionsCibleAvecProtectionPDF>(ASource);
  TOptionsCibleImage::Assign(ASource);
  FPDFModifiable = Autre.FPDFModifiable;
  FPDFImprimable = Autre.FPDFImprimable;
  FPDFProtegeParMdp = Autre.FPDFProtegeParMdp;
  FAutorisePDFImprimable = Autre.FAutorisePDFImprimable;
  FPDFMdp = Autre.FPDFMdp;
  FInclurePolices = Autre.FInclurePolices;
}

void TOptionsCibleAvecProtectionPDF::LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) {
  TOptionsCibleImage::LierProps(AProprietes, AMode);
  AProprietes.Lier(u"PDFModifiable"_s, FPDFModifiable, AMode);
  AProprietes.Lier(u"PDFImprimable"_s, FPDFImprimable, AMode);
  // Never kept: read for its kind only, written empty.
  String MotDePasse;
  // Binding a local leaves FPDFMdp alone, so a password already set in memory survives a read.
  AProprietes.Lier(u"PDFMdP"_s, MotDePasse, AMode);
  AProprietes.Lier(u"PDFProtegeParMdp"_s, FPDFProtegeParMdp, AMode);
  AProprietes.Lier(u"InclurePolices"_s, FInclurePolices, AMode);
}

TOptionsCiblePDF::TOptionsCiblePDF() {
  RenduImage().SetFormatDocument(TypeFormatDocument::impA4);
  RenduImage().SetUniteDocumentPersonnalise(TypeUniteImageImp::imgMillimetre);
}

void TOptionsCiblePDF::Assign(const TOptionsCible& ASource) {
  const TOptionsCiblePDF& Autre = Source<TOptionsCiblePDF>(ASource);
  TOptionsCibleAvecProtectionPDF::Assign(ASource);
  // The parents do not copy the rendering, so the page format and custom size would stay the
  // destination's own without this line.
  RenduImage().Assign(Autre.RenduImage());
  FRepertoire = Autre.FRepertoire;
  SetUnDocumentParRessource(Autre.GetUnDocumentParRessource());
  FOuvertureDossier = Autre.FOuvertureDossier;
  FConfirmationRepertoire = Autre.FConfirmationRepertoire;
}

// Of this class's own options only the opening of the folder is stored; the directory, the opening
// of the file and the confirmation are not.
void TOptionsCiblePDF::LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) {
  TOptionsCibleAvecProtectionPDF::LierProps(AProprietes, AMode);
  AProprietes.Lier(u"OuvertureDossier"_s, FOuvertureDossier, AMode);
}

TOptionsCibleMaileva::TOptionsCibleMaileva() { RenduImage().SetFormatDocument(TypeFormatDocument::impA4); }

// A flag whose text is blank does not count: AvecBase with a NomBase of spaces gives no header by
// itself. AvecPhoto is not considered, so a photo alone does not make one either.
bool TOptionsRapport::EnTetePagePresente() const {
  return AvecDate || AvecPage || (AvecBase && !Rogner(NomBase).isEmpty()) ||
         (AvecNomEtablissement && !Rogner(EnteteGauche).isEmpty());
}

void TOptionsRapport::LireProps(TProprietes& AProprietes) { LierRapport(*this, AProprietes, sLire); }

// LierRapport takes its options by non-const reference for reading's sake, so a const object is
// written through a copy.
void TOptionsRapport::EcrireProps(TProprietes& AProprietes) const {
  TOptionsRapport Copie = *this;
  LierRapport(Copie, AProprietes, sEcrire);
}

// The title's defaults differ from the body's: 12 points wanted and 5 at least, against 8 and 3.
// Both title margins are 0.1 centimetre, the unit a new set starts with.
TOptionsImprimable::TOptionsImprimable() : Titre(ImpressionOptions_RS_TitreNonPrecise) {
  RenduTitre.Alignement = TAlignment::taCenter;
  RenduTitre.StylePolice = {TFontStyle::fsBold};
  RenduTitre.Police = TPoliceImpression(12, 5);
  RenduTitre.MargeTitre.SetVertical(0.1);
  RenduTitre.MargeSousTitre.SetVertical(0.1);
}

void TOptionsImprimable::LireProps(TProprietes& AProprietes) { LierImprimable(*this, AProprietes, sLire); }

// Written through a copy for the same reason as the report's options.
void TOptionsImprimable::EcrireProps(TProprietes& AProprietes) const {
  TOptionsImprimable Copie = *this;
  LierImprimable(Copie, AProprietes, sEcrire);
}
