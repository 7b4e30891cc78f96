#include "dialogues/dialogues/GestionMessageSimpleSkin.h"

#include "controles/controles/ZvUtilitairesAffichage.h"
#include "dialogues/dialogues/ZvNCheckBox.h"
#include "fenetres/fenetres/ZvForm.h"

#include "noyau/texte/SautsDeLigne.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Possession.h"

#include <QtDebug>

#include <algorithm>

namespace {

constexpr Byte GenreErreur = 0;
constexpr Byte GenreQuestion = 1;
constexpr Byte GenreInformation = 3;
constexpr Byte GenreAideFiche = 4;
constexpr Byte OptionHtml = 0x01;
constexpr Integer LargeurMinimale = 300;
constexpr Integer MargeLargeur = 30;

void Tracer(const String& AMessage, Integer AReponse) {
  qInfo().noquote() << u"Message répondu %1 sans être affiché (affichage non demandé) : "_s.arg(AReponse) + AMessage;
}

// The box of a kind with the control inside.
TZvCustomBoiteDeDialogue* CreerBoiteAvecControle(Byte AGenre, TComponent* AOwner, TZvBDBoutons ABoutons,
                                                 const String& ATitre, TControl* AControle) {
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
  switch (AGenre) {
  case GenreErreur:
  case GenreInformation: return new TInformation(AOwner, TZvBDBoutons{});
  case GenreQuestion: return new TConfirmation(AOwner, ABoutons);
  default: return new TGenerale(AOwner, ABoutons, ATitre);
  }
}

bool TitreDansLeMessage(Byte AGenre) {
  return AGenre == GenreErreur || AGenre == GenreQuestion || AGenre == GenreInformation;
}

void Empiler(TZvCustomBoiteDeDialogue& ABoite, Byte AModeEmpilement) {
  if (AModeEmpilement != 1 && AModeEmpilement != 2) return;
  if (IGestionEmpilable* const Empilable = ABoite.Interface<IGestionEmpilable>())
    Empilable->SetEmpilable(AModeEmpilement == 2);
}

// The widest line of the message in Arial 9, or the title in bold, plus a margin; at least 300.
Integer LargeurAutomatique(const String& AMessage, const String& ATitre) {
  TFont Police;
  Police.SetName(u"Arial"_s);
  Police.SetSize(9);
  Police.SetStyle({});
  Integer Largeur = LargeurMinimale;
  for (const String& Ligne : AjusterFinsDeLigne(AMessage, TTextLineBreakStyle::tlbsLF).split(u'\n'))
    Largeur = std::max(Largeur, TZvRetaillageObjet::LargeurTexteSelonPolice(Police, Ligne) + MargeLargeur);
  Police.SetStyle({TFontStyle::fsBold});
  return std::max(Largeur, TZvRetaillageObjet::LargeurTexteSelonPolice(Police, ATitre) + MargeLargeur);
}

// Texts into the dialog, shown; the answer of the button chosen. Waiting, the dialog is freed.
Integer AfficherNCheckBox(TZvCustomBoiteDeDialogue* ABoite, const String& AMessage, const String& ATitre, Byte AGenre,
                          bool AAttendre, Byte AOption,
                          const std::function<void(TZvCustomBoiteDeDialogue&)>& APreparer) {
  TPossede<TZvCustomBoiteDeDialogue> Possede(ABoite);
  INCheckBoxable* const NCheck = ABoite->Interface<INCheckBoxable>();
  APreparer(*ABoite);
  if (TitreDansLeMessage(AGenre)) NCheck->SetTitreMessage(ATitre);
  if (AOption & OptionHtml) NCheck->SetDisplayHTML(true);
  NCheck->SetTexteMessage(AMessage);
  // Not waiting, a queued box frees itself once shown.
  TZvCustomBoiteDeDialogue* const Boite = AAttendre ? Possede.Get() : Possede.Detacher();
  Boite->Afficher(AAttendre);
  return TZvCustomBoiteDeDialogue::ResultatModal(Boite->GetBoutonChoisi());
}

}  // namespace

