/*
 * Queues network messages by kind and shows the oldest one of a kind when AfficherMessage is
 * called; signalling alone opens no box. SignalerMessage puts a message in its kind's queue, or in
 * FRetenus while FRetablissement is set. The subscriber drives that state through
 * EntrerRetablissement and SortirRetablissement, and the latter sends a held message back through
 * SignalerMessage when reconnection proved impossible. The box is then chosen from the compact
 * flag, the message's options and the presence of a diagnosis launcher.
 */
#include "console/application/AfficheurMessagesEvenementsReseau.h"

#include "dialogues/dialogues/ZvNCheckBox.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Possession.h"
#include "application/I_MessageSimple.h"

#include <algorithm>

namespace {

// The boxes' option that shows the text as HTML.
constexpr Byte OptionMessageHtml = 0x01;
constexpr Integer DelaiFormeCompacte = 10000;
constexpr Byte GenreInformation = 3;

// Hands the re-establishments over to the displayer, which unsubscribes it when it goes.
class TAbonneRCAfficheurMessageReseau final : public TAbonneGestionRetablissementConnexion {
  NORVIK_CLASSE(TAbonneRCAfficheurMessageReseau, TAbonneGestionRetablissementConnexion);

  TAbonneRCAfficheurMessageReseau(TAfficheurMessagesEvenementsReseau::TNotifieurRetablissement ANotifieur,
                                  TAfficheurMessagesEvenementsReseau& AAfficheur)
      : TAbonneGestionRetablissementConnexion(std::move(ANotifieur)), FAfficheur(AAfficheur) {}

  void SurEntreeModeRetablissementConnexion(const IRef<IInfosRetablissementConnexion>& AInfos, Integer) override {
    FAfficheur.EntrerRetablissement(AInfos);
  }
  void SurSortieModeRetablissementConnexion(TypeRaisonSortieModeRetablissementConnexion ARaison,
                                            const IRef<IInfosRetablissementConnexion>& AInfos) override {
    FAfficheur.SortirRetablissement(ARaison, AInfos);
  }

protected:
  ~TAbonneRCAfficheurMessageReseau() override = default;

private:
  // A plain reference, since the displayer already holds this subscriber in FAbonne: a counted one
  // would make a cycle that keeps both alive.
  TAfficheurMessagesEvenementsReseau& FAfficheur;
};

}  // namespace

TAfficheurMessagesEvenementsReseau::TAfficheurMessagesEvenementsReseau(
    bool ACompact, TLanceurDiagnostic ALanceurDiagnostic, std::optional<TNotifieurRetablissement> ANotifieur)
    : TImplemente(true), FCompact(ACompact), FLanceurDiagnostic(std::move(ALanceurDiagnostic)) {
  // Without a notifier FAbonne stays nil, and no subscriber sets FRetablissement: messages then go
  // straight to their queues.
  if (ANotifieur) FAbonne = Creer<TAbonneRCAfficheurMessageReseau>(std::move(*ANotifieur), *this);
}

TAfficheurMessagesEvenementsReseau::~TAfficheurMessagesEvenementsReseau() {
  // The subscriber calls back through a plain reference, so it must stop receiving notifications
  // before this object goes.
  if (FAbonne) FAbonne->Desabonner();
}

void TAfficheurMessagesEvenementsReseau::SignalerMessage(TypeGenreMessageReseau AGenre, const String& AAdresseServeur,
                                                         Word APortTCPServeur, const String& AMessage,
                                                         const String& ATitre, TypeOptionsMessageReseau AOptions) {
  if (FRetablissement) {
    // Matched by the identity of the re-establishment object, not by server or kind: after a held
    // disconnection, a message of another kind in the same re-establishment is dropped too.
    const bool DejaRetenu = std::ranges::any_of(
        FRetenus, [this](const auto& AEntree) { return AEntree.first.Get() == FRetablissement.Get(); });
    if (!DejaRetenu)
      FRetenus.emplace_back(FRetablissement, TMessageEvenementReseau{AGenre, AAdresseServeur, APortTCPServeur, AMessage,
                                                                     ATitre, AOptions});
    return;
  }
  std::deque<TypeInfosMessageReseau>& LFile = File(AGenre);
  // AfficherMessage removes an entry before showing it, so a loss signalled while its box is open
  // finds the queue empty and is queued again.
  if (AGenre == TypeGenreMessageReseau::GM_Deconnexion && !LFile.empty()) return;
  LFile.push_back({TDateTime(), AAdresseServeur, APortTCPServeur, AMessage, ATitre, AOptions});
}

void TAfficheurMessagesEvenementsReseau::EntrerRetablissement(const IRef<IInfosRetablissementConnexion>& AInfos) {
  FRetablissement = AInfos;
}

