/*
 * Runs an in-place entry from start to finish and builds the text, integer and TCP port entries on
 * it. Each routine first ends an entry already running, then creates a field, wraps it in a
 * TSaisieSurPlace and calls Derouler, which waits until the shared state in
 * TSingletonGestionSaisies leaves esInit. A check supplied by the routine then decides whether the
 * entry is over or goes back to esInit for another try. Results are copied to the caller's
 * variables only after the final state has been judged, while the key that ended the entry is
 * reported even for a cancelled one.
 */
#include "controles/controles/saisies/SaisieSurPlace.h"

#include "noyau/systeme/PortsTcp.h"
#include "noyau/interfaces/I_ControleFacadeEdition.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/Format.h"
#include "plateforme/Locale.h"
#include "plateforme/MessagesRtl.h"
#include "application/I_MessageSimple.h"

inline constexpr TChaineRessource SaisieSurPlace_RS_HorsBornes_DD{u"Le nombre saisi doit être compris entre %d et %d.",
                                                                  u"SaisieSurPlace_RS_HorsBornes_DD"};
inline constexpr TChaineRessource SaisieSurPlace_RS_SaisieIncorrecte{u"Saisie incorrecte",
                                                                     u"SaisieSurPlace_RS_SaisieIncorrecte"};

namespace {

// The search starts with the control itself, so a form passed in is its own answer. Null when no
// parent is a form; the key preview is then left alone.
TCustomForm* FicheDe(TControl* AControle) {
  for (TControl* Controle = AControle; Controle; Controle = Controle->GetParent())
    if (auto* const Fiche = dynamic_cast<TCustomForm*>(Controle)) return Fiche;
  return nullptr;
}

TEtatSaisie Etat() { return TSingletonGestionSaisies::GetEtatSaisie(); }
void FixerEtat(TEtatSaisie AEtat) { TSingletonGestionSaisies::SetEtatSaisie(AEtat); }

// Left by a click elsewhere or by SortirSiEnSaisie: the rules on empty and unchanged values apply.
bool ValideeParSortie(TEtatSaisie AEtat) {
  return AEtat == TEtatSaisie::esValidationParClickAilleurs || AEtat == TEtatSaisie::esValidationParSortirSiEnSaisie;
}

// Every state but the two failures counts, esInit included, so it is meaningful only once the wait
// has ended.
bool Validee(TEtatSaisie AEtat) { return AEtat != TEtatSaisie::esAnnulation && AEtat != TEtatSaisie::esError; }

}  // namespace

// AChamp and ASaisie are the same object seen through two types. The form's key preview is saved
// before being switched off; with it on, the form would receive the keys before the field does.
TSaisieSurPlace::TSaisieSurPlace(TWinControl* AControle, TCustomEdit& AChamp, IControleDynamiqueSaisie& ASaisie)
    : FControle(AControle), FChamp(AChamp), FFiche(FicheDe(AControle)) {
  if (FFiche) {
    FKeyPreview = FFiche->GetKeyPreview();
    FFiche->SetKeyPreview(false);
  }
  AChamp.SetParent(AControle);
  TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(IRef<IControleDynamiqueSaisie>(&ASaisie));
}

// Puts back the saved key preview rather than true, as the form may not have had it. The field is
// unregistered before it is freed, so the singleton does not keep a reference to a destroyed
// object.
TSaisieSurPlace::~TSaisieSurPlace() {
  if (FFiche) FFiche->SetKeyPreview(FKeyPreview);
  TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
  FChamp.Free();
}

void TSaisieSurPlace::Selectionner(bool ATout) {
  if (ATout)
    FChamp.SelectAll();
  else
    FChamp.SetSelStart(Integer(FChamp.GetText().size()));
}

TEtatSaisie TSaisieSurPlace::Derouler(const TRect& ARect, bool AAutoSelect, const std::function<bool()>& AVerifier) {
  // Covers AVerifier as well as the wait: an exception thrown by a check also ends the entry as
  // esError.
  try {
    const TRect Zone = TSingletonGestionSaisies::AjusterRectSaisie(FControle, ARect);
    FixerHauteur(FChamp, Zone.Height());
    FChamp.SetBounds(Zone.Left, Zone.Top, Zone.Width(), Zone.Height());
    // Shown before the focus is given, since a hidden control cannot take it.
    FChamp.Show();
    DonnerFocusControleSiPossible(&FChamp);
    Selectionner(AAutoSelect);
    const IRef<IAttente> Attente = TSingletonDictionnaireExtensions::Get<IAttente>();
    const IRef<IConditionFinDAttente> Fin(Creer<TConditionFonction>([] { return Etat() != TEtatSaisie::esInit; }));
    // A check that answers false must have set the state back to esInit. Otherwise the wait
    // condition is already met and the loop asks the same check again without letting the user
    // type.
    do {
      Attente->Attendre(Fin.Get(), 0);
      // Still running: the application stops.
      if (Etat() == TEtatSaisie::esInit) FixerEtat(TEtatSaisie::esAnnulation);
    } while (!AVerifier());
  } catch (const EAbort&) {
    FixerEtat(TEtatSaisie::esError);
  } catch (const Exception& E) {
    FixerEtat(TEtatSaisie::esError);
    AfficherErreur(E.Message(), String());
  }
  // Reached after an exception too. The field is only hidden: callers still read its text and its
  // validation key.
  FChamp.Hide();
  return Etat();
}

