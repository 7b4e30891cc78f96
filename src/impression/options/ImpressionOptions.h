#pragma once
// The settings of a print run: the report's options, each printable's and each target's. Plain value holders
// with their defaults, copies and persistence in a property store (dotted keys; a key absent, or an
// enumeration's value past its last, leaves the default; a key of another kind raises the store's mismatch,
// the options read before it keeping their new values). Lengths keep their own unit and become pixels through
// the current unit converter, which exists only during a run. Main thread only.

#include "impression/dessin/ImpressionDessin.h"
#include "impression/imprimante/Printers.h"
#include "objets/proprietes/SauvegardeurProprietes.h"

#include <array>

inline constexpr TChaineRessource ImpressionOptions_RS_TitreNonPrecise{u"Titre non précisé",
                                                                       u"ImpressionOptions_RS_TitreNonPrecise"};

enum class TypeCibleRapport : Byte {
  impCibleAucune,
  impCibleImprimante,
  impCibleMail,
  impCiblePDF,
  impCibleICAL,
  impCiblePublication,
  impCibleMaileva,
  impCibleSignatureElectronique
};
inline constexpr Integer NombreTypesCibleRapport = 8;
enum class TypeFormatDocument : Byte { impA5, impA4, impA3, impPersonnalise };
enum class TypeUniteImageImp : Byte { imgMillimetre, imgPixel };
enum class TypeGestionRenvoisImp : Byte {
  impRenvoisAucun,
  impRenvoisSousBloc,
  impRenvoisApresPage,
  impRenvoisCumulesALaFin
};
// Percent, 20 to 240.
using TypeZoom = Byte;

class TPoliceImpression final {
public:
  TPoliceImpression() = default;
  TPoliceImpression(TypePica ATailleSouhaitee, TypePica ATailleMin)
      : FTailleSouhaitee(ATailleSouhaitee), FTailleMin(ATailleMin) {}

  TypePica GetTailleSouhaitee() const { return FTailleSouhaitee; }
  void SetTailleSouhaitee(TypePica AValeur) { FTailleSouhaitee = AValeur; }
  TypePica GetTailleMin() const { return FTailleMin; }
  void SetTailleMin(TypePica AValeur) { FTailleMin = AValeur; }
  String GetNom() const { return FNom; }
  void SetNom(const String& AValeur) { FNom = AValeur; }
  void Assign(const TPoliceImpression& ASource);

  // In pixels of the current converter; ADelta in points is added to the wanted size.
  Integer TailleSouhaiteeEnPixels(Integer ADelta = 0) const;
  Integer TailleMinEnPixels() const;

  void LireProps(TProprietes& AProprietes);
  void EcrireProps(TProprietes& AProprietes) const;

private:
  TypePica FTailleSouhaitee = 8;
  TypePica FTailleMin = 5;
  String FNom = u"Arial"_s;
};

// Four lengths in one unit: entry 0 left or horizontal, 1 top or vertical, 2 right, 3 bottom.
class TMargesBase {
public:
  TypeUniteImp GetUnite() const { return FUnite; }
  void SetUnite(TypeUniteImp AValeur) { FUnite = AValeur; }
  void Assign(const TMargesBase& ASource);

protected:
  double Val(Integer AEntree) const { return FVals[AEntree]; }
  void SetVal(Integer AEntree, double AValeur) { FVals[AEntree] = AValeur; }
  // In pixels of the current converter: odd entries are vertical. A unit out of range gives 0.
  Integer EnPixels(Integer AEntree) const;
  // The whole set becomes pixels; the other entries keep their numbers.
  void SetEnPixels(Integer AEntree, Integer AValeur);

private:
  std::array<double, 4> FVals{};
  TypeUniteImp FUnite = TypeUniteImp::impCentimetre;
};

class TMarges final : public TMargesBase {
public:
  TMarges() = default;
  TMarges(double AGauche, double AHaut, double ADroite, double ABas);

