/*
 * Runs a print job: it takes each source through the printables that accept it, cuts their content
 * into blocks placed on pages, and hands the pages to the current target. Lancer and LancerApercu
 * both reach GenererPages, whose inner loop goes from ImprimerSource to ImprimerBlocs, where
 * GetBloc and ReleaseBloc must be paired. Pages are kept as metafiles, each with a canvas until
 * ValiderGenerationPage drops the canvases. The free position, the orientation and the current
 * printable are shared by these steps, so their order matters. Guards restore or release this
 * state when an exception ends a run.
 */
#include "impression/mecanisme/ImpressionMecanisme.h"

#include "impression/imprimante/Printers.h"
#include "plateforme/ALaSortie.h"

#include <QPainter>

#include <algorithm>
#include <optional>
#include <set>

// Printables.

TImprimable::TImprimable(TRapport& ARapport) : TObjetInterfacable(false), FRapport(ARapport) {
  // A printable belongs to the report's list from its construction to its destruction; the order
  // of construction is the order of printing.
  FRapport.AjouterImprimable(this);
}

TImprimable::~TImprimable() { FRapport.RetirerImprimable(this); }

void TImprimable::Free() {
  // From the destructor the call would no longer reach the concrete printable's override.
  ViderDonnees();
  TObjetInterfacable::Free();
}

// True when a requested model is not loaded, or when a loaded one has another identifier than the
// options, which includes a model that is loaded while the options now ask for 0. A simulation
// never needs models.
bool TImprimable::ModelesAChanger() {
  if (FEnSimulation) return false;
  const Cardinal Entete = FOptions.IdentModeleEnteteEtab;
  const Cardinal Pied = FOptions.IdentModelePied;
  return (!FModeleEntete && Entete > 0) || (!FModelePied && Pied > 0) ||
         (FModeleEntete && FModeleEntete->GetIdentifiant() != Entete) ||
         (FModelePied && FModelePied->GetIdentifiant() != Pied);
}

TSize TImprimable::GetTailleBloc(bool, bool, TypeOptionsBloc& AOptions) {
  // By default one block takes the whole page, with a fixed height.
  AOptions = {TypeOptionBloc::obHauteurFixe};
  return FRapport.DecoupageRegulierDeLaPage(1, 1, nullptr);
}

void TImprimable::DebuterSource() {
  FRapport.InitProgression(0);
  ViderDonnees();
  if (!FEnSimulation && ModelesAChanger()) {
    // Both models are dropped even if only one has changed, because ChargerModeles is called for
    // the pair.
    FModeleEntete = nullptr;
    FModelePied = nullptr;
    ChargerModeles();
  }
}

bool TImprimable::DoitImprimerRenvois() {
  using enum TypeGestionRenvoisImp;
  if (!AvecRenvoisEnAttente() || FOptions.RenvoisSontDelegues) return false;
  // These two modes print as soon as something is waiting. The remaining modes, except
  // impRenvoisAucun, hold the renvois back until the content is finished.
  if (FOptions.GestionRenvois == impRenvoisSousBloc || FOptions.GestionRenvois == impRenvoisApresPage) return true;
  return ContenuTermine() && FOptions.GestionRenvois != impRenvoisAucun;
}

void TImprimable::LireOptions(TProprietes& AProprietes) {
  FOptions.LireProps(*AProprietes.GetAvecException(u"OptionsImprimable"_s).EnProprietes());
}

void TImprimable::EcrireOptions(TProprietes& AProprietes) {
  auto Sous = std::make_shared<TProprietes>();
  FOptions.EcrireProps(*Sous);
  AProprietes.Ajouter(u"OptionsImprimable"_s, TProprietes::TypeValeurProp::DepuisProprietes(std::move(Sous)));
}

void TImprimable::TransmettreInfosModeles() {
  UInt64 Infos = 0;
  if (!LireInfosModele(Infos)) return;
  if (FModeleEntete) FModeleEntete->AffecterInfos(Infos);
  if (FModelePied) FModelePied->AffecterInfos(Infos);
}

// The orientation saved at the start of the generation is returned, not the one in the options,
// since NouvellePage changes that one during the run.
TPrinterOrientation TImprimable::GetOrientation() { return FRapport.FSauvegardeOrientation; }

// This is the loop condition of ImprimerBlocs, so content alone does not end a source: renvois
// that are still due keep it going.
bool TImprimable::ResteAImprimer() { return !ContenuTermine() || DoitImprimerRenvois(); }

Integer TImprimable::HauteurPiedPersonnalise(TCanvas& ACanvas, Integer ADroite) {
  return FModelePied ? FModelePied->GetHauteur(ACanvas, ADroite) : 0;
}

void TImprimable::ImprimerPiedPersonnalise(TCanvas& ACanvas, const TRect& ARect) {
  if (FModelePied) FModelePied->Dessiner(ACanvas, ARect, true, false, 0);
}

void TImprimable::EcrireTexteDansMarges(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                                        TAlignment AAlignHoriz, TAlignment AAlignVert, bool ACouperSiDepasse,
                                        const String& ATexteCoupure) {
  const TRect Zone = RectDansMarges(ARect);
  if (Zone.Left < Zone.Right && Zone.Top < Zone.Bottom)
    TDessinImp::EcrireTexte(ACanvas, Zone, ATexte, AAlignHoriz, AAlignVert, ACouperSiDepasse, ATexteCoupure);
}

