#pragma once
// The print engine. A report (TRapport) holds printables, which register themselves, and print sources; it
// asks each printable, source by source, to fill blocks placed on pages, frames every page (header, footer,
// page numbers, copies for cutting), records the pages in the current target's documents and hands them to
// the target (printer, pictures, PDF, postal mail), which outputs them. A page is a metafile recorded in
// the target's pixels. Printables, sources and targets are interfaced objects created without automatic
// freeing: the report frees its printables and sources, a target list its targets. Main thread only; one
// generation at a time in the process.

#include "impression/documents/I_ModeleEntetePied.h"
#include "impression/documents/ImpressionDocument.h"
#include "impression/documents/Type_RefusDestinataire.h"
#include "impression/mecanisme/ImpressionBloc.h"
#include "impression/mecanisme/ImpressionUtil.h"
#include "impression/options/ImpressionOptions.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/ZvPatience.h"
#include "plateforme/Possession.h"
#include "vcl/graphiques/Metafile.h"

#include <array>
#include <memory>
#include <vector>

inline constexpr TChaineRessource ImpressionMecanisme_RS_BlocVerrouille{u"Bloc verrouillé demandé pour impression",
                                                                        u"ImpressionMecanisme_RS_BlocVerrouille"};
inline constexpr TChaineRessource ImpressionMecanisme_RS_GenerationEnCours{u"Génération en cours...",
                                                                           u"ImpressionMecanisme_RS_GenerationEnCours"};
inline constexpr TChaineRessource ImpressionMecanisme_RS_PageSansContenu_D{
    u"Impression arrêtée : la page %d ne reçoit aucun contenu.", u"ImpressionMecanisme_RS_PageSansContenu_D"};
inline constexpr TChaineRessource ImpressionMecanisme_RS_PageRepetee_D{
    u"Impression arrêtée : la page %d ne fait que répéter la précédente sans rien imprimer de plus.",
    u"ImpressionMecanisme_RS_PageRepetee_D"};
inline constexpr TChaineRessource ImpressionMecanisme_RS_CreationArchives{u"Création des archives...",
                                                                          u"ImpressionMecanisme_RS_CreationArchives"};

class TRapport;
class TSourceImprimable;

enum class TypeOptionBloc : Byte {
  obSautDePage = 0,
  obALaLigne = 1,
  obHauteurFixe = 2,
  obHauteurMinimale = 3,
  obIgnorer = 6
};
BOOST_DESCRIBE_ENUM(TypeOptionBloc, obSautDePage, obALaLigne, obHauteurFixe, obHauteurMinimale, obIgnorer)
using TypeOptionsBloc = TypeSet<TypeOptionBloc>;

// A source that stands for one recipient.
struct ISourceDestinataire : IInterface {
  static constexpr TGUID IID = TGUID::De("{73F08592-4621-4711-9FDF-5F9F83142054}");

  // Whether the output kind may be used for the recipient; the reasons when not.
  virtual bool AccepteCible(TypeCibleRapport ATypeCible, std::vector<TypeRefusDestinataire>& ARaisonsRefus) = 0;
  virtual void GetDestinataire(TypeDestinataireImpressionCourrier& ADestinataire) = 0;
  // The source that takes this one's place in the report after a run, which the report then owns; nullptr
  // for none.
  virtual TObjetInterfacable* GetSourceARestaurer() = 0;

protected:
  ~ISourceDestinataire() = default;
};

// A source with several recipients.
struct ISourceDestinataires : IInterface {
  static constexpr TGUID IID = TGUID::De("{7CF0A12C-7956-4415-A978-D69937529071}");

  virtual void GetDestinataires(TypeListeDestinataires& ADestinataires) = 0;
  virtual bool AccepteCible(TypeCibleRapport ATypeCible, std::vector<TypeRefusDestinataire>& ARaisonsRefus) = 0;

protected:
  ~ISourceDestinataires() = default;
};

