#pragma once
// Creation of the ciphers: the implementation is chosen by the start-up self-test, and keys are derived
// from secrets.

#include "plateforme/Types.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"
#include "securite/chiffrement/I_Chiffreur.h"

// The normal cipher (ChiffreurSymetriqueCng.h), or the fallback when the self-test failed, AVecteur is empty
// and the mode is not authenticated.
IRef<IChiffreur> CreerChiffreur(TPseudoHandle AAlgorithme, const TBytes& ACle, const TBytes& AVecteur,
                                Integer ATailleBloc, Integer ATailleNonce = 0, Integer ATailleTag = 0);
IRef<IChiffreur> CreerChiffreurAesCbc(const TBytes& ACle, const TBytes& AVecteur);
// AES-256-CBC whose key is bytes 0..31 and vector bytes 32..47 of the SHA-384 of ASecret: the same secret
// always gives the same cipher, so both ends of a channel derive it apart. The unsalted digest and the
// fixed vector are what the peers compute; they must not change alone.
IRef<IChiffreur> CreerChiffreurDepuisSecret(const TBytes& ASecret);
// Of the text's UTF-8 bytes.
IRef<IChiffreur> CreerChiffreurDepuisTexte(const String& ATexte);

// The self-test, run once at start-up before any cipher is created: a round trip of a fixed text through
// a normal cipher, verified twice with the same object. A failed round trip sends later creations to the
// fallback; an exception passes on and leaves the normal implementation chosen.
void TesterChiffrementCng();
// The round trip of the self-test on AChiffreur.
bool PasseAutoTest(IChiffreur& AChiffreur);
// Whether the self-test failed; set by it.
bool CngDefaillant();
void SetCngDefaillant(bool ADefaillant);