TRect TImprimable::ReduireRectMarges(const TRect& ARect, bool AHorizontal, bool AVertical) const {
  const TMarges& Marges = FOptions.MargesTexte;
  TRect Resultat = ARect;
  if (AHorizontal) {
    Resultat.Right -= Marges.GetDroiteEnPixels();
    Resultat.Left += Marges.GetGaucheEnPixels();
    // Margins wider than the rectangle give an empty one at the moved left edge, never a reversed
    // one. With edges 100 and 150 and margins of 30 and 40, left becomes 130, right 110, and right
    // is then set to 130.
    if (Resultat.Right < Resultat.Left) Resultat.Right = Resultat.Left;
  }
  if (AVertical) {
    Resultat.Top += Marges.GetHautEnPixels();
    Resultat.Bottom -= Marges.GetBasEnPixels();
    if (Resultat.Bottom < Resultat.Top) Resultat.Bottom = Resultat.Top;
  }
  return Resultat;
}

bool TImprimable::LireInfosModele(UInt64& AInfos) {
  AInfos = 0;
  IRef<IImprimableInfosModele> Infos;
  if (Supports(CommeInterface(), Infos)) AInfos = Infos->GetInfosModele();
  // Only the part of the value that fits a Cardinal decides whether there is anything to pass on
  // to the models.
  return Cardinal(AInfos) != 0;
}

// Targets.

void TCibleRapport::AfterConstruction() {
  // CreerOptions is virtual: called from the constructor, it would not reach the override of the
  // concrete target.
  FOptions = CreerOptions();
  // A descendant's constructor may have asked for the postal-mail margins before the options existed.
  if (AvecMargesMaileva()) AppliquerMargesMaileva();
  TObjetInterfacable::AfterConstruction();
}

// Records the page under the document name that the current printable gives for it, with its
// orientation and recipients. Without a printable the name is empty, and without a source the
// identifier is null.
void TCibleRapport::DeclarerPage(Cardinal ANumeroPage) {
  TImprimable* const Imprimable = FRapport.ImprimableCourant();
  const String Nom = Imprimable ? Imprimable->GetNomDocument(Integer(ANumeroPage)) : String();
  TSourceImprimable* const Source = Imprimable ? Imprimable->SourceCourante() : nullptr;
  TypeListeDestinataires Destinataires;
  IRef<ISourceDestinataires> Plusieurs;
  IRef<ISourceDestinataire> Un;
  // The interface for several recipients is tried first, so a source that offers both gives its
  // full list. A source that offers neither leaves the list empty.
  if (Source && Supports(Source->CommeInterface(), Plusieurs)) {
    Plusieurs->GetDestinataires(Destinataires);
  } else if (Source && Supports(Source->CommeInterface(), Un)) {
    TypeDestinataireImpressionCourrier Destinataire;
    Un->GetDestinataire(Destinataire);
    Destinataires.Ajouter(Destinataire);
  }
  FDocuments.AjouterPage(Nom, Integer(ANumeroPage), FRapport.Options().Orientation,
                         Imprimable && Imprimable->AvecCadreAdresse(), Destinataires,
                         Source ? Source->IdSource() : TGUID());
}

std::unique_ptr<TConvertisseurUnitesImp> TCibleRapport::CreerConvertisseur() {
  return std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcEcran);
}

void TCibleRapport::GenererApercu() { FRapport.GenererPages(); }

void TCibleRapport::TerminerApercu() { FRapport.LibererPages(); }

void TCibleRapport::SetAvecMargesMaileva(bool AValeur) {
  FAvecMargesMaileva = AValeur;
  if (AvecMargesMaileva()) AppliquerMargesMaileva();
}

void TCibleRapport::AppliquerMargesMaileva() {
  // During construction the options may not exist yet; AfterConstruction calls this again once
  // they do.
  if (!FOptions) return;
  TMarges& Marges = FOptions->MargesNonImprimable();
  const double Marge = FRapport.GetMargeMailevaEnCm();
  // The margin is in centimetres, so the unit is set before the four values.
  Marges.SetUnite(TypeUniteImp::impCentimetre);
  Marges.SetHaut(Marge);
  Marges.SetBas(Marge);
  Marges.SetGauche(Marge);
  Marges.SetDroite(Marge);
}

void TListeCibleRapport::Vider() {
  for (TPossede<TCibleRapport>& Cible : FListe)
    Cible = nullptr;
}

void TListeCibleRapport::AjouterCible(TCibleRapport* ACible, TypeCibleRapport ATypeCible) {
  TPossede<TCibleRapport>& Place = FListe[Byte(ATypeCible)];
  // The slot already owns this target, and a second owner must not be made for the same object.
  if (Place.Get() == ACible) return;
  Place = TPossede<TCibleRapport>(ACible);
}

TCibleRapport* TListeCibleRapport::GetCibleRapport(TypeCibleRapport ATypeCible) const {
  if (ATypeCible == TypeCibleRapport::impCibleAucune) return nullptr;
  return FListe[Byte(ATypeCible)].Get();
}

// The report.

// The flags of one generation, shared by all its sources.
struct TRapport::TEtatGeneration {
  // The block now reserved, or nullptr between two blocks.
  TBlocImpression* Bloc = nullptr;
  // Whether the last block handled was kept; with PageVierge it tells if the current page must be
  // removed.
  bool BlocImprime = true;
  // True until a block has been kept on the current page.
  bool PageVierge = true;
  // True while blocks are sized and filled for renvois instead of content.
  bool ModeRenvois = false;
  // The last page stayed empty and was removed, so the page now at the end of the list was already
  // finished and must not be finished again.
  bool PageRetiree = false;
  // A set, so that sources stopped for the same reason give one message.
  std::set<String> MessagesRefus;
  Integer NombreRefuses = 0;
};

