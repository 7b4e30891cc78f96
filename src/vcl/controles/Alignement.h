#pragma once
// The VCL's align rules, apart from any widget so that they can be checked on tables of layouts. Aligned
// controls take, in this order, the top, the bottom, the left, the right and then the rest of the parent's
// client area (less its padding); among controls of one alignment the one nearer its side goes first,
// ties keeping the order of the list. A control aligned with margins keeps them around it. Controls that
// are not aligned follow their anchors: an edge anchored to the right or the bottom keeps its distance to
// that edge of the parent, both anchors of an axis stretch the control, neither keeps it at the same
// proportion. Constraints apply to every size the rules give.

#include "vcl/graphiques/TypesGraphiques.h"

#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <vector>

enum class TAlign : Byte { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum class TAnchorKind : Byte { akLeft, akTop, akRight, akBottom };
BOOST_DESCRIBE_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TypeSet<TAnchorKind>;

struct TMargins {
  Integer Left = 3;
  Integer Top = 3;
  Integer Right = 3;
  Integer Bottom = 3;
};

struct TPadding {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
};

// 0 means no limit.
struct TSizeConstraints {
  Integer MinWidth = 0;
  Integer MinHeight = 0;
  Integer MaxWidth = 0;
  Integer MaxHeight = 0;

  Integer Largeur(Integer AValeur) const;
  Integer Hauteur(Integer AValeur) const;
};

struct TElementAlignement {
  TAlign Align = TAlign::alNone;
  bool Visible = true;
  // In: the current bounds; out: the bounds the rules give.
  TRect Bounds;
  bool AlignWithMargins = false;
  TMargins Margins;
  TSizeConstraints Constraints;
  TAnchors Anchors{TAnchorKind::akLeft, TAnchorKind::akTop};
  // For anchors: the bounds and the parent's client size when the control was last placed by its owner.
  TRect BoundsOrigine;
  TSize ParentOrigine;
};

// Lays out AElements in a parent whose client area is AClient, less APadding. Invisible elements and
// those aligned alCustom keep their bounds.
void AlignerElements(const TRect& AClient, const TPadding& APadding, std::vector<TElementAlignement>& AElements);
