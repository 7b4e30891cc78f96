#pragma once
// The application's information in the identity object that an interlocutor presents to its peers: the relay
// writes its own there, the console reads it from the peer to check that it can administer it. One writer and
// one reader, so that both ends agree on the layout.

#include "application/I_InformationApplication.h"
#include "objets/json/JSONUtilitaire.h"

// The member of the identity object that holds the information.
inline constexpr char CleJsonApplication[] = "Application";

// A new identity object holding AInformation.
IRef<IRefJsonObject> CreerIdentiteApplication(IInformationApplication& AInformation);
// The information held by AIdentite; nil when there is none or when it is not whole (a peer of another
// program, or a damaged object).
IRef<IInformationApplication> LireIdentiteApplication(const IRef<IRefJsonObject>& AIdentite);
