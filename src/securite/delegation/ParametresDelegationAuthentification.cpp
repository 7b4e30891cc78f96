/*
 * Holds the settings common to the identity providers, moves them through XML and through a
 * formatter, and keeps the process-wide tables from which settings, delegations and clients are
 * created. The tables are indexed by protocol, and a lookup in an empty slot gives nil. Loading
 * from XML joins the two halves: LireParametres reads the protocol name, asks the registered
 * instantiator for blank settings, then lets these read themselves, followed by their decorations.
 * The tables exist from the first registration until Finaliser.
 */
#include "securite/delegation/ParametresDelegationAuthentification.h"

#include "objets/invocation/MethodesParametrees.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Guid.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/delegation/I_DelegationAuthentification.h"

#include <QStringList>

#include <array>
#include <cstring>

namespace {

// Used in two ways by LireXML: an equal version selects the conversion of the identifiers, a
// greater one allows the source identifier and the active flag to be read.
constexpr Integer CVersionAncienne = 2;

// Builds the space-separated list that LireXML splits again; an empty set gives an empty text.
String NomsModesDeLogin(TypeModesDeLogin AModes) {
  QStringList Noms;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<TypeModeDeLogin>>([&](auto D) {
    if (AModes.Contient(D.value)) Noms << QString::fromLatin1(D.name);
  });
  return Noms.join(u' ');
}

// The identifier that the old form derives from the provider's name.
TGUID IdDepuisNom(const String& ANom) {
  const TBytes Empreinte = HacherMd5Chaine(ANom);
  // An MD5 digest has 16 bytes, the size of a GUID, so the same name gives the same identifier at
  // each reading.
  return TGUID::Create(Empreinte);
}

}  // namespace

TParametresDelegationAuthentification::TParametresDelegationAuthentification(
    const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur)
    : TImplemente(true), FAccesseur(AAccesseur) {}

String TParametresDelegationAuthentification::GetEntityIdForce() {
  return FEntityIdForceActif ? FEntityIdForce : String();
}

// With "a" stored, a call with an empty text makes GetEntityIdForce return an empty text but keeps
// "a"; a later call with "b" makes "a" active again, as the stored text is not replaced.
bool TParametresDelegationAuthentification::SetEntityIdForce(const String& AEntityId) {
  if (FEntityIdForce.isEmpty()) FEntityIdForce = AEntityId;
  FEntityIdForceActif = !AEntityId.isEmpty();
  return FEntityIdForceActif;
}

void TParametresDelegationAuthentification::AjouterDecoration(const TGUID& AGuid, IInterface* ADecoration) {
  const IRef<IAvecConteneur> Agregeable = Interroger<IAvecConteneur>(ADecoration);
  // Asked before it is aggregated: the container answers its queries afterwards.
  const IRef<IDecorationParametresDelegationAuthentification> Decoration =
      Interroger<IDecorationParametresDelegationAuthentification>(ADecoration);
  // Leaving here on a refusal keeps the object out of FDecorations, so it takes no part in the
  // XML.
  if (!Agregeable || !AjouterExtension(AGuid, Agregeable)) return;
  // Uncounted: an extension lives as long as its container.
  if (Decoration) FDecorations.append(Decoration.Get());
}

void TParametresDelegationAuthentification::EcrireXML(const IDOMNode& ANoeud, bool AComplet) {
  TXMLUtils::AffecterAttribut(ANoeud, u"Protocole"_s, NomDeEnum(FProtocole));
  TXMLUtils::AffecterAttribut(ANoeud, u"Id"_s, GUIDToString(FId));
  TXMLUtils::AffecterAttribut(ANoeud, u"Nom"_s, FNom);
  if (AComplet) {
    TXMLUtils::AjouterNoeudTexte(ANoeud, u"IdSourceIdentifiant"_s, GUIDToString(FIdSourceIdentifiant));
    // The stored text is written even while inactive, together with its flag, so that it can still
    // be switched back on after a reload.
    if (!FEntityIdForce.isEmpty()) {
      const IDOMNode EntityId = TXMLUtils::AjouterNoeudTexte(ANoeud, u"EntityIdForce"_s, FEntityIdForce);
      TXMLUtils::AffecterAttribut(EntityId, u"Actif"_s, FEntityIdForceActif ? u"true"_s : u"false"_s);
    }
  }
  if (FActif) TXMLUtils::AffecterAttribut(ANoeud, u"Actif"_s, u"true"_s);
  if (FAccesseur) {
    QStringList Espaces;
    // The counter is an int, since a Byte could never pass 255 and the loop would not end.
    for (int Ordinal = 0; Ordinal <= 255; ++Ordinal)
      if (FEspaces.Contient(static_cast<Byte>(Ordinal)))
        Espaces << FAccesseur->GetNomEspace(static_cast<TypeOrdinalEspace>(Ordinal));
    TXMLUtils::AffecterAttribut(ANoeud, u"Espaces"_s, Espaces.join(u' '));
  }
  TXMLUtils::AffecterAttribut(ANoeud, u"Modes"_s, NomsModesDeLogin(FModesDeLogin));
  if (!AComplet) return;
  for (IDecorationParametresDelegationAuthentification* Decoration : FDecorations)
    Decoration->EcrireXML(ANoeud);
}

