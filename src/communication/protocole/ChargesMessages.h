#pragma once
// The payloads of the messages that the interlocutor layer builds and reads: requests, responses, bytes
// and signals for a channel intermediary. Each must fill its payload exactly; the readers raise
// EExceptionSerialisable, which travels back to a caller, when it does not.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Guid.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource RS_RequeteFormatIncorrect{u"La requête a un format incorrect.",
                                                            u"RS_RequeteFormatIncorrect"};
inline constexpr TChaineRessource RS_ReponseFormatIncorrect{u"La réponse a un format incorrect.",
                                                            u"RS_ReponseFormatIncorrect"};

struct TypeChargeRequete {
  TGUID IdService;
  // Counts the three methods of IInterface: the first method an interface declares is 3.
  Cardinal NumeroMethode = 0;
  TBytes Parametres;
  TBytes DonneesAnnexes;
};

struct TypeChargeReponse {
  // Otherwise the content is the result.
  bool EstException = false;
  TBytes Contenu;
};

struct TypeChargeOctetsIntermediaire {
  TGUID IdVoisin;
  TBytes Octets;
};

TBytes EcrireChargeRequete(const TypeChargeRequete& ARequete);
// RS_RequeteFormatIncorrect.
TypeChargeRequete LireChargeRequete(const TBytes& ACharge);

TBytes EcrireChargeReponse(const TypeChargeReponse& AReponse);
// Any kind byte other than 0 is an exception. RS_ReponseFormatIncorrect.
TypeChargeReponse LireChargeReponse(const TBytes& ACharge);

TBytes EcrireChargeOctetsIntermediaire(const TypeChargeOctetsIntermediaire& AOctets);
// RS_ReponseFormatIncorrect.
TypeChargeOctetsIntermediaire LireChargeOctetsIntermediaire(const TBytes& ACharge);

// The signal is the neighbour's GUID alone. RS_ReponseFormatIncorrect.
TBytes EcrireChargeSignal(const TGUID& AIdVoisin);
TGUID LireChargeSignal(const TBytes& ACharge);
