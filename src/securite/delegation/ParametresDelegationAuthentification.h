#pragma once
// The settings of one outside identity provider through which a relay server lets its users log in: the
// part every protocol shares, its XML form, its serialised form for remote calls, the decorations that can
// be attached to it, and the factory by protocol. The protocol units derive from
// TParametresDelegationAuthentification through TParametresDelegationProtocole.
//
// Booleans are written "true" and "false" and read true for "true" in any case or "1"; texts compare exactly.

#include "noyau/interfaces/I_AccesseurEspacesModesDeLogin.h"
#include "noyau/modele/ClasseFinalisable.h"
#include "noyau/modele/ObjetInterfacableExtensible.h"
#include "noyau/types/Type_DelegationAuthentification.h"
#include "noyau/types/Type_ModeDeLogin.h"
#include "noyau/types/Type_OrdinalEspace.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/MetaInfo.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "objets/xml/DomXml.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/NomsEnum.h"
#include "plateforme/Possession.h"

#include <QList>

class TClientAuthentification;
struct ICustomJournal;
struct IDelegationAuthentification;
struct IInstanciateurClientAuthentification;
struct IInstanciateurDelegationAuthentification;
struct IParametresCommunDelegationAuthentification;
enum class TypeDelegationClient : Byte;

inline constexpr TChaineRessource ParametresDelegation_RS_ProtocoleIncorrect{
    u"Protocole incorrect :%s <> %s", u"ParametresDelegation_RS_ProtocoleIncorrect"};

// Data that another unit adds to a set of parameters, written and read in the parameters' own element.
struct IDecorationParametresDelegationAuthentification : IInterface {
  static constexpr TGUID IID = TGUID::De("{25BAA52A-66F5-41BF-9ADF-DAC9CB5A25F3}");
  virtual void EcrireXML(const IDOMNode& ANoeud) = 0;
  virtual void LireXML(const IDOMNode& ANoeud) = 0;

protected:
  ~IDecorationParametresDelegationAuthentification() = default;
};

struct IDecorationParametresAvecEntityId : IDecorationParametresDelegationAuthentification {
  static constexpr TGUID IID = TGUID::De("{34439769-EE1B-48D5-885C-69E63B5D48F0}");
  virtual String GetEntityId() = 0;
  virtual void SetEntityId(const String& AEntityId) = 0;

protected:
  ~IDecorationParametresAvecEntityId() = default;
};

struct IParametresDelegationAuthentification : IInterface {
  static constexpr TGUID IID = TGUID::De("{F8A477F2-51A9-4726-B726-A4665B833CDC}");

  virtual TGUID GetId() = 0;
  virtual TypeDelegationAuthentification GetProtocole() = 0;
  virtual void SetProtocole(TypeDelegationAuthentification AProtocole) = 0;
  virtual String GetNom() = 0;
  virtual void SetNom(const String& ANom) = 0;
  // The forced entity id while it is active, else empty.
  virtual String GetEntityIdForce() = 0;
  // Stores AEntityId only when no text is stored yet, so that switching it off and on keeps it; the
  // active flag, returned, is whether AEntityId is not empty.
  virtual bool SetEntityIdForce(const String& AEntityId) = 0;
  virtual TGUID GetIdSourceIdentifiant() = 0;
  virtual void SetIdSourceIdentifiant(const TGUID& AIdSourceIdentifiant) = 0;
  virtual bool GetActif() = 0;
  virtual void SetActif(bool AActif) = 0;
  virtual TypeOrdinauxEspaces GetEspaces() = 0;
  virtual void SetEspaces(const TypeOrdinauxEspaces& AEspaces) = 0;
  virtual TypeModesDeLogin GetModesDeLogin() = 0;
  virtual void SetModesDeLogin(TypeModesDeLogin AModes) = 0;
  virtual bool EstSupprime() = 0;
  // Whether guests may enter without the delegated authentication; the protocols answer from their data.
  virtual bool GetAccesInviteSansDelegation() = 0;
  virtual void SetAccesInviteSansDelegation(bool AAcces) = 0;
  // Only an object that can be aggregated (IAvecConteneur) and answers AGuid is added, once per GUID: the
  // parameters then answer AGuid with it. A decoration among them writes and reads its data with theirs.
  virtual void AjouterDecoration(const TGUID& AGuid, IInterface* ADecoration) = 0;
  // AComplet adds the child elements; attributes alone otherwise.
  virtual void EcrireXML(const IDOMNode& ANoeud, bool AComplet) = 0;
  // Format version 2 is the old form in which "Id" held the identifier source.
  virtual bool LireXML(const IDOMNode& ANoeud, Integer AVersion) = 0;
  // Raises ParametresDelegation_RS_ProtocoleIncorrect for parameters of another protocol.
  virtual bool EstEgal(IParametresDelegationAuthentification* AAutre) = 0;
  virtual bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) = 0;
  virtual void CopierDepuis(IParametresDelegationAuthentification* ASource) = 0;
  virtual bool EstLoginDirect() = 0;
  virtual void Initialiser(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) = 0;
  virtual void Supprimer() = 0;

