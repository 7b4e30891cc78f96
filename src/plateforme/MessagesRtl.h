/*
 * Pairs French error texts with their identifiers, as compile-time constants shared by the files
 * that include them. In each entry the text comes first and the constant's own name, as a string,
 * second. A text may hold %s or %d markers, which the raising code fills in order from an argument
 * list: StrToInt, for instance, passes the refused text to SInvalidInteger. Changing the number,
 * type or order of the markers therefore means changing the places that raise the message too.
 */
#pragma once
// The RTL's French messages, in one table. Names are those of the RTL's resource strings.

#include "plateforme/ChaineRessource.h"

// Containers and arguments
inline constexpr TChaineRessource SRangeError{u"Erreur de vérification d'étendue", u"SRangeError"};
inline constexpr TChaineRessource SArgumentInvalid{u"Argument non valide", u"SArgumentInvalid"};
inline constexpr TChaineRessource SArgumentOutOfRange{u"Argument hors limites", u"SArgumentOutOfRange"};
inline constexpr TChaineRessource SArgumentNil{u"L'argument ne doit pas être nil", u"SArgumentNil"};
inline constexpr TChaineRessource SGenericMissingInit{u"Initialisation manquante", u"SGenericMissingInit"};
// The %d takes the index that was refused: 7 gives "Indice de liste hors limites (7)".
inline constexpr TChaineRessource SListIndexError{u"Indice de liste hors limites (%d)", u"SListIndexError"};
inline constexpr TChaineRessource SInvalidCast{u"Transtypage incorrect", u"SInvalidCast"};
inline constexpr TChaineRessource SOperationAborted{u"Opération abandonnée", u"SOperationAborted"};
inline constexpr TChaineRessource SOperationNotSupported{u"Opération non supportée", u"SOperationNotSupported"};
inline constexpr TChaineRessource SNotImplemented{u"Fonctionnalité non implémentée", u"SNotImplemented"};
inline constexpr TChaineRessource SOutOfMemory{u"Mémoire insuffisante", u"SOutOfMemory"};

// Format and conversions
inline constexpr TChaineRessource SInvalidFormat{u"Format '%s' incorrect ou incompatible avec l'argument",
                                                 u"SInvalidFormat"};
inline constexpr TChaineRessource SArgumentMissing{u"Aucun argument pour le format '%s'", u"SArgumentMissing"};
// StrToInt and StrToInt64 both raise it with the whole input, so a number out of range, such as
// 3000000000 for a 32-bit Integer, reads the same as a text that holds no number.
inline constexpr TChaineRessource SInvalidInteger{u"'%s' n'est pas une valeur entière correcte", u"SInvalidInteger"};
// StrToFloat raises it with the input as it was given. With ',' as decimal separator, "1.5" ends
// here, and the message does not name the separator expected.
inline constexpr TChaineRessource SInvalidFloat{u"'%s' n'est pas une valeur à virgule flottante correcte",
                                                u"SInvalidFloat"};
inline constexpr TChaineRessource SInvalidGUID{u"'%s' n'est pas une valeur GUID correcte", u"SInvalidGUID"};

// Dates and times
inline constexpr TChaineRessource SInvalidDate{u"'%s' n'est pas une date correcte", u"SInvalidDate"};
inline constexpr TChaineRessource SInvalidTime{u"'%s' n'est pas une heure correcte", u"SInvalidTime"};
inline constexpr TChaineRessource SInvalidDateTime{u"'%s' ne correspond pas à une date et une heure correctes",
                                                   u"SInvalidDateTime"};
// Has no marker, so the refused year, month or day does not show in the message.
inline constexpr TChaineRessource SDateEncodeError{u"Argument incorrect pour le codage de date", u"SDateEncodeError"};
inline constexpr TChaineRessource STimeEncodeError{u"Argument incorrect pour le codage de l'heure",
                                                   u"STimeEncodeError"};

// Arithmetic
inline constexpr TChaineRessource SDivByZero{u"Division par zéro", u"SDivByZero"};
inline constexpr TChaineRessource SIntOverflow{u"Débordement d'entier", u"SIntOverflow"};

