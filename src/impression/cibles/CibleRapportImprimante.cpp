/*
 * Prints a report's pages through Qt and keeps three things in step: the printer's settings, the
 * target's options and the paper size known to the report. AppliquerParametresPeripherique saves
 * the settings before changing them, and Terminer puts them back. Lancer generates the pages if
 * there are none, works out the range, asks for confirmation, then has ImprimerDocument replay the
 * recorded pages on a painter. Pages are recorded in printer pixels at the size of the printable
 * area, so they are replayed without scaling.
 */
#include "impression/cibles/CibleRapportImprimante.h"

#include "impression/imprimante/Utilitaire_GestionImprimante.h"
#include "plateforme/ALaSortie.h"
#include "application/I_MessageSimple.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cmath>

namespace {

// The Windows paper number, in the same numbering as QPageSize::windowsId, which fills the list of
// papers.
constexpr SmallInt PapierA4 = 9;

// The printer of the printer object; nullptr when there is none.
QPrinter* ImprimanteCourante() {
  // An EPrinter means that no printer is available; turned into nullptr, it lets callers fall back
  // with a simple test. The printer stays the property of the printer object.
  try {
    return &Printer().Imprimante();
  } catch (const EPrinter&) {
    return nullptr;
  }
}

TPrinterOrientation OrientationDe(const QPrinter& AImprimante) {
  return AImprimante.pageLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                          : TPrinterOrientation::poPortrait;
}

void Orienter(QPrinter& AImprimante, TPrinterOrientation AOrientation) {
  AImprimante.setPageOrientation(AOrientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait);
}

}  // namespace

void TCibleRapportImprimante::AfterConstruction() {
  TCibleRapport::AfterConstruction();
  GetOptionsImprimante().CalculerMargesNonImprimable();
}

void TCibleRapportImprimante::GetTaillePhysique(TSize& ATaille) {
  // Two sizes are handled here: the report receives the printable area, ATaille the whole sheet.
  // Without a printer ATaille is left as the caller set it.
  Rapport().SetTaillePage(GetTaillePage());
  if (const QPrinter* const Imprimante = ImprimanteCourante()) {
    const QRect Papier = Imprimante->pageLayout().fullRectPixels(Imprimante->resolution());
    ATaille = {Papier.width(), Papier.height()};
  }
}

TSize TCibleRapportImprimante::GetTaillePage() {
  const QPrinter* const Imprimante = ImprimanteCourante();
  return Imprimante ? TSize{Imprimante->width(), Imprimante->height()} : TSize{};
}

std::unique_ptr<TConvertisseurUnitesImp> TCibleRapportImprimante::CreerConvertisseur() {
  return std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcImprimante,
                                                   Rapport().GetPrinterHandle());
}

void TCibleRapportImprimante::CreerPage(std::unique_ptr<TMetafile>& AMetafile,
                                        std::unique_ptr<TMetafileCanvas>& ACanvas) {
  const TSize Taille = GetTaillePage();
  AMetafile = std::make_unique<TMetafile>();
  // The same pixels as the printable area, since ImprimerDocument replays the page in a rectangle
  // of exactly this size.
  AMetafile->SetSize(Taille.cx, Taille.cy);
  ACanvas = std::make_unique<TMetafileCanvas>(*AMetafile);
  if (const QPrinter* const Imprimante = ImprimanteCourante())
    TDessinImp::AdapterResolutionFont(Imprimante->resolution(), ACanvas->Font());
}

void TCibleRapportImprimante::LireParametresPeripherique(bool& AFormatModifie) {
  AFormatModifie = false;
  TOptionsCibleImprimante& O = GetOptionsImprimante();
  QPrinter* Handle = nullptr;
  TypeModeImprimante Mode;
  if (TUtilitaireGestionImprimante::GetPrinterHandle(Handle) &&
      TUtilitaireGestionImprimante::GetDevMode(Handle, Mode)) {
    O.SetNbCopies(Mode.NbCopies);
    O.SetQualite(Mode.Qualite);
    O.SetCopiesTriees(Mode.CopiesTriees);
    // Compared before the option is overwritten, or the difference would be lost: a printer on
    // paper 8 with the option at 9 gives true. A later replacement by ChoisirFormatPapier is not
    // reported here.
    AFormatModifie = Mode.FormatPapier != O.GetFormatPapier();
    O.SetFormatPapier(Mode.FormatPapier);
  }
  // The list has to be filled first, as the stored paper is then checked against it.
  RemplirFormatsPapier(O.FormatPapierDisponible());
  ChoisirFormatPapier();
  if (const QPrinter* const Imprimante = ImprimanteCourante()) {
    SetConvertisseurUnitesCourant(
        std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcImprimante, Imprimante));
    // The current converter is shared beyond this method, so it is cleared on leaving the block,
    // even by an exception. C refers to it and must not be used after that.
    const TALaSortie Liberation([] { SetConvertisseurUnitesCourant(nullptr); });
    const QRect Papier = Imprimante->pageLayout().fullRectPixels(Imprimante->resolution());
    const TConvertisseurUnitesImp& C = *ConvertisseurUnitesCourant();
    // In tenths of a millimetre: an A4 sheet gives about 2100 x 2970.
    Rapport().SetTaillePapier({ArrondiImp(C.PixelsEn10eMillimetresX(Papier.width())),
                               ArrondiImp(C.PixelsEn10eMillimetresY(Papier.height()))});
  }
}