protected:
  ~IParametresDelegationAuthentification() = default;
};

struct IInstanciateurParametresDelegationAuthentification : IInterface {
  static constexpr TGUID IID = TGUID::De("{0C2D8B93-B10D-4A63-A4F8-F9BE743FE898}");
  virtual IRef<IParametresDelegationAuthentification> Creer(const TGUID& AId, const String& ANom,
                                                            const TGUID& AIdSourceIdentifiant) = 0;

protected:
  ~IInstanciateurParametresDelegationAuthentification() = default;
};

class TDecorateurParametresDelegationAuthentification
    : public TImplemente<TObjetInterfacable, IDecorationParametresDelegationAuthentification> {
  NORVIK_CLASSE(TDecorateurParametresDelegationAuthentification, TObjetInterfacable);
  TDecorateurParametresDelegationAuthentification() : TImplemente(true) {}

protected:
  ~TDecorateurParametresDelegationAuthentification() override = default;
};

// An entity id that the parameters carry beside their own data; it has no XML form of its own.
class TDecorationParametresAvecEntityId final
    : public TImplemente<TDecorateurParametresDelegationAuthentification, IDecorationParametresAvecEntityId> {
  NORVIK_CLASSE(TDecorationParametresAvecEntityId, TDecorateurParametresDelegationAuthentification);
  explicit TDecorationParametresAvecEntityId(const String& AEntityId) : FEntityId(AEntityId) {}

  void EcrireXML(const IDOMNode&) override {}
  void LireXML(const IDOMNode&) override {}
  String GetEntityId() override { return FEntityId; }
  void SetEntityId(const String& AEntityId) override { FEntityId = AEntityId; }

private:
  String FEntityId;
};