TRapport::TRapport() : FSauvegardeOrientation(FOptions.Orientation) {}

TRapport::~TRapport() {
  // The printables must forget the sources before these are destroyed below.
  OublierSourcesCourantes();
  // A printable leaves the list when it goes.
  for (TImprimable* Imprimable : std::vector<TImprimable*>(FImprimables))
    Imprimable->Free();
  FSourcesImprimable.clear();
  // The canvases go before the metafiles they draw into.
  FListeCanevasPages.clear();
  FListePages.clear();
  SetConvertisseurUnitesCourant(nullptr);
  LibererTampon();
}

TImprimable* TRapport::GetImprimable(Integer ANum) const {
  return ANum >= 0 && ANum < NombreImprimables() ? FImprimables[ANum] : nullptr;
}

void TRapport::ViderSourcesImprimable() {
  OublierSourcesCourantes();
  FSourcesImprimable.clear();
}

void TRapport::OublierSourcesCourantes() {
  for (TImprimable* Imprimable : FImprimables)
    Imprimable->SetSourceCourante(nullptr);
}

Integer TRapport::AjouterSourceImprimable(TSourceImprimable* ASourceImprimable) {
  FSourcesImprimable.emplace_back(ASourceImprimable);
  return Integer(FSourcesImprimable.size()) - 1;
}

void TRapport::SetCibleRapport(TCibleRapport* ACibleRapport, TypeCibleRapport ATypeCibleRapport) {
  FCibleCourante = ACibleRapport;
  FTypeCibleCourante = ATypeCibleRapport;
}

void TRapport::AjouterImprimable(TImprimable* AImprimable) {
  if (std::find(FImprimables.begin(), FImprimables.end(), AImprimable) == FImprimables.end())
    FImprimables.push_back(AImprimable);
}

void TRapport::RetirerImprimable(TImprimable* AImprimable) {
  std::erase(FImprimables, AImprimable);
  // Otherwise the report would keep a pointer to a destroyed printable.
  if (FImprimableCourant == AImprimable) FImprimableCourant = nullptr;
}

// Collects the replacement sources, generates the pages if there are none yet, runs the target,
// puts the replacements in the list and then makes the archives. The pages are released last, when
// Liberation leaves scope, because the archives are drawn from them.
bool TRapport::Lancer() {
  // Every page asks for the printers: CUPS is asked once for the whole job.
  const TListeImprimantesFigee ImprimantesDuTravail;
  // Not owned: a replacement may be a source of the list itself, which then stays.
  std::vector<TSourceImprimable*> ARestaurer;
  const auto EstListee = [this](const TSourceImprimable* ASource) {
    return std::any_of(FSourcesImprimable.begin(), FSourcesImprimable.end(),
                       [ASource](const TPossede<TSourceImprimable>& A) { return A.Get() == ASource; });
  };
  // Until the collection is complete nobody owns the replacements, so an exception must free them,
  // except those that the source list already owns.
  TALaSortie AbandonCollecte([&] {
    for (TSourceImprimable* Source : ARestaurer)
      if (!EstListee(Source)) Source->Free();
  });
  for (const TPossede<TSourceImprimable>& Source : FSourcesImprimable) {
    IRef<ISourceDestinataire> Destinataire;
    if (!Supports(Source->CommeInterface(), Destinataire)) continue;
    TObjetInterfacable* const Objet = Destinataire->GetSourceARestaurer();
    auto* const Remplacante = dynamic_cast<TSourceImprimable*>(Objet);
    // An object that is not a source cannot go into the list and is freed. A replacement given by
    // several sources is kept once.
    if (!Remplacante) {
      if (Objet) Objet->Free();
    } else if (std::find(ARestaurer.begin(), ARestaurer.end(), Remplacante) == ARestaurer.end()) {
      ARestaurer.push_back(Remplacante);
    }
  }
  AbandonCollecte.Annuler();
  const TALaSortie Liberation([this] { LibererPages(); });
  bool Resultat = false;
  {
    // The sources are back before the archives are made, however the target's run ended.
    const TALaSortie Restauration([&] {
      // The old list is set aside before the new one is filled. Afterwards the report holds
      // exactly the sources in ARestaurer, in that order; the others are destroyed with Anciennes.
      std::vector<TPossede<TSourceImprimable>> Anciennes = std::move(FSourcesImprimable);
      FSourcesImprimable.clear();
      OublierSourcesCourantes();
      for (TSourceImprimable* Source : ARestaurer) {
        const auto Gardee = std::find_if(Anciennes.begin(), Anciennes.end(),
                                         [Source](const TPossede<TSourceImprimable>& A) { return A.Get() == Source; });
        // A source that was already in the old list is detached from it, or it would be destroyed
        // with Anciennes while the new list holds it.
        AjouterSourceImprimable(Gardee != Anciennes.end() ? Gardee->Detacher() : Source);
      }
    });
    // Pages that are already there, for example from a preview, are used again as they are.
    if (FListePages.empty() && FTypeCibleCourante != TypeCibleRapport::impCibleICAL &&
        FTypeCibleCourante != TypeCibleRapport::impCiblePublication) {
      GenererPages();
      ValiderGenerationPage();
    }
    Resultat = FCibleCourante->Lancer();
  }
  // Nothing is archived when the target reports that the run did not succeed.
  if (Resultat && EstImpressionArchivee()) {
    if (FProgression) {
      TZvPatienceOptions Options = FProgression->GetOptions();
      Options.Include(TZvPatienceOption::ZVPOChiffreProgression);
      FProgression->SetOptions(Options);
    }
    TitreInfoProgression(ImpressionMecanisme_RS_CreationArchives);
    GenererArchives();
  }
  return Resultat;
}

