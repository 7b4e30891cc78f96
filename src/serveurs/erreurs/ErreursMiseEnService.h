/*
 * Sorts the refusals into a tree: activation or deactivation first, then recoverable or not, with
 * a class of its own for each cause. A refusal is built with its message, title and recoverable
 * flag, rebuilt at the other end from its default constructor and Deserialiser, then handled
 * through the virtual GererErreur. What a handler changes is kept only in the
 * TypeContexteErreurServeur it receives, so the retry must use that same object. Classes that
 * differ by name alone come from a macro; those with data or handling of their own are written
 * out.
 */
#pragma once
// The refusals of a server asked to go into service (publish its base) or out of service, as they travel
// back over the remote-invocation channel, and what the console does with each: show it, ask whether to
// retry with one check off, or name the page to open. Both ends declare them with
// DeclarerMetaInfosErreursMiseEnService so that each is rebuilt with its class.

#include "application/I_InformationApplication.h"
#include "communication/sessions/I_GestionSessionsUtilisateurs.h"
#include "objets/administration/Types_AdminPublication.h"
#include "objets/serialisation/ExceptionSerialisable.h"

// The sentences carry no line break: MessageClientsConnectes adds it after each of them.
inline constexpr TChaineRessource ErreursMiseEnService_RS_UnUtilisateur{u"Un utilisateur est connecté.",
                                                                        u"ErreursMiseEnService_RS_UnUtilisateur"};
// Used from two users on; a single one has the sentence above.
inline constexpr TChaineRessource ErreursMiseEnService_RS_Utilisateurs_D{u"%d utilisateurs sont connectés.",
                                                                         u"ErreursMiseEnService_RS_Utilisateurs_D"};
// For exactly one HTTP server or one web service; %s is the display name of that application.
inline constexpr TChaineRessource ErreursMiseEnService_RS_PublieeAvec_S{u"La base est publiée sur Internet avec %s.",
                                                                        u"ErreursMiseEnService_RS_PublieeAvec_S"};
// The counterpart for one relay, which does not publish the base and so is only said to be
// connected.
inline constexpr TChaineRessource ErreursMiseEnService_RS_UnConnecte_S{u"Un %s est connecté.",
                                                                       u"ErreursMiseEnService_RS_UnConnecte_S"};
// Shared by the HTTP servers, web services and relays from two on. The placeholders are numbered,
// count 0 and name 1, so a translation can change their order without touching the call.
inline constexpr TChaineRessource ErreursMiseEnService_RS_Connectes_DS{u"%0:d %1:s sont connectés.",
                                                                       u"ErreursMiseEnService_RS_Connectes_DS"};
// The last sentence of the message, which GererErreur puts as a question: it must be answerable by
// yes or no.
inline constexpr TChaineRessource ErreursMiseEnService_RS_ConfirmerArretRelais{
    u"Confirmez-vous l'arrêt du relais ?", u"ErreursMiseEnService_RS_ConfirmerArretRelais"};
// Used for every kind of application other than a relay.
inline constexpr TChaineRessource ErreursMiseEnService_RS_ConfirmerArretServeur{
    u"Confirmez-vous l'arrêt du serveur ?", u"ErreursMiseEnService_RS_ConfirmerArretServeur"};

// The pages a handler names.
inline constexpr char16_t AffichageSauvegardeEtArchivage[] = u"SAUVEGARDEETARCHIVAGE";
// Kept as UTF-16 text; the handler turns it into a String when it fills AIdAffichage.
inline constexpr char16_t AffichageDeleguerAuthentification[] = u"DELEGUERAUTHENTIFICATION";

// The contexts a caller hands to the handler; a handler that switches a check off asks for a retry.
struct TypeContexteErreurServeur {
  // Used when going into service; the handler of an unsuitable base location clears
  // VerifierEmplacementBase in it.
  TypeContextePublication Publication = TypeContextePublication::Create(true);
  // Used when going out of service; the handler for connected clients clears VerifierClients in it
  // once the user agrees.
  TypeContexteDepublication Depublication =
      TypeContexteDepublication::Create(TypeModeDeconnexionApplicatif::MDA_Aucun, true, true);
};

