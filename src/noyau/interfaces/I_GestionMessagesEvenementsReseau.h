#pragma once
// Messages shown to the user about network events (lost connection, logged out, connection test passed).

#include "plateforme/DateHeure.h"
#include "plateforme/Interface.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

enum class TypeGenreMessageReseau : Byte { GM_Deconnexion, GM_Delogin, GM_ReussiteTestConnexion };
BOOST_DESCRIBE_ENUM(TypeGenreMessageReseau, GM_Deconnexion, GM_Delogin, GM_ReussiteTestConnexion)

enum class TypeOptionMessageReseau : Byte { omrAvecBoutonDiagReseau, omrFormatHTML };
BOOST_DESCRIBE_ENUM(TypeOptionMessageReseau, omrAvecBoutonDiagReseau, omrFormatHTML)

using TypeOptionsMessageReseau = TypeSet<TypeOptionMessageReseau>;

struct TypeInfosMessageReseau {
  TDateTime Date;
  String AdresseIpServeur;
  Word PortTCPServeur = 0;
  String StrMessage;
  String StrTitre;
  TypeOptionsMessageReseau Options;
};
BOOST_DESCRIBE_STRUCT(TypeInfosMessageReseau, (),
                      (Date, AdresseIpServeur, PortTCPServeur, StrMessage, StrTitre, Options))

struct IGestionMessagesEvenementsReseau : IInterface {
  static constexpr TGUID IID = TGUID::De("{910CBCC9-ADA6-425A-A00B-62D1128F87E4}");

  // Shows the oldest queued message of AGenre; nothing while a message is shown.
  virtual void AfficherMessage(TypeGenreMessageReseau AGenre, bool AForcerFormeCompacte) = 0;
  // Queues a message; a lost connection is queued only while none is.
  virtual void SignalerMessage(TypeGenreMessageReseau AGenre, const String& AAdresseServeur, Word APortTCPServeur,
                               const String& AMessage, const String& ATitre, TypeOptionsMessageReseau AOptions) = 0;
  virtual bool EstDiagnosticEnCours() = 0;

protected:
  ~IGestionMessagesEvenementsReseau() = default;
};