void TRapport::LancerApercu() {
  const TListeImprimantesFigee ImprimantesDuTravail;
  // While this flag is set, EstSourceAcceptee lets every source through, whatever its recipients
  // accept.
  FEstApercu = true;
  FCibleCourante->GenererApercu();
  ValiderGenerationPage();
}

void TRapport::LibererApercu() {
  FEstApercu = false;
  FCibleCourante->TerminerApercu();
}

void TRapport::SetRangePage(Integer APremierePage, Integer ADernierePage) {
  FCibleCourante->Options().SetLimiteNumeroPremierePage(APremierePage);
  FCibleCourante->Options().SetLimiteNumeroDernierePage(ADernierePage);
}

TMetafile* TRapport::GetPageApercu(Integer ANum) const {
  // Page numbers start at 1 and list positions at 0; a number out of range gives nullptr.
  return ANum >= 1 && ANum <= NumeroDernierePage() ? FListePages[ANum - 1].get() : nullptr;
}

TCanvas* TRapport::GetCanvasApercu(Integer ANum) const {
  return ANum >= 1 && ANum <= Integer(FListeCanevasPages.size()) ? FListeCanevasPages[ANum - 1].get() : nullptr;
}

// Counts the different document names that a run would give, by simulating each accepted pair of
// source and printable. Three pairs named A, B and A count as two documents. With neither filters
// nor sources, it returns the number of printables.
Integer TRapport::NombreDocumentEstime() {
  std::vector<TSourceImprimable*> Sources;
  if (FFiltresSourcesImprimableAPrendreEnCompte.isEmpty()) {
    if (FSourcesImprimable.empty()) return NombreImprimables();
    for (const TPossede<TSourceImprimable>& Source : FSourcesImprimable)
      Sources.push_back(Source.Get());
  } else {
    for (const TGUID& Id : FFiltresSourcesImprimableAPrendreEnCompte) {
      const auto Trouvee = std::find_if(FSourcesImprimable.begin(), FSourcesImprimable.end(),
                                        [&](const TPossede<TSourceImprimable>& S) { return S->IdSource() == Id; });
      if (Trouvee != FSourcesImprimable.end()) Sources.push_back(Trouvee->Get());
    }
  }
  std::set<String> Noms;
  for (TSourceImprimable* Source : Sources)
    for (TImprimable* Imprimable : FImprimables)
      if (Imprimable->AccepteSource(Source))
        Noms.insert(TSimulateurNomImprimableAvantLancement(*Imprimable, Source).SimulerNomDocument());
  return Integer(Noms.size());
}

void TRapport::GenererPages() {
  FCibleCourante->AppliquerParametresPeripherique();
  SetConvertisseurUnitesCourant(FCibleCourante->CreerConvertisseur());
  // The printer handle is refreshed just before the flag below is set; from then on
  // GetPrinterHandle returns this same handle, so the whole generation works with one printer.
  GetPrinterHandle();
  FGenerationEnCours = true;
  const TALaSortie FinGeneration([this] { FGenerationEnCours = false; });
  // A failed generation leaves no partial pages behind; Annuler keeps them when all went well.
  TALaSortie Echec([this] {
    LibererPages();
    SetConvertisseurUnitesCourant(nullptr);
  });
  GenererPagesInterne(false);
  Echec.Annuler();
}

void TRapport::ValiderGenerationPage() { FListeCanevasPages.clear(); }

void TRapport::LibererPages() {
  // Besides the pages, this ends the target's work and empties its document list, so anything that
  // reads the documents, such as GenererArchives, must come before it.
  FListeCanevasPages.clear();
  FListePages.clear();
  LibererTampon();
  SetConvertisseurUnitesCourant(nullptr);
  if (FCibleCourante) {
    FCibleCourante->Terminer();
    FCibleCourante->Documents().Clear();
  }
  FImprimableCourant = nullptr;
}

const QPaintDevice* TRapport::GetPrinterHandle() {
  if (!FGenerationEnCours) FPrinterHandle = TConvertisseurUnitesImp::GetPrinterHandle();
  return FPrinterHandle;
}

bool TRapport::LireOptions(TProprietes& AProprietes) {
  FOptions.LireProps(*AProprietes.GetAvecException(u"OptionsRapport"_s).EnProprietes());
  for (Integer I = 0; I < NombreImprimables(); ++I)
    FImprimables[I]->LireOptions(
        *AProprietes.GetAvecException(u"Imprimable"_s + QString::number(I + 1)).EnProprietes());
  return true;
}

bool TRapport::EcrireOptions(TProprietes& AProprietes) {
  try {
    auto Options = std::make_shared<TProprietes>();
    FOptions.EcrireProps(*Options);
    AProprietes.Ajouter(u"OptionsRapport"_s, TProprietes::TypeValeurProp::DepuisProprietes(std::move(Options)));
    for (Integer I = 0; I < NombreImprimables(); ++I) {
      auto Sous = std::make_shared<TProprietes>();
      FImprimables[I]->EcrireOptions(*Sous);
      AProprietes.Ajouter(u"Imprimable"_s + QString::number(I + 1),
                          TProprietes::TypeValeurProp::DepuisProprietes(std::move(Sous)));
    }
    return true;
  } catch (const Exception&) {
    // A failure becomes a false result, and AProprietes may then already contain part of the
    // options.
    return false;
  }
}

