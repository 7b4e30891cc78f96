/*
 * Lets the user type a duration or a time of day over a control and checks what was typed. The
 * entry routines clamp the bounds, create the field, give it a starting text in the unit chosen by
 * the options, and hand it to a TSaisieSurPlace that runs the wait. Each time the wait ends, a
 * check asks the field to validate its text, and either accepts it, cancels, or shows the error
 * and restarts the entry. The outcome travels through the state held by TSingletonGestionSaisies,
 * which the check reads and rewrites. The time-of-day routines are the same entry with fixed
 * bounds and options.
 */
#include "controles/controles/saisies/SaisieDuree.h"

#include "noyau/dates/Heures.h"
#include "noyau/interfaces/I_ControleFacadeEdition.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/MessagesRtl.h"
#include "application/I_MessageSimple.h"

#include <algorithm>

inline constexpr TChaineRessource SaisieDuree_RS_FormatInvalide{u"La valeur saisie n'a pas le format attendu",
                                                                u"SaisieDuree_RS_FormatInvalide"};
inline constexpr TChaineRessource SaisieDuree_RS_HeureErreurMinMax_SS{u"L'heure doit être comprise entre %s et %s",
                                                                      u"SaisieDuree_RS_HeureErreurMinMax_SS"};
inline constexpr TChaineRessource SaisieDuree_RS_DureeErreurMinMax_SS{u"La durée doit être comprise entre %s et %s.",
                                                                      u"SaisieDuree_RS_DureeErreurMinMax_SS"};

namespace {

using enum TypeOptionSaisieDuree;

// In days. At this limit a duration is 20000 × 1440 = 28 800 000 minutes, which still fits a
// 32-bit Integer.
constexpr TypeDuree DureeExtreme = 20000;
constexpr Integer MinutesParJour = 1440;

// Converts a fraction of a day to whole minutes: 0.25 gives 360.
Integer EnMinutes(TypeDuree ADuree) { return Integer(DureeEnUnitesEntieres(ADuree, MinutesParJour)); }

}  // namespace

TChampsSaisieDuree::TChampsSaisieDuree(TComponent* AOwner, TypeDuree ADureeMin, TypeDuree ADureeMax,
                                       TypeDuree ADureeSequence, TypeOptionsSaisieDuree AOptions)
    : TChampsSaisie(AOwner),
      FTraitementHeure(AOptions.Contient(SD_TraitementHeure)),
      FAutoriserVide(AOptions.Contient(SD_AutoriserValeurVide) || AOptions.Contient(SD_AutoriserValeurIndefinie)),
      FDureeMax(ADureeMax),
      FDureeMin(ADureeMin),
      FDureeSequence(ADureeSequence),
      FOptions(AOptions) {
  SetTestToucheValidation(&ToucheValidationRetourTabulation);
  SetTabStop(false);
}

// The empty text must be tested before ValiderSaisie is called. In that case AValeur is not
// written, so the caller has to look at the text before using the value.
TChampsSaisieDuree::TErreur TChampsSaisieDuree::Valider(TypeDuree& AValeur) const {
  if (GetText().isEmpty() && FAutoriserVide) return TErreur::esAucune;
  return TSaisieHoraire::ValiderSaisie(GetText(), FOptions, FDureeMin, FDureeMax, FDureeSequence, AValeur);
}

// SD_EnSequence is tested first because it can be combined with SD_EnCentieme, and the bound is
// then a number of sequences: a bound of 1 day with a sequence of 0.25 shows as 4.
String TChampsSaisieDuree::TexteBorne(TypeDuree ABorne) const {
  if (FOptions.Contient(SD_EnSequence)) return Format(u"%n"_s, {ABorne / FDureeSequence});
  const Integer Minutes = EnMinutes(ABorne);
  return FOptions.Contient(SD_EnCentieme)
             ? TCustomTime::CentihourToString(TCustomTime::MinuteToCentihour(Minutes), false)
             : TCustomTime::MinuteToString(Minutes, false);
}

// Errors other than a bad format or an out-of-range value leave the message empty, and no box
// appears. The bounds shown are those given to the constructor, so already clamped when the field
// comes from SaisirDureeSurPlace.
void TChampsSaisieDuree::AfficherErreurSaisie(TErreur AErreur) const {
  String Message;
  if (AErreur == TErreur::esFormatInvalide)
    Message = SaisieDuree_RS_FormatInvalide;
  else if (AErreur == TErreur::esDureeHorsLimite)
    Message = Format(FTraitementHeure ? SaisieDuree_RS_HeureErreurMinMax_SS : SaisieDuree_RS_DureeErreurMinMax_SS,
                     {TexteBorne(FDureeMin), TexteBorne(FDureeMax)});
  if (!Message.isEmpty()) AfficherErreur(Message, String());
}

void TChampsSaisieDuree::KeyPress(QChar& AKey) {
  // The filter applies only when both options are set; in that mode the inherited KeyPress is not
  // called.
  if (!(FOptions.Contient(SD_EnCentieme) && FOptions.Contient(SD_EnSequence))) {
    TChampsSaisie::KeyPress(AKey);
    return;
  }
  const char16_t C = AKey.unicode();
  // Control characters sent by the keyboard: Ctrl+C, Ctrl+V, Ctrl+X and Backspace. Without them
  // the filter below would block copy, paste, cut and erase.
  const bool Edition = C == 0 || C == 3 || C == 22 || C == 24 || C == 8;
  const bool Nombre = AKey.isDigit() || C == u'.' || C == u',' || AKey == FormatSettings.DecimalSeparator ||
                      C == u'-' || C == u'+';
  if (!Edition && !Nombre) AKey = QChar();
}

