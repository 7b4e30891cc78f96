/*
 * Gathers the meta-information declarations of the security code behind one function, so that a
 * caller needs a single call. It runs those of the objects layer first, then the serialisable
 * cipher, the parameters of each delegation protocol, the delegation itself and the
 * authentication. It returns nothing and keeps no state of its own.
 */
#include "securite/DeclarationsMetaInfos.h"

#include "objets/DeclarationsMetaInfos.h"
#include "securite/authentification/AuthentificationAS.h"
#include "securite/delegation/DelegationAuthentificationAS.h"
#include "securite/delegation/ParametresDelegationCas.h"
#include "securite/delegation/ParametresDelegationEduConnect.h"
#include "securite/delegation/ParametresDelegationOidc.h"
#include "securite/delegation/ParametresDelegationSaml.h"
#include "securite/delegation/ParametresDelegationWsFed.h"
#include "securite/identifiants/ChiffreurAESSerialisable.h"

void DeclarerMetaInfosSecurite() {
  DeclarerMetaInfosObjets();
  DeclarerMetaInfosChiffreurAESSerialisable();
  DeclarerMetaInfosParametresDelegationWsFed();
  DeclarerMetaInfosParametresDelegationSaml();
  DeclarerMetaInfosParametresDelegationEduConnect();
  DeclarerMetaInfosParametresDelegationCas();
  DeclarerMetaInfosParametresDelegationOidc();
  DeclarerMetaInfosDelegationAuthentificationAS();
  DeclarerMetaInfosAuthentificationAS();
}
