/*
 * Turns a message request into a modal or queued dialog and translates buttons both ways: the
 * service's set becomes dialog buttons, and the button chosen becomes a numeric answer. A request
 * with a control to show gets a plain box around that control. The others build a check-box
 * dialog, which AfficherNCheckBox prepares, fills and shows in a fixed order. Names set for the
 * stop dialog's buttons bring in a table of answers that takes precedence over the usual
 * conversion of the button. AfficherResultat goes through the message service instead of building
 * a dialog itself.
 */
#include "dialogues/dialogues/GestionMessageSimpleSkin.h"

#include "controles/controles/ZvUtilitairesAffichage.h"
#include "dialogues/diagnostics/Debug_BreakPoint.h"
#include "dialogues/dialogues/ZvNCheckBox.h"
#include "fenetres/fenetres/ZvForm.h"

#include "noyau/texte/SautsDeLigne.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Possession.h"

#include <QtDebug>

#include <algorithm>

namespace {

// A kind not named here, such as 2, takes the default branch of the switches below and gets the
// general dialog.
constexpr Byte GenreErreur = 0;
constexpr Byte GenreQuestion = 1;
constexpr Byte GenreInformation = 3;
constexpr Byte GenreAideFiche = 4;
constexpr Byte OptionHtml = 0x01;
constexpr Integer LargeurMinimale = 300;
constexpr Integer MargeLargeur = 30;

// The message is appended after arg() has done its replacement, so a "%1" inside the message is
// logged as written.
void Tracer(const String& AMessage, Integer AReponse) {
  qInfo().noquote() << u"Message répondu %1 sans être affiché (affichage non demandé) : "_s.arg(AReponse) + AMessage;
}

// The box of a kind with the control inside.
TZvCustomBoiteDeDialogue* CreerBoiteAvecControle(Byte AGenre, TComponent* AOwner, TZvBDBoutons ABoutons,
                                                 const String& ATitre, TControl* AControle) {
  // The kinds differ in what they accept: errors and information take neither buttons nor title, a
  // question takes no title, and kind 4 takes no buttons. What a box does not take is dropped
  // here.
  switch (AGenre) {
  case GenreErreur:
  case GenreInformation: return new TZvInformation(AOwner, AControle);
  case GenreQuestion: return new TZvConfirmation(AOwner, ABoutons, AControle);
  case GenreAideFiche: return new TZvMrFiche(AOwner, ATitre, AControle);
  default: return new TZvBoiteDeDialogueGenerale(AOwner, ABoutons, ATitre, AControle);
  }
}

// The dialog with check boxes of a kind, with a delay or without.
template <bool AvecDelai>
TZvCustomBoiteDeDialogue* CreerBoiteNCheckBox(Byte AGenre, TComponent* AOwner, TZvBDBoutons ABoutons,
                                              const String& ATitre) {
  using TInformation = std::conditional_t<AvecDelai, TZvInformationNCheckBoxAvecDelai, TZvInformationNCheckBox>;
  using TConfirmation = std::conditional_t<AvecDelai, TZvConfirmationNCheckBoxAvecDelai, TZvConfirmationNCheckBox>;
  using TGenerale =
      std::conditional_t<AvecDelai, TZvSkinBoiteDeDialogueNCheckBoxAvecDelai, TZvSkinBoiteDeDialogueNCheckBox>;
  // Kind 4 has no check-box dialog of its own and falls to the general one. Errors and information
  // get an empty set, whatever was asked, because their constructor adds the close button itself.
  switch (AGenre) {
  case GenreErreur:
  case GenreInformation: return new TInformation(AOwner, TZvBDBoutons{});
  case GenreQuestion: return new TConfirmation(AOwner, ABoutons);
  default: return new TGenerale(AOwner, ABoutons, ATitre);
  }
}

// These are the kinds whose check-box dialog is built without a title, so the title has to appear
// as a heading inside the message. The general dialog gets it through its constructor instead.
bool TitreDansLeMessage(Byte AGenre) {
  return AGenre == GenreErreur || AGenre == GenreQuestion || AGenre == GenreInformation;
}

// Mode 1 forbids stacking and mode 2 allows it. Another mode leaves the box's own setting alone,
// and so does a box without the interface.
void Empiler(TZvCustomBoiteDeDialogue& ABoite, Byte AModeEmpilement) {
  if (AModeEmpilement != 1 && AModeEmpilement != 2) return;
  if (IGestionEmpilable* const Empilable = ABoite.Interface<IGestionEmpilable>())
    Empilable->SetEmpilable(AModeEmpilement == 2);
}

// The widest line of the message in Arial 9, or the title in bold, plus a margin; at least 300.
Integer LargeurAutomatique(const String& AMessage, const String& ATitre) {
  // With a widest line of 400 the result is 430; with 250 it would be 280, so the minimum of 300
  // wins. Line ends are first brought to LF, so that a CRLF text splits into clean lines. An empty
  // message still yields one empty line, and the minimum or the title decides.
  TFont Police;
  Police.SetName(u"Arial"_s);
  Police.SetSize(9);
  Police.SetStyle({});
  Integer Largeur = LargeurMinimale;
  for (const String& Ligne : AjusterFinsDeLigne(AMessage, TTextLineBreakStyle::tlbsLF).split(u'\n'))
    Largeur = std::max(Largeur, TZvRetaillageObjet::LargeurTexteSelonPolice(Police, Ligne) + MargeLargeur);
  // Measured in bold because the message shows its title in bold, which is wider than the same
  // text in the regular style.
  Police.SetStyle({TFontStyle::fsBold});
  return std::max(Largeur, TZvRetaillageObjet::LargeurTexteSelonPolice(Police, ATitre) + MargeLargeur);
}

// Texts into the dialog, shown; the button chosen. Waiting, the dialog is freed.
TZvBDBouton AfficherNCheckBox(TZvCustomBoiteDeDialogue* ABoite, const String& AMessage, const String& ATitre,
                              Byte AGenre, bool AAttendre, Byte AOption,
                              const std::function<void(TZvCustomBoiteDeDialogue&)>& APreparer) {
  // Owned from the first line, so that an exception while the box is being prepared still frees
  // it.
  TPossede<TZvCustomBoiteDeDialogue> Possede(ABoite);
  // Used below without a test: a box passed here must implement INCheckBoxable, as those from
  // CreerBoiteNCheckBox do.
  INCheckBoxable* const NCheck = ABoite->Interface<INCheckBoxable>();
  // Runs before the texts are given, because the height of the message is worked out from the
  // width in force when its text arrives.
  APreparer(*ABoite);
  if (TitreDansLeMessage(AGenre)) NCheck->SetTitreMessage(ATitre);
  // Has to come before the message text: the flag is read when the HTML is built, and setting it
  // does not rebuild a text already in place.
  if (AOption & OptionHtml) NCheck->SetDisplayHTML(true);
  NCheck->SetTexteMessage(AMessage);
  // Not waiting, a queued box frees itself once shown.
  TZvCustomBoiteDeDialogue* const Boite = AAttendre ? Possede.Get() : Possede.Detacher();
  Boite->Afficher(AAttendre);
  // The return value is read before the locals are destroyed, so a box still held by Possede
  // exists at this point.
  return Boite->GetBoutonChoisi();
}

// The answer of a message box's button, as the system numbers it (mrOk to mrNo); 0 for the others.
Integer ReponseBouton(TMsgDlgBtn ABouton) {
  using enum TMsgDlgBtn;
  // The results are 1 for OK, 2 for cancel, 3 for abort, 4 for retry, 5 for ignore, 6 for yes and
  // 7 for no. As none is 0, callers can use 0 as "no answer of its own".
  switch (ABouton) {
  case mbOK: return mrOk;
  case mbCancel: return mrCancel;
  case mbAbort: return mrAbort;
  case mbRetry: return mrRetry;
  case mbIgnore: return mrIgnore;
  case mbYes: return mrYes;
  case mbNo: return mrNo;
  default: return 0;
  }
}

// The stop dialog's box (Debug_BreakPoint) names its buttons by their answers: the box gets exactly the
// buttons asked, each named one takes its name, and the answers that the named buttons give instead of their
// own, by dialog button (0 keeps the button's own).
std::array<Integer, NombreZvBDBoutons> NommerBoutons(TZvCustomBoiteDeDialogue& ABoite, TMsgDlgButtons ABoutons,
                                                     const TypeNomsBoutons& ANoms) {
  std::array<Integer, NombreZvBDBoutons> Reponses{};
  // Replaces the buttons given at construction. It matters most for errors and information, which
  // were built with the close button alone. It must precede the captions below, which are set on
  // buttons of the new set.
  ABoite.SetBoutons(TraduireBoutons(ABoutons));
  for (std::size_t I = 0; I <= std::size_t(TMsgDlgBtn::mbClose); ++I) {
    const TMsgDlgBtn Bouton = TMsgDlgBtn(I);
    const Integer Reponse = ReponseBouton(Bouton);
    // A button that was not asked for, has no system answer or has no name keeps its caption, and
    // its entry stays 0.
    if (!ABoutons.Contient(Bouton) || Reponse == 0 || ANoms.NomDe(Reponse).isEmpty()) continue;
    const TZvBDBouton Traduit = BoutonTraduit(Bouton, ABoutons);
    ABoite.GetBouton(Traduit)->SetCaption(ANoms.NomDe(Reponse));
    // Indexed by the dialog's button, not the service's. With OK and cancel asked, a name for mbOK
    // goes on ZvBCancel, and that entry holds 1, so the click answers OK although the dialog
    // button is called otherwise.
    Reponses[std::size_t(Traduit)] = Reponse;
  }
  return Reponses;
}

// One non-empty name is enough to switch the box to named buttons.
bool AvecNoms(const TypeNomsBoutons& ANoms) {
  return std::any_of(ANoms.Nom.begin(), ANoms.Nom.end(), [](const String& ANom) { return !ANom.isEmpty(); });
}

}  // namespace

