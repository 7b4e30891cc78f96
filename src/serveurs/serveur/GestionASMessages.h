#pragma once
// The messages a server sends to the consoles that administer it, kept in order of arrival until shown. A
// message older than 20 seconds is no longer worth showing: it is dropped before every addition and every
// taking. The display (a message box per message, while the server's pages are shown) belongs to the window
// level, which takes them with PrendreMessage. Main thread.

#include "objets/invocation/InterfaceInvocable.h"
#include "plateforme/DateHeure.h"
#include "serveurs/entite/EntiteAdministrable.h"

NORVIK_INTERFACE_INVOCABLE(INotificationMessagesServeur, "{757DC463-0148-4955-9BF3-E6E829CC350D}",
                           (void, SurAjoutMessage,
                            (const String&, AMessage)  //
                            (const String&, ATitre)    //
                            (bool, AFormatHTML)));

// A message older than this many whole seconds is dropped.
inline constexpr Int64 AgeMaxMessageServeurSecondes = 20;

struct TypeMessagesServeur {
  String Message;
  String Titre;
  // Local time of arrival at the console.
  TDateTime Date;
  bool FormatHTML = false;
};

class TGestionServeurAdministreSignale;

// Created without automatic freeing: registered on its entity, which frees it.
class TGestionASMessages : public TImplemente<TObjetInterfacable, INotificationMessagesServeur> {
  NORVIK_CLASSE(TGestionASMessages, TObjetInterfacable);

  explicit TGestionASMessages(TEntiteAdministrable* AEntite) : TImplemente(false), FEntite(AEntite) {}

  // Queues a refresh of the entity's every-refresh subscribers, which reach the display.
  void SurAjoutMessage(const String& AMessage, const String& ATitre, bool AFormatHTML) override;
  // The oldest message, removed; false when there is none.
  bool PrendreMessage(TypeMessagesServeur& AMessage);

protected:
  ~TGestionASMessages() override = default;

private:
  void Purger();

  TEntiteAdministrable* FEntite;
  QList<TypeMessagesServeur> FMessages;
};

// The store of a server object, subscribed to the messages of its server while it lives.
class TGestionASMessagesServeur final : public TGestionASMessages {
  NORVIK_CLASSE(TGestionASMessagesServeur, TGestionASMessages);

  explicit TGestionASMessagesServeur(TGestionServeurAdministreSignale* AServeur);

protected:
  ~TGestionASMessagesServeur() override;

private:
  TGestionServeurAdministreSignale* FServeur;
};
