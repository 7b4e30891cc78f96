#pragma once
// Digests (MD5, SHA-1, SHA-256, SHA-384, named by their pseudo-handles) and the Base64 of ANSI text.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"

class TStream;

inline constexpr TChaineRessource Hachage_RS_TailleInattendue{u"La valeur de hachage n'a pas la taille attendue",
                                                              u"Hachage_RS_TailleInattendue"};

// A failed call raises "Échec de l'opération de hachage (...)"; an algorithm other than the four digests
// raises the unsupported pseudo-handle message.
TBytes Hacher(TPseudoHandle AAlgorithme, const void* AOctets, Integer ALongueur);
TBytes HacherOctets(TPseudoHandle AAlgorithme, const TBytes& AOctets);
// Of the text's UTF-8 bytes.
TBytes HacherChaine(TPseudoHandle AAlgorithme, const String& ATexte);
// The whole stream, read from position 0; its position is restored afterwards.
TBytes HacherFlux(TPseudoHandle AAlgorithme, TStream& AFlux);

TBytes HacherSha256(const TBytes& AOctets);
TBytes HacherSha256Chaine(const String& ATexte);
TBytes HacherMd5Chaine(const String& ATexte);
TBytes HacherMd5Flux(TStream& AFlux);

bool HachagesEgaux(const TBytes& A, const TBytes& B);
// Standard Base64, without line breaks, of the text in the ANSI code page.
String EncoderBase64Ansi(const String& ATexte);