TZvBDBouton BoutonTraduit(TMsgDlgBtn ABouton, TMsgDlgButtons ABoutons) {
  using enum TMsgDlgBtn;
  switch (ABouton) {
  case mbYes: return TZvBDBouton::ZvBYes;
  case mbNo: return TZvBDBouton::ZvBNo;
  // The names do not match one to one: the service's OK is the dialog's ZvBCancel. Code that reads
  // a dialog button must convert it and not compare names.
  case mbOK: return TZvBDBouton::ZvBCancel;
  // Depends on the whole set, which must be exactly OK and cancel to give ZvBOK. With yes, no and
  // cancel, or with cancel alone, it becomes ZvBFermer. Both directions of use must therefore pass
  // the same set.
  case mbCancel: return ABoutons == TMsgDlgButtons{mbOK, mbCancel} ? TZvBDBouton::ZvBOK : TZvBDBouton::ZvBFermer;
  case mbAbort: return TZvBDBouton::ZvBRetry;
  case mbIgnore: return TZvBDBouton::ZvBYesToAll;
  case mbAll: return TZvBDBouton::ZvBNoToAll;
  default: return TZvBDBouton::ZvBAucun;
  }
}

TZvBDBoutons TraduireBoutons(TMsgDlgButtons ABoutons) {
  TZvBDBoutons Boutons;
  // Walks the enumeration up to mbClose, its last value. Buttons that translate to ZvBAucun are
  // left out, so the result can be empty although the set asked was not.
  for (std::size_t I = 0; I <= std::size_t(TMsgDlgBtn::mbClose); ++I)
    if (const TMsgDlgBtn Bouton = TMsgDlgBtn(I); ABoutons.Contient(Bouton))
      if (const TZvBDBouton Traduit = BoutonTraduit(Bouton, ABoutons); Traduit != TZvBDBouton::ZvBAucun)
        Boutons.Include(Traduit);
  return Boutons;
}

