#pragma once
// Attributes of a type, declared by specialising these traits. A specialisation may sit in a higher library
// than its type (a type of noyau gets its comparer in objets), but every unit that calls TypeInfo<T>() must
// see it: declare it in a header that the users of T's type information include.
//
//   template <> struct DefaultComparer<TypeX> { static constexpr TClassComparerDecl Classe = &CComparerDeclX; };
//   template <> struct AttributsOptions<TypeOptionsX> {
//     static constexpr DeclNomOptions Nom{u"Options X"};
//     static constexpr DeclOptionChamp Champs[] = {{"debug", {u"active le mode de debug"}}};
//   };
//
// Champs names the record's fields that are options (DeclOption); a name that is not a field of the record
// does not compile.

#include "objets/metainfo/InfoTypes.h"

template <class T>
struct DefaultComparer {};
template <class T>
struct DefaultSerializer {};
template <class T>
struct DefaultStringRepr {};
template <class T>
struct AttributsOptions {};