  double GetHaut() const { return Val(1); }
  void SetHaut(double AValeur) { SetVal(1, AValeur); }
  double GetBas() const { return Val(3); }
  void SetBas(double AValeur) { SetVal(3, AValeur); }
  double GetGauche() const { return Val(0); }
  void SetGauche(double AValeur) { SetVal(0, AValeur); }
  double GetDroite() const { return Val(2); }
  void SetDroite(double AValeur) { SetVal(2, AValeur); }

  Integer GetHautEnPixels() const { return EnPixels(1); }
  void SetHautEnPixels(Integer AValeur) { SetEnPixels(1, AValeur); }
  Integer GetBasEnPixels() const { return EnPixels(3); }
  void SetBasEnPixels(Integer AValeur) { SetEnPixels(3, AValeur); }
  Integer GetGaucheEnPixels() const { return EnPixels(0); }
  void SetGaucheEnPixels(Integer AValeur) { SetEnPixels(0, AValeur); }
  Integer GetDroiteEnPixels() const { return EnPixels(2); }
  void SetDroiteEnPixels(Integer AValeur) { SetEnPixels(2, AValeur); }

  TypeMillimetres HautEnMillimetres() const { return EnMillimetres(GetHaut(), false); }
  TypeMillimetres BasEnMillimetres() const { return EnMillimetres(GetBas(), false); }
  TypeMillimetres GaucheEnMillimetres() const { return EnMillimetres(GetGauche(), true); }
  TypeMillimetres DroiteEnMillimetres() const { return EnMillimetres(GetDroite(), true); }
  // A value in the set's unit; pixels go through the screen with a converter made for the purpose.
  TypeMillimetres EnMillimetres(double AValeur, bool AHorizontal) const;
};

class TMargeVerticale final : public TMargesBase {
public:
  TMargeVerticale() = default;
  explicit TMargeVerticale(double AVertical) { SetVertical(AVertical); }

  double GetVertical() const { return Val(1); }
  void SetVertical(double AValeur) { SetVal(1, AValeur); }
  Integer GetVerticalEnPixels() const { return EnPixels(1); }
};

class TGouttieres final : public TMargesBase {
public:
  TGouttieres() = default;
  TGouttieres(double AHorizontal, double AVertical) {
    SetHorizontal(AHorizontal);
    SetVertical(AVertical);
  }

  double GetHorizontal() const { return Val(0); }
  void SetHorizontal(double AValeur) { SetVal(0, AValeur); }
  double GetVertical() const { return Val(1); }
  void SetVertical(double AValeur) { SetVal(1, AValeur); }
  Integer GetHorizontalEnPixels() const { return EnPixels(0); }
  Integer GetVerticalEnPixels() const { return EnPixels(1); }
};

class TMargesHautEtBas final : public TMargesBase {
public:
  TMargesHautEtBas() = default;
  TMargesHautEtBas(double AHaut, double ABas) {
    SetHaut(AHaut);
    SetBas(ABas);
  }

  double GetHaut() const { return Val(1); }
  void SetHaut(double AValeur) { SetVal(1, AValeur); }
  double GetBas() const { return Val(3); }
  void SetBas(double AValeur) { SetVal(3, AValeur); }
  Integer GetHautEnPixels() const { return EnPixels(1); }
  Integer GetBasEnPixels() const { return EnPixels(3); }
};

struct TRenduTitre {
  TPoliceImpression Police;
  TFontStyles StylePolice;
  TAlignment Alignement = TAlignment::taLeftJustify;
  TMargeVerticale MargeTitre;
  TMargeVerticale MargeSousTitre;
};

