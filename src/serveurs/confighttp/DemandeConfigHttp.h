#pragma once
// One change of the relays' listening settings asked of the administration helper, and its text form,
// tagged "CHS1": thirteen fields joined as the "CAW3" request joins its own. Certificates to import cross as
// their bytes (PEM or PKCS#12, in Base64) with the file's password, never as a path.

#include "serveurs/confighttp/LiaisonCertificat.h"
#include "serveurs/confighttp/ReservationUrl.h"

inline constexpr TChaineRessource DemandeConfigHttp_RS_Incorrecte{u"Demande de configuration HTTP incorrecte",
                                                                  u"DemandeConfigHttp_RS_Incorrecte"};

enum class TypeGenreDemandeConfigHttp : Byte {
  dchReserver,
  dchSupprimerReservation,
  dchCreerLiaison,
  dchSupprimerLiaison,
  dchImporterCertificats
};

struct TypeDemandeConfigHttp {
  TypeGenreDemandeConfigHttp Genre = TypeGenreDemandeConfigHttp::dchReserver;
  TypeReservationUrl Reservation;
  TypeLiaisonCertificat Liaison;
  // The certificates to import into the machine's store "MY" and their password.
  TBytes Certificats;
  String MotDePasse;
};

String EncoderDemandeConfigHttp(const TypeDemandeConfigHttp& ADemande);
// DemandeConfigHttp_RS_Incorrecte for a text of another form; Chaine_RS_TableauChainesMalForme for a
// truncated one.
TypeDemandeConfigHttp DecoderDemandeConfigHttp(const String& AChaine);
// Whether the text is such a request rather than a "CAW3" one.
bool EstDemandeConfigHttp(const String& AChaine);