// A printable that hands data to its header and footer models.
struct IImprimableInfosModele : IInterface {
  static constexpr TGUID IID = TGUID::De("{EA42BE3B-B077-43CC-B5C6-5800E58856BE}");

  virtual UInt64 GetInfosModele() = 0;

protected:
  ~IImprimableInfosModele() = default;
};

// One set of data printed by every printable that accepts it (one recipient's letter, for instance).
class TSourceImprimable : public TObjetInterfacable {
  NORVIK_CLASSE(TSourceImprimable, TObjetInterfacable);

  TSourceImprimable() : TObjetInterfacable(false), FIdSource(CreateGUID()) {}

  // The first printable starts the source on a new page.
  bool GetCommencerNouvellePage() const { return FCommencerNouvellePage; }
  void SetCommencerNouvellePage(bool AValeur) { FCommencerNouvellePage = AValeur; }
  bool GetPremierePagePaysage() const { return FPremierePagePaysage; }
  void SetPremierePagePaysage(bool AValeur) { FPremierePagePaysage = AValeur; }
  const TGUID& IdSource() const { return FIdSource; }

protected:
  ~TSourceImprimable() override = default;

private:
  bool FCommencerNouvellePage = true;
  bool FPremierePagePaysage = false;
  TGUID FIdSource;
};

// One kind of content that the report lays out. A concrete printable sets its options in its constructor
// and implements at least Imprimer and Suivant.
class TImprimable : public TObjetInterfacable {
  NORVIK_CLASSE(TImprimable, TObjetInterfacable);

  // Registers the printable in the report, which frees it.
  explicit TImprimable(TRapport& ARapport);
  // Empties the data through the concrete printable's ViderDonnees, then destroys it.
  void Free() override;

  TRapport& Rapport() const { return FRapport; }
  TOptionsImprimable& Options() { return FOptions; }
  const TOptionsImprimable& Options() const { return FOptions; }
  TSourceImprimable* SourceCourante() const { return FSourceCourante; }
  void SetSourceCourante(TSourceImprimable* ASource) { FSourceCourante = ASource; }
  bool EstAuDebut() const { return FEstAuDebut; }
  void SetEstAuDebut(bool AValeur) { FEstAuDebut = AValeur; }
  bool EnSimulation() const { return FEnSimulation; }
  void SetEnSimulation(bool AValeur) { FEnSimulation = AValeur; }

  // Fills the block with the next part of the content; true when something was printed.
  virtual bool Imprimer(TBlocImpression& ABloc, bool APremierBlocDePage) = 0;
  virtual void ChargerModeles() {}
  virtual bool ModelesAChanger();
  virtual Integer HauteurMinimaleBloc(TBlocImpression&) { return 0; }
  virtual void ImprimerRenvois(TBlocImpression&, bool /*ATousLesRenvois*/) {}
  // The whole printable area with a fixed height, by default.
  virtual TSize GetTailleBloc(bool APremierBlocDePage, bool ARenvois, TypeOptionsBloc& AOptions);
  virtual void DebuterSource();
  virtual void ViderDonnees() {}
  // Also after a failure.
  virtual void TerminerSource() {}
  // After each Imprimer, and for a skipped element.
  virtual void Suivant() = 0;
  virtual bool ContenuTermine() { return true; }
  virtual bool AvecRenvoisEnAttente() { return false; }
  virtual bool DoitImprimerRenvois();
  virtual bool AvecPiedDePage() { return true; }
  // May move the origin and shrink the area left for the blocks (below a title, for instance).
  virtual void ImprimerDebutPage(TBlocImpression&, TPoint& /*AOrigine*/, TSize& /*ATaille*/) {}
  virtual void LireOptions(TProprietes& AProprietes);
  virtual void EcrireOptions(TProprietes& AProprietes);
  virtual void TransmettreInfosModeles();
  virtual void PreparerDebutPage() {}
  // The document that page ANumeroPage belongs to (0 when simulating).
  virtual String GetNomDocument(Integer /*ANumeroPage*/) { return String(); }
  // The report's orientation when the run started.
  virtual TPrinterOrientation GetOrientation();
  // Window envelopes.
  virtual bool AvecCadreAdresse() { return false; }
  virtual bool AccepteSource(TSourceImprimable*) { return true; }