// Replaces the name and the identifiers, but adds the spaces and modes read to those already held.
// The result is false on success too; after an unrecognised protocol name, FProtocole is daAucune
// and the other fields are untouched.
bool TParametresDelegationAuthentification::LireXML(const IDOMNode& ANoeud, Integer AVersion) {
  TypeDelegationAuthentification Protocole{};
  if (!EnumDepuisNom(TXMLUtils::ValeurAttribut(ANoeud, u"Protocole"_s), "TypeDelegationAuthentification", Protocole)) {
    FProtocole = TypeDelegationAuthentification::daAucune;
    return false;
  }
  // The identifiers first: one that does not convert raises before anything changes.
  const TGUID Id = StringToGUID(TXMLUtils::ValeurAttribut(ANoeud, u"Id"_s));
  const String Source = AVersion > CVersionAncienne ? TXMLUtils::ValeurTexte(ANoeud, u"IdSourceIdentifiant"_s, String())
                                                    : String();
  // Without a source in the document, the current one is kept.
  const TGUID IdSource = Source.isEmpty() ? FIdSourceIdentifiant : StringToGUID(Source);
  FProtocole = Protocole;
  FNom = TXMLUtils::ValeurAttribut(ANoeud, u"Nom"_s);
  // In version 2, Id="X" with Nom="N" gives the source identifier X and an own identifier computed
  // from "N", which is why the name is assigned before this step.
  if (AVersion == CVersionAncienne) {
    FIdSourceIdentifiant = Id;
    FId = IdDepuisNom(FNom);
  } else {
    FId = Id;
  }
  const IDOMNode EntityId = TXMLUtils::SelectionnerNoeud(ANoeud, u"EntityIdForce"_s);
  FEntityIdForce = TXMLUtils::ValeurTexte(EntityId, String(), String());
  // A text stored without the attribute counts as active.
  FEntityIdForceActif = TXMLUtils::ValeurAttributBool(EntityId, u"Actif"_s, !FEntityIdForce.isEmpty());
  if (AVersion > CVersionAncienne) {
    FIdSourceIdentifiant = IdSource;
    FActif = TXMLUtils::ValeurAttributBool(ANoeud, u"Actif"_s, false);
  }
  if (FAccesseur) {
    for (const String& Nom : TXMLUtils::ValeurAttribut(ANoeud, u"Espaces"_s).split(u' ', Qt::SkipEmptyParts)) {
      try {
        FEspaces.Inclure(FAccesseur->GetOrdinalEspace(Nom));
      } catch (const Exception&) {
        // A space this program does not know is left out.
      }
    }
  }
  for (const String& Nom : TXMLUtils::ValeurAttribut(ANoeud, u"Modes"_s).split(u' ', Qt::SkipEmptyParts)) {
    TypeModeDeLogin Mode{};
    // A mode name that is not recognised is skipped and the others are still read.
    if (EnumDepuisNom(Nom, "TypeModeDeLogin", Mode)) FModesDeLogin.Include(Mode);
  }
  // Only decorations attached before the call get to read their data.
  for (IDecorationParametresDelegationAuthentification* Decoration : FDecorations)
    Decoration->LireXML(ANoeud);
  return false;
}

void TParametresDelegationAuthentification::VerifierMemeProtocole(IParametresDelegationAuthentification* AAutre) {
  if (AAutre->GetProtocole() != FProtocole)
    throw Exception(ParametresDelegation_RS_ProtocoleIncorrect,
                    {NomDeEnum(FProtocole), NomDeEnum(AAutre->GetProtocole())});
}

// Here the protocol alone is compared, and a mismatch raises instead of returning false;
// EstMemeFournisseur makes the same test without raising.
bool TParametresDelegationAuthentification::EstEgal(IParametresDelegationAuthentification* AAutre) {
  VerifierMemeProtocole(AAutre);
  return true;
}

bool TParametresDelegationAuthentification::EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) {
  return AAutre->GetProtocole() == FProtocole;
}