bool SaisirDureeSurPlace(TWinControl* APanel, const TRect& ARect, TypeDuree ADureeMin, TypeDuree ADureeMax,
                         TypeDuree ADureeSequence, TypeToucheDeValidation& AToucheValidation, TypeDuree& AValeur,
                         TypeOptionsSaisieDuree AOptions) {
  // Must come before the field is created, since the singleton holds a single running entry.
  if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
  // Bounds of -50000 and 50000 become -20000 and 20000. Saisie frees the field in its destructor,
  // so Champ stays readable until this routine returns and must not be deleted here.
  auto* const Champ = new TChampsSaisieDuree(APanel, std::max(ADureeMin, -DureeExtreme),
                                             std::min(ADureeMax, DureeExtreme), ADureeSequence, AOptions);
  TSaisieSurPlace Saisie(APanel, Champ);
  Champ->SetAlignment(AOptions.Contient(SD_TraitementHeure) ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
  Champ->SetMaxLength(12);
  String Initial;
  // An undefined value starts as an empty text and has to be caught first, before the other
  // branches do arithmetic on it. With a sequence of 0.125, a value of 0.25 starts as 2 sequences,
  // with two decimals; a sequence shorter than one minute falls through to the next formats.
  if (AOptions.Contient(SD_AutoriserValeurIndefinie) && EstIndefinie(AValeur))
    Initial = String();
  else if (AOptions.Contient(SD_EnSequence) && ADureeSequence >= 1.0 / MinutesParJour)
    Initial = Format(u"%.2f"_s, {AValeur / ADureeSequence});
  else if (AOptions.Contient(SD_EnCentieme))
    Initial = TCustomTime::HeureEnChaine(TCustomTime::MinuteToCentihour(EnMinutes(AValeur)), true, true, String());
  else if (AOptions.Contient(SD_TraitementHeure))
    Initial = TCustomTime::FormatHeure(TDateTime(AValeur));
  else
    Initial = TCustomTime::MinuteToString(EnMinutes(AValeur), false);
  Champ->SetText(Initial);
  TypeDuree Valeur = 0;
  // Answering true ends the entry, false resumes it. Valeur is captured by reference and receives
  // the value read by Valider.
  const auto Verifier = [&] {
    const TEtatSaisie Etat = TSingletonGestionSaisies::GetEtatSaisie();
    if (Etat == TEtatSaisie::esAnnulation) return true;
    const TChampsSaisieDuree::TErreur Erreur = Champ->Valider(Valeur);
    if (Erreur == TChampsSaisieDuree::TErreur::esAucune) return true;
    // When another routine ended this entry, a refused text is cancelled without a message or a
    // new try, so that the other routine is not held up.
    if (Etat != TEtatSaisie::esValidationParSortirSiEnSaisie) {
      Champ->AfficherErreurSaisie(Erreur);
      // The entry can resume only if the field still has the focus after the message box. The
      // state must go back to esInit before false is returned, otherwise the wait would end again
      // at once.
      if (Champ->Focused()) {
        Champ->SetText(Initial);
        TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esInit);
        Saisie.Selectionner(true);
        return false;
      }
    }
    TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
    return true;
  };
  const TEtatSaisie Fin = Saisie.Derouler(ARect, true, Verifier);
  AToucheValidation = Champ->GetToucheValidation();
  const bool Validee = Fin != TEtatSaisie::esAnnulation && Fin != TEtatSaisie::esError;
  // Valider leaves Valeur alone for an allowed empty text, so the text is tested here rather than
  // relying on Valeur.
  if (Validee && !Champ->GetText().isEmpty())
    AValeur = Valeur;
  else
    AValeur = AOptions.Contient(SD_AutoriserValeurIndefinie) ? DureeInvalide : 0;
  return Validee;
}

bool SaisirHeureDansRect(TWinControl* APanel, const TRect& ARect, TypeToucheDeValidation& AToucheValidation,
                         TypeDuree& AHeure, String& AHeureTexte) {
  // From 0 to 1 day. The sequence of 0 is not used as a divisor here, because SD_EnSequence is not
  // among the options.
  const bool Resultat = SaisirDureeSurPlace(APanel, ARect, 0, 1, 0, AToucheValidation, AHeure,
                                            TypeOptionsSaisieDuree{SD_TraitementHeure});
  // Formatted even when the entry fails, so that the text matches AHeure: 0 after a cancelled
  // entry, the caller's value if another entry was running.
  AHeureTexte = TCustomTime::FormatHeure(TDateTime(AHeure));
  return Resultat;
}

bool SaisirHeure(TWinControl* APanel, TypeToucheDeValidation& AToucheValidation, TypeDuree& AHeure,
                 String& AHeureTexte) {
  IControleFacadeEdition* const Facade = APanel->Interface<IControleFacadeEdition>();
  if (!Facade) throw EIntfCastError(SInvalidCast);
  return SaisirHeureDansRect(APanel, TRect::DeQRect(Facade->GetRectTexte(2)), AToucheValidation, AHeure, AHeureTexte);
}
