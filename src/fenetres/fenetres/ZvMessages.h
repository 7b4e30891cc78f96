#pragma once
// The message boxes: an information, a question and the help texts of a window, each a borderless dialog
// under a coloured title panel with a glyph, framed in the same colour and moved by dragging its body or
// title. An information waits in the queue of pending messages while another message box of the queue
// shows, so that it never pops up over it: the queue shows the messages one after the other, oldest first,
// at idle time. Main thread only.

#include "fenetres/fenetres/ZvBoiteDeDialogue.h"

#include "application/ServicesApplication.h"
#include "noyau/interfaces/I_TaskbarNotifications.h"

#include <QPointer>

#include <deque>

class TZvCustomPanelTitre;

inline constexpr TChaineRessource Messages_RS_Information{u"Information", u"Messages_RS_Information"};
inline constexpr TChaineRessource Messages_RS_Confirmation{u"Confirmation", u"Messages_RS_Confirmation"};

struct IGestionEmpilable : IInterface {
  static constexpr TGUID IID = TGUID::De("{026E9895-F86C-4C04-83E3-C974CDAEFD62}");

  // True: the message goes through the queue of pending messages.
  virtual void SetEmpilable(bool AEmpilable) = 0;

protected:
  ~IGestionEmpilable() = default;
};

// What sets a kind of message apart.
struct TGenreMessage {
  TColor CouleurTitre;
  TypeCodeChar Glyphe;
  bool Empilable;
  // What the main form's taskbar is told when the message opens.
  void (ITaskbarNotifications::*Notification)();
};

class TZvCustomMessage : public TComposantImplemente<TZvCustomBoiteDeDialogue, IGestionEmpilable> {
  NORVIK_CLASSE(TZvCustomMessage, TZvCustomBoiteDeDialogue);

  TZvCustomMessage(TComponent* AOwner, TZvBDBoutons ABoutons, const String& ATitre, TControl* AControle,
                   const TGenreMessage& AGenre);

  void SetEmpilable(bool AEmpilable) override { FEmpilable = AEmpilable; }
  bool GetEmpilable() const { return FEmpilable; }
  void SetCouleurEntete(TColor ACouleur);
  void SetIcone(const TypeInfoChar& AGlyphe);
  TZvCustomPanelTitre* GetPanelTitre() const { return FPanelTitre; }

  // Into the title panel; the window's caption stays the dialog's.
  void SetTitre(const String& ATitre) override;
  // Not queued: shown modally now. Queued: AAttendre false returns at once and the message frees itself
  // once closed; AAttendre true waits, handling events, until no message of the queue shows, then shows
  // the queue, itself last.
  void Afficher(bool AAttendre) override;
  // A message box does not count as a modal form for the placement of other windows.
  bool EstModale() override { return false; }

protected:
  // The main form is told that the box closed.
  ~TZvCustomMessage() override;

  // On showing: "&Fermer" when it is the only button, else "&Oui" when there is one.
  virtual void DonnerFocusDefaut();

  Integer HauteurEntete() override;
  // The help button shows, with the help's title as hint, when the help service holds the form's help.
  void MettreAJourAide() override;
  void paintEvent(QPaintEvent* AEvenement) override;

private:
  friend class TPileMessagesEnAttente;

  // The coloured title panel, with the glyph and the window's drag.
  void CreerPanelTitre();

  TZvCustomPanelTitre* FPanelTitre = nullptr;
  bool FEmpilable;
  // Queued without waiting: the message belongs to itself, and the queue frees it once shown.
  bool FLibreApresAffichage = false;
};

// "Information - " and the application's name; one "&Fermer" button; queued.
class TZvInformation : public TZvCustomMessage {
  NORVIK_CLASSE(TZvInformation, TZvCustomMessage);

  TZvInformation(TComponent* AOwner, TControl* AControle);

protected:
  ~TZvInformation() override = default;
};

// "Confirmation - " and the application's name; the buttons the caller chooses; shown at once.
class TZvConfirmation : public TZvCustomMessage {
  NORVIK_CLASSE(TZvConfirmation, TZvCustomMessage);

  TZvConfirmation(TComponent* AOwner, TZvBDBoutons ABoutons, TControl* AControle);

protected:
  ~TZvConfirmation() override = default;
};

// The help texts of a window, under the caller's title; one "&Fermer" button; shown at once.
class TZvMrFiche : public TZvCustomMessage {
  NORVIK_CLASSE(TZvMrFiche, TZvCustomMessage);

  TZvMrFiche(TComponent* AOwner, const String& ATitre, TControl* AControle);

protected:
  ~TZvMrFiche() override = default;
};

// The queue of pending messages, an idle-time service of the first priority. It holds the messages
// without owning them.
class TPileMessagesEnAttente final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TPileMessagesEnAttente, TServiceNorvikNonReentrant);

  TPileMessagesEnAttente() : TServiceNorvikNonReentrant(true) {}

  void Empiler(TZvCustomMessage* AMessage);
  // Nil when empty.
  TZvCustomMessage* Depiler();
  bool NonVide() const { return !FFile.empty(); }
  // The last message shown by the queue that is still visible.
  bool ChercherMessageVisible(TZvCustomMessage*& AMessage);
  // Modally, noted as shown meanwhile; freed afterwards when it belongs to itself.
  void AfficherMessage(TZvCustomMessage* AMessage);
  // Every queued message, oldest first.
  void AfficherTout();
  // The queue, unless a message it showed is still visible.
  bool Executer() override;

private:
  std::deque<QPointer<TZvCustomMessage>> FFile;
  std::vector<QPointer<TZvCustomMessage>> FAffiches;
};

// The one queue, made and registered as a service on first use, removed by the early finalisation.
class TSingletonPileMessagesEnAttente final : public TClasseFinalisable {
public:
  static TPileMessagesEnAttente& Get();
  static void Finaliser();

private:
  static inline TPileMessagesEnAttente* FPile = nullptr;
  static inline IRef<IServiceNorvik> FReference;
};