// Takes over the forced entity id alone, by the rule of SetEntityIdForce: a text already stored
// stays. An inactive text in the source arrives as empty and so only switches this one off.
void TParametresDelegationAuthentification::CopierDepuis(IParametresDelegationAuthentification* ASource) {
  const String EntityId = ASource->GetEntityIdForce();
  if (FEntityIdForce.isEmpty()) FEntityIdForce = EntityId;
  FEntityIdForceActif = !EntityId.isEmpty();
}

void TParametresDelegationAuthentification::Initialiser(const TGUID& AId, const String& ANom,
                                                        const TGUID& AIdSourceIdentifiant) {
  FId = AId;
  FNom = ANom;
  FIdSourceIdentifiant = AIdSourceIdentifiant;
}

// Deserialiser must read the same fields in the same order. The active flag, the spaces and the
// modes are not carried.
void TParametresDelegationAuthentification::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  EcrireParametre(AFormateur, FProtocole, 0);
  AFormateur.EcrireGUID(FId);
  AFormateur.EcrireString(FNom);
  AFormateur.EcrireGUID(FIdSourceIdentifiant);
  AFormateur.EcrireString(GetEntityIdForce());
}

void TParametresDelegationAuthentification::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  LireParametre(AFormateur, FProtocole, 0);
  FId = AFormateur.LireGUID();
  FNom = AFormateur.LireString();
  FIdSourceIdentifiant = AFormateur.LireGUID();
  // Goes through the setter, so a text already stored here outlives the one received; an object
  // without one takes the received text.
  SetEntityIdForce(AFormateur.LireString());
}

namespace {

// One slot per described enumerator, indexed by its value: the values must run from 0 without
// gaps, or an index would fall outside the array.
template <class I>
using TTableParProtocole =
    std::array<IRef<I>,
               boost::mp11::mp_size<boost::describe::describe_enumerators<TypeDelegationAuthentification>>::value>;

template <class I>
IRef<I> Enregistre(const TTableParProtocole<I>& ATable, TypeDelegationAuthentification ADelegation) {
  return ATable[static_cast<std::size_t>(ADelegation)];
}

}  // namespace

struct TFabriqueDelegationAuthentification::TTables {
  TTableParProtocole<IInstanciateurParametresDelegationAuthentification> Parametres;
  TTableParProtocole<IInstanciateurDelegationAuthentification> Delegations;
  // By kind of client.
  std::array<TTableParProtocole<IInstanciateurClientAuthentification>,
             boost::mp11::mp_size<boost::describe::describe_enumerators<TypeDelegationClient>>::value>
      Clients;
  TTableParProtocole<IAccesseurEspacesModesDeLogin> Accesseurs;
};

TFabriqueDelegationAuthentification::TTables* TFabriqueDelegationAuthentification::FTables = nullptr;