TGestionMessageSimpleSkin::TGestionMessageSimpleSkin(bool AGenreGestionnaire)
    : TImplemente(true), FGenreGestionnaire(AGenreGestionnaire) {}

Integer TGestionMessageSimpleSkin::AfficherMessage(bool AAfficher, const String& AMessage, const String& ATitre,
                                                   Byte AGenre, TMsgDlgButtons ABoutons, TControl* AControle,
                                                   bool AAjusterLargeur, bool AAttendre, Byte AModeEmpilement,
                                                   Byte AOption) {
  // Decided before a dialog or its owner is looked up, so a silent request creates no window.
  if (!AAfficher) {
    const Integer Reponse = ReponseAnnulation(ABoutons);
    Tracer(AMessage, Reponse);
    return Reponse;
  }
  const TZvBDBoutons Boutons = TraduireBoutons(ABoutons);
  TCustomForm* const Proprietaire = GetFicheProprietaireDialogue(nullptr);
  // On this path the message text, the width adjustment, the stacking mode, the option and the
  // button names play no part: the control stands in place of the message.
  if (AControle) {
    // The control goes back where it was, whatever happens, before the box that holds it is freed.
    TPossede<TZvCustomBoiteDeDialogue> Boite;
    // Noted before the box is built, since the box takes the control over and these values would
    // then be lost.
    const TAlign Alignement = AControle->GetAlign();
    TWinControl* const Parent = AControle->GetParent();
    const TALaSortie Restaurer([AControle, Alignement, Parent] {
      // Parent first, so that the alignment is applied within the parent the control returns to.
      AControle->SetParent(Parent);
      AControle->SetAlign(Alignement);
    });
    // Assigned here but declared above Restaurer on purpose: locals are destroyed in reverse
    // order, and moving the declaration down to this line would free the box first.
    Boite =
        TPossede<TZvCustomBoiteDeDialogue>(CreerBoiteAvecControle(AGenre, Proprietaire, Boutons, ATitre, AControle));
    TZvCustomBoiteDeDialogue* const Affichee = AAttendre ? Boite.Get() : Boite.Detacher();
    Affichee->Afficher(AAttendre);
    return TZvCustomBoiteDeDialogue::ResultatModal(Affichee->GetBoutonChoisi());
  }
  // Read once into a local, so the test and the captions work from the same names.
  const TypeNomsBoutons Noms = NomsBoutonsAffiches();
  // Filled by the preparation below, which runs inside the call and before it returns; that is why
  // capturing by reference is sound. Without names it stays all 0.
  std::array<Integer, NombreZvBDBoutons> ReponsesNommees{};
  const TZvBDBouton Choisi = AfficherNCheckBox(CreerBoiteNCheckBox<false>(AGenre, Proprietaire, Boutons, ATitre),
                                               AMessage, ATitre, AGenre, AAttendre, AOption,
                                               [&](TZvCustomBoiteDeDialogue& ABoite) {
                                                 Empiler(ABoite, AModeEmpilement);
                                                 if (AvecNoms(Noms))
                                                   ReponsesNommees = NommerBoutons(ABoite, ABoutons, Noms);
                                                 // The width only: the height keeps following the texts given next.
                                                 if (AAjusterLargeur)
                                                   ABoite.GetControle()->SetWidth(LargeurAutomatique(AMessage, ATitre));
                                               });
  // With a named yes button clicked, the entry is 6 and is returned as it stands. An entry of 0
  // means the button was not named, and the usual conversion applies.
  const Integer Nommee = ReponsesNommees[std::size_t(Choisi)];
  return Nommee ? Nommee : TZvCustomBoiteDeDialogue::ResultatModal(Choisi);
}