class TParametresDelegationAuthentification
    : public TImplemente<TObjetInterfacableExtensible, IFSTout, IAvecMetaInfoClasse,
                         IParametresDelegationAuthentification> {
  NORVIK_CLASSE(TParametresDelegationAuthentification, TObjetInterfacableExtensible);

  // Freed with its last interface reference.
  explicit TParametresDelegationAuthentification(const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur);

  // The common interface (a protocol's interface repeats it, so the conversion needs naming).
  IParametresDelegationAuthentification* CommeParametres() { return this; }

  TGUID GetId() override { return FId; }
  TypeDelegationAuthentification GetProtocole() override { return FProtocole; }
  void SetProtocole(TypeDelegationAuthentification AProtocole) override { FProtocole = AProtocole; }
  String GetNom() override { return FNom; }
  void SetNom(const String& ANom) override { FNom = ANom; }
  String GetEntityIdForce() override;
  bool SetEntityIdForce(const String& AEntityId) override;
  TGUID GetIdSourceIdentifiant() override { return FIdSourceIdentifiant; }
  void SetIdSourceIdentifiant(const TGUID& AIdSourceIdentifiant) override {
    FIdSourceIdentifiant = AIdSourceIdentifiant;
  }
  bool GetActif() override { return FActif; }
  void SetActif(bool AActif) override { FActif = AActif; }
  TypeOrdinauxEspaces GetEspaces() override { return FEspaces; }
  void SetEspaces(const TypeOrdinauxEspaces& AEspaces) override { FEspaces = AEspaces; }
  TypeModesDeLogin GetModesDeLogin() override { return FModesDeLogin; }
  void SetModesDeLogin(TypeModesDeLogin AModes) override { FModesDeLogin = AModes; }
  bool EstSupprime() override { return FSupprime; }
  bool GetAccesInviteSansDelegation() override { return false; }
  void SetAccesInviteSansDelegation(bool) override {}
  void AjouterDecoration(const TGUID& AGuid, IInterface* ADecoration) override;
  void EcrireXML(const IDOMNode& ANoeud, bool AComplet) override;
  bool LireXML(const IDOMNode& ANoeud, Integer AVersion) override;
  bool EstEgal(IParametresDelegationAuthentification* AAutre) override;
  bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) override;
  void CopierDepuis(IParametresDelegationAuthentification* ASource) override;
  bool EstLoginDirect() override { return false; }
  void Initialiser(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) override;
  void Supprimer() override { FSupprime = true; }

  // Protocole, Id, Nom, IdSourceIdentifiant, then the forced entity id while active (else empty); the
  // protocols append their data.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

  IRef<IMetaInfoClasse> GetMetaInfoClasse() override = 0;

protected:
  ~TParametresDelegationAuthentification() override = default;

  // The protocols' EstEgal start with this test.
  void VerifierMemeProtocole(IParametresDelegationAuthentification* AAutre);

private:
  IRef<IAccesseurEspacesModesDeLogin> FAccesseur;
  String FEntityIdForce;
  bool FEntityIdForceActif = false;
  TGUID FId{};
  TypeDelegationAuthentification FProtocole = TypeDelegationAuthentification::daAucune;
  String FNom;
  TGUID FIdSourceIdentifiant{};
  bool FActif = false;
  // The decorations in order of addition; each is an extension of this object, which keeps it alive.
  QList<IDecorationParametresDelegationAuthentification*> FDecorations;
  TypeOrdinauxEspaces FEspaces;
  TypeModesDeLogin FModesDeLogin;
  bool FSupprime = false;
};

// A protocol's parameters: the common operations answered again for the protocol's interfaces I, whose
// parent is the common interface.
template <Interface... I>
class TParametresDelegationProtocole : public TImplemente<TParametresDelegationAuthentification, I...> {
  using TCommun = TParametresDelegationAuthentification;

public:
  using TImplemente<TCommun, I...>::TImplemente;