  // Content left, or footnotes pending that the report is to print: footnotes that the options never print
  // (impRenvoisAucun) or delegate leave nothing to print.
  bool ResteAImprimer();
  Integer HauteurPiedPersonnalise(TCanvas& ACanvas, Integer ADroite);
  void ImprimerPiedPersonnalise(TCanvas& ACanvas, const TRect& ARect);
  // Within the text margins; nothing when they leave no room.
  void EcrireTexteDansMarges(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TAlignment AAlignHoriz,
                             TAlignment AAlignVert, bool ACouperSiDepasse, const String& ATexteCoupure);
  TRect RectDansMarges(const TRect& ARect) const { return ReduireRectMarges(ARect, true, true); }
  // Never inverted: a side that crosses the other stops on it.
  TRect ReduireRectMarges(const TRect& ARect, bool AHorizontal, bool AVertical) const;
  // True when the printable offers IImprimableInfosModele with a value whose first 32 bits are not 0.
  bool LireInfosModele(UInt64& AInfos);

protected:
  ~TImprimable() override;

  IRef<IModeleEntetePied> FModeleEntete;
  IRef<IModeleEntetePied> FModelePied;

private:
  bool FEnSimulation = false;
  TRapport& FRapport;
  TOptionsImprimable FOptions;
  TSourceImprimable* FSourceCourante = nullptr;
  bool FEstAuDebut = false;
};

// A target that sends later, in one go, what a run archived.
struct ICibleAvecEnvoiDiffere : IInterface {
  static constexpr TGUID IID = TGUID::De("{EC70A67B-A4C2-44F3-AD1E-E60D2E8C335C}");

  virtual void EnvoyerDiffere(IProgression* AProgression) = 0;

protected:
  ~ICibleAvecEnvoiDiffere() = default;
};

// Where the pages of a report go. A concrete target makes its options (CreerOptions, once constructed) and
// outputs the pages (Lancer); one that produces pages also gives its paper, its page size, its converter
// and its pages.
class TCibleRapport : public TObjetInterfacable {
  NORVIK_CLASSE(TCibleRapport, TObjetInterfacable);

  explicit TCibleRapport(TRapport& ARapport) : TObjetInterfacable(false), FRapport(ARapport) {}

  TRapport& Rapport() const { return FRapport; }
  TOptionsCible& Options() { return *FOptions; }
  TListeDocuments& Documents() { return FDocuments; }

  // The physical paper in pixels; a concrete target also sets the report's TaillePage to its printable size.
  virtual void GetTaillePhysique(TSize& /*ATaille*/) {}
  // After the pages are released, also after a failed run.
  virtual void Terminer() {}
  virtual TSize GetTaillePage() { return {}; }
  // Records the finished page in the documents.
  virtual void DeclarerPage(Cardinal ANumeroPage);
  virtual bool AvecMargesMaileva() { return FAvecMargesMaileva; }
  virtual void LireOptions(TProprietes& AProprietes) { Options().LireProps(AProprietes); }
  virtual void EcrireOptions(TProprietes& AProprietes) { Options().EcrireProps(AProprietes); }
  // The converter of the run; screen resolution by default.
  virtual std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur();
  // A new page and its open canvas; the report owns both.
  virtual void CreerPage(std::unique_ptr<TMetafile>& /*AMetafile*/, std::unique_ptr<TMetafileCanvas>& /*ACanvas*/) {}
  // After a print dialog: the device's settings back into the options; true when the paper changed.
  virtual void LireParametresPeripherique(bool& AFormatModifie) { AFormatModifie = false; }
  // The options applied to the device, first thing of a generation.
  virtual void AppliquerParametresPeripherique() {}
  virtual void SetOrientation(TPrinterOrientation) {}
  virtual void GenererApercu();
  virtual void TerminerApercu();
  // Outputs the generated pages; the run's result.
  virtual bool Lancer() = 0;
  virtual bool GetNoirEtBlanc() { return false; }
  virtual bool GetLisibiliteNoirEtBlanc() { return false; }