// Adds to a serialisable exception the title of its dialogue and whether it is recoverable. A
// descendant with fields of its own must extend both Serialiser and Deserialiser, calling the
// parent's first.
class EErreurActivationDesactivationServeur : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(EErreurActivationDesactivationServeur, EExceptionSerialisable);

  EErreurActivationDesactivationServeur() = default;
  // ARecuperable is taken as given, whatever the branch of the tree: a macro-made class inherits
  // this constructor, so the code that raises it must pass the value that suits the class.
  EErreurActivationDesactivationServeur(const QString& AMessage, const QString& ATitre, bool ARecuperable)
      : EExceptionSerialisable(AMessage), FTitre(ATitre), FRecuperable(ARecuperable) {}

  const QString& Titre() const { return FTitre; }
  // Reads the flag, not the class; the default GererErreur shows the message only when it is
  // false.
  bool Recuperable() const { return FRecuperable; }
  // True when the caller should try again with AContexte as changed; AIdAffichage may name a page to open.
  virtual bool GererErreur(TypeContexteErreurServeur& AContexte, String& AIdAffichage) const;
  // The message under its title.
  void AfficherMessageDErreur() const;

  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  // May be empty, as it is for EErreurArretMiseEnServiceClientsConnectesOrx.
  QString FTitre;
  bool FRecuperable = false;
};

// A refusal with nothing of its own but its class.
#define NORVIK_ERREUR_MISE_EN_SERVICE(C, P) \
  class C : public P {                      \
    NORVIK_EXCEPTION_SERIALISABLE(C, P);    \
    C() = default;                          \
    using P::P;                             \
  }

// The constructor with message, title and flag comes down through each "using P::P", so these
// classes are raised with the same three arguments as the root.
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurActivationServeur, EErreurActivationDesactivationServeur);
// Belonging to this branch does not by itself bring a retry: that takes an override of
// GererErreur, as in EErreurMiseEnServiceEmplacementBaseInaproprie.
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurRecuperableActivationServeur, EErreurActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurNonRecuperableActivationServeur, EErreurActivationServeur);
// This refusal and the macro-made ones that follow in its branch keep the root's handling: the
// message when the flag is false, no retry and no page.
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceServeurDeconnecteDuControleur,
                              EErreurNonRecuperableActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceBaseNonChargee, EErreurNonRecuperableActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceFichierInaccessible, EErreurNonRecuperableActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceBaseNonSauvee, EErreurNonRecuperableActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceFichiersBaseInvalides, EErreurNonRecuperableActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceFormatFichierInconnu, EErreurNonRecuperableActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceArchiveOuverte, EErreurNonRecuperableActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceServiceNTPresent, EErreurNonRecuperableActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceServeurDonneesSansNomPublie, EErreurNonRecuperableActivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceParametresSecuriteIncorrects, EErreurNonRecuperableActivationServeur);
// The way out of service mirrors the way in, with the same split, so a caller can catch one
// direction without the other.
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurDesactivationServeur, EErreurActivationDesactivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurRecuperableDesactivationServeur, EErreurDesactivationServeur);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurNonRecuperableDesactivationServeur, EErreurDesactivationServeur);
// Unlike ordinary connected clients, this one offers no question and no retry: the root's handling
// applies.
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurArretMiseEnServiceClientEnModeExclusif, EErreurNonRecuperableDesactivationServeur);

// Has a class body only to name the page to open; with no fields of its own, it travels with the
// inherited serialisation.
class EErreurMiseEnServiceParametresDelegationsIncorrects : public EErreurNonRecuperableActivationServeur {
  NORVIK_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceParametresDelegationsIncorrects,
                                EErreurNonRecuperableActivationServeur);
  EErreurMiseEnServiceParametresDelegationsIncorrects() = default;
  using EErreurNonRecuperableActivationServeur::EErreurNonRecuperableActivationServeur;
  bool GererErreur(TypeContexteErreurServeur& AContexte, String& AIdAffichage) const override;
};

// Also the parent of the two read-only location refusals, so a change to its handler reaches them
// too.
class EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage : public EErreurNonRecuperableActivationServeur {
  NORVIK_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage,
                                EErreurNonRecuperableActivationServeur);
  EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage() = default;
  using EErreurNonRecuperableActivationServeur::EErreurNonRecuperableActivationServeur;
  bool GererErreur(TypeContexteErreurServeur& AContexte, String& AIdAffichage) const override;
};
// Told apart from its parent by class alone: the page named is the same.
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule,
                              EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage);