  TGUID GetId() override { return TCommun::GetId(); }
  TypeDelegationAuthentification GetProtocole() override { return TCommun::GetProtocole(); }
  void SetProtocole(TypeDelegationAuthentification AProtocole) override { TCommun::SetProtocole(AProtocole); }
  String GetNom() override { return TCommun::GetNom(); }
  void SetNom(const String& ANom) override { TCommun::SetNom(ANom); }
  String GetEntityIdForce() override { return TCommun::GetEntityIdForce(); }
  bool SetEntityIdForce(const String& AEntityId) override { return TCommun::SetEntityIdForce(AEntityId); }
  TGUID GetIdSourceIdentifiant() override { return TCommun::GetIdSourceIdentifiant(); }
  void SetIdSourceIdentifiant(const TGUID& AId) override { TCommun::SetIdSourceIdentifiant(AId); }
  bool GetActif() override { return TCommun::GetActif(); }
  void SetActif(bool AActif) override { TCommun::SetActif(AActif); }
  TypeOrdinauxEspaces GetEspaces() override { return TCommun::GetEspaces(); }
  void SetEspaces(const TypeOrdinauxEspaces& AEspaces) override { TCommun::SetEspaces(AEspaces); }
  TypeModesDeLogin GetModesDeLogin() override { return TCommun::GetModesDeLogin(); }
  void SetModesDeLogin(TypeModesDeLogin AModes) override { TCommun::SetModesDeLogin(AModes); }
  bool EstSupprime() override { return TCommun::EstSupprime(); }
  bool GetAccesInviteSansDelegation() override { return TCommun::GetAccesInviteSansDelegation(); }
  void SetAccesInviteSansDelegation(bool AAcces) override { TCommun::SetAccesInviteSansDelegation(AAcces); }
  void AjouterDecoration(const TGUID& AGuid, IInterface* ADecoration) override {
    TCommun::AjouterDecoration(AGuid, ADecoration);
  }
  void EcrireXML(const IDOMNode& ANoeud, bool AComplet) override { TCommun::EcrireXML(ANoeud, AComplet); }
  bool LireXML(const IDOMNode& ANoeud, Integer AVersion) override { return TCommun::LireXML(ANoeud, AVersion); }
  bool EstEgal(IParametresDelegationAuthentification* AAutre) override { return TCommun::EstEgal(AAutre); }
  bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) override {
    return TCommun::EstMemeFournisseur(AAutre);
  }
  void CopierDepuis(IParametresDelegationAuthentification* ASource) override { TCommun::CopierDepuis(ASource); }
  bool EstLoginDirect() override { return TCommun::EstLoginDirect(); }
  void Initialiser(const TGUID& AId, const String& ANom, const TGUID& AIdSource) override {
    TCommun::Initialiser(AId, ANom, AIdSource);
  }
  void Supprimer() override { TCommun::Supprimer(); }

protected:
  ~TParametresDelegationProtocole() override = default;
};

// Re-creates one protocol's parameters: empty ones for the meta-information registry (objects that arrive
// serialised), given ones for the factory by protocol. The parameters free themselves with their count.
class TInstanciateurParametresDelegation final
    : public TImplemente<TCustomInstanciateur, IInstanciateurParametresDelegationAuthentification> {
  NORVIK_CLASSE(TInstanciateurParametresDelegation, TCustomInstanciateur);

  using TFabriqueVide = TParametresDelegationAuthentification* (*)();
  using TFabrique = IRef<IParametresDelegationAuthentification> (*)(const TGUID& AId, const String& ANom,
                                                                    const TGUID& AIdSourceIdentifiant);

  TInstanciateurParametresDelegation(TClass AClasse, TFabriqueVide AFabriqueVide, TFabrique AFabrique)
      : TImplemente(AClasse), FFabriqueVide(AFabriqueVide), FFabrique(AFabrique) {}

  TObject* Instancier() override { return FFabriqueVide(); }
  IRef<IParametresDelegationAuthentification> Creer(const TGUID& AId, const String& ANom,
                                                    const TGUID& AIdSourceIdentifiant) override {
    return FFabrique(AId, ANom, AIdSourceIdentifiant);
  }

private:
  TFabriqueVide FFabriqueVide;
  TFabrique FFabrique;
};