void TAfficheurMessagesEvenementsReseau::SortirRetablissement(TypeRaisonSortieModeRetablissementConnexion ARaison,
                                                              const IRef<IInfosRetablissementConnexion>& AInfos) {
  // A copy, because the erase below destroys the entry. It stays empty for any reason other than
  // an impossible reconnection, and the message is then lost with its entry.
  std::optional<TMessageEvenementReseau> Retenu;
  const auto Trouve =
      std::ranges::find_if(FRetenus, [&AInfos](const auto& AEntree) { return AEntree.first.Get() == AInfos.Get(); });
  if (Trouve != FRetenus.end()) {
    if (ARaison == TypeRaisonSortieModeRetablissementConnexion::RSMRC_ReconnexionImpossible) Retenu = Trouve->second;
    FRetenus.erase(Trouve);
  }
  // Must come before the message is signalled again: with FRetablissement still set,
  // SignalerMessage would put it back in FRetenus instead of its queue.
  FRetablissement = nullptr;
  if (Retenu)
    SignalerMessage(Retenu->Genre, Retenu->AdresseServeur, Retenu->PortTCPServeur, Retenu->Message, Retenu->Titre,
                    Retenu->Options);
}

void TAfficheurMessagesEvenementsReseau::AfficherMessage(TypeGenreMessageReseau AGenre, bool AForcerFormeCompacte) {
  std::deque<TypeInfosMessageReseau>& LFile = File(AGenre);
  // A modal box keeps processing events, so this can be called again while one is open. That call
  // shows nothing and leaves its message queued for a later call.
  if (FAffichageEnCours || LFile.empty()) return;
  FAffichageEnCours = true;
  // Clears the flag on every way out, exceptions included; left set, it would block all later
  // messages.
  const TALaSortie Fin([this] { FAffichageEnCours = false; });
  // Copied because pop_front destroys the element, and the queue may change while the box is open.
  const TypeInfosMessageReseau Message = LFile.front();
  LFile.pop_front();
  FAdresseServeur = Message.AdresseIpServeur;
  FPortTCPServeur = Message.PortTCPServeur;
  Afficher(Message, FCompact || AForcerFormeCompacte);
}

void TAfficheurMessagesEvenementsReseau::Afficher(const TypeInfosMessageReseau& AMessage, bool ACompact) {
  const Byte Option = AMessage.Options.Contient(TypeOptionMessageReseau::omrFormatHTML) ? OptionMessageHtml : 0;
  // The compact form is tested first, so it wins over a request for the diagnosis button.
  if (ACompact)
    AfficherMessageSimpleEtendu(AMessage.StrMessage, AMessage.StrTitre, DelaiFormeCompacte, GenreInformation,
                                TMsgDlgButtons{TMsgDlgBtn::mbClose}, true, 0, Option);
  else if (FLanceurDiagnostic && AMessage.Options.Contient(TypeOptionMessageReseau::omrAvecBoutonDiagReseau))
    AfficherAvecDiagnostic(AMessage);
  else
    AfficherInformationAvecTitre(AMessage.StrMessage, AMessage.StrTitre, Option);
}

void TAfficheurMessagesEvenementsReseau::AfficherAvecDiagnostic(const TypeInfosMessageReseau& AMessage) {
  // The field keeps its value between messages: without this reset, an earlier request would
  // launch the diagnosis again.
  FDiagnosticDemande = false;
  {
    const TPossede<TZvInformationNCheckBox> Boite(
        new TZvInformationNCheckBox(nullptr, TZvBDBoutons{TZvBDBouton::ZvBOK}));
    TZvCustomNCheckBox& Cases = Boite->NCheckBox();
    Cases.SetDisplayHTML(AMessage.Options.Contient(TypeOptionMessageReseau::omrFormatHTML));
    Cases.SetTitreMessage(AMessage.StrTitre);
    Cases.SetTexteMessage(AMessage.StrMessage);
    TZvInformationNCheckBox* const LBoite = Boite.Get();
    // The button only records the request and closes the box. The launch waits until the inner
    // block has ended and the box is destroyed.
    Cases.AjouterUnBouton(AfficheurMessagesReseau_RS_Diagnostiquer.Chaine(), NomBoutonDiagnosticReseau, 0,
                          [this, LBoite](TObject*) {
                            FDiagnosticDemande = true;
                            LBoite->SetModalResult(mrOk);
                          });
    Boite->ShowModal();
  }
  // Afficher has checked that the launcher is set; calling an empty std::function would throw.
  if (FDiagnosticDemande) FLanceurDiagnostic(false);
}