const TMetafile* TRapport::MetafileCourant() const {
  // While a buffer canvas exists, drawing goes to the buffer and not to the last page;
  // CanevasCourant follows the same rule, so that the two always match.
  if (FCanvasTampon) return FMetafileTampon.get();
  return FListePages.empty() ? nullptr : FListePages.back().get();
}

TCanvas* TRapport::CanevasCourant() const {
  if (FCanvasTampon) return FCanvasTampon.get();
  return FListeCanevasPages.empty() ? nullptr : FListeCanevasPages.back().get();
}

void TRapport::AjouterPage(std::unique_ptr<TMetafile> AMetafile, std::unique_ptr<TMetafileCanvas> ACanvas) {
  FListePages.push_back(std::move(AMetafile));
  FListeCanevasPages.push_back(std::move(ACanvas));
}

void TRapport::NouvellePage(bool APremierePage) {
  FPremierePage = APremierePage;
  bool OrientationChangee = false;
  if (FImprimableCourant) {
    // At the start of a printable the previous page has already been finished by ImprimerSource,
    // so it is not finished a second time here.
    if (!FListePages.empty() && !FImprimableCourant->EstAuDebut()) TerminerPage();
    const TPrinterOrientation Orientation = FImprimableCourant->GetOrientation();
    OrientationChangee = Orientation != FOptions.Orientation;
    FOptions.Orientation = Orientation;
    // The orientation goes to the options and the target before CreerPage, which may size the page
    // from it.
    FCibleCourante->SetOrientation(Orientation);
  }
  std::unique_ptr<TMetafile> Metafile;
  std::unique_ptr<TMetafileCanvas> Canvas;
  FCibleCourante->CreerPage(Metafile, Canvas);
  AjouterPage(std::move(Metafile), std::move(Canvas));
  // The free position is kept as it was before this page, so that SupprimerDernierePage can return
  // to it.
  FDernierePagePosBlocLibre = FPosBlocLibre;
  FDernierePagePosLigneLibreY = FPosLigneLibreY;
  // The page layout is worked out again only for a new orientation or a printable that starts;
  // following pages keep the one they have.
  if (OrientationChangee || (FImprimableCourant && FImprimableCourant->EstAuDebut())) CalculerPage();
  // The very first page is started by ImprimerSource itself, after its own call to CalculerPage.
  if (FListePages.size() >= 2) DebuterPage();
}

void TRapport::NouvellePageBlanche() {
  if (!FListePages.empty()) TerminerPage();
  std::unique_ptr<TMetafile> Metafile;
  std::unique_ptr<TMetafileCanvas> Canvas;
  FCibleCourante->CreerPage(Metafile, Canvas);
  AjouterPage(std::move(Metafile), std::move(Canvas));
}

void TRapport::SupprimerDernierePage() {
  if (FListePages.empty()) return;
  // Once ValiderGenerationPage has dropped the canvases the two lists differ in length, and there
  // is no canvas left to remove.
  if (FListeCanevasPages.size() == FListePages.size()) FListeCanevasPages.pop_back();
  FListePages.pop_back();
  // -1 marks that no position was saved.
  if (FDernierePagePosLigneLibreY != -1) {
    FPosBlocLibre = FDernierePagePosBlocLibre;
    FPosLigneLibreY = FDernierePagePosLigneLibreY;
  }
}

// Looks for room to the right of the last block, then at the start of a new row, and returns
// nullptr if the block fits in neither. In a zone 1000 wide with a gutter of 20, blocks of 490 go
// at 0 and 510; the third would start at 1020 and so opens a new row.
TBlocImpression* TRapport::GetBloc(const TGouttieres* AGouttieres, TSize ATailleBloc, bool AForceAGauche) {
  // There is a single block object, so the previous one must be released first.
  if (FBlocEstReserve) throw EExceptionImpression(ImpressionMecanisme_RS_BlocVerrouille);
  FAnciennePosBlocLibre = FPosBlocLibre;
  FAnciennePosLigneLibreY = FPosLigneLibreY;
  const Integer GouttiereX = AGouttieres ? AGouttieres->GetHorizontalEnPixels() : 0;
  const Integer GouttiereY = AGouttieres ? AGouttieres->GetVerticalEnPixels() : 0;
  const Integer DroiteZone = FOriginePage.X + FTaillePage.cx;
  const Integer BasZone = FOriginePage.Y + FTaillePage.cy;
  TRect Candidat;
  // The gutter separates blocks, so none is added at the edge of the page.
  Candidat.Left = FPosBlocLibre.X + (FPosBlocLibre.X > FOriginePage.X ? GouttiereX : 0);
  Candidat.Top = FPosBlocLibre.Y + (FPosBlocLibre.Y > FOriginePage.Y ? GouttiereY : 0);
  Candidat.Right = Candidat.Left + ATailleBloc.cx;
  Candidat.Bottom = Candidat.Top + ATailleBloc.cy;
  if (!AForceAGauche && Candidat.Right <= DroiteZone && Candidat.Bottom <= BasZone) {
    FPosBlocLibre.X = Candidat.Right;
    // A row is as high as its tallest block.
    FPosLigneLibreY = std::max(FPosLigneLibreY, Candidat.Bottom);
  } else {
    Candidat.Left = FOriginePage.X;
    Candidat.Top = FPosLigneLibreY + (FPosLigneLibreY > FOriginePage.Y ? GouttiereY : 0);
    Candidat.Right = Candidat.Left + ATailleBloc.cx;
    Candidat.Bottom = Candidat.Top + ATailleBloc.cy;
    if (Candidat.Right > DroiteZone || Candidat.Bottom > BasZone) {
      FAnciennePosLigneLibreY = -1;
      return nullptr;
    }
    // The top is stored without the gutter, because the next block of the row adds it again when
    // its own top is computed.
    FPosBlocLibre = {Candidat.Right, FPosLigneLibreY};
    FPosLigneLibreY = Candidat.Bottom;
  }
  TCanvas* const Canvas = CanevasCourant();
  // A clip left from earlier drawing must not cut this block.
  if (Canvas) Canvas->SupprimerClip();
  FBloc.Reset(Canvas, Candidat);
  FBlocEstReserve = true;
  return &FBloc;
}