// Creates the tables on demand and registers their finalisation at the same time. Only the
// registering methods come through here; lookups test FTables themselves, so asking never creates
// tables.
TFabriqueDelegationAuthentification::TTables& TFabriqueDelegationAuthentification::Tables() {
  if (!FTables) {
    FTables = new TTables();
    RecenserFinalisation<TFabriqueDelegationAuthentification>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  return *FTables;
}

void TFabriqueDelegationAuthentification::AjouterInstanciateurParametres(
    TypeDelegationAuthentification ADelegation,
    const IRef<IInstanciateurParametresDelegationAuthentification>& ACreateur) {
  Tables().Parametres[static_cast<std::size_t>(ADelegation)] = ACreateur;
}

void TFabriqueDelegationAuthentification::AjouterInstanciateurDelegation(
    TypeDelegationAuthentification ADelegation, const IRef<IInstanciateurDelegationAuthentification>& ACreateur) {
  Tables().Delegations[static_cast<std::size_t>(ADelegation)] = ACreateur;
}

void TFabriqueDelegationAuthentification::AjouterInstanciateurClient(
    TypeDelegationAuthentification ADelegation, TypeDelegationClient ADelegationClient,
    const IRef<IInstanciateurClientAuthentification>& ACreateur) {
  // The kind of client selects the table, then the protocol selects the slot in it.
  Tables().Clients[static_cast<std::size_t>(ADelegationClient)][static_cast<std::size_t>(ADelegation)] = ACreateur;
}

void TFabriqueDelegationAuthentification::AjouterEspacesModesDeLoginSupportes(
    TypeDelegationAuthentification ADelegation, const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur) {
  Tables().Accesseurs[static_cast<std::size_t>(ADelegation)] = AAccesseur;
}

IRef<IParametresDelegationAuthentification> TFabriqueDelegationAuthentification::InstancierParametres(
    TypeDelegationAuthentification ADelegation, const TGUID& AIdParametres, const String& ANom,
    const TGUID& AIdSourceIdentifiant) {
  const IRef<IInstanciateurParametresDelegationAuthentification> Instanciateur =
      FTables ? Enregistre(FTables->Parametres, ADelegation) : nullptr;
  if (!Instanciateur) return nullptr;
  return Instanciateur->Creer(AIdParametres, ANom, AIdSourceIdentifiant);
}

IRef<IParametresDelegationAuthentification> TFabriqueDelegationAuthentification::LireParametres(const IDOMNode& ANoeud,
                                                                                                Integer AVersion) {
  TypeDelegationAuthentification Protocole{};
  if (!EnumDepuisNom(TXMLUtils::ValeurAttribut(ANoeud, u"Protocole"_s), "TypeDelegationAuthentification", Protocole))
    return nullptr;
  const IRef<IParametresDelegationAuthentification> Parametres =
      InstancierParametres(Protocole, TGUID{}, String(), TGUID{});
  if (Parametres) Parametres->LireXML(ANoeud, AVersion);
  return Parametres;
}

IRef<IDelegationAuthentification> TFabriqueDelegationAuthentification::InstancierDelegation(
    TypeDelegationClient ADelegationClient, const IRef<IParametresDelegationAuthentification>& AParametres,
    const IRef<IParametresCommunDelegationAuthentification>& AParametresCommuns) {
  if (!AParametres) return nullptr;
  const IRef<IInstanciateurDelegationAuthentification> Instanciateur =
      FTables ? Enregistre(FTables->Delegations, AParametres->GetProtocole()) : nullptr;
  if (!Instanciateur) return nullptr;
  return Instanciateur->Creer(ADelegationClient, AParametres, AParametresCommuns);
}

TPossede<TClientAuthentification> TFabriqueDelegationAuthentification::InstancierClient(
    TypeDelegationClient ADelegationClient, const IRef<IParametresDelegationAuthentification>& AParametres,
    const IRef<ICustomJournal>& ACustomJournal) {
  // FTables is tested before the client table is picked, because that indexing already
  // dereferences it.
  if (!AParametres || !FTables) return nullptr;
  const IRef<IInstanciateurClientAuthentification> Instanciateur =
      Enregistre(FTables->Clients[static_cast<std::size_t>(ADelegationClient)], AParametres->GetProtocole());
  if (!Instanciateur) return nullptr;
  return Instanciateur->Creer(AParametres, ACustomJournal);
}

IRef<IAccesseurEspacesModesDeLogin> TFabriqueDelegationAuthentification::GetAccesseurEspacesModesDeLogin(
    TypeDelegationAuthentification ADelegation) {
  return FTables ? Enregistre(FTables->Accesseurs, ADelegation) : nullptr;
}

TypeModesDeLogin TFabriqueDelegationAuthentification::GetModesDeLoginSupportes(
    TypeDelegationAuthentification ADelegation) {
  TypeModesDeLogin Modes;
  if (!GetAccesseurEspacesModesDeLogin(ADelegation)) return Modes;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<TypeModeDeLogin>>(
      [&](auto D) { Modes.Include(D.value); });
  return Modes;
}

TypeOrdinauxEspaces TFabriqueDelegationAuthentification::GetEspacesSupportes(
    TypeDelegationAuthentification ADelegation) {
  TypeOrdinauxEspaces Espaces;
  const IRef<IAccesseurEspacesModesDeLogin> Accesseur = GetAccesseurEspacesModesDeLogin(ADelegation);
  if (!Accesseur) return Espaces;
  for (int Ordinal = 0; Ordinal <= 255; ++Ordinal) {
    const auto Espace = static_cast<TypeOrdinalEspace>(Ordinal);
    // Caught inside the loop, so that one refused ordinal does not end the search.
    try {
      const String Nom = Accesseur->GetNomEspace(Espace);
      // The settings store names separated by spaces, so a name must survive that: "A B" would be
      // read back as "A" and "B", and an empty one would vanish. The reverse lookup must also
      // return the same ordinal, which rules out at least one of two spaces that share a name.
      if (!Nom.isEmpty() && !Nom.contains(u' ') && Accesseur->GetOrdinalEspace(Nom) == Espace) Espaces.Inclure(Espace);
    } catch (const Exception&) {
      // Not a space of the hosting program.
    }
  }
  return Espaces;
}

void TFabriqueDelegationAuthentification::Nettoyer() {
  // Assigning empty tables releases the registered references but keeps the allocation, so Tables
  // does not register the finalisation a second time.
  if (FTables) *FTables = TTables();
}

// The pointer is reset so that later lookups give nil rather than reach freed tables; deleting a
// null pointer does nothing when no registration took place.
void TFabriqueDelegationAuthentification::Finaliser() {
  delete FTables;
  FTables = nullptr;
}
