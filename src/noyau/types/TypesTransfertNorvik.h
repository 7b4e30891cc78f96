/*
 * Defines the enumerations and callback signatures through which a transfer panel talks to its
 * owner. The callbacks that return bool let the handler answer, the void ones only notify. The
 * span handed to TPassageEvent owns nothing, so a handler that keeps the elements must copy them.
 */
#pragma once
// The two-list transfer panel: its lists, its transfer requests and its events, which receive the panel first.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <span>

// A forward declaration is enough, as the signatures only use pointers to it.
class TObject;

enum class TypeListeSelection : Byte { Origine, Destination };
BOOST_DESCRIBE_ENUM(TypeListeSelection, Origine, Destination)

enum class TypeRequete : Byte { SelecVersOrig, SelecVersDest, ToutVersOrig, ToutVersDest };
BOOST_DESCRIBE_ENUM(TypeRequete, SelecVersOrig, SelecVersDest, ToutVersOrig, ToutVersDest)

using TTriEvent = std::function<void(TObject* ASender, Cardinal NouvelElementInf, Cardinal NouvelElementSup)>;
using TTriAcceptEvent = std::function<bool(TObject* ASender, Integer AOldPos, Integer ANewPos)>;
using TRequeteAutoriser = std::function<bool(TObject* ASender)>;
using TRequetePassage = std::function<bool(TObject* ASender, Cardinal AElement, TypeRequete ATypeRequete)>;
using TRequeteTransfert = std::function<bool(TObject* ASender, Cardinal Demandes, Cardinal Accordes)>;
// The elements that just moved.
using TPassageEvent = std::function<void(TObject* ASender, std::span<const Cardinal> AListeElements)>;

// Tells the requests on selected elements from those that move the whole list, whatever the
// direction.
constexpr bool EstRequeteSelection(TypeRequete ARequete) {
  return ARequete == TypeRequete::SelecVersOrig || ARequete == TypeRequete::SelecVersDest;
}