  // The unprintable margins become the postal-mail ones while set.
  void SetAvecMargesMaileva(bool AValeur);
  void AppliquerMargesMaileva();

  // Makes the options; public so that Creer reaches it.
  void AfterConstruction() override;

protected:
  ~TCibleRapport() override = default;
  virtual std::unique_ptr<TOptionsCible> CreerOptions() = 0;

private:
  TRapport& FRapport;
  std::unique_ptr<TOptionsCible> FOptions;
  TListeDocuments FDocuments;
  bool FAvecMargesMaileva = false;
};

// At most one target per output kind; the list frees its targets.
class TListeCibleRapport final {
public:
  TListeCibleRapport() = default;
  TListeCibleRapport(const TListeCibleRapport&) = delete;
  TListeCibleRapport& operator=(const TListeCibleRapport&) = delete;

  void Vider();
  // Frees the target stored before under that kind, unless it is ACible itself.
  void AjouterCible(TCibleRapport* ACible, TypeCibleRapport ATypeCible);
  // nullptr for impCibleAucune and an empty kind.
  TCibleRapport* GetCibleRapport(TypeCibleRapport ATypeCible) const;

private:
  std::array<TPossede<TCibleRapport>, NombreTypesCibleRapport> FListe;
};

class TRapport {
public:
  TRapport();
  virtual ~TRapport();
  TRapport(const TRapport&) = delete;
  TRapport& operator=(const TRapport&) = delete;

  TOptionsRapport& Options() { return FOptions; }
  TReservationRectsNumeroPage& ReservationRectsNumeroPage() { return FReservationRectsNumeroPage; }
  TListeCibleRapport& ListeCibles() { return FListeCibles; }
  TImprimable* ImprimableCourant() const { return FImprimableCourant; }
  Integer NombreImprimables() const { return Integer(FImprimables.size()); }
  // From 0; nullptr past the last.
  TImprimable* GetImprimable(Integer ANum) const;
  const std::vector<TPossede<TSourceImprimable>>& SourcesImprimable() const { return FSourcesImprimable; }
  // The report owns the source from then on; its position.
  Integer AjouterSourceImprimable(TSourceImprimable* ASourceImprimable);
  void ViderSourcesImprimable();
  // Only the sources put in the filter are printed; an empty filter prints them all.
  void AjouterSourceImprimableAPrendreEnCompteDansFiltre(const TSourceImprimable& ASourceImprimableFiltre) {
    FFiltresSourcesImprimableAPrendreEnCompte << ASourceImprimableFiltre.IdSource();
  }
  void SupprimerFiltresSourceImprimables() { FFiltresSourcesImprimableAPrendreEnCompte.clear(); }

  TCibleRapport* GetCibleRapport() const { return FCibleCourante; }
  TypeCibleRapport GetTypeCibleRapport() const { return FTypeCibleCourante; }
  // The target is not owned: the caller keeps it in its target list.
  void SetCibleRapport(TCibleRapport* ACibleRapport, TypeCibleRapport ATypeCibleRapport);
  IProgression* GetProgression() const { return FProgression.Get(); }
  void SetProgression(IProgression* AProgression) { FProgression = AProgression; }

  // Generates the pages when none are held, hands them to the current target and answers its result. The
  // sources are replaced by those to restore (a source that names itself, or one already listed, stays), and
  // the pages released, whatever happens.
  bool Lancer();
  void LancerApercu();
  void LibererApercu();
  bool GetEstApercu() const { return FEstApercu; }
  // The preview's pages are then sent by Lancer as they are.
  void SetEstApercu(bool AValeur) { FEstApercu = AValeur; }
  // In the current target's options.
  void SetRangePage(Integer APremierePage, Integer ADernierePage);
  // From 1; nullptr past the last page.
  TMetafile* GetPageApercu(Integer ANum) const;
  TCanvas* GetCanvasApercu(Integer ANum) const;
  Integer NumeroDernierePage() const { return Integer(FListePages.size()); }
  Integer NombreDocumentEstime();