void TRapport::ReleaseBloc(TBlocImpression*& ABloc, bool AEstResteVierge) {
  FBlocEstReserve = false;
  // A block that stayed empty gives its place back, so the next one is tried from the same
  // position.
  if (AEstResteVierge) {
    FPosBlocLibre = FAnciennePosBlocLibre;
    FPosLigneLibreY = FAnciennePosLigneLibreY;
  } else {
    FAnciennePosLigneLibreY = -1;
  }
  ABloc = nullptr;
}

TSize TRapport::DecoupageRegulier(Integer ANbBlocsX, Integer ANbBlocsY, const TGouttieres* AGouttieres, TSize ATaille) {
  const Integer GouttiereX = AGouttieres ? AGouttieres->GetHorizontalEnPixels() : 0;
  const Integer GouttiereY = AGouttieres ? AGouttieres->GetVerticalEnPixels() : 0;
  // Gutters lie between blocks, one fewer than the blocks: 1000 wide with 2 blocks and a gutter of
  // 20 gives (1000 - 20) / 2 = 490. The division drops the remainder, so the blocks never exceed
  // the size. Both counts must be at least 1.
  return {(ATaille.cx - (ANbBlocsX - 1) * GouttiereX) / ANbBlocsX,
          (ATaille.cy - (ANbBlocsY - 1) * GouttiereY) / ANbBlocsY};
}

void TRapport::InitProgression(Cardinal AMax) {
  if (!FProgression) return;
  FProgression->SetValeurMin(0);
  FProgression->SetValeur(0);
  FProgression->SetValeurMax(Integer(AMax));
}

void TRapport::Progresser(Cardinal AVariation) {
  if (!FProgression) return;
  // Interruption is noticed here and leaves as an exception, so long steps must call this method
  // regularly to be stoppable.
  if (FProgression->Interrompu()) throw EExceptionImpressionInterruption();
  FProgression->Avancer(Integer(AVariation));
}

void TRapport::TitreInfoProgression(const String& ATexteTitre) {
  if (FProgression) FProgression->SetChangeTitre(ATexteTitre);
}

void TRapport::AfficherProgression() {
  if (FProgression) FProgression->Afficher();
}

void TRapport::MasquerProgression() {
  if (FProgression) FProgression->Masquer();
}

void TRapport::GenererPagesInterne(bool APageBlancheSeule) {
  // A blank page still needs the models of the first printable before its layout is computed.
  if (APageBlancheSeule) {
    if (!FImprimables.empty()) {
      FImprimableCourant = FImprimables.front();
      if (FImprimableCourant->ModelesAChanger()) FImprimableCourant->ChargerModeles();
    }
    CalculerPage();
    NouvellePage(true);
    FImprimableCourant = nullptr;
    return;
  }
  FReservationRectsNumeroPage.Vider();
  FSauvegardeOrientation = FOptions.Orientation;
  const TSize TaillePapier = FTaillePapier;
  // Pages may change the orientation and paper size; both return to their starting values even if
  // the run fails.
  const TALaSortie Remise([&] {
    FOptions.Orientation = FSauvegardeOrientation;
    FTaillePapier = TaillePapier;
  });
  TEtatGeneration Etat;
  bool Imprime = false;
  if (FSourcesImprimable.empty()) {
    Imprime = ImprimerSource(nullptr, Etat);
  } else {
    for (const TPossede<TSourceImprimable>& Source : FSourcesImprimable) {
      if (!EstSourceAcceptee(Source.Get(), Etat.NombreRefuses) ||
          (!FFiltresSourcesImprimableAPrendreEnCompte.isEmpty() &&
           !FFiltresSourcesImprimableAPrendreEnCompte.contains(Source->IdSource())))
        continue;
      try {
        // The call must stay on the left of the operator: the other way round, sources after the
        // first printed one would be skipped.
        Imprime = ImprimerSource(Source.Get(), Etat) || Imprime;
      } catch (const EAbortImpressionSource& E) {
        // One source that gives up does not stop the others; its message is shown only if nothing
        // at all was printed.
        Etat.MessagesRefus.insert(E.Message());
      }
    }
  }
  if (Etat.Bloc) ReleaseBloc(Etat.Bloc, false);
  // When nothing was printed, the most precise reason wins: the messages of the sources first,
  // then the number of refused ones, then the absence of data.
  if (!Imprime) {
    if (!Etat.MessagesRefus.empty())
      throw EExceptionImpressionToutesSourcesIncompatibles(
          QStringList(Etat.MessagesRefus.begin(), Etat.MessagesRefus.end()));
    if (Etat.NombreRefuses > 0) throw EExceptionImpressionAucunDestinataireValide(Etat.NombreRefuses);
    throw EExceptionImpressionAucuneDonnee();
  }
  if (!FListePages.empty() && !Etat.PageRetiree && (!Etat.PageVierge || Etat.BlocImprime)) TerminerPage();
  // Page numbers are written last, since a total such as 2/5 is known only once all pages exist.
  ImprimerNumerosPages();
  FReservationRectsNumeroPage.Vider();
}

