#pragma once
// The services of the stand-in relay server that the console's end-to-end tests call: one test service with
// every parameter mode and every kind of result that travels, a served exception, a slow call and the
// notifications that the server sends to every console it knows. The tests declare the same interfaces.

#include "application/sessions/AffUtilisateurConnecte.h"
#include "objets/invocation/InterfaceInvocable.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <functional>

enum class TCouleurRelais : Byte { Rouge, Vert, Bleu };
BOOST_DESCRIBE_ENUM(TCouleurRelais, Rouge, Vert, Bleu)
using TCouleursRelais = TypeSet<TCouleurRelais>;

struct TPointRelais {
  Integer X = 0;
  QString Nom;
  friend bool operator==(const TPointRelais&, const TPointRelais&) = default;
};
BOOST_DESCRIBE_STRUCT(TPointRelais, (), (X, Nom))

using TTroisMotsRelais = std::array<Word, 3>;

struct IValeurRelais : IInterface {
  static constexpr TGUID IID = TGUID::De("{5B0E2C74-1D93-4A8F-B6E1-7C2D4F9A3E05}");
  virtual Integer GetValeur() = 0;

protected:
  ~IValeurRelais() = default;
};

// Travels as an interface: re-created with automatic freeing.
class TValeurRelais final : public TImplemente<TObjetSerialisable, IValeurRelais> {
  NORVIK_CLASSE_SERIALISABLE(TValeurRelais, TObjetSerialisable);
  explicit TValeurRelais(Integer AValeur = 0) : TImplemente(true), FValeur(AValeur) {}
  Integer GetValeur() override { return FValeur; }
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override;

private:
  Integer FValeur;
};

// Travels as an object: re-created without automatic freeing, freed by its holder.
class TBoiteRelais final : public TObjetSerialisable {
  NORVIK_CLASSE_SERIALISABLE(TBoiteRelais, TObjetSerialisable);
  explicit TBoiteRelais(bool ALiberer = false) : TObjetSerialisable(ALiberer) {}
  Integer Contenu = 0;
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override;
};

NORVIK_INTERFACE_INVOCABLE(IServiceEssaiRelais, "{C41F7A26-5E08-4B3D-9A17-2E6B8D0C5F93}",
                           (Integer, Additionner, (Integer, A)(const String&, B))                                //
                           (void, Echanger, (String&, AVar)(TSortie<Integer>, ANombre))                          //
                           (String, Joindre, (std::span<const Integer>, AValeurs)(const QList<String>&, AMots))  //
                           (void, Rien, )                                                                        //
                           (Integer, Arrondir, (double, A))                                                      //
                           (TPointRelais, Deplacer, (const TPointRelais&, APoint)(Integer, ADecalage))           //
                           (TCouleursRelais, Completer, (TCouleursRelais, AEnsemble)(TCouleurRelais, AAjout))    //
                           (Integer, Sommer, (const TTroisMotsRelais&, AMots)(const TBytes&, AOctets))           //
                           (TBytes, Inverser, (const TBytes&, AOctets))                                          //
                           (bool, Remplacer, (IRef<IValeurRelais>&, A)(TSortie<Integer>, B))                     //
                           (void, Doubler, (TBoiteRelais*, ABoite))                                              //
                           (void, Fabriquer, (TSortie<TBoiteRelais*>, ABoite))                                   //
                           (void, Echouer, (const String&, AMessage))                                            //
                           (void, Notifier, (Integer, ANombre)(const String&, ATexte))                           //
                           (Integer, Patienter, (Integer, ADuree))                                               //
                           (void, DefinirSecret, (const TBytes&, ASecret), CMessageChiffrementInitial)           //
                           (TAffUtilisateurConnecteDynArray, RenvoyerConnectes,
                            (const TAffUtilisateurConnecteDynArray&, ALignes)));

// Sent by the server, one-way, to every console it knows.
NORVIK_INTERFACE_INVOCABLE(INotificationsRelaisEssai, "{8E3D5B17-6A2C-4F90-B4D8-1C7E9A05F264}",
                           (void, SurNotification, (Integer, ANumero)(const String&, ATexte)));

// Title of the served exception.
inline constexpr char16_t TitreEchecRelaisEssai[] = u"Relais d'essai";

// What the test service asks of the server that serves it, and how it misbehaves.
struct TServeurServiceEssaiRelais {
  // Sends one notification to every console the server knows.
  std::function<void(Integer ANumero, const String& ATexte)> Notifier;
  // Installs the channel secret on the channel of the caller being served.
  std::function<void(const TBytes& ASecret)> DefinirSecret;
  // When set, drops the connections instead of answering.
  std::function<void()> Couper;
  // When set, told that a Patienter call begins, before its wait.
  std::function<void()> SurPatience;
  // Delay of every answer, in ms.
  Integer Lenteur = 0;
};

class TServiceEssaiRelais final : public TImplemente<TObjetInterfacable, IServiceEssaiRelais> {
  NORVIK_CLASSE(TServiceEssaiRelais, TObjetInterfacable);

  explicit TServiceEssaiRelais(TServeurServiceEssaiRelais AServeur)
      : TImplemente(true), FServeur(std::move(AServeur)) {}

  Integer Additionner(Integer A, const String& B) override;
  void Echanger(String& AVar, TSortie<Integer> ANombre) override;
  String Joindre(std::span<const Integer> AValeurs, const QList<String>& AMots) override;
  void Rien() override;
  Integer Arrondir(double A) override;
  TPointRelais Deplacer(const TPointRelais& APoint, Integer ADecalage) override;
  TCouleursRelais Completer(TCouleursRelais AEnsemble, TCouleurRelais AAjout) override;
  Integer Sommer(const TTroisMotsRelais& AMots, const TBytes& AOctets) override;
  TBytes Inverser(const TBytes& AOctets) override;
  bool Remplacer(IRef<IValeurRelais>& A, TSortie<Integer> B) override;
  void Doubler(TBoiteRelais* ABoite) override;
  void Fabriquer(TSortie<TBoiteRelais*> ABoite) override;
  // Raises EExceptionSerialisableAvecTitre(AMessage, TitreEchecRelaisEssai).
  void Echouer(const String& AMessage) override;
  // ANombre notifications numbered from 1, each with ATexte.
  void Notifier(Integer ANombre, const String& ATexte) override;
  // Answers ADuree after ADuree ms.
  Integer Patienter(Integer ADuree) override;
  // Stands in for the login, which agrees the secret without sending it: callable before any secret (over the
  // initial cipher), and never misbehaves. The caller installs the same secret on its side.
  void DefinirSecret(const TBytes& ASecret) override { FServeur.DefinirSecret(ASecret); }
  // The connected-user lines as they were read.
  TAffUtilisateurConnecteDynArray RenvoyerConnectes(const TAffUtilisateurConnecteDynArray& ALignes) override;

private:
  // What the misbehaviour settings ask of every call, before it is served.
  void AvantReponse();

  TServeurServiceEssaiRelais FServeur;
};

// The classes and invocable interfaces of this unit; both sides call it at start-up.
void DeclarerServicesRelaisEssai();
