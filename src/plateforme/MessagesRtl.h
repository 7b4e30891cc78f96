#pragma once
// The RTL's French messages, in one table. Names are those of the RTL's resource strings.

#include "plateforme/ChaineRessource.h"

// Containers and arguments
inline constexpr TChaineRessource SRangeError{u"Erreur de vérification d'étendue"};
inline constexpr TChaineRessource SArgumentInvalid{u"Argument non valide"};
inline constexpr TChaineRessource SArgumentOutOfRange{u"Argument hors limites"};
inline constexpr TChaineRessource SArgumentNil{u"L'argument ne doit pas être nil"};
inline constexpr TChaineRessource SGenericMissingInit{u"Initialisation manquante"};
inline constexpr TChaineRessource SListIndexError{u"Indice de liste hors limites (%d)"};
inline constexpr TChaineRessource SInvalidCast{u"Transtypage incorrect"};
inline constexpr TChaineRessource SOperationAborted{u"Opération abandonnée"};
inline constexpr TChaineRessource SOperationNotSupported{u"Opération non supportée"};
inline constexpr TChaineRessource SNotImplemented{u"Fonctionnalité non implémentée"};
inline constexpr TChaineRessource SOutOfMemory{u"Mémoire insuffisante"};

// Format and conversions
inline constexpr TChaineRessource SInvalidFormat{u"Format '%s' incorrect ou incompatible avec l'argument"};
inline constexpr TChaineRessource SArgumentMissing{u"Aucun argument pour le format '%s'"};
inline constexpr TChaineRessource SInvalidInteger{u"'%s' n'est pas une valeur entière correcte"};
inline constexpr TChaineRessource SInvalidFloat{u"'%s' n'est pas une valeur à virgule flottante correcte"};
inline constexpr TChaineRessource SInvalidGUID{u"'%s' n'est pas une valeur GUID correcte"};

// Dates and times
inline constexpr TChaineRessource SInvalidDate{u"'%s' n'est pas une date correcte"};
inline constexpr TChaineRessource SInvalidTime{u"'%s' n'est pas une heure correcte"};
inline constexpr TChaineRessource SInvalidDateTime{u"'%s' n'est pas une date et heure correcte"};
inline constexpr TChaineRessource SDateEncodeError{u"Argument incorrect pour le codage de date"};
inline constexpr TChaineRessource STimeEncodeError{u"Argument incorrect pour le codage de l'heure"};

// Arithmetic
inline constexpr TChaineRessource SDivByZero{u"Division par zéro"};
inline constexpr TChaineRessource SIntOverflow{u"Débordement d'entier"};

// Streams and files
inline constexpr TChaineRessource SFOpenErrorEx{u"Impossible d'ouvrir le fichier \"%s\". %s"};
inline constexpr TChaineRessource SFCreateErrorEx{u"Impossible de créer le fichier \"%s\". %s"};
inline constexpr TChaineRessource SReadError{u"Erreur de lecture de flux"};
inline constexpr TChaineRessource SWriteError{u"Erreur d'écriture de flux"};
inline constexpr TChaineRessource SResNotFound{u"Ressource %s introuvable"};
inline constexpr TChaineRessource SMemoryStreamError{u"Mémoire insuffisante lors de l'agrandissement du flux mémoire"};

// Encodings
inline constexpr TChaineRessource SNoMappingForUnicodeCharacter{
    u"Aucun mappage pour le caractère Unicode n'existe dans la page de code multi-octet cible"};
inline constexpr TChaineRessource SInvalidSourceArray{u"Tableau source incorrect"};
inline constexpr TChaineRessource SCharIndexOutOfBounds{u"Indice de caractère hors limites (%d)"};
inline constexpr TChaineRessource SByteIndexOutOfBounds{u"Indice d'octet hors limites (%d)"};
inline constexpr TChaineRessource SInvalidCharCount{u"Nombre de caractères incorrect (%d)"};

// Operating system
inline constexpr TChaineRessource SOSError{u"Erreur système. Code : %d.\n%s"};
inline constexpr TChaineRessource SUnkOSError{u"Un appel à une fonction du système d'exploitation a échoué"};

// DateHeure
inline constexpr TChaineRessource SLocalTimeInvalid{
    u"L'heure locale %s n'existe pas : l'horloge la saute au passage à l'heure d'été"};

// Locale
inline constexpr TChaineRessource SLangueInconnue{u"Langue inconnue d'ICU pour le tri et la casse : %s"};
inline constexpr TChaineRessource SErreurIcu{u"Erreur d'ICU dans le service de langue, appel %s : %s"};
inline constexpr TChaineRessource SChaineTropLonguePourIcu{
    u"Chaîne trop longue pour le service de langue (plus de 2 147 483 647 caractères)"};

// Guid
inline constexpr TChaineRessource SInvalidGuidArray{
    u"Tableau d'octets trop court pour un GUID : 16 octets attendus à partir de l'indice %d"};

// TypeSet
inline constexpr TChaineRessource STailleEnsembleIncorrecte{u"Taille d'ensemble incorrecte : %d octets au lieu de %d"};

// Flux
inline constexpr TChaineRessource STailleFluxNegative{u"Taille de flux mémoire négative (%d)"};

// Registre
inline constexpr TChaineRessource SGenericItemNotFound{u"Élément introuvable"};
inline constexpr TChaineRessource SRegSetDataFailed{u"Échec de l'écriture de la valeur \"%s\" dans la clé \"%s\" : %s"};

// Dictionnaires (extensions, objets par classe)
inline constexpr TChaineRessource SGenericDuplicateItem{u"Doublons non autorisés"};