Integer TGestionMessageSimpleSkin::AfficherMessageAvecDelai(const String& AMessage, const String& ATitre,
                                                            Integer ADelaiMs, Byte AGenre, TMsgDlgButtons ABoutons,
                                                            bool AAttendre, Byte AModeEmpilement, Byte AOption) {
  // Same path as AfficherMessage without a control, but with the delayed variants of the dialogs,
  // and without button names or width adjustment. When the delay ends the dialog, no button has
  // been chosen, and that is what gets converted.
  return TZvCustomBoiteDeDialogue::ResultatModal(AfficherNCheckBox(
      CreerBoiteNCheckBox<true>(AGenre, GetFicheProprietaireDialogue(nullptr), TraduireBoutons(ABoutons), ATitre),
      AMessage, ATitre, AGenre, AAttendre, AOption, [&](TZvCustomBoiteDeDialogue& ABoite) {
        Empiler(ABoite, AModeEmpilement);
        // A delay of 0 or less creates no timer, so the dialog waits for the user.
        if (ADelaiMs > 0) ABoite.Interface<IDelai>()->SetDelai(ADelaiMs);
      }));
}

Integer AfficherResultat(const IRef<IResultat>& AResultat, const String& ATitre, bool AIgnorerAnnulation,
                         Byte AModeEmpilement, bool AAjusterLargeur) {
  // Tested before the text is formatted. AResultat is dereferenced without a test, so it must not
  // be null.
  if (AIgnorerAnnulation && AResultat->EstAnnulation()) return mrOk;
  // Option 0 makes the text plain, so markup characters in a result are shown and not interpreted.
  // The call waits for the user, and cancel on its own translates to the close button.
  return AfficherMessageSimple(true, FormaterResultat(AResultat, {}), ATitre,
                               AResultat->EstErreur() ? GenreErreur : GenreInformation, {TMsgDlgBtn::mbCancel}, nullptr,
                               AAjusterLargeur, true, AModeEmpilement, 0);
}
