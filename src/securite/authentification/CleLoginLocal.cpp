/*
 * Reads, creates and stores the machine's local login key, and builds a cipher from it.
 * PreparerCleLoginLocal first tries LireCleLoginLocal and makes a key only when that returns
 * nothing.
 */
#include "securite/authentification/CleLoginLocal.h"

#include "plateforme/Format.h"
#include "plateforme/Registre.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/chiffrement/OctetsAleatoires.h"
#include "securite/identifiants/OffuscationMemoire.h"

namespace {

constexpr Integer CTailleCleLoginLocal = 32;

}  // namespace

TBytes LireCleLoginLocal() {
  TCleRegistre Cle;
  TValeurRegistre Valeur;
  TBytes Clair;
  // The tests run in order and stop at the first failure: the type is looked at only once the
  // value is read, and the size only once it is unmasked.
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleRegistreLoginLocal, false, false) != 0 ||
      Cle.LireValeur(ValeurCleLoginLocal, Valeur) != 0 || Valeur.Type != TypeValeurRegistre::REG_BINARY ||
      !TryDesoffusquer(Valeur.Donnees, Clair) || Clair.size() != CTailleCleLoginLocal)
    return {};
  return Clair;
}

TBytes PreparerCleLoginLocal() {
  // A stored value of the wrong type or size also reads as empty, so a new key then replaces it.
  if (TBytes Existante = LireCleLoginLocal(); !Existante.isEmpty()) return Existante;
  const TBytes Clair = OctetsAleatoires(CTailleCleLoginLocal);
  TCleRegistre Cle;
  // Code keeps the first failure: the later steps are skipped and the exception carries its system
  // message.
  int Code = Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleRegistreLoginLocal, true, true);
  // Kept from the other accounts of the machine before the key goes in.
  if (Code == 0) Code = Cle.ReserverAuProprietaire();
  if (Code == 0) Code = Cle.EcrireValeur(ValeurCleLoginLocal, {TypeValeurRegistre::REG_BINARY, Offusquer(Clair)});
  if (Code == 0) Code = Cle.ReserverAuProprietaire();
  if (Code != 0)
    throw Exception(
        CleLoginLocal_RS_NonEnregistree_SS,
        {DossierRuche(TypeRucheRegistre::MachineLocale) + u'/' + CleRegistreLoginLocal, SysErrorMessage(Code)});
  return Clair;
}

IRef<IChiffreur> ChiffreurLoginLocal(const TBytes& ACle) { return CreerChiffreurDepuisSecret(ACle); }