NORVIK_ERREUR_MISE_EN_SERVICE(EErreurMiseEnServiceEmplacementArchivageEnLectureSeule,
                              EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage);

class EErreurMiseEnServiceEmplacementBaseInaproprie : public EErreurRecuperableActivationServeur {
  NORVIK_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceEmplacementBaseInaproprie, EErreurRecuperableActivationServeur);
  EErreurMiseEnServiceEmplacementBaseInaproprie() = default;
  // The flag is always true here, which keeps the inherited handler silent; this class's own
  // handler shows the message.
  EErreurMiseEnServiceEmplacementBaseInaproprie(const QString& AMessage, const QString& ATitre, const QString& ANomBase,
                                                bool ADisqueReseau)
      : EErreurRecuperableActivationServeur(AMessage, ATitre, true), FNomBase(ANomBase), FDisqueReseau(ADisqueReseau) {}

  const QString& NomBase() const { return FNomBase; }
  // Travels with the refusal but plays no part in GererErreur: it serves the code that wants to
  // know more than the message says.
  bool DisqueReseau() const { return FDisqueReseau; }
  // Shows the message and retries without the base-location check.
  bool GererErreur(TypeContexteErreurServeur& AContexte, String& AIdAffichage) const override;
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  QString FNomBase;
  bool FDisqueReseau = false;
};

// The counts travel beside the message, so the receiving end can use the figures without reading
// them out of the text.
class EErreurArretMiseEnServiceClientsConnectes : public EErreurRecuperableDesactivationServeur {
  NORVIK_EXCEPTION_SERIALISABLE(EErreurArretMiseEnServiceClientsConnectes, EErreurRecuperableDesactivationServeur);
  EErreurArretMiseEnServiceClientsConnectes() = default;
  // AMessage must be worded as a question, since the handler passes it to PoserQuestion as it
  // stands.
  EErreurArretMiseEnServiceClientsConnectes(const QString& AMessage, const QString& ATitre,
                                            const QString& ANomServeurDonnees, const TypeDecompteSessions& ADecompte)
      : EErreurRecuperableDesactivationServeur(AMessage, ATitre, true),
        FNomServeurDonnees(ANomServeurDonnees),
        FDecompteSessions(ADecompte) {}

  const QString& NomServeurDonnees() const { return FNomServeurDonnees; }
  const TypeDecompteSessions& DecompteSessions() const { return FDecompteSessions; }
  // Counts the users' clients only: with 2 of them and 1 relay it returns 2. The other kinds are
  // read through DecompteSessions.
  Integer NbClientsConnectes() const { return FDecompteSessions.NbClientsLourd; }
  // Asks the message as a question; yes retries without checking the clients.
  bool GererErreur(TypeContexteErreurServeur& AContexte, String& AIdAffichage) const override;
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  QString FNomServeurDonnees;
  // The figures as they were when the refusal was built; sessions opened or closed since then do
  // not change them.
  TypeDecompteSessions FDecompteSessions;
};

// The message is made from the counts and the kind of the server that refuses; the kind stays on the
// server's side.
class EErreurArretMiseEnServiceClientsConnectesOrx final : public EErreurArretMiseEnServiceClientsConnectes {
  NORVIK_EXCEPTION_SERIALISABLE(EErreurArretMiseEnServiceClientsConnectesOrx,
                                EErreurArretMiseEnServiceClientsConnectes);
  // For the receiving end, where no IInformationApplication is needed: the message arrives already
  // composed.
  EErreurArretMiseEnServiceClientsConnectesOrx() = default;
  // AInformation: the refusing server's, whose product names the connected applications.
  EErreurArretMiseEnServiceClientsConnectesOrx(IInformationApplication& AInformation, const QString& ANomServeurDonnees,
                                               const TypeDecompteSessions& ADecompte);
};

// The message of EErreurArretMiseEnServiceClientsConnectesOrx.
String MessageClientsConnectes(IInformationApplication& AInformation, const TypeDecompteSessions& ADecompte);

// To be called at each end before a refusal crosses the channel.
void DeclarerMetaInfosErreursMiseEnService();