// The page format of a rendering to pictures or PDF; the custom size is in screen pixels.
class TRenduImage final {
public:
  TypeFormatDocument GetFormatDocument() const { return FFormatDocument; }
  void SetFormatDocument(TypeFormatDocument AValeur) { FFormatDocument = AValeur; }
  Integer GetTailleDocumentPersonnaliseX() const { return FTailleDocumentPersonnalise.cx; }
  Integer GetTailleDocumentPersonnaliseY() const { return FTailleDocumentPersonnalise.cy; }
  // Kept within the millimetre bounds, converted to screen pixels.
  void SetTailleDocumentPersonnaliseX(Integer AValeur);
  void SetTailleDocumentPersonnaliseY(Integer AValeur);
  TypeUniteImageImp GetUniteDocumentPersonnalise() const { return FUniteDocumentPersonnalise; }
  void SetUniteDocumentPersonnalise(TypeUniteImageImp AValeur) { FUniteDocumentPersonnalise = AValeur; }
  Integer GetTailleMaxDocPersoMM() const { return FTailleMaxDocPersoMM; }
  void SetTailleMaxDocPersoMM(Integer AValeur) { FTailleMaxDocPersoMM = AValeur; }
  Integer GetTailleMinDocPersoMM() const { return FTailleMinDocPersoMM; }
  void SetTailleMinDocPersoMM(Integer AValeur) { FTailleMinDocPersoMM = AValeur; }
  // The millimetre bounds are not copied.
  void Assign(const TRenduImage& ASource);

  // In screen pixels.
  TSize TailleDocumentPixel() const;
  // In tenths of a millimetre.
  TSize TailleDocumentMM() const;
  TSize TailleDocumentPersonnaliseMM() const;

private:
  TypeFormatDocument FFormatDocument = TypeFormatDocument::impA4;
  TSize FTailleDocumentPersonnalise{1024, 768};
  TypeUniteImageImp FUniteDocumentPersonnalise = TypeUniteImageImp::imgPixel;
  Integer FTailleMaxDocPersoMM = 700;
  Integer FTailleMinDocPersoMM = 10;
};

// Options common to every target. Assign from another class raises EInvalidCast before copying anything.
class TOptionsCible {
public:
  TOptionsCible() = default;
  virtual ~TOptionsCible() = default;
  TOptionsCible(const TOptionsCible&) = delete;
  TOptionsCible& operator=(const TOptionsCible&) = delete;

  TMarges& MargesNonImprimable() { return FMargesNonImprimable; }
  const TMarges& MargesNonImprimable() const { return FMargesNonImprimable; }
  bool GetUnDocumentParRessource() const { return FUnDocumentParRessource; }
  void SetUnDocumentParRessource(bool AValeur) { FUnDocumentParRessource = AValeur; }
  bool GetDeclencherAlerteCible() const { return FDeclencherAlerteCible; }
  void SetDeclencherAlerteCible(bool AValeur) { FDeclencherAlerteCible = AValeur; }
  Integer GetLimiteAlerteCible() const { return FLimiteAlerteCible; }
  void SetLimiteAlerteCible(Integer AValeur) { FLimiteAlerteCible = AValeur; }
  // The page range to send; ignored while there is one document per resource.
  Integer GetLimiteNumeroPremierePage() const { return FLimiteNumeroPremierePage; }
  void SetLimiteNumeroPremierePage(Integer AValeur);
  Integer GetLimiteNumeroDernierePage() const { return FLimiteNumeroDernierePage; }
  void SetLimiteNumeroDernierePage(Integer AValeur);

  void LireProps(TProprietes& AProprietes);
  void EcrireProps(TProprietes& AProprietes);
  virtual void Assign(const TOptionsCible& ASource);

protected:
  // Reads or writes the class's keys after its parent's; the options change only in sLire.
  virtual void LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode);
  // ASource as the class T, or EInvalidCast.
  template <class T>
  static const T& Source(const TOptionsCible& ASource);

private:
  TMarges FMargesNonImprimable;
  bool FUnDocumentParRessource = false;
  bool FDeclencherAlerteCible = false;
  Integer FLimiteAlerteCible = 0;
  Integer FLimiteNumeroPremierePage = 0;
  Integer FLimiteNumeroDernierePage = 0;
};

// A paper the printer offers: its name and its Windows number.
struct TypeFormatPapier {
  String Nom;
  SmallInt Numero = 0;

  friend bool operator==(const TypeFormatPapier&, const TypeFormatPapier&) = default;
};

class TOptionsCibleImprimante final : public TOptionsCible {
public:
  // Ends with CalculerMargesNonImprimable.
  TOptionsCibleImprimante();