bool TRapport::EstSourceAcceptee(TSourceImprimable* ASource, Integer& ANombreRefuses) {
  if (FEstApercu) return true;
  const auto Accepte = [&](TypeCibleRapport ATypeCible) {
    std::vector<TypeRefusDestinataire> Raisons;
    IRef<ISourceDestinataire> Un;
    IRef<ISourceDestinataires> Plusieurs;
    // A source that offers neither recipient interface is accepted for any target.
    if (Supports(ASource->CommeInterface(), Un)) return Un->AccepteCible(ATypeCible, Raisons);
    if (Supports(ASource->CommeInterface(), Plusieurs)) return Plusieurs->AccepteCible(ATypeCible, Raisons);
    return true;
  };
  // No target of this system offers the e-mail options: there is no secondary output to try.
  if (Accepte(FTypeCibleCourante)) return true;
  ++ANombreRefuses;
  return false;
}

// Prints one source, or none when ASource is nullptr, with each printable that accepts it. A
// printable continues on the current page unless a new one is required, and a page it leaves empty
// is removed again.
bool TRapport::ImprimerSource(TSourceImprimable* ASource, TEtatGeneration& AEtat) {
  bool Imprime = false;
  // A copy: a printable that goes during the run leaves the list.
  const std::vector<TImprimable*> Imprimables = FImprimables;
  for (std::size_t I = 0; I < Imprimables.size(); ++I) {
    TImprimable& P = *Imprimables[I];
    if (!FListePages.empty() && !AEtat.PageRetiree) TerminerPage();
    if (!P.AccepteSource(ASource)) continue;
    FImprimableCourant = &P;
    // Set up before the source is attached and started, so TerminerSource also runs if
    // DebuterSource fails.
    const TALaSortie FinSource([&P] { P.TerminerSource(); });
    P.SetSourceCourante(ASource);
    P.DebuterSource();
    P.SetEstAuDebut(true);
    if (FListePages.empty()) {
      NouvellePage(true);
      CalculerPage();
      DebuterPage();
    } else if (!ASource || (ASource->GetCommencerNouvellePage() && I == 0) ||
               (!AEtat.PageVierge && P.GetOrientation() != FOptions.Orientation)) {
      if (AEtat.Bloc) ReleaseBloc(AEtat.Bloc, false);
      // These flags start afresh so that a page on which nothing gets printed can be recognised
      // below.
      AEtat.BlocImprime = false;
      AEtat.PageVierge = true;
      AEtat.ModeRenvois = false;
      NouvellePage(true);
    }
    if (I == 0 && ASource) ASource->SetPremierePagePaysage(P.GetOrientation() == TPrinterOrientation::poLandscape);
    ImprimerBlocs(P, AEtat, Imprime);
    AEtat.PageRetiree = !AEtat.BlocImprime && AEtat.PageVierge;
    if (AEtat.PageRetiree) {
      SupprimerDernierePage();
      if (AEtat.Bloc) ReleaseBloc(AEtat.Bloc, false);
      AEtat.BlocImprime = true;
      // The page that is last again already has content, so the next printable must not treat it
      // as blank.
      if (!FListePages.empty()) AEtat.PageVierge = false;
    }
  }
  // The next source starts on a front side.
  if (!FCibleCourante->Options().GetUnDocumentParRessource() && FOptions.GestionRectoVerso &&
      FSourcesImprimable.size() > 1 && FListePages.size() % 2 == 1)
    NouvellePageBlanche();
  return Imprime;
}