void TCibleRapportImprimante::AppliquerParametresPeripherique() {
  const TOptionsCibleImprimante& O = GetOptionsImprimante();
  QPrinter* Handle = nullptr;
  TypeModeImprimante Mode;
  if (TUtilitaireGestionImprimante::GetPrinterHandle(Handle) &&
      TUtilitaireGestionImprimante::GetDevMode(Handle, Mode)) {
    // Copied before Mode is changed. Terminer must come between two calls, since each one saves
    // the settings it finds.
    FDevModeSauvegarde = Mode;
    FNomImprimanteSauvegarde = Handle->printerName();
    // Zero in the copies, quality or paper option means no choice, and the printer's value stays:
    // with 0 copies asked and 2 set on the printer, 2 are kept. Collation and colour have no such
    // value and are written in all cases.
    if (O.GetNbCopies() > 0) Mode.NbCopies = O.GetNbCopies();
    if (O.GetQualite() != 0) Mode.Qualite = O.GetQualite();
    Mode.CopiesTriees = O.GetCopiesTriees();
    Mode.Couleur = !O.GetNoirEtBlanc();
    if (O.GetFormatPapier() != 0) Mode.FormatPapier = O.GetFormatPapier();
    Mode.Appliquer(*Handle);
  }
  const TPrinterOrientation Orientation = Rapport().Options().Orientation;
  // Turned here even when there is no default printer, a case in which SetOrientation leaves the
  // printer alone. SetOrientation then has the paper size and margins to bring up to date.
  if (QPrinter* const Imprimante = ImprimanteCourante()) Orienter(*Imprimante, Orientation);
  SetOrientation(Orientation);
}

void TCibleRapportImprimante::SetCopiesTriees(bool ACopiesTriees) {
  QPrinter* Handle = nullptr;
  TypeModeImprimante Mode;
  if (!TUtilitaireGestionImprimante::GetPrinterHandle(Handle) ||
      !TUtilitaireGestionImprimante::GetDevMode(Handle, Mode))
    return;
  // The settings are read, changed in one place and written back whole, so the others keep their
  // values.
  Mode.CopiesTriees = ACopiesTriees;
  Mode.Appliquer(*Handle);
}

void TCibleRapportImprimante::Terminer() {
  if (FNomImprimanteSauvegarde.isEmpty()) return;
  // Clears the name even if restoring throws; with an empty name, a second call does nothing.
  const TALaSortie Oubli([this] { FNomImprimanteSauvegarde.clear(); });
  // A printer changed meanwhile is left alone.
  QPrinter* const Imprimante = ImprimanteCourante();
  if (Imprimante && Imprimante->printerName() == FNomImprimanteSauvegarde) FDevModeSauvegarde.Appliquer(*Imprimante);
}

void TCibleRapportImprimante::SetOrientation(TPrinterOrientation AOrientation) {
  const bool ParDefaut = TUtilitaireGestionImprimante::ImprimanteParDefautExiste();
  QPrinter* const Imprimante = ParDefaut ? ImprimanteCourante() : nullptr;
  if (Imprimante && OrientationDe(*Imprimante) != AOrientation) {
    Orienter(*Imprimante, AOrientation);
    Rapport().GetPrinterHandle();
  }
  // A4 in tenths of a millimetre, used when there is no default printer or it can't be reached.
  TSize Papier{2100, 2970};
  if (Imprimante) {
    TSize Physique;
    // Measured after the turn, so that width and height are those of the new orientation; the call
    // also updates the report's page size.
    GetTaillePhysique(Physique);
    const TConvertisseurUnitesImp C(TypeGenreHandleConvertisseur::ghcImprimante, Imprimante);
    // Rounded down: 4960 pixels at 600 dpi are 2099.7 tenths of a millimetre and give 2099.
    Papier = {Integer(std::floor(C.PixelsEn10eMillimetresX(Physique.cx))),
              Integer(std::floor(C.PixelsEn10eMillimetresY(Physique.cy)))};
  }
  Rapport().SetTaillePapier(Papier);
  GetOptionsImprimante().CalculerMargesNonImprimable();
}