bool SaisirSurPlace(TWinControl* AControle, Integer ALongueurMax, bool AAutoSelect, bool ARefuserVide,
                    TypeTestToucheValidation ATest, TypeToucheDeValidation& AToucheValidation, String& ATexte,
                    const TypeProcKeyOverride& AKeyOverride) {
  // Also tested in SaisirSurPlaceDansRect; done here first, a running entry is ended before the
  // interface is looked up, and the answer is false rather than an exception.
  if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
  IControleFacadeEdition* const Facade = AControle->Interface<IControleFacadeEdition>();
  if (!Facade) throw EIntfCastError(SInvalidCast);
  return SaisirSurPlaceDansRect(AControle, TRect::DeQRect(Facade->GetRectTexte(0)), ALongueurMax, AAutoSelect,
                                ARefuserVide, ATest, AToucheValidation, ATexte, AKeyOverride, true);
}

bool SaisirSurPlaceDansRect(TWinControl* AControle, const TRect& ARect, Integer ALongueurMax, bool AAutoSelect,
                            bool ARefuserVide, TypeTestToucheValidation ATest,
                            TypeToucheDeValidation& AToucheValidation, String& ATexte,
                            const TypeProcKeyOverride& AKeyOverride, bool AAnnulerSiInchange) {
  if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
  auto* const Champ = new TChampsSaisieSimple(AControle);
  TSaisieSurPlace Saisie(AControle, Champ);
  Champ->SetMaxLength(ALongueurMax);
  Champ->SetText(ATexte);
  Champ->SetRefuserVide(ARefuserVide);
  Champ->SetTestToucheValidation(ATest);
  Champ->SetKeyOverride(AKeyOverride);
  // Any text ends the entry, with no second try; the rules on empty and unchanged texts are
  // applied afterwards.
  TEtatSaisie Fin = Saisie.Derouler(ARect, AAutoSelect, [] { return true; });
  AToucheValidation = Champ->GetToucheValidation();
  const String Texte = Champ->GetText();
  // Applies only to an entry left by a click elsewhere or by SortirSiEnSaisie. Starting from
  // "abc", a click elsewhere with "abc" still there answers false, whereas the same text validated
  // by a key answers true.
  if (ValideeParSortie(Fin) && ((ARefuserVide && Texte.isEmpty()) || (AAnnulerSiInchange && Texte == ATexte)))
    Fin = TEtatSaisie::esAnnulation;
  if (!Validee(Fin)) return false;
  ATexte = Texte;
  return true;
}

bool SaisirEntierSurPlaceAvecVide(TWinControl* AControle, const TRect& ARect, const TypeSaisieEntier& AOptions,
                                  TypeToucheDeValidation& AToucheValidation, Integer& AValeur, bool& AVide) {
  if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
  auto* const Champ = new TChampsSaisieEntier(AControle);
  TSaisieSurPlace Saisie(AControle, Champ);
  Champ->SetRemiseAZeroSiVide(AOptions.AutoriserVide);
  Champ->SetBornes(AOptions.NegatifAutorise, AOptions.Min, AOptions.Max);
  Champ->SetRefuserVide(AOptions.RefuserVide);
  Champ->SetTestToucheValidation(AOptions.Test);
  // Used for the start and again after each refusal. AValeur and AVide are not written until the
  // entry has succeeded, so the same starting text comes back each time.
  const auto Initialiser = [&] {
    if (AOptions.DemarrerVide)
      Champ->AfficherTexteVide();
    else if (AOptions.AutoriserVide && AVide)
      Champ->SetText(String());
    else
      Champ->SetValeur(AValeur);
  };
  Initialiser();
  // With bounds 1 to 10, typing 12 and validating shows the message, restores the starting text
  // and answers false; typing 7 answers true at once.
  const auto Verifier = [&] {
    const TEtatSaisie Courant = Etat();
    if (!Validee(Courant)) return true;
    // TexteVide is the field's own empty text, which cancels without a message. VideAdmis is a
    // really empty text, accepted as a value when AutoriserVide is set.
    const bool TexteVide = AnsiSameText(Champ->GetText(), Champ->GetTexteVide());
    const bool VideAdmis = AOptions.AutoriserVide && Champ->GetText().isEmpty();
    if (!TexteVide && (VideAdmis || Champ->EstDansBornes())) return true;
    if (TexteVide || Courant == TEtatSaisie::esValidationParSortirSiEnSaisie) {
      FixerEtat(TEtatSaisie::esAnnulation);
      return true;
    }
    AfficherErreur(AOptions.TexteErreur.isEmpty()
                       ? Format(SaisieSurPlace_RS_HorsBornes_DD, {AOptions.Min, AOptions.Max})
                       : AOptions.TexteErreur,
                   SaisieSurPlace_RS_SaisieIncorrecte);
    // The focus may have gone elsewhere by the time the message box closes; the entry is then
    // cancelled, as there is no field to type in.
    if (!Champ->Focused()) {
      FixerEtat(TEtatSaisie::esAnnulation);
      return true;
    }
    // The text is restored before the selection, because selecting covers the text present at that
    // moment.
    Initialiser();
    FixerEtat(TEtatSaisie::esInit);
    Saisie.Selectionner(true);
    return false;
  };
  TEtatSaisie Fin = Saisie.Derouler(ARect, AOptions.AutoSelect, Verifier);
  AToucheValidation = Champ->GetToucheValidation();
  const bool Vide = Champ->GetText().isEmpty();
  // The comparison is between numbers, not texts, so retyping the same value in another form still
  // counts as unchanged.
  if (ValideeParSortie(Fin) &&
      ((AOptions.RefuserVide && Vide) || (AOptions.AnnulerSiInchange && Champ->GetValeur() == AValeur)))
    Fin = TEtatSaisie::esAnnulation;
  if (!Validee(Fin)) return false;
  AValeur = Champ->GetValeur();
  AVide = Vide;
  return true;
}

