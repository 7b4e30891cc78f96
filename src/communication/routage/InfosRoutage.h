#pragma once
// The routing information that declarations and withdrawals of routes carry: the declarant, then each route
// in portable form (GUIDs and descriptions, no references). Written by a binary formatter in UTF-8.

#include "communication/interfaces/I_Interlocuteur.h"

inline constexpr TChaineRessource RS_InfosRoutageFormatIncorrect{u"Les informations de routage ont un format incorrect",
                                                                 u"RS_InfosRoutageFormatIncorrect"};

// A route as it travels; its target's GUIDs, roles and description.
struct TypeInfoInterlocuteurConnectePortable {
  TGUID Identifiant;
  TGUID IdCible;
  TGUID IdInterlocuteurOrig;
  TGUID IdInterlocuteurDeclarant;
  Cardinal Roles = 0;
  IRef<IRefJsonObject> InfoProtection;
  TGUID IdIsolation;
  TypeInfoItineraire InfoItineraire;
};

struct TypeInfoInterlocuteursConnectesPortableEtDeclarant {
  TGUID IdInterlocuteurDeclarant;
  QList<TypeInfoInterlocuteurConnectePortable> InfoConnectes;
};

TBytes EcrireInfosRoutage(const TypeInfoInterlocuteursConnectesPortableEtDeclarant& AInfos);
// RS_InfosRoutageFormatIncorrect for another version, counts the bytes cannot hold, or a truncated payload.
TypeInfoInterlocuteursConnectesPortableEtDeclarant LireInfosRoutage(const TBytes& ACharge);
