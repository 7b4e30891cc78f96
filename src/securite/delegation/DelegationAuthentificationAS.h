/*
 * Pairs a family of read-only interfaces with the classes that implement them. The common class
 * holds the shared fields and serialises them; one template joins it to a protocol's interface,
 * and a second one adds a text after the common part. The final classes just choose a template and
 * an interface, and register themselves as serialisable. Values arrive through Deserialiser and
 * are read through the getters.
 */
#pragma once
// What an administered server tells of the delegated authentications it offers, one protocol per record:
// the login modes and spaces covered, two flags, and one short entry per configured provider. The records
// travel through remote calls by meta-information name; the console only re-creates and carries them.

#include "noyau/types/Type_DelegationAuthentification.h"
#include "noyau/types/Type_ModeDeLogin.h"
#include "noyau/types/Type_OrdinalEspace.h"
#include "objets/serialisation/FormatSerialisation.h"

#include <QList>

// One provider's entry. Serialiser and Deserialiser handle its fields one by one in the order
// declared here, so a new field must be added to both.
struct TypeParametresASDelegation {
  TGUID IdParametres{};
  String Nom;
  bool Actif = false;
  TypeModesDeLogin ModesDeLogin;
  TypeOrdinauxEspaces Espaces;
  bool EstEntityIdForce = false;
};

// What the records have in common, whatever the protocol. Results are returned by value: changing
// the list obtained from GetParametres leaves the record as it was.
struct IDelegationAuthentificationAS : IInterface {
  static constexpr TGUID IID = TGUID::De("{4A9403A3-DFB5-4E19-BC2B-B020DB604848}");
  virtual TypeDelegationAuthentification GetProtocole() = 0;
  virtual TypeModesDeLogin GetModesDeLogin() = 0;
  virtual TypeOrdinauxEspaces GetEspaces() = 0;
  virtual bool GetPremierIndicateur() = 0;
  virtual QList<TypeParametresASDelegation> GetParametres() = 0;
  virtual bool GetSecondIndicateur() = 0;

protected:
  // Protected, so that a record cannot be deleted through an interface pointer; its references
  // decide when it goes.
  ~IDelegationAuthentificationAS() = default;
};

// The records whose protocol adds a text of its own.
struct IDelegationAvecInfoProtocoleAS : IDelegationAuthentificationAS {
  // This level declares no IID of its own: the name found here is the common interface's. To reach
  // the text, ask for the interface of a protocol.
  virtual String GetInfoProtocole() = 0;

protected:
  ~IDelegationAvecInfoProtocoleAS() = default;
};

// Adds nothing but its GUID, which lets a caller tell this protocol's record from the others by
// asking for the interface.
struct IDelegationCASAS : IDelegationAvecInfoProtocoleAS {
  static constexpr TGUID IID = TGUID::De("{59B59083-82EA-4D74-8C26-5E4B4E2218C6}");

protected:
  ~IDelegationCASAS() = default;
};

struct IDelegationSamlAS : IDelegationAvecInfoProtocoleAS {
  static constexpr TGUID IID = TGUID::De("{8AEAC423-5B64-40D7-AB65-A22104FF6342}");

protected:
  ~IDelegationSamlAS() = default;
};

struct IDelegationWsFedAS : IDelegationAvecInfoProtocoleAS {
  static constexpr TGUID IID = TGUID::De("{3B03E9BC-4CA0-4C9D-A662-877DE911F800}");

protected:
  ~IDelegationWsFedAS() = default;
};

// Derives straight from the common interface: this protocol has no text, and neither does the OIDC
// one below.
struct IDelegationEduConnectAS : IDelegationAuthentificationAS {
  static constexpr TGUID IID = TGUID::De("{E325E2C3-D260-4F5A-8E70-3CBF111F62C2}");

protected:
  ~IDelegationEduConnectAS() = default;
};

struct IDelegationOidcAS : IDelegationAuthentificationAS {
  static constexpr TGUID IID = TGUID::De("{F1399D2A-1B98-4632-A656-42DCDCC9AE04}");

protected:
  ~IDelegationOidcAS() = default;
};

// Holds the common state and its stream format. The protocol is a field read from the stream, not
// something fixed by the derived class.
class TDelegationAuthentificationAS : public TImplemente<TObjetSerialisable, IDelegationAuthentificationAS> {
  NORVIK_CLASSE_SERIALISABLE(TDelegationAuthentificationAS, TObjetSerialisable);

  // Freed with its last interface reference.
  TDelegationAuthentificationAS() : TImplemente(true) {}