bool TCibleRapportImprimante::ConfirmerNombrePages(Integer ANombrePages) {
  const TOptionsCibleImprimante& O = GetOptionsImprimante();
  // With a limit of 50, 50 pages pass without a question and 51 raise it. A limit of zero or less
  // turns the alert off.
  if (!O.GetDeclencherAlerteCible() || O.GetLimiteAlerteCible() <= 0 || ANombrePages <= O.GetLimiteAlerteCible())
    return false;
  // Off the main thread or without message boxes the question is not shown: that is no consent.
  IRef<IPileGestionMessageSimple> Gestionnaire;
  GetGestionnaireMessageCourant(Gestionnaire);
  if (!Gestionnaire) return true;
  return PoserQuestion(Format(CibleImprimante_RS_ConfirmerPages_D, {ANombrePages}), CibleImprimante_RS_Attention) ==
         mrNo;
}

bool TCibleRapportImprimante::Lancer() {
  QPrinter* const Imprimante = ImprimanteCourante();
  if (!Imprimante) throw EExceptionImpressionInterruption(CibleImprimante_RS_NImprimePas);
  if (Imprimante->printerState() == QPrinter::Active) Imprimante->abort();
  // Pages already generated are printed as they are.
  if (Rapport().NumeroDernierePage() == 0) {
    Rapport().TitreInfoProgression(ImpressionMecanisme_RS_GenerationEnCours);
    Rapport().GenererPages();
  }
  Rapport().ValiderGenerationPage();
  const TOptionsCibleImprimante& O = GetOptionsImprimante();
  const TListeDocuments& Liste = Documents();
  // With one document per resource the range covers all the pages and the page limits are not
  // applied.
  Integer Premiere = 1;
  Integer Derniere = Liste.NombrePagesTotal();
  if (!O.GetUnDocumentParRessource()) {
    // The limits can only narrow the report's own range: pages 1 to 10 with limits 3 and 5 give 3
    // to 5. A last limit of 0 means none.
    Premiere = std::max(Liste.NumeroPremierePage(), O.GetLimiteNumeroPremierePage());
    Derniere = Liste.NumeroDernierePage();
    if (O.GetLimiteNumeroDernierePage() > 0) Derniere = std::min(Derniere, O.GetLimiteNumeroDernierePage());
  }
  // Nothing to print, for example a first page limit of 6 on a report of 4 pages; it ends here,
  // before any question.
  if (Premiere <= 0 || Derniere <= 0 || Derniere < Premiere) return false;
  if (ConfirmerNombrePages(Derniere - Premiere + 1)) throw EExceptionImpressionInterruption();
  Rapport().InitProgression(Cardinal(Derniere - Premiere + 1));
  const String NomDuJob = Rapport().Options().NomDuJob;
  Imprimante->setDocName(NomDuJob);
  if (!O.GetUnDocumentParRessource()) return ImprimerDocument(Liste.DocumentUnique(), Premiere, Derniere);
  bool Resultat = false;
  for (Integer I = 0; I < Liste.Count(); ++I) {
    const TDocument& Document = *Liste.GetValeur(I);
    const String Ascii = Document.NomEnAscii();
    // The job name is put in front unless blank or already in the document's name: "Factures" and
    // "Client12" give "Factures_Client12", while "Factures_mars" stays as it is.
    Imprimante->setDocName(!NomDuJob.trimmed().isEmpty() && !Ascii.contains(NomDuJob) ? NomDuJob + u'_' + Ascii
                                                                                      : Ascii);
    // ImprimerDocument stands left of the ||, so it runs even after an earlier success; the other
    // way round, printing would stop after the first printed document.
    if (DocumentAImprimer(Document)) Resultat = ImprimerDocument(Document, Premiere, Derniere) || Resultat;
  }
  return Resultat;
}

