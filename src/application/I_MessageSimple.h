#pragma once
// Every message box of the program is asked for here. The routines build no window: they hand the request
// to the handler on top of the application's stack of handlers, registered by the graphical level, so that
// a part of the program can put its own handler on top for a while and take it off again.
//
// A message that cannot be shown is never answered yes: it gets its cancelling answer (Cancel when offered,
// else No; a message whose only button is the close button counts as seen, 1), and a trace line says so.
// Asked off the main thread, the request crosses to the main thread through the stack's queue, is shown
// there by a deferred treatment, and the asking thread waits for the answer; when the main thread can no
// longer show it (no stack, no deferred treatments, the application ending), the cancelling answer comes
// back instead, so that the asking thread never waits for ever.

#include "application/ResultatsModaux.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Interface.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <memory>
#include <vector>

class TControl;
class TFileClosures;

enum class TMsgDlgBtn : Byte {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
BOOST_DESCRIBE_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll,
                    mbHelp, mbClose)
using TMsgDlgButtons = TypeSet<TMsgDlgBtn>;

// AGenre: 0 error, 1 question, 3 information, 4 help of a form, any other a general box. AControle is shown
// inside the box and put back afterwards. ACaseACocher 0 is no check box, 1 and 2 its two behaviours.
struct IGestionMessageSimple : IInterface {
  static constexpr TGUID IID = TGUID::De("{EA0808FA-1677-44C4-83C8-C5A7B6E6B68E}");

  virtual Integer AfficherMessage(bool AAfficher, const String& AMessage, const String& ATitre, Byte AGenre,
                                  TMsgDlgButtons ABoutons, TControl* AControle, bool AAjusterLargeur,
                                  bool ALibererApres, Byte ACaseACocher, Byte AOption) = 0;
  // The same box, its buttons waiting for ADelaiMs.
  virtual Integer AfficherMessageAvecDelai(const String& AMessage, const String& ATitre, Integer ADelaiMs, Byte AGenre,
                                           TMsgDlgButtons ABoutons, bool ALibererApres, Byte ACaseACocher,
                                           Byte AOption) = 0;
  // 0 for the stack, 1 for the skinned handler.
  virtual Integer GetGenreGestionnaire() = 0;

protected:
  ~IGestionMessageSimple() = default;
};

struct IPileGestionMessageSimple : IGestionMessageSimple {
  static constexpr TGUID IID = TGUID::De("{14D6721D-98EB-431A-AE2A-FBA1A83AA75E}");

  virtual void Empiler(const IRef<IGestionMessageSimple>& AGestionnaire) = 0;
  virtual IRef<IGestionMessageSimple> Depiler() = 0;

protected:
  ~IPileGestionMessageSimple() = default;
};

inline constexpr TChaineRessource RS_PileMessagesVide{
    u"Pile des gestionnaires de messages : elle est vide (empilements et dépilements déséquilibrés)",
    u"RS_PileMessagesVide"};

// Forwards every request to the handler on top. An empty stack raises EListError. Main thread; while it
// lives, the latest stack created opens the queue through which other threads' requests reach the main
// thread.
class TPileGestionMessageSimple final : public TImplemente<TObjetInterfacable, IPileGestionMessageSimple> {
  NORVIK_CLASSE(TPileGestionMessageSimple, TObjetInterfacable);

  // AGestionnaireInitial may be nil: the stack starts empty.
  explicit TPileGestionMessageSimple(const IRef<IGestionMessageSimple>& AGestionnaireInitial);

  // With a nil handler on top, the cancelling answer.
  Integer AfficherMessage(bool AAfficher, const String& AMessage, const String& ATitre, Byte AGenre,
                          TMsgDlgButtons ABoutons, TControl* AControle, bool AAjusterLargeur, bool ALibererApres,
                          Byte ACaseACocher, Byte AOption) override;
  // With a nil handler on top, 0.
  Integer AfficherMessageAvecDelai(const String& AMessage, const String& ATitre, Integer ADelaiMs, Byte AGenre,
                                   TMsgDlgButtons ABoutons, bool ALibererApres, Byte ACaseACocher,
                                   Byte AOption) override;
  Integer GetGenreGestionnaire() override { return 0; }
  void Empiler(const IRef<IGestionMessageSimple>& AGestionnaire) override;
  IRef<IGestionMessageSimple> Depiler() override;

protected:
  // Closes the queue: the requests still in it get their cancelling answer.
  ~TPileGestionMessageSimple() override;
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  const IRef<IGestionMessageSimple>& Sommet() const;

  std::vector<IRef<IGestionMessageSimple>> FPile;
  std::shared_ptr<TFileClosures> FRelais;
};

// What a message that is not shown answers: mrOk for the close button alone, mrCancel when Cancel is
// offered, else mrNo.
Integer ReponseAnnulation(TMsgDlgButtons ABoutons);

// The registered stack, or nil off the main thread or when none is registered.
void GetGestionnaireMessageCourant(IRef<IPileGestionMessageSimple>& AGestionnaire);

// Any thread; see above.
Integer AfficherMessageSimple(bool AAfficher, const String& AMessage, const String& ATitre, Byte AGenre,
                              TMsgDlgButtons ABoutons, TControl* AControle, bool AAjusterLargeur, bool ALibererApres,
                              Byte ACaseACocher, Byte AOption);
// The caller tests mrYes or mrNo.
Integer PoserQuestion(const String& AMessage, const String& ATitre, Byte AOption = 0);
Integer AfficherErreur(const String& AMessage, const String& ATitre, Byte AOption = 0);
Integer AfficherInformation(const String& AMessage, Byte AOption = 0);
Integer AfficherInformationAvecTitre(const String& AMessage, const String& ATitre, Byte AOption = 0);
Integer AfficherMessageSimpleEtendu(const String& AMessage, const String& ATitre, Integer ADelaiMs, Byte AGenre,
                                    TMsgDlgButtons ABoutons, bool ALibererApres, Byte ACaseACocher, Byte AOption);