  TypeDelegationAuthentification GetProtocole() override { return FProtocole; }
  TypeModesDeLogin GetModesDeLogin() override { return FModesDeLogin; }
  TypeOrdinauxEspaces GetEspaces() override { return FEspaces; }
  bool GetPremierIndicateur() override { return FPremierIndicateur; }
  QList<TypeParametresASDelegation> GetParametres() override { return FParametres; }
  bool GetSecondIndicateur() override { return FSecondIndicateur; }

  // The protocol, modes, spaces, both flags, the count of providers and each provider's entry.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TDelegationAuthentificationAS() override = default;

  // A record not yet read reports daAucune, false flags and an empty list of providers.
  TypeDelegationAuthentification FProtocole = TypeDelegationAuthentification::daAucune;
  TypeModesDeLogin FModesDeLogin;
  TypeOrdinauxEspaces FEspaces;
  bool FPremierIndicateur = false;
  bool FSecondIndicateur = false;
  // An implicitly shared Qt list, so returning it by value does not copy the entries until one
  // side changes them.
  QList<TypeParametresASDelegation> FParametres;
};

// A record of the protocol of interface I, whose text follows the common part when I has one.
template <Interface I>
class TDelegationProtocoleAS : public TImplemente<TDelegationAuthentificationAS, I> {
  using TCommun = TDelegationAuthentificationAS;

public:
  using TImplemente<TCommun, I>::TImplemente;

  TypeDelegationAuthentification GetProtocole() override { return TCommun::GetProtocole(); }
  TypeModesDeLogin GetModesDeLogin() override { return TCommun::GetModesDeLogin(); }
  TypeOrdinauxEspaces GetEspaces() override { return TCommun::GetEspaces(); }
  bool GetPremierIndicateur() override { return TCommun::GetPremierIndicateur(); }
  QList<TypeParametresASDelegation> GetParametres() override { return TCommun::GetParametres(); }
  bool GetSecondIndicateur() override { return TCommun::GetSecondIndicateur(); }

protected:
  ~TDelegationProtocoleAS() override = default;
};

// For interfaces that declare GetInfoProtocole; with another one, the override below would not
// compile.
template <Interface I>
class TDelegationAvecInfoProtocoleAS : public TDelegationProtocoleAS<I> {
  using TCommun = TDelegationAuthentificationAS;

public:
  using TDelegationProtocoleAS<I>::TDelegationProtocoleAS;

  String GetInfoProtocole() override { return FInfoProtocole; }

  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override {
    // The common part goes first and the text last, so the start of the stream has the same layout
    // for all five records.
    TCommun::Serialiser(AFormateur, AFormat);
    AFormateur.EcrireString(FInfoProtocole);
  }
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override {
    // Must mirror the writing order: reading the text first would consume bytes of the common
    // part.
    TCommun::Deserialiser(AFormateur, AFormat);
    FInfoProtocole = AFormateur.LireString();
  }

protected:
  ~TDelegationAvecInfoProtocoleAS() override = default;

private:
  String FInfoProtocole;
};

class TDelegationCASAS final : public TDelegationAvecInfoProtocoleAS<IDelegationCASAS> {
  // The parent named here is the common class, not the template in between; the other four records
  // do the same.
  NORVIK_CLASSE_SERIALISABLE(TDelegationCASAS, TDelegationAuthentificationAS);
  using TDelegationAvecInfoProtocoleAS::TDelegationAvecInfoProtocoleAS;
};

class TDelegationSamlAS final : public TDelegationAvecInfoProtocoleAS<IDelegationSamlAS> {
  NORVIK_CLASSE_SERIALISABLE(TDelegationSamlAS, TDelegationAuthentificationAS);
  using TDelegationAvecInfoProtocoleAS::TDelegationAvecInfoProtocoleAS;
};

class TDelegationWsFedAS final : public TDelegationAvecInfoProtocoleAS<IDelegationWsFedAS> {
  NORVIK_CLASSE_SERIALISABLE(TDelegationWsFedAS, TDelegationAuthentificationAS);
  using TDelegationAvecInfoProtocoleAS::TDelegationAvecInfoProtocoleAS;
};

// Without a text, the inherited Serialiser and Deserialiser are enough, and the stream ends with
// the last provider's entry.
class TDelegationEduConnectAS final : public TDelegationProtocoleAS<IDelegationEduConnectAS> {
  NORVIK_CLASSE_SERIALISABLE(TDelegationEduConnectAS, TDelegationAuthentificationAS);
  using TDelegationProtocoleAS::TDelegationProtocoleAS;
};

class TDelegationOidcAS final : public TDelegationProtocoleAS<IDelegationOidcAS> {
  NORVIK_CLASSE_SERIALISABLE(TDelegationOidcAS, TDelegationAuthentificationAS);
  using TDelegationProtocoleAS::TDelegationProtocoleAS;
};

// Declares the five records so that they can be received.
void DeclarerMetaInfosDelegationAuthentificationAS();