  Integer GetNbCopies() const { return FNbCopies; }
  void SetNbCopies(Integer AValeur) { FNbCopies = AValeur; }
  // A Windows paper number (9 is A4); 0 leaves the printer's paper.
  SmallInt GetFormatPapier() const { return FFormatPapier; }
  void SetFormatPapier(SmallInt AValeur) { FFormatPapier = AValeur; }
  bool GetCopiesTriees() const { return FCopiesTriees; }
  void SetCopiesTriees(bool AValeur) { FCopiesTriees = AValeur; }
  SmallInt GetQualite() const { return FQualite; }
  void SetQualite(SmallInt AValeur) { FQualite = AValeur; }
  QList<TypeFormatPapier>& FormatPapierDisponible() { return FFormatPapierDisponible; }
  const QList<TypeFormatPapier>& FormatPapierDisponible() const { return FFormatPapierDisponible; }
  bool GetNoirEtBlanc() const { return FNoirEtBlanc; }
  void SetNoirEtBlanc(bool AValeur) { FNoirEtBlanc = AValeur; }
  bool GetLisibiliteNoirEtBlanc() const { return FLisibiliteNoirEtBlanc; }
  void SetLisibiliteNoirEtBlanc(bool AValeur) { FLisibiliteNoirEtBlanc = AValeur; }

  // From the default printer's unprintable offsets, rounded up to tenths of a millimetre; all 0 without one.
  void CalculerMargesNonImprimable();
  // Appends the source's papers to its own.
  void Assign(const TOptionsCible& ASource) override;

protected:
  void LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) override;

private:
  Integer FNbCopies = 1;
  SmallInt FFormatPapier = 0;
  bool FCopiesTriees = false;
  SmallInt FQualite = 0;
  QList<TypeFormatPapier> FFormatPapierDisponible;
  bool FNoirEtBlanc = false;
  bool FLisibiliteNoirEtBlanc = false;
};

// Targets that render pages to pictures; Assign does not copy the rendering.
class TOptionsCibleImage : public TOptionsCible {
public:
  TOptionsCibleImage();

  TRenduImage& RenduImage() { return FRenduImage; }
  const TRenduImage& RenduImage() const { return FRenduImage; }

protected:
  // Reading takes the rendering from a nested store "ImageHTML" when there is one (older layout).
  void LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) override;

private:
  TRenduImage FRenduImage;
};

// The password is never stored: "PDFMdP" is written empty and the password is asked at each run.
class TOptionsCibleAvecProtectionPDF : public TOptionsCibleImage {
public:
  bool GetPDFModifiable() const { return FPDFModifiable; }
  void SetPDFModifiable(bool AValeur) { FPDFModifiable = AValeur; }
  bool GetPDFImprimable() const { return FPDFImprimable; }
  void SetPDFImprimable(bool AValeur) { FPDFImprimable = AValeur; }
  bool GetPDFProtegeParMdp() const { return FPDFProtegeParMdp; }
  void SetPDFProtegeParMdp(bool AValeur) { FPDFProtegeParMdp = AValeur; }
  bool GetAutorisePDFImprimable() const { return FAutorisePDFImprimable; }
  void SetAutorisePDFImprimable(bool AValeur) { FAutorisePDFImprimable = AValeur; }
  String GetPDFMotDePasse() const { return FPDFMdp; }
  void SetPDFMotDePasse(const String& AValeur) { FPDFMdp = AValeur; }
  // Qt always embeds font subsets: the switch is kept for the settings only.
  bool GetInclurePolices() const { return FInclurePolices; }
  void SetInclurePolices(bool AValeur) { FInclurePolices = AValeur; }

  void Assign(const TOptionsCible& ASource) override;

protected:
  void LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) override;

private:
  bool FPDFModifiable = false;
  bool FPDFImprimable = true;
  bool FPDFProtegeParMdp = false;
  bool FAutorisePDFImprimable = true;
  String FPDFMdp;
  bool FInclurePolices = false;
};

class TOptionsCiblePDF final : public TOptionsCibleAvecProtectionPDF {
public:
  TOptionsCiblePDF();