bool TCibleRapportImprimante::ImprimerDocument(const TDocument& ADocument, Integer APremierePage,
                                               Integer ADernierePage) {
  if (ADocument.Pages().Nombre == 0) return false;
  QPrinter& Imprimante = Printer().Imprimante();
  // Puts the origin at the corner of the printable area, which is what the pages were sized for.
  Imprimante.setFullPage(false);
  // Doesn't return: it frees the report's pages, then throws, so the code after a failed call is
  // not reached.
  const auto NImprimePas = [this] {
    Rapport().LibererPages();
    throw EExceptionImpressionInterruption(CibleImprimante_RS_NImprimePas);
  };
  QPainter Peintre;
  if (!Peintre.begin(&Imprimante)) NImprimePas();
  // Cancels a job left halfway by an exception. Declared after the painter, it is destroyed before
  // it, so the abort comes before the painter's destructor could end the job normally.
  TALaSortie Abandon([&] {
    if (Imprimante.printerState() == QPrinter::Active) Imprimante.abort();
  });
  bool PremierePage = true;
  for (const TPage& Page : ADocument.Pages()) {
    if (Page.FNumeroPage < APremierePage || Page.FNumeroPage > ADernierePage) continue;
    const TMetafile* const Metafile = Rapport().GetPageApercu(Page.FNumeroPage);
    if (!Metafile) continue;
    // The painter opens the first sheet itself. Counting from the first page really drawn avoids a
    // blank sheet when earlier ones are skipped: for pages 3 to 5, newPage is called twice.
    if (!PremierePage && !Imprimante.newPage()) NImprimePas();
    PremierePage = false;
    // Paired with the restore below, so that a rotation doesn't carry over to the next page.
    Peintre.save();
    const TPrinterOrientation Orientation = OrientationDe(Imprimante);
    if (Page.FOrientation != Orientation)
      AppliquerRotation(Peintre, Imprimante, Orientation == TPrinterOrientation::poPortrait ? -90.0f : 90.0f);
    Rapport().TitreInfoProgression(CibleImprimante_RS_ImpressionEnCours);
    Metafile->Rejouer(Peintre, Rect(0, 0, Metafile->Width(), Metafile->Height()));
    Peintre.restore();
    Rapport().Progresser(1);
  }
  // The pages are all drawn: from here the job is to be handed over, not aborted.
  Abandon.Annuler();
  // Qt hands the job to CUPS when the painter ends; a refusal is only known from libcups.
  if (!Peintre.end() || Imprimante.printerState() == QPrinter::Error || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
    NImprimePas();
  return true;
}

void TCibleRapportImprimante::AppliquerRotation(QPainter& APeintre, const QPrinter& AImprimante, float AAngle) {
  // The turn would carry the page off the sheet, so the origin is moved first. At -90, on a
  // printable area of 4800 x 6800, the page's corner (0, 0) lands at (0, 6800) and its point
  // (6800, 0) at (0, 0).
  if (AAngle < 0)
    APeintre.translate(0, AImprimante.height());
  else if (AAngle > 0)
    APeintre.translate(AImprimante.width(), 0);
  // Must follow the translation: Qt applies the last transformation to the coordinates first, so
  // the shift stays along the printer's axes.
  APeintre.rotate(AAngle);
}

void TCibleRapportImprimante::RemplirFormatsPapier(QList<TypeFormatPapier>& AListe) {
  const QPrinter* const Imprimante = ImprimanteCourante();
  if (!Imprimante) return;
  const QList<QPageSize> Papiers = QPrinterInfo(*Imprimante).supportedPageSizes();
  // A printer that reports no paper leaves the former list in place.
  if (Papiers.isEmpty()) return;
  AListe.clear();
  for (const QPageSize& Papier : Papiers)
    AListe.append({Papier.name(), SmallInt(Papier.windowsId())});
  // The order matters beyond display: ChoisirFormatPapier takes the first entry as its last
  // resort. Papers of the same name keep the printer's order.
  std::stable_sort(AListe.begin(), AListe.end(),
                   [](const TypeFormatPapier& A, const TypeFormatPapier& B) { return A.Nom < B.Nom; });
}

void TCibleRapportImprimante::ChoisirFormatPapier() {
  TOptionsCibleImprimante& O = GetOptionsImprimante();
  const QList<TypeFormatPapier>& Liste = O.FormatPapierDisponible();
  // With no list there is nothing to check against, and the stored paper is kept.
  if (Liste.isEmpty()) return;
  const auto Offert = [&](SmallInt ANumero) {
    return std::any_of(Liste.begin(), Liste.end(), [&](const TypeFormatPapier& P) { return P.Numero == ANumero; });
  };
  if (Offert(O.GetFormatPapier())) return;
  // With a stored 8 and neither 8 nor 9 offered, a list of Legal (5) and Letter (1) gives 5, the
  // first by name.
  O.SetFormatPapier(Offert(PapierA4) ? PapierA4 : Liste.front().Numero);
}
