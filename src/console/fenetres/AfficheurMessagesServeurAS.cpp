/*
 * Drains an entity's message store into timed boxes, one message after another. Each refresh may
 * start a pass, which goes on until the store is empty; the flag keeps a refresh that occurs
 * during a box from starting a second pass.
 */
#include "console/fenetres/AfficheurMessagesServeurAS.h"

#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "fenetres/navigation/GroupesOngletsAffichages.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/ALaSortie.h"
#include "serveurs/serveur/GestionASMessages.h"
#include "vcl/formes/Application.h"
#include "application/I_MessageSimple.h"

namespace {

constexpr Integer DelaiMessageServeurMs = 10000;
constexpr Byte GenreInformationMessageServeur = 3;
constexpr Byte OptionHtmlMessageServeur = 0x01;

}  // namespace

bool TAfficheurMessagesServeurAS::PagesAffichees() const {
  // The cast gives null when there is no main form or it is of another class, and the answer is
  // then false.
  const auto* const Fenetre = dynamic_cast<const TFormePrincipaleAdminServeur*>(Application().GetMainForm());
  const TCollectionAffichage* const Pages = FEntite->GetObjet<TCollectionAffichage>();
  return Fenetre && Pages && Fenetre->GetControleOnglets()->GetCollection() == Pages;
}

void TAfficheurMessagesServeurAS::Actualiser() {
  // The early returns take nothing from the store, so the messages wait for a later refresh.
  if (FAffichageEnCours || !PagesAffichees()) return;
  IRef<IAttente> Attente;
  if (TSingletonDictionnaireExtensions::TryGet(Attente) && Attente->EstEnAttente()) return;
  auto* const Messages = FEntite->GetObjet<TGestionASMessages>();
  if (!Messages) return;
  FAffichageEnCours = true;
  // Lowers the flag on every way out, exceptions included; left raised, it would block all later
  // passes.
  const TALaSortie Fin([this] { FAffichageEnCours = false; });
  TypeMessagesServeur Message;
  while (Messages->PrendreMessage(Message)) {
    // Tested for each message, since the window's state can change while a box is open.
    if (Application().EstMinimisee()) continue;
    AfficherMessageSimpleEtendu(Message.Message, Message.Titre, DelaiMessageServeurMs, GenreInformationMessageServeur,
                                TMsgDlgButtons{TMsgDlgBtn::mbClose}, true, 0,
                                Message.FormatHTML ? OptionHtmlMessageServeur : 0);
  }
}