bool SaisirEntierSurPlace(TWinControl* AControle, const TRect& ARect, TypeSaisieEntier AOptions,
                          TypeToucheDeValidation& AToucheValidation, Integer& AValeur) {
  // AOptions is a copy, so the caller's options do not change. With AutoriserVide off, an empty
  // text is no longer accepted as a value and Vide can be ignored.
  AOptions.AutoriserVide = false;
  bool Vide = false;
  return SaisirEntierSurPlaceAvecVide(AControle, ARect, AOptions, AToucheValidation, AValeur, Vide);
}

namespace {

// The check's verdict; its message, if any, in an error box.
bool SignalerVerification(bool AVerdict, const String& AMessage, Byte AOptionMessage) {
  if (!AMessage.isEmpty()) AfficherErreur(AMessage, String(), AOptionMessage);
  return AVerdict;
}

}  // namespace

bool AccepterPortTcpSaisi(String ATexte, bool ASansAvertissement, Byte AOptionMessage,
                          const QList<Word>& APortsInterdits, Word& APort) {
  // ATexte is a copy, so the caller keeps its blanks: "80 80" is checked as "8080".
  ATexte.removeIf([](QChar C) { return C.isSpace(); });
  String Message;
  Word Port = APort;
  // Message is passed by reference, so SignalerVerification sees what the check wrote whatever the
  // order in which the arguments are evaluated. A positive verdict with a message shows it and
  // still accepts the port.
  if (!SignalerVerification(ValiderPortTcpSaisi(ATexte, ASansAvertissement, APortsInterdits, Port, Message), Message,
                            AOptionMessage))
    return false;
  APort = Port;
  return true;
}

bool SaisirPortTcpSurPlace(Word& APort, TWinControl* AControle, const TRect& ARect,
                           TypeToucheDeValidation& AToucheValidation, bool AParTexte, bool ASansAvertissement,
                           Byte AOptionMessage, bool ARefuserVide, const QList<Word>& APortsInterdits) {
  // The text is checked only if the entry was validated. Unchanged texts are not cancelled on this
  // path, so the current port is checked again.
  if (AParTexte) {
    String Texte = PortTcpEnChaine(APort);
    return SaisirSurPlaceDansRect(AControle, ARect, 30, true, ARefuserVide, &ToucheValidationRetourTabulation,
                                  AToucheValidation, Texte, nullptr, false) &&
           AccepterPortTcpSaisi(Texte, ASansAvertissement, AOptionMessage, APortsInterdits, APort);
  }
  TypeSaisieEntier Options;
  Options.Min = 1;
  Options.Max = 65535;
  Options.RefuserVide = ARefuserVide;
  Options.Test = &ToucheValidationRetourTabulation;
  Options.AnnulerSiInchange = true;
  Integer Valeur = APort;
  if (!SaisirEntierSurPlace(AControle, ARect, Options, AToucheValidation, Valeur)) return false;
  Word Port = Word(Valeur);
  String Message;
  // A value of 0 with ARefuserVide off skips the check and is stored as it is.
  if ((Valeur != 0 || ARefuserVide) &&
      !SignalerVerification(VerifierClassePortTcp(Port, ASansAvertissement, APortsInterdits, Message), Message,
                            AOptionMessage))
    return false;
  APort = Port;
  return true;
}