// In the body of a protocol's parameters class C derived from P: its class reference and its
// meta-information, which gets C's instantiator the first time. C declares
// static TParametresDelegationAuthentification* CreerVide() and the static CreerParametres(Id, Nom, Source).
#define NORVIK_CLASSE_PARAMETRES_DELEGATION(C, P)                                                         \
  NORVIK_CLASSE(C, P);                                                                                    \
  static IRef<IMetaInfoClasse> DeclarerMetaInfoClasse() {                                                 \
    return TObjetSerialisable::DeclarerMetaInfo(&Classe, [](const IRef<IMetaInfoClasse>& AMetaInfo) {     \
      AMetaInfo->AjouterExtension(IInstanciateur::IID, Creer<TInstanciateurParametresDelegation>(         \
                                                           &Classe, &C::CreerVide, &C::CreerParametres)); \
    });                                                                                                   \
  }                                                                                                       \
  IRef<IMetaInfoClasse> GetMetaInfoClasse() override { return DeclarerMetaInfoClasse(); }

// What the hosting program registers by protocol (the instantiators of settings, of delegations and of
// clients, the accessor of its spaces), process-wide, released when the program ends. The console registers
// none. Main thread only.
class TFabriqueDelegationAuthentification final : public TClasseFinalisable {
public:
  // Each replaces what was registered for ADelegation; nil removes it.
  static void AjouterInstanciateurParametres(TypeDelegationAuthentification ADelegation,
                                             const IRef<IInstanciateurParametresDelegationAuthentification>& ACreateur);
  static void AjouterInstanciateurDelegation(TypeDelegationAuthentification ADelegation,
                                             const IRef<IInstanciateurDelegationAuthentification>& ACreateur);
  // One per kind of client.
  static void AjouterInstanciateurClient(TypeDelegationAuthentification ADelegation,
                                         TypeDelegationClient ADelegationClient,
                                         const IRef<IInstanciateurClientAuthentification>& ACreateur);
  // A protocol is offered for spaces and login modes only once the hosting program gives it this accessor.
  static void AjouterEspacesModesDeLoginSupportes(TypeDelegationAuthentification ADelegation,
                                                  const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur);
  // Nil when no instantiator is registered for ADelegation.
  static IRef<IParametresDelegationAuthentification> InstancierParametres(TypeDelegationAuthentification ADelegation,
                                                                          const TGUID& AIdParametres,
                                                                          const String& ANom,
                                                                          const TGUID& AIdSourceIdentifiant);
  // The settings written in ANoeud (their own element, as EcrireXML writes it), created by the instantiator of
  // the protocol that its attribute "Protocole" names and read in format version AVersion. Nil when that
  // attribute names no protocol or no instantiator is registered for it; a reading error propagates.
  static IRef<IParametresDelegationAuthentification> LireParametres(const IDOMNode& ANoeud, Integer AVersion);
  // By the protocol of AParametres; nil without settings or without an instantiator for it.
  static IRef<IDelegationAuthentification> InstancierDelegation(
      TypeDelegationClient ADelegationClient, const IRef<IParametresDelegationAuthentification>& AParametres,
      const IRef<IParametresCommunDelegationAuthentification>& AParametresCommuns);
  // By the protocol of AParametres and the kind of client; nil without settings or without an instantiator.
  static TPossede<TClientAuthentification> InstancierClient(
      TypeDelegationClient ADelegationClient, const IRef<IParametresDelegationAuthentification>& AParametres,
      const IRef<ICustomJournal>& ACustomJournal);
  // Nil when none is registered for ADelegation.
  static IRef<IAccesseurEspacesModesDeLogin> GetAccesseurEspacesModesDeLogin(TypeDelegationAuthentification ADelegation);
  // Every mode once an accessor is registered for ADelegation, none otherwise: the accessor names spaces only.
  static TypeModesDeLogin GetModesDeLoginSupportes(TypeDelegationAuthentification ADelegation);
  // The spaces that the accessor registered for ADelegation names and finds again by that name, so that the
  // settings can write and read them back; none without an accessor. A space it refuses is left out.
  static TypeOrdinauxEspaces GetEspacesSupportes(TypeDelegationAuthentification ADelegation);
  // Empties every table.
  static void Nettoyer();
  static void Finaliser();

private:
  struct TTables;
  // Created at the first registration.
  static TTables& Tables();
  static TTables* FTables;
};