  virtual void GenererPages();
  // Closes the page canvases: the metafiles stay, ready for the target or the preview.
  void ValiderGenerationPage();
  void LibererPages();
  virtual bool LireOptions(TProprietes& AProprietes);
  virtual bool EcrireOptions(TProprietes& AProprietes);
  // The unprintable margin, in centimetres, that postal-mail layouts impose on every side.
  virtual double GetMargeMailevaEnCm() { return 1.3; }
  // The postal fields of a recipient; an empty record here. EExceptionImpression when they cannot be given.
  virtual TypeDestinataireMaileva GetChampsIndividuMaileva(const TypeDestinataireImpressionCourrier&,
                                                           Integer /*ACategorie*/, bool /*AAvecPays*/) {
    return {};
  }
  // A descendant that archives its runs answers true: every document is then made a PDF after the run.
  virtual bool EstImpressionArchivee() { return false; }
  // The PDF of one document of the run; for an archive, printable and protected without password.
  QByteArray GenererStreamPDFDocument(const TDocument& ADocument, bool APourArchivage);
  // The archive of the run, in batches of PDF documents of at most LimiteLotArchives bytes (one document
  // may exceed it), then the targets that send later send it.
  void GenererArchives();
  Int64 GetLimiteLotArchives() const { return FLimiteLotArchives; }
  void SetLimiteLotArchives(Int64 AValeur) { FLimiteLotArchives = AValeur; }
  // The reference device: the default printer between generations, fixed during one; nullptr without.
  const QPaintDevice* GetPrinterHandle();

  // Page building, for printables and targets.
  TSize GetTaillePage() const { return FTaillePage; }
  void SetTaillePage(TSize AValeur) { FTaillePage = AValeur; }
  // In tenths of a millimetre.
  TSize GetTaillePapier() const { return FTaillePapier; }
  void SetTaillePapier(TSize AValeur) { FTaillePapier = AValeur; }
  TPoint OriginePage() const { return FOriginePage; }
  Integer PosLigneLibreY() const { return FPosLigneLibreY; }
  // The cutting buffer's canvas while there is one, else the last page's.
  TCanvas* CanevasCourant() const;
  void NouvellePage(bool APremierePage);
  void NouvellePageBlanche();
  void SupprimerDernierePage();
  // nullptr when the block fits nowhere on the page; EExceptionImpression while a block is out.
  TBlocImpression* GetBloc(const TGouttieres* AGouttieres, TSize ATailleBloc, bool AForceAGauche);
  // AEstResteVierge gives the free positions back.
  void ReleaseBloc(TBlocImpression*& ABloc, bool AEstResteVierge);
  // The next line starts right under what the block used.
  void AppliquerBlocAdaptatif(const TBlocImpression& ABloc) { FPosLigneLibreY = ABloc.PremierPixelYLibre(); }
  static TSize DecoupageRegulier(Integer ANbBlocsX, Integer ANbBlocsY, const TGouttieres* AGouttieres, TSize ATaille);
  TSize DecoupageRegulierDeLaPage(Integer ANbBlocsX, Integer ANbBlocsY, const TGouttieres* AGouttieres) const {
    return DecoupageRegulier(ANbBlocsX, ANbBlocsY, AGouttieres, FTaillePage);
  }

  // Progress; nothing without an indicator. Progresser raises EExceptionImpressionInterruption when the
  // user asked to stop.
  void InitProgression(Cardinal AMax);
  void Progresser(Cardinal AVariation);
  void TitreInfoProgression(const String& ATexteTitre);
  // A dialog or a question of the run shows without the progress window over it.
  void AfficherProgression();
  void MasquerProgression();

protected:
  virtual void GenererPagesInterne(bool APageBlancheSeule);
  // One batch of archived documents, each with its PDF; nothing in the base report.
  virtual void ArchiverDocuments(const std::vector<std::pair<QByteArray, const TDocument*>>&) {}

private:
  friend class TImprimable;
  friend class TSimulateurNomImprimableAvantLancement;