// Each turn asks the printable for a block size, reserves the block, starts a new page if it does
// not fit, prints, and releases the block. An empty block is given back, so it uses no room. The
// loop ends when ResteAImprimer has neither content nor renvois left.
void TRapport::ImprimerBlocs(TImprimable& P, TEtatGeneration& AEtat, bool& AImprime) {
  using enum TypeOptionBloc;
  const TGouttieres* const Gouttieres = &P.Options().GouttieresBlocs;
  TypeOptionsBloc Options;
  // The last page started for the rest of the content, where its drawing starts, and what the page before it
  // drew when it received no content either: a printable that prints no content on such a page and draws
  // nothing on it, or only what the page before drew (footnotes that it never clears), would have the report
  // add pages without end.
  const TMetafile* PageDeSuite = nullptr;
  // What the start of the page has already drawn lies before this offset and does not count as
  // output of the printable.
  qsizetype DebutSuite = 0;
  bool ImprimeSurSuite = false;
  std::optional<QByteArray> DessinPrecedent;
  // A fresh page for the rest of the content; its first block.
  const auto PageSuivante = [&](TSize& ATaille) {
    ReleaseBloc(AEtat.Bloc, false);
    // The check concerns a page started here that received no content. If nothing was drawn on it,
    // the run stops at once; if something was drawn, it stops only when the next such page has
    // identical drawing.
    if (PageDeSuite && PageDeSuite == MetafileCourant() && !ImprimeSurSuite) {
      const QByteArrayView Dessin = PageDeSuite->Enregistrement().sliced(DebutSuite);
      if (Dessin.isEmpty())
        throw EExceptionImpression(ImpressionMecanisme_RS_PageSansContenu_D, {NumeroDernierePage()});
      if (DessinPrecedent && *DessinPrecedent == Dessin)
        throw EExceptionImpression(ImpressionMecanisme_RS_PageRepetee_D, {NumeroDernierePage()});
      DessinPrecedent = Dessin.toByteArray();
    } else {
      DessinPrecedent.reset();
    }
    NouvellePage(false);
    PageDeSuite = MetafileCourant();
    DebutSuite = PageDeSuite ? PageDeSuite->Enregistrement().size() : 0;
    ImprimeSurSuite = false;
    AEtat.PageVierge = true;
    // The new page may open directly with renvois, and the block size asked for next depends on
    // it.
    AEtat.ModeRenvois = P.DoitImprimerRenvois();
    ATaille = P.GetTailleBloc(AEtat.PageVierge, AEtat.ModeRenvois, Options);
    AEtat.Bloc = GetBloc(Gouttieres, ATaille, Options.Contient(obALaLigne));
  };
  while (P.ResteAImprimer()) {
    TSize Taille = P.GetTailleBloc(AEtat.PageVierge, AEtat.ModeRenvois, Options);
    // An ignored element is passed over without reserving a block; Suivant must still be called or
    // the loop would stay on it.
    if (Options.Contient(obIgnorer) && !AEtat.ModeRenvois && !P.ContenuTermine()) {
      AEtat.BlocImprime = false;
      P.Suivant();
      continue;
    }
    AEtat.Bloc = GetBloc(Gouttieres, Taille, Options.Contient(obALaLigne));
    // The block was sized for content, but only renvois remain: it is given back untouched and
    // reserved again with their size.
    if (P.ContenuTermine() && AEtat.PageVierge && P.DoitImprimerRenvois()) {
      if (AEtat.Bloc) ReleaseBloc(AEtat.Bloc, true);
      AEtat.ModeRenvois = true;
      Taille = P.GetTailleBloc(AEtat.PageVierge, true, Options);
      AEtat.Bloc = GetBloc(Gouttieres, Taille, Options.Contient(obALaLigne));
    } else if (!AEtat.PageVierge && (!AEtat.Bloc || Options.Contient(obSautDePage))) {
      PageSuivante(Taille);
    }
    // The requested size did not fit even a fresh position, so the block falls back to the size of
    // the whole page.
    if (!AEtat.Bloc) {
      Taille = DecoupageRegulierDeLaPage(1, 1, Gouttieres);
      AEtat.Bloc = GetBloc(Gouttieres, Taille, Options.Contient(obALaLigne));
    }
    if (AEtat.Bloc && AEtat.Bloc->Canvas()) AEtat.Bloc->Canvas()->Font().SetName(P.Options().Police.GetNom());
    // The test is for this option alone; combined with another, the minimum height is not checked.
    if (AEtat.Bloc && Options == TypeOptionsBloc{obHauteurMinimale} && !AEtat.PageVierge &&
        P.HauteurMinimaleBloc(*AEtat.Bloc) > Taille.cy)
      PageSuivante(Taille);
    // The change of page just above may have found no room for its block; the next turn asks
    // again, with the whole page as last resort.
    if (!AEtat.Bloc) continue;
    if (AEtat.ModeRenvois) {
      P.ImprimerRenvois(*AEtat.Bloc, !P.Options().EstRenvoisParBloc);
      AEtat.BlocImprime = true;
    } else if (P.ContenuTermine()) {
      // Content is finished and renvois wait for a blank page: the empty blocks use up the room
      // until none fits, and PageSuivante then switches to renvois.
      AEtat.BlocImprime = true;
    } else {
      try {
        AEtat.BlocImprime = P.Imprimer(*AEtat.Bloc, AEtat.PageVierge);
      } catch (const EExceptionImpressionErreur&) {
        // A printing error costs only this element: its place is given back and Suivant moves past
        // it.
        AEtat.BlocImprime = false;
      }
      ImprimeSurSuite = ImprimeSurSuite || AEtat.BlocImprime;
      P.Suivant();
    }
    // From here on, NouvellePage finishes the previous page itself.
    P.SetEstAuDebut(false);
    if (AEtat.BlocImprime) {
      AImprime = true;
      AEtat.PageVierge = false;
      // The height is adapted before the release, while the block is still reserved.
      if (!Options.Contient(obHauteurFixe)) AppliquerBlocAdaptatif(*AEtat.Bloc);
      ReleaseBloc(AEtat.Bloc, false);
    } else {
      ReleaseBloc(AEtat.Bloc, true);
    }
  }
}

String TSimulateurNomImprimableAvantLancement::SimulerNomDocument() {
  // A converter already in use is left alone; a temporary one is installed, and removed
  // afterwards, only when there is none.
  const bool AvecConvertisseur = ConvertisseurUnitesCourant() == nullptr;
  if (AvecConvertisseur)
    SetConvertisseurUnitesCourant(
        std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcImprimante));
  // In simulation ModelesAChanger answers false, so DebuterSource prepares the source without
  // loading any model.
  FImprimable.SetEnSimulation(true);
  const TALaSortie Nettoyage([&] {
    FImprimable.SetEnSimulation(false);
    if (AvecConvertisseur) SetConvertisseurUnitesCourant(nullptr);
    FImprimable.SetSourceCourante(nullptr);
    FImprimable.TerminerSource();
  });
  // The caller is expected to have checked acceptance, as NombreDocumentEstime does; a refused
  // source raises an exception after the clean-up above is in place.
  if (!FImprimable.AccepteSource(FSourceImprimable)) throw EAbortImpressionSource(String());
  FImprimable.SetSourceCourante(FSourceImprimable);
  FImprimable.DebuterSource();
  // No page exists yet, so the name is asked for page 0, where real pages start at 1.
  return FImprimable.GetNomDocument(0);
}