  String GetRepertoire() const { return FRepertoire; }
  void SetRepertoire(const String& AValeur) { FRepertoire = AValeur; }
  bool GetOuvertureDossier() const { return FOuvertureDossier; }
  void SetOuvertureDossier(bool AValeur) { FOuvertureDossier = AValeur; }
  bool GetOuvertureFichier() const { return FOuvertureFichier; }
  void SetOuvertureFichier(bool AValeur) { FOuvertureFichier = AValeur; }
  bool GetConfirmationRepertoire() const { return FConfirmationRepertoire; }
  void SetConfirmationRepertoire(bool AValeur) { FConfirmationRepertoire = AValeur; }

  // Copies the rendering too, not OuvertureFichier.
  void Assign(const TOptionsCible& ASource) override;

protected:
  void LierProps(TProprietes& AProprietes, TProprietes::TypeSensLiaison AMode) override;

private:
  String FRepertoire;
  bool FOuvertureDossier = false;
  bool FOuvertureFichier = false;
  bool FConfirmationRepertoire = true;
};

class TOptionsCibleMaileva final : public TOptionsCibleImage {
public:
  TOptionsCibleMaileva();
};

// The report's options, a record.
struct TOptionsRapport {
  bool DebugTrace = false;
  bool DebugRectCanvas = false;
  TPrinterOrientation Orientation = TPrinterOrientation::poLandscape;
  String NomDuJob;
  Integer CategorieImpression = 0;
  bool AvecDate = true;
  bool AvecPage = true;
  bool AvecBase = false;
  bool AvecPhoto = false;
  Cardinal NumeroPhoto = 0;
  bool AvecNomEtablissement = true;
  String EnteteGauche;
  bool AvecPied = true;
  QStringList Pied;
  TMarges MargesPage{1.0, 1.0, 1.0, 1.0};
  TMargesHautEtBas TaillesEnteteEtPied{0.5, 0.5};
  TPoliceImpression PoliceEntete;
  TPoliceImpression PolicePied;
  TMargeVerticale MargePiedPage{0.3};
  String NomBase;
  String NomProduit;
  Integer NbRepetitionsPourMassicotage = 1;
  TGouttieres GouttieresMassicotage{1.0, 1.0};
  bool InterdireSortie = false;
  bool AvecCopyright = true;
  bool IgnorerZvMessages = false;
  bool GraphicModeAdvanced = false;
  bool GestionRectoVerso = false;

  // By orientation, portrait first.
  std::array<TypeZoom, 2> ZoomApercu{100, 100};

  TypeZoom GetZoomApercu(TPrinterOrientation AOrientation) const { return ZoomApercu[Byte(AOrientation)]; }
  void SetZoomApercu(TPrinterOrientation AOrientation, TypeZoom AZoom) { ZoomApercu[Byte(AOrientation)] = AZoom; }
  // Date, page number, or a base or establishment name that is not blank.
  bool EnTetePagePresente() const;

  void LireProps(TProprietes& AProprietes);
  void EcrireProps(TProprietes& AProprietes) const;
};

// The options of one printable, a record.
struct TOptionsImprimable {
  TOptionsImprimable();

  bool RenvoisSontDelegues = false;
  TRenduTitre RenduTitre;
  String Titre;
  TGouttieres GouttieresBlocs{1.0, 1.0};
  TMarges MargesTexte{0.04, 0.05, 0.04, 0.05};
  TPoliceImpression Police{8, 3};
  bool EstRenvoisParBloc = false;
  TypeGestionRenvoisImp GestionRenvois = TypeGestionRenvoisImp::impRenvoisAucun;
  TPoliceImpression PoliceCommentaire{8, 3};
  TMargeVerticale MargeCommentaire{0.05};
  Cardinal IdentModelePied = 0;
  Cardinal IdentModeleEnteteEtab = 0;

  // "Pied.IdentModelePied" of another kind than tvCardinal is skipped.
  void LireProps(TProprietes& AProprietes);
  void EcrireProps(TProprietes& AProprietes) const;
};