TZvBDBoutons TraduireBoutons(TMsgDlgButtons ABoutons) {
  using enum TMsgDlgBtn;
  TZvBDBoutons Boutons;
  if (ABoutons.Contient(mbYes)) Boutons.Include(TZvBDBouton::ZvBYes);
  if (ABoutons.Contient(mbNo)) Boutons.Include(TZvBDBouton::ZvBNo);
  if (ABoutons.Contient(mbOK)) Boutons.Include(TZvBDBouton::ZvBCancel);
  if (ABoutons.Contient(mbCancel))
    Boutons.Include(ABoutons == TMsgDlgButtons{mbOK, mbCancel} ? TZvBDBouton::ZvBOK : TZvBDBouton::ZvBFermer);
  if (ABoutons.Contient(mbAbort)) Boutons.Include(TZvBDBouton::ZvBRetry);
  if (ABoutons.Contient(mbIgnore)) Boutons.Include(TZvBDBouton::ZvBYesToAll);
  if (ABoutons.Contient(mbAll)) Boutons.Include(TZvBDBouton::ZvBNoToAll);
  return Boutons;
}

TGestionMessageSimpleSkin::TGestionMessageSimpleSkin(bool AGenreGestionnaire)
    : TImplemente(true), FGenreGestionnaire(AGenreGestionnaire) {}

Integer TGestionMessageSimpleSkin::AfficherMessage(bool AAfficher, const String& AMessage, const String& ATitre,
                                                   Byte AGenre, TMsgDlgButtons ABoutons, TControl* AControle,
                                                   bool AAjusterLargeur, bool AAttendre, Byte AModeEmpilement,
                                                   Byte AOption) {
  if (!AAfficher) {
    const Integer Reponse = ReponseAnnulation(ABoutons);
    Tracer(AMessage, Reponse);
    return Reponse;
  }
  const TZvBDBoutons Boutons = TraduireBoutons(ABoutons);
  TCustomForm* const Proprietaire = GetFicheProprietaireDialogue(nullptr);
  if (AControle) {
    // The control goes back where it was, whatever happens, before the box that holds it is freed.
    TPossede<TZvCustomBoiteDeDialogue> Boite;
    const TAlign Alignement = AControle->GetAlign();
    TWinControl* const Parent = AControle->GetParent();
    const TALaSortie Restaurer([AControle, Alignement, Parent] {
      AControle->SetParent(Parent);
      AControle->SetAlign(Alignement);
    });
    Boite =
        TPossede<TZvCustomBoiteDeDialogue>(CreerBoiteAvecControle(AGenre, Proprietaire, Boutons, ATitre, AControle));
    TZvCustomBoiteDeDialogue* const Affichee = AAttendre ? Boite.Get() : Boite.Detacher();
    Affichee->Afficher(AAttendre);
    return TZvCustomBoiteDeDialogue::ResultatModal(Affichee->GetBoutonChoisi());
  }
  return AfficherNCheckBox(CreerBoiteNCheckBox<false>(AGenre, Proprietaire, Boutons, ATitre), AMessage, ATitre, AGenre,
                           AAttendre, AOption, [&](TZvCustomBoiteDeDialogue& ABoite) {
                             Empiler(ABoite, AModeEmpilement);
                             // The width only: the height keeps following the texts given next.
                             if (AAjusterLargeur) ABoite.GetControle()->SetWidth(LargeurAutomatique(AMessage, ATitre));
                           });
}

Integer TGestionMessageSimpleSkin::AfficherMessageAvecDelai(const String& AMessage, const String& ATitre,
                                                            Integer ADelaiMs, Byte AGenre, TMsgDlgButtons ABoutons,
                                                            bool AAttendre, Byte AModeEmpilement, Byte AOption) {
  return AfficherNCheckBox(
      CreerBoiteNCheckBox<true>(AGenre, GetFicheProprietaireDialogue(nullptr), TraduireBoutons(ABoutons), ATitre),
      AMessage, ATitre, AGenre, AAttendre, AOption, [&](TZvCustomBoiteDeDialogue& ABoite) {
        Empiler(ABoite, AModeEmpilement);
        if (ADelaiMs > 0) ABoite.Interface<IDelai>()->SetDelai(ADelaiMs);
      });
}

Integer AfficherResultat(const IRef<IResultat>& AResultat, const String& ATitre, bool AIgnorerAnnulation,
                         Byte AModeEmpilement, bool AAjusterLargeur) {
  if (AIgnorerAnnulation && AResultat->EstAnnulation()) return mrOk;
  return AfficherMessageSimple(true, FormaterResultat(AResultat, {}), ATitre,
                               AResultat->EstErreur() ? GenreErreur : GenreInformation, {TMsgDlgBtn::mbCancel}, nullptr,
                               AAjusterLargeur, true, AModeEmpilement, 0);
}