// Streams and files
inline constexpr TChaineRessource SFOpenErrorEx{u"Impossible d'ouvrir le fichier \"%s\". %s", u"SFOpenErrorEx"};
// Two markers of the same type: the file name goes first, inside the quotes, and the cause second.
// Swapped arguments would still format, but the message would be wrong.
inline constexpr TChaineRessource SFCreateErrorEx{u"Impossible de créer le fichier \"%s\". %s", u"SFCreateErrorEx"};
inline constexpr TChaineRessource SReadError{u"Erreur de lecture de flux", u"SReadError"};
inline constexpr TChaineRessource SWriteError{u"Erreur d'écriture de flux", u"SWriteError"};
inline constexpr TChaineRessource SResNotFound{u"Ressource %s introuvable", u"SResNotFound"};
inline constexpr TChaineRessource SMemoryStreamError{u"Mémoire insuffisante lors de l'agrandissement du flux mémoire",
                                                     u"SMemoryStreamError"};

// Encodings
inline constexpr TChaineRessource SNoMappingForUnicodeCharacter{
    u"Aucun mappage pour le caractère Unicode n'existe dans la page de code multi-octet cible",
    u"SNoMappingForUnicodeCharacter"};
inline constexpr TChaineRessource SInvalidSourceArray{u"Tableau source incorrect", u"SInvalidSourceArray"};
inline constexpr TChaineRessource SCharIndexOutOfBounds{u"Indice de caractère hors limites (%d)",
                                                        u"SCharIndexOutOfBounds"};
// Not interchangeable with SCharIndexOutOfBounds, since the two indices differ once a character
// takes several bytes: in UTF-8, the character after a leading "é" has character index 1 but byte
// index 2.
inline constexpr TChaineRessource SByteIndexOutOfBounds{u"Indice d'octet hors limites (%d)", u"SByteIndexOutOfBounds"};
inline constexpr TChaineRessource SInvalidCharCount{u"Nombre de caractères incorrect (%d)", u"SInvalidCharCount"};

// Operating system
inline constexpr TChaineRessource SOSError{u"Erreur système. Code : %d.\n%s", u"SOSError"};
inline constexpr TChaineRessource SUnkOSError{u"Un appel à une fonction du système d'exploitation a échoué",
                                              u"SUnkOSError"};

// DateHeure
inline constexpr TChaineRessource SLocalTimeInvalid{
    u"L'heure locale %s n'existe pas : l'horloge la saute au passage à l'heure d'été", u"SLocalTimeInvalid"};

// Locale
inline constexpr TChaineRessource SLangueInconnue{u"Langue inconnue d'ICU pour le tri et la casse : %s",
                                                  u"SLangueInconnue"};
// The first %s names the ICU call and the second the error, in that order.
inline constexpr TChaineRessource SErreurIcu{u"Erreur d'ICU dans le service de langue, appel %s : %s", u"SErreurIcu"};
// ICU takes string lengths as signed 32-bit integers, whose maximum is 2^31 - 1 = 2 147 483 647,
// while Qt counts characters in qsizetype and can go further on a 64-bit platform.
inline constexpr TChaineRessource SChaineTropLonguePourIcu{
    u"Chaîne trop longue pour le service de langue (plus de 2 147 483 647 caractères)", u"SChaineTropLonguePourIcu"};

// Guid
inline constexpr TChaineRessource SInvalidGuidArray{
    u"Tableau d'octets trop court pour un GUID : 16 octets attendus à partir de l'indice %d", u"SInvalidGuidArray"};

// TypeSet
inline constexpr TChaineRessource STailleEnsembleIncorrecte{u"Taille d'ensemble incorrecte : %d octets au lieu de %d",
                                                            u"STailleEnsembleIncorrecte"};

// Flux
inline constexpr TChaineRessource STailleFluxNegative{u"Taille de flux mémoire négative (%d)", u"STailleFluxNegative"};

// Registre
inline constexpr TChaineRessource SGenericItemNotFound{u"Élément introuvable", u"SGenericItemNotFound"};
// Three markers of the same type, filled in this order: the value, the key, then the cause.
inline constexpr TChaineRessource SRegSetDataFailed{u"Échec de l'écriture de la valeur \"%s\" dans la clé \"%s\" : %s",
                                                    u"SRegSetDataFailed"};

// Dictionnaires (extensions, objets par classe)
inline constexpr TChaineRessource SGenericDuplicateItem{u"Doublons non autorisés", u"SGenericDuplicateItem"};
