#pragma once
// The shared vocabulary of the wire: protocol codes, the message as the interlocutor hands it over (its flags
// are those of objets/invocation/DrapeauxMessages.h), the size limits of what a peer may send, and the
// error that closes a channel.

#include "communication/protocole/Type_GraviteErreurCommunication.h"
#include "objets/invocation/DrapeauxMessages.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Guid.h"
#include "plateforme/Types.h"

// First 32-bit word of every body; fixed per connector.
inline constexpr Cardinal CodeProtocoleLots = 17;
inline constexpr Cardinal CodeProtocoleCompatibilite = 3;

struct TypeMessageCommunication {
  Cardinal Flags = 0;
  TGUID IdSource;
  TGUID IdCible;
  // 0 for a message that expects no answer.
  Cardinal IdEchange = 0;
  TBytes Charge;
};

struct TypeOptionsLibReseau;

// What a peer may make this side hold: a body announced longer than TailleMaxCorps closes the channel
// before anything is allocated for it, and a record that inflates beyond TailleMaxMessage is refused. The
// defaults are those of the settings.
struct TypeLimitesProtocole {
  Integer TailleMaxCorps = 64 * 1024 * 1024;
  Integer TailleMaxMessage = 64 * 1024 * 1024;

  // From the settings reseau.TailleMaxMessageRecu and reseau.TailleMaxMessageDecompresse (in MB); the owner
  // of a channel reads them on the main thread when it creates the channel.
  static TypeLimitesProtocole DepuisOptions(const TypeOptionsLibReseau& AOptions);
};

inline constexpr TChaineRessource RS_ApplicationInconnue{u"Tentative de connexion à une application inconnue (%s).",
                                                         u"RS_ApplicationInconnue"};
inline constexpr TChaineRessource RS_VersionObsolete{
    u"Tentative de connexion à une version qui n'est plus prise en charge (%d).", u"RS_VersionObsolete"};
inline constexpr TChaineRessource RS_VersionPlusRecente{u"Tentative de connexion à une version plus récente (%d).",
                                                        u"RS_VersionPlusRecente"};
inline constexpr TChaineRessource RS_EnteteIncorrect{u"En-tête de message incorrect.", u"RS_EnteteIncorrect"};
inline constexpr TChaineRessource RS_CorpsTropLong{
    u"Message de %d octets refusé : la taille maximale d'un message reçu est de %d octets.", u"RS_CorpsTropLong"};
inline constexpr TChaineRessource RS_FormatIncorrect{u"Les données reçues ont un format incorrect",
                                                     u"RS_FormatIncorrect"};
inline constexpr TChaineRessource RS_CleNonDefinie{u"Clé de chiffrement non définie.", u"RS_CleNonDefinie"};

// A reading failure that closes the channel, with its gravity. Any other exception raised while a body is
// read (cipher, zlib, the interlocutor taking a message) closes it as gecIncompatibilite.
class ECommunication : public Exception {
public:
  ECommunication(const QString& AMessage, TypeGraviteErreurCommunication AGravite)
      : Exception(AMessage), FGravite(AGravite) {}
  ECommunication(const QString& AFormat, std::initializer_list<TVarRec> AArguments,
                 TypeGraviteErreurCommunication AGravite)
      : Exception(AFormat, AArguments), FGravite(AGravite) {}

  TypeGraviteErreurCommunication Gravite() const { return FGravite; }

  QString NomClasse() const override { return QStringLiteral("ECommunication"); }
  std::unique_ptr<Exception> Cloner() const override { return std::make_unique<ECommunication>(*this); }
  [[noreturn]] void Relancer() const override { throw ECommunication(*this); }

private:
  TypeGraviteErreurCommunication FGravite;
};

// "Les données reçues ont un format incorrect", gecIncompatibilite.
[[noreturn]] void LeverFormatIncorrect();
// The gravity with which a reading failure closes the channel.
TypeGraviteErreurCommunication GraviteErreurLecture(const Exception& AErreur);