  struct TEtatGeneration;

  void AjouterImprimable(TImprimable* AImprimable);
  void RetirerImprimable(TImprimable* AImprimable);
  // Before sources are freed: no printable keeps one as its current source.
  void OublierSourcesCourantes();
  // Counts a refused recipient in ANombreRefuses.
  bool EstSourceAcceptee(TSourceImprimable* ASource, Integer& ANombreRefuses);
  bool ImprimerSource(TSourceImprimable* ASource, TEtatGeneration& AEtat);
  void ImprimerBlocs(TImprimable& AImprimable, TEtatGeneration& AEtat, bool& AImprime);
  void AjouterPage(std::unique_ptr<TMetafile> AMetafile, std::unique_ptr<TMetafileCanvas> ACanvas);
  // The recording that the blocks draw on: the cutting buffer while there is one, else the last page.
  const TMetafile* MetafileCourant() const;
  void LibererTampon();

  // The page's frame.
  void CalculerPage();
  void ReinitialiserPositions();
  void DebuterPage();
  void TerminerPage();
  void DessinerEntete(TCanvas& ACanvas);
  void DessinerPied(TCanvas& ACanvas);
  void ReporterPageMassicotage();
  void ImprimerNumerosPages();

  TBlocImpression FBloc;
  bool FBlocEstReserve = false;
  std::unique_ptr<TMetafile> FMetafileTampon;
  std::unique_ptr<TMetafileCanvas> FCanvasTampon;
  TReservationRectsNumeroPage FReservationRectsNumeroPage;
  bool FGenerationEnCours = false;
  IRef<IProgression> FProgression;
  std::vector<TImprimable*> FImprimables;
  std::vector<TPossede<TSourceImprimable>> FSourcesImprimable;
  QList<TGUID> FFiltresSourcesImprimableAPrendreEnCompte;
  TCibleRapport* FCibleCourante = nullptr;
  TypeCibleRapport FTypeCibleCourante = TypeCibleRapport::impCibleAucune;
  TListeCibleRapport FListeCibles;
  TOptionsRapport FOptions;
  TImprimable* FImprimableCourant = nullptr;
  bool FPremierePage = false;
  std::vector<std::unique_ptr<TMetafile>> FListePages;
  std::vector<std::unique_ptr<TMetafileCanvas>> FListeCanevasPages;
  TPoint FOriginePage;
  TSize FTaillePage;
  TPoint FOriginePourNouvellePage;
  TSize FTaillePourNouvellePage;
  TSize FTaillePapier;
  Integer FHauteurReelPiedPage = 0;
  Integer FHauteurPiedDePagePersonnalise = 0;
  TPoint FPosBlocLibre;
  Integer FPosLigneLibreY = 0;
  TPoint FAnciennePosBlocLibre;
  Integer FAnciennePosLigneLibreY = -1;
  TPoint FDernierePagePosBlocLibre;
  Integer FDernierePagePosLigneLibreY = -1;
  TPrinterOrientation FSauvegardeOrientation;
  bool FEstApercu = false;
  const QPaintDevice* FPrinterHandle = nullptr;
  Int64 FLimiteLotArchives = 100'000'000;
};

// The name of the document that a printable would make for a source, before a run.
class TSimulateurNomImprimableAvantLancement final {
public:
  TSimulateurNomImprimableAvantLancement(TImprimable& AImprimable, TSourceImprimable* ASourceImprimable)
      : FImprimable(AImprimable), FSourceImprimable(ASourceImprimable) {}

  // EAbortImpressionSource (empty message) when the printable does not accept the source.
  String SimulerNomDocument();

private:
  TImprimable& FImprimable;
  TSourceImprimable* FSourceImprimable;
};
